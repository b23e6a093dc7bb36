# Fonts the editor draws with, compiled into the program: the build downloads nothing.
# Each file joins the character subsets of one face from the @fontsource npm packages
# (scripts/merge-fonts.sh; see assets/fonts/README.md).
juce_add_binary_data(qm_font_data
    HEADER_NAME QmFontData.h
    NAMESPACE QmFontData
    SOURCES
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-400-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-500-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-600-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-700-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/mogra-400-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/chelsea-market-400-normal.woff")
