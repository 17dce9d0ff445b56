# The XML layout test compares the document layer with TinyXML, the library the program's files
# were first written with; only that test links it.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
target_include_directories(foundation_xmlcompat_test PRIVATE ${TINYXML_INCLUDE_DIR})
target_link_libraries(foundation_xmlcompat_test PRIVATE ${TINYXML_LIBRARY})
target_compile_definitions(foundation_xmlcompat_test PRIVATE TIXML_USE_STL)
