# Stand-in engine libraries for the wrapper tests, built from TestEngine.cpp into
# <build>/tests/testengines/, never into the program folder.
set(test_engine_dir ${CMAKE_CURRENT_BINARY_DIR}/testengines)
set(test_engine_targets)

# parla_test_engine(<file name> <definitions...>)
function(parla_test_engine name)
    set(target testengine_${name})
    add_library(${target} MODULE ${CMAKE_CURRENT_LIST_DIR}/TestEngine.cpp)
    target_link_libraries(${target} PRIVATE engine_api)
    target_compile_definitions(${target} PRIVATE ${ARGN})
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX ".so" OUTPUT_NAME ${name}
        LIBRARY_OUTPUT_DIRECTORY ${test_engine_dir}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    set(test_engine_targets ${test_engine_targets} ${target} PARENT_SCOPE)
endfunction()

parla_test_engine(audio_good TEST_ENGINE_AUDIO)
parla_test_engine(audio_noentry TEST_ENGINE_AUDIO TEST_ENGINE_NO_ENTRY)
parla_test_engine(audio_version1 TEST_ENGINE_AUDIO TEST_ENGINE_VERSION=1)
parla_test_engine(converter_good TEST_ENGINE_CONVERTER)
parla_test_engine(converter_noentry TEST_ENGINE_CONVERTER TEST_ENGINE_NO_ENTRY)
parla_test_engine(converter_notable TEST_ENGINE_CONVERTER TEST_ENGINE_NULL_TABLE)
parla_test_engine(txtsub_good TEST_ENGINE_TXTSUB)
parla_test_engine(txtsub_noentry TEST_ENGINE_TXTSUB TEST_ENGINE_NO_ENTRY)
parla_test_engine(vobsub_good TEST_ENGINE_VOBSUB)
parla_test_engine(vobsub_noentry TEST_ENGINE_VOBSUB TEST_ENGINE_NO_ENTRY)

file(GLOB engine_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(source ${engine_tests})
    get_filename_component(base ${source} NAME_WE)
    add_dependencies(engines_${base} ${test_engine_targets})
    target_compile_definitions(engines_${base} PRIVATE PARLA_TEST_ENGINE_DIR="${test_engine_dir}/")
endforeach()
