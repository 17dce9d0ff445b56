# Helpers that turn a module folder into its library target, and the map of modules that the
# include rules test reads.

# parla_record_module(<target> <folder> <dependencies...>): notes a module for the include rules.
function(parla_record_module name folder)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
    string(REPLACE ";" "," deps "${ARGN}")
    set_property(GLOBAL APPEND PROPERTY PARLA_MODULES ${name})
    set_property(GLOBAL PROPERTY PARLA_MODULE_${name} "${rel}|${deps}")
endfunction()

# parla_write_module_map(<file>): one line per module, "name|folder|dep,dep,...".
function(parla_write_module_map file)
    get_property(modules GLOBAL PROPERTY PARLA_MODULES)
    set(text "")
    foreach(name ${modules})
        get_property(entry GLOBAL PROPERTY PARLA_MODULE_${name})
        string(APPEND text "${name}|${entry}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# The sources of this folder and below, less those of subfolders that are targets of their own
# (they have a CMakeLists.txt).
function(parla_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file ${lists})
        get_filename_component(sub ${list_file} DIRECTORY)
        set(kept "")
        foreach(source ${sources})
            string(FIND "${source}" "${sub}/" at)
            if(NOT at EQUAL 0)
                list(APPEND kept ${source})
            endif()
        endforeach()
        set(sources ${kept})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The moc step of a target only looks again at the headers it found before; when the folder's
# list of headers changed, forget its stamp so that a new Q_OBJECT class is found.
function(parla_rescan_moc_on_new_headers name sources)
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_headers.txt)
    set(old "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL "${headers}")
        file(WRITE ${list_file} "${headers}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
endfunction()

# parla_module(NAME <target> DEPS <targets...>): a static library of every source in this folder
# and below (subfolders with their own CMakeLists.txt excepted).
function(parla_module)
    cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
    parla_folder_sources(sources)
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${M_NAME} STATIC ${sources})
        target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
        parla_rescan_moc_on_new_headers(${M_NAME} "${sources}")
    else()
        # Nothing to compile yet: headers only.
        add_library(${M_NAME} INTERFACE)
        target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    endif()
    parla_record_module(${M_NAME} ${CMAKE_CURRENT_SOURCE_DIR} ${M_DEPS})
endfunction()

# parla_engine(NAME <target> OUTPUT <file name without suffix> DEPS <targets...>):
# an engine library loaded at run time, placed in the program folder.
function(parla_engine)
    cmake_parse_arguments(E "" "NAME;OUTPUT" "DEPS" ${ARGN})
    parla_folder_sources(sources)
    add_library(${E_NAME} MODULE ${sources})
    target_include_directories(${E_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${E_NAME} PRIVATE engine_api ${E_DEPS})
    set_target_properties(${E_NAME} PROPERTIES
        PREFIX "" SUFFIX ".so" OUTPUT_NAME ${E_OUTPUT}
        LIBRARY_OUTPUT_DIRECTORY ${PARLA_PROGRAM_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${E_NAME} PRIVATE -Wl,--no-undefined)
    set_property(GLOBAL APPEND PROPERTY PARLA_ENGINES ${E_NAME})
    parla_record_module(${E_NAME} ${CMAKE_CURRENT_SOURCE_DIR} engine_api ${E_DEPS})
endfunction()
