# The modification player is played on the stand-in engine of the learning players' tests
# (tests/study/playsound.cmake).
if(TARGET modify_playbase_player_test AND TARGET testengine_fakeclock)
    add_dependencies(modify_playbase_player_test testengine_fakeclock)
    target_compile_definitions(modify_playbase_player_test PRIVATE
        PARLA_FAKE_CLOCK_ENGINE="$<TARGET_FILE:testengine_fakeclock>")
endif()
