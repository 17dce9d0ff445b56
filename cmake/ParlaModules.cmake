# Helpers that turn a module folder into its library target.

# parla_module(NAME <target> DEPS <targets...>): a static library of every source in this folder and below.
function(parla_module)
    cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(sources)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
        add_library(${M_NAME} STATIC ${sources})
        target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    else()
        # Nothing to compile yet: headers only.
        add_library(${M_NAME} INTERFACE)
        target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    endif()
endfunction()

# parla_engine(NAME <target> OUTPUT <file name without suffix> DEPS <targets...>):
# an engine library loaded at run time, placed in the program folder.
function(parla_engine)
    cmake_parse_arguments(E "" "NAME;OUTPUT" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${E_NAME} MODULE ${sources})
    target_include_directories(${E_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${E_NAME} PRIVATE engine_api ${E_DEPS})
    set_target_properties(${E_NAME} PROPERTIES
        PREFIX "" SUFFIX ".so" OUTPUT_NAME ${E_OUTPUT}
        LIBRARY_OUTPUT_DIRECTORY ${PARLA_PROGRAM_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${E_NAME} PRIVATE -Wl,--no-undefined)
    set_property(GLOBAL APPEND PROPERTY PARLA_ENGINES ${E_NAME})
endfunction()
