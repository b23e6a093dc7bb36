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

# The manual travels inside the bundle (Contents/Resources/manual), where the plug-in menu's
# "Go to Manual Page" finds it beside the module. Copied whenever a file of docs/manual
# changes, whether or not the module is rebuilt; the old copy goes first, so a picture
# removed from the docs leaves the bundle too.
file(GLOB QM_MANUAL_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/docs/manual/*")
get_target_property(QM_MODULE_DIR QMPelorin2_VST3 LIBRARY_OUTPUT_DIRECTORY)
set(QM_BUNDLED_MANUAL_DIR "${QM_MODULE_DIR}/../Resources/manual")
set(QM_MANUAL_STAMP "${CMAKE_CURRENT_BINARY_DIR}/manual-in-bundle.stamp")
add_custom_command(OUTPUT "${QM_MANUAL_STAMP}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QM_BUNDLED_MANUAL_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${CMAKE_SOURCE_DIR}/docs/manual" "${QM_BUNDLED_MANUAL_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${QM_MANUAL_STAMP}"
    DEPENDS ${QM_MANUAL_FILES}
    COMMENT "Copying the manual into the bundle"
    VERBATIM)
add_custom_target(QMPelorin2_Manual DEPENDS "${QM_MANUAL_STAMP}")
add_dependencies(QMPelorin2_VST3 QMPelorin2_Manual)
