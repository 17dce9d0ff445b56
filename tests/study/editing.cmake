# The editing mode's thumbnail strips, its player and its paragraph column are tested beside the
# learning mode's, whose fixtures they share.
foreach(target study_thumbnail_test study_thumbnail_hidpi_test study_playsound_test study_script_test)
    if(TARGET ${target})
        target_link_libraries(${target} PRIVATE modify)
    endif()
endforeach()
