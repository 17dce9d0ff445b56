# The include folders test builds a small tree with the same CMake, generator and compiler.
target_compile_definitions(architecture_headerroots_test PRIVATE
    PARLA_CMAKE_COMMAND="${CMAKE_COMMAND}" PARLA_CMAKE_GENERATOR="${CMAKE_GENERATOR}"
    PARLA_CMAKE_MAKE_PROGRAM="${CMAKE_MAKE_PROGRAM}" PARLA_CXX_COMPILER="${CMAKE_CXX_COMPILER}")
