# The player tests: a stand-in audio engine built into <build>/tests/testengines/, and the real
# engines for the tests that play through them.
add_library(testengine_fakeclock MODULE ${CMAKE_CURRENT_LIST_DIR}/FakeClockEngine.cpp)
target_link_libraries(testengine_fakeclock PRIVATE engine_api)
target_include_directories(testengine_fakeclock PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(testengine_fakeclock PROPERTIES
    PREFIX "" SUFFIX ".so" OUTPUT_NAME fakeclock
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/testengines
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
file(GLOB study_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(source ${study_tests})
    get_filename_component(base ${source} NAME_WE)
    add_dependencies(study_${base} testengine_fakeclock)
    if(parla_engines)
        add_dependencies(study_${base} ${parla_engines})
    endif()
    target_compile_definitions(study_${base} PRIVATE
        PARLA_FAKE_CLOCK_ENGINE="${CMAKE_CURRENT_BINARY_DIR}/testengines/fakeclock.so")
endforeach()
