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

# Classes kept beside the live ones that the running system never constructs: dormant/<layer>
# mirrors a layer and is a library beside it, seeing that layer and what lies below it (and
# the dormant layers under it). Only the tests link them, through qm_dormant; the plug-in,
# the headless host, the tools and the benchmarks do not.
add_library(qm_dormant INTERFACE)
set(QM_DORMANT_BELOW_core qm_core)
set(QM_DORMANT_BELOW_modulation qm_modulation qm_dormant_core)
set(QM_DORMANT_BELOW_gui qm_gui qm_dormant_modulation)

file(GLOB dormant_folders LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/dormant" "${CMAKE_SOURCE_DIR}/dormant/*")
foreach(folder IN ITEMS core modulation gui)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/dormant/${folder}")
        # An empty library keeps the links of the layers above it valid.
        add_library(qm_dormant_${folder} INTERFACE)
        target_link_libraries(qm_dormant_${folder} INTERFACE ${QM_DORMANT_BELOW_${folder}})
        continue()
    endif()

    qm_add_layer(qm_dormant_${folder} dormant/${folder} BELOW ${QM_DORMANT_BELOW_${folder}})
    target_link_libraries(qm_dormant INTERFACE qm_dormant_${folder})
    list(APPEND QM_LAYERS qm_dormant_${folder})
    list(REMOVE_ITEM dormant_folders ${folder})
endforeach()

if(dormant_folders)
    message(FATAL_ERROR "dormant/ folders that mirror no layer known to cmake/QmLayers.cmake: ${dormant_folders}")
endif()

foreach(layer IN LISTS QM_LAYERS)
    target_link_libraries(${layer} PRIVATE juce::juce_recommended_warning_flags)
endforeach()

target_compile_definitions(qm_params PUBLIC QM_PRODUCT_NAME="QM-Pelorin2" QM_PRODUCT_VERSION="${PROJECT_VERSION}")
