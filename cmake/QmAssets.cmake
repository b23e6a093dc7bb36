# Fonts the editor draws with, compiled into the program: the build downloads nothing.
# Each file joins the character subsets of one face from the @fontsource npm packages
# (scripts/merge-fonts.sh; see assets/fonts/README.md). They are kept as WOFF 1 and compiled in
# unpacked (qm_font_sfnt, tools/fonts/), so a new process reads them without inflating them.
set(QM_EMBEDDED_FONTS asap-400-normal asap-500-normal asap-600-normal asap-700-normal
    mogra-400-normal chelsea-market-400-normal)
set(qm_font_data_dir "${CMAKE_BINARY_DIR}/juce_binarydata_qm_font_data/JuceLibraryCode")
set(qm_unpacked_fonts)
set(qm_font_data_sources)
set(qm_font_data_inputs)

foreach(font IN LISTS QM_EMBEDDED_FONTS)
    set(packed "${CMAKE_SOURCE_DIR}/assets/fonts/${font}.woff")
    set(unpacked "${CMAKE_BINARY_DIR}/fonts/${font}.ttf")
    add_custom_command(OUTPUT "${unpacked}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/fonts"
        COMMAND qm_font_sfnt "${packed}" "${unpacked}"
        DEPENDS "${packed}" qm_font_sfnt
        VERBATIM)
    list(APPEND qm_unpacked_fonts "${unpacked}")
    list(LENGTH qm_unpacked_fonts index)
    list(APPEND qm_font_data_sources "${qm_font_data_dir}/BinaryData${index}.cpp")
    string(APPEND qm_font_data_inputs "${unpacked}\n")
endforeach()

# As juce_add_binary_data makes it (the symbols are named after the files: asap400normal_ttf),
# from files the build writes first, and made again when they change.
file(MAKE_DIRECTORY "${qm_font_data_dir}")
file(WRITE "${qm_font_data_dir}/input_file_list" "${qm_font_data_inputs}")
add_custom_command(OUTPUT ${qm_font_data_sources} "${qm_font_data_dir}/QmFontData.h"
    COMMAND juce::juceaide binarydata QmFontData QmFontData.h "${qm_font_data_dir}" "${qm_font_data_dir}/input_file_list"
    DEPENDS "${qm_font_data_dir}/input_file_list" ${qm_unpacked_fonts}
    VERBATIM)
add_library(qm_font_data STATIC ${qm_font_data_sources} "${qm_font_data_dir}/QmFontData.h")
target_include_directories(qm_font_data INTERFACE "${qm_font_data_dir}")
target_compile_features(qm_font_data PRIVATE cxx_std_17)
