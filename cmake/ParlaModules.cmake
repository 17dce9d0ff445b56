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

# parla_check_listed(<sources...>): fails the configure step when a .cpp or .h file of this folder
# (subfolders that are targets of their own excepted) is missing from the list, so that a file
# somebody forgot to list is caught at once rather than left out of the build. The folder is
# globbed again at every build, so a new file makes the next build re-configure and fail.
function(parla_check_listed)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file ${lists})
        get_filename_component(sub ${list_file} DIRECTORY)
        list(FILTER found EXCLUDE REGEX "^${sub}/")
    endforeach()
    set(unlisted "")
    foreach(file ${found})
        if(NOT file IN_LIST ARGN)
            list(APPEND unlisted ${file})
        endif()
    endforeach()
    if(unlisted)
        file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        list(JOIN unlisted "\n    " text)
        message(FATAL_ERROR "${here}/CMakeLists.txt does not list these files of its folder; add them "
            "to its SOURCES (or move them out of the folder):\n    ${text}")
    endif()
endfunction()

# parla_expose_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <sources...>): the target's include
# folder <build>/include/<target> holds a link to each header among the sources, at the header's
# path from the source root, as the includes write it. A target thus sees its own headers and those
# of the targets it links, and an include of any other module's header fails to compile. The folder
# is made anew at every configure, so that no old link keeps a removed or renamed header reachable.
function(parla_expose_headers target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(source ${ARGN})
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(file ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
        get_filename_component(folder ${root}/${rel} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${file} ${root}/${rel} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# parla_unity(<target>): compiles the target's sources in batches, each batch one translation unit.
# Most of a source's compile is parsing the Qt and standard headers, which a batch parses once. A
# batch would also share the sources' anonymous namespaces: a name only one file uses goes into
# `namespace { namespace FILE_LOCAL {`, and the file calls it `FILE_LOCAL::Name`. In a batch
# FILE_LOCAL stands for a name unique to the file; compiled alone, it is just that namespace.
function(parla_unity target)
    if(PARLA_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8 UNITY_BUILD_UNIQUE_ID FILE_LOCAL)
    endif()
endfunction()

# parla_module(NAME <target> DEPS <targets...> SOURCES <files...>): a static library of the listed
# files of this folder and below (subfolders with their own CMakeLists.txt are modules of their
# own); a module with headers only becomes an interface library.
function(parla_module)
    cmake_parse_arguments(M "" "NAME" "DEPS;SOURCES" ${ARGN})
    parla_check_listed(${M_SOURCES})
    set(compiled ${M_SOURCES})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${M_NAME} STATIC ${M_SOURCES})
        parla_expose_headers(${M_NAME} PUBLIC ${M_SOURCES})
        parla_unity(${M_NAME})
        target_link_libraries(${M_NAME} PUBLIC parla_options ${M_DEPS})
    else()
        add_library(${M_NAME} INTERFACE ${M_SOURCES})
        parla_expose_headers(${M_NAME} INTERFACE ${M_SOURCES})
        target_link_libraries(${M_NAME} INTERFACE parla_options ${M_DEPS})
    endif()
    parla_record_module(${M_NAME} ${CMAKE_CURRENT_SOURCE_DIR} ${M_DEPS})
endfunction()

# parla_engine(NAME <target> OUTPUT <file name without suffix> DEPS <targets...> SOURCES <files...>):
# an engine library loaded at run time, placed in the program folder.
function(parla_engine)
    cmake_parse_arguments(E "" "NAME;OUTPUT" "DEPS;SOURCES" ${ARGN})
    parla_check_listed(${E_SOURCES})
    add_library(${E_NAME} MODULE ${E_SOURCES})
    parla_expose_headers(${E_NAME} PRIVATE ${E_SOURCES})
    parla_unity(${E_NAME})
    target_link_libraries(${E_NAME} PRIVATE parla_options engine_api ${E_DEPS})
    set_target_properties(${E_NAME} PROPERTIES
        PREFIX "" SUFFIX ".so" OUTPUT_NAME ${E_OUTPUT}
        LIBRARY_OUTPUT_DIRECTORY ${PARLA_PROGRAM_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${E_NAME} PRIVATE -Wl,--no-undefined)
    set_property(GLOBAL APPEND PROPERTY PARLA_ENGINES ${E_NAME})
    parla_record_module(${E_NAME} ${CMAKE_CURRENT_SOURCE_DIR} engine_api ${E_DEPS})
endfunction()

# parla_moc_lean(<target>): AUTOMOC scans the target's sources at each build, so a meta-object
# added to a file is found without a re-configure; it runs no compiler for the predefined macros,
# which most tests and benchmarks, declaring no meta-object, would pay for nothing.
function(parla_moc_lean target)
    set_target_properties(${target} PROPERTIES AUTOMOC_COMPILER_PREDEFINES OFF)
endfunction()
