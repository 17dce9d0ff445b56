# The DVD wizard rips with "DiscCaption.so", converts with "TranscodeKit.so" and reads the ripped
# audio's streams with "AuralDeck.so".
if(TARGET mtrlmake_dvdwizard_test)
    foreach(engine disccaption transcodekit auraldeck captionfeed)
        if(TARGET ${engine})
            add_dependencies(mtrlmake_dvdwizard_test ${engine})
        endif()
    endforeach()
endif()
