# The system's own code, one library per layer, each linking only the layers below it
# (docs/architecture.md). The plug-in links the top; tests, benchmarks and tools link what
# they use.
include(cmake/QmLayerRule.cmake)

qm_add_layer(qm_params params BELOW qm_juce)
qm_add_layer(qm_core core BELOW qm_params)

# Siblings: each sees core and params, never one another.
set(QM_ENGINE_LAYERS)
foreach(folder IN ITEMS seqmodes midifx modulation recorder)
    qm_add_layer(qm_${folder} ${folder} BELOW qm_core)
    list(APPEND QM_ENGINE_LAYERS qm_${folder})
endforeach()

qm_add_layer(qm_plugin plugin BELOW ${QM_ENGINE_LAYERS})
qm_add_layer(qm_gui gui BELOW qm_plugin)
# The editor checks its embedded fonts with FreeType, which the framework draws them with.
find_package(Freetype REQUIRED)
target_link_libraries(qm_gui PRIVATE qm_font_data Freetype::Freetype)
qm_add_layer(qm_entry entry BELOW qm_gui)
set(QM_LAYERS qm_params qm_core ${QM_ENGINE_LAYERS} qm_plugin qm_gui qm_entry)

# Classes kept beside the live ones but never constructed: built, linked by nothing.
if(EXISTS "${CMAKE_SOURCE_DIR}/dormant")
    qm_add_layer(qm_dormant dormant BELOW qm_entry)
    list(APPEND QM_LAYERS qm_dormant)
endif()

foreach(layer IN LISTS QM_LAYERS)
    target_link_libraries(${layer} PRIVATE juce::juce_recommended_warning_flags)
endforeach()

target_compile_definitions(qm_params PUBLIC QM_PRODUCT_NAME="QM-Pelorin2" QM_PRODUCT_VERSION="${PROJECT_VERSION}")
