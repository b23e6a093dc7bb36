# The system's own code: one static library that the plug-in, the tests, the benchmarks
# and the tools link. Sources are picked up per folder of the layout.
set(QM_CORE_FOLDERS params engine seqmodes midifx modulation gui dormant)

set(QM_CORE_SOURCES)
foreach(folder IN LISTS QM_CORE_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND QM_CORE_SOURCES ${folder_sources})
endforeach()

# The editor checks its embedded fonts with FreeType, which the framework draws them with.
find_package(Freetype REQUIRED)

add_library(qm_core STATIC ${QM_CORE_SOURCES})
target_include_directories(qm_core PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(qm_core PUBLIC qm_juce PRIVATE qm_font_data Freetype::Freetype juce::juce_recommended_warning_flags)
target_compile_definitions(qm_core PUBLIC QM_PRODUCT_NAME="QM-Pelorin2" QM_PRODUCT_VERSION="${PROJECT_VERSION}")
