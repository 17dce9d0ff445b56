# The disc search's own sources are compiled into its test, where the time it gives a disc to be
# read can be made short; the engine library hides them.
if(TARGET engines_discsearch_test)
    target_sources(engines_discsearch_test PRIVATE
        ${CMAKE_SOURCE_DIR}/engines/disccaption/DVDSearch.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/DiscFolder.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/IfoCheck.cpp)
    target_link_libraries(engines_discsearch_test PRIVATE engine_api PkgConfig::DVDREAD)
endif()
