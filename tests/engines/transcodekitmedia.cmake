# The conversion engine tests' media are made once per test run, before the first of those tests,
# into a folder of the build tree (rather than in each test's own process).
if(TARGET engines_transcodekit_test)
    set(transcodekit_media_dir ${CMAKE_CURRENT_BINARY_DIR}/transcodekit_media)
    add_executable(make_transcodekit_media ${CMAKE_CURRENT_LIST_DIR}/MakeTranscodeKitMedia.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/TranscodeKitMedia.cpp)
    parla_moc_lean(make_transcodekit_media)
    target_link_libraries(make_transcodekit_media PRIVATE testsupport)
    target_sources(engines_transcodekit_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TranscodeKitMedia.cpp)
    target_compile_definitions(engines_transcodekit_test PRIVATE
        PARLA_TRANSCODEKIT_MEDIA_DIR="${transcodekit_media_dir}")
    add_test(NAME TranscodeKitMedia.Made COMMAND make_transcodekit_media ${transcodekit_media_dir})
    set_tests_properties(TranscodeKitMedia.Made PROPERTIES
        FIXTURES_SETUP transcodekit_media TIMEOUT 600)
    set(PARLA_TEST_PROPERTIES_engines_transcodekit_test FIXTURES_REQUIRED transcodekit_media)
endif()
