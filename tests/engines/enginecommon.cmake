# The helpers the engines share are tested directly, not through an engine.
target_link_libraries(engines_enginecommon_test PRIVATE engine_common)
