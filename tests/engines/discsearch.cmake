# The disc search's and the title listing's own sources are compiled into their test, where the
# time they give a disc to answer can be made short; the engine library hides them. They read the
# disc through the engine's disc probe, which the test names (PARLA_PROGRAM_DIR).
if(TARGET engines_discsearch_test)
    target_sources(engines_discsearch_test PRIVATE
        ${CMAKE_SOURCE_DIR}/engines/disccaption/DVDSearch.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/DVDTitleTree.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/DiscProbe.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/ProbeRecord.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/TitleListing.cpp
        ${CMAKE_SOURCE_DIR}/engines/disccaption/TitleTreeWire.cpp)
    target_link_libraries(engines_discsearch_test PRIVATE engine_api PkgConfig::DVDREAD)
    add_dependencies(engines_discsearch_test discprobe)
endif()
