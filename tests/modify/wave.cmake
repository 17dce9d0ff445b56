# The waveform tests decode through the real audio engine.
foreach(wave_test modify_waveform_test modify_waveedit_test modify_waveedit_hidpi_test)
    if(TARGET ${wave_test} AND parla_engines)
        add_dependencies(${wave_test} ${parla_engines})
    endif()
endforeach()
