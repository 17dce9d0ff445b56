# The text-subtitle converter tests read their fixtures through the real "CaptionFeed.so".
if(TARGET captionfeed)
    add_dependencies(mtrlmake_txtsubtomtrl_test captionfeed)
endif()
