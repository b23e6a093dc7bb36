# JUCE is compiled exactly once, into qm_juce; the plug-in, the tests and the tools link it.
add_library(qm_juce STATIC)

target_link_libraries(qm_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    PUBLIC
        juce::juce_recommended_config_flags)

target_compile_definitions(qm_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_USE_LAME_AUDIO_FORMAT=0
        JUCE_USE_WINDOWS_MEDIA_FORMAT=0
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# Re-export what the modules give privately, so users see the same headers and settings.
target_compile_definitions(qm_juce INTERFACE
    $<TARGET_PROPERTY:qm_juce,COMPILE_DEFINITIONS>)
target_include_directories(qm_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:qm_juce,INCLUDE_DIRECTORIES>)
