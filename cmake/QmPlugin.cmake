# The VST3 plug-in: the framework wrapper around the top layer, which holds the entry point.
juce_add_plugin(QMPelorin2
    PRODUCT_NAME "QM-Pelorin2"
    VERSION "${PROJECT_VERSION}"
    COMPANY_NAME "QM-Plugins"
    PLUGIN_MANUFACTURER_CODE Qmpl
    PLUGIN_CODE Qmp2
    FORMATS VST3
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST3_CATEGORIES Instrument Synth
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_link_libraries(QMPelorin2 PRIVATE qm_entry)

# No VST2 predecessor to replace (and Debian ships no VST2 headers).
target_compile_definitions(QMPelorin2 PUBLIC JUCE_VST3_CAN_REPLACE_VST2=0)
