# Fails when a C++ file that git tracks differs from what clang-format makes of it with the tree's
# own .clang-format. Run as: cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program> -P format_check.cmake
execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE listed RESULT_VARIABLE git_result)
if(NOT git_result EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}: the format check needs a git checkout")
endif()
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" files "${listed}")
if(NOT files)
    message(FATAL_ERROR "git lists no C++ file in ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    ERROR_VARIABLE complaints RESULT_VARIABLE format_result)
if(NOT format_result EQUAL 0)
    string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: (warning|error)" places "${complaints}")
    set(unformatted "")
    foreach(place ${places})
        string(REGEX REPLACE ":[0-9]+:[0-9]+: .*" "" file "${place}")
        list(APPEND unformatted ${file})
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    list(JOIN unformatted " " names)
    message(FATAL_ERROR "${complaints}\nNot formatted; run: clang-format -i ${names}")
endif()
