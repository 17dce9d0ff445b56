# The main window test runs a creation wizard from the library dialog on the real engines.
if(TARGET shell_mainwindow_test)
    foreach(engine transcodekit auraldeck captionfeed)
        if(TARGET ${engine})
            add_dependencies(shell_mainwindow_test ${engine})
        endif()
    endforeach()
endif()
