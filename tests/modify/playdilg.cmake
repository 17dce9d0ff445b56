# The dialogue-timing play frame plays through the real audio engine.
if(TARGET modify_playdilg_test AND parla_engines)
    add_dependencies(modify_playdilg_test ${parla_engines})
endif()
