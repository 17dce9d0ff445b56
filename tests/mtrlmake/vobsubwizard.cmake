# The VobSub wizard test drives the real engines and opens its material in intensive listening and the script editor.
if(TARGET mtrlmake_vobsubwizard_test)
    target_link_libraries(mtrlmake_vobsubwizard_test PRIVATE study modify)
    foreach(engine transcodekit auraldeck disccaption)
        if(TARGET ${engine})
            add_dependencies(mtrlmake_vobsubwizard_test ${engine})
        endif()
    endforeach()
endif()
