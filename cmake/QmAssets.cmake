# Fonts the editor draws with, compiled into the program: the build downloads nothing.
# The files are the WOFF 1 latin subsets of the @fontsource npm packages (see assets/fonts/README.md).
juce_add_binary_data(qm_font_data
    HEADER_NAME QmFontData.h
    NAMESPACE QmFontData
    SOURCES
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-latin-400-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-latin-500-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-latin-600-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/asap-latin-700-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/mogra-latin-400-normal.woff"
        "${CMAKE_SOURCE_DIR}/assets/fonts/chelsea-market-latin-400-normal.woff")
