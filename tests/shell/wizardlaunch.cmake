# The wizard launched from the library dialog drives the real conversion, audio and text-subtitle engines.
if(TARGET shell_wizardlaunch_test)
    foreach(engine transcodekit auraldeck captionfeed)
        if(TARGET ${engine})
            add_dependencies(shell_wizardlaunch_test ${engine})
        endif()
    endforeach()
endif()
