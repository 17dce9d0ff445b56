# The text-subtitle converter tests read their fixtures through the real "CaptionFeed.so".
if(TARGET captionfeed)
    add_dependencies(mtrlmake_txtsubtomtrl_test captionfeed)
endif()
# The VobSub pages read their fixtures through the real "DiscCaption.so".
if(TARGET disccaption)
    add_dependencies(mtrlmake_vobsublang_test disccaption)
endif()
if(TARGET disccaption)
    add_dependencies(mtrlmake_dvdpages_test disccaption)
endif()
