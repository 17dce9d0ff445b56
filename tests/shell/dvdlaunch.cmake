# The library dialog's DVD button builds its wizard on the real "DiscCaption.so".
if(TARGET shell_dialogs_test AND TARGET disccaption)
    add_dependencies(shell_dialogs_test disccaption)
endif()
