# The system's own code, one library per layer, each linking only the layers below it
# (docs/architecture.md). The plug-in links the top; tests, benchmarks and tools link what
# they use.
include(cmake/QmLayerRule.cmake)

# The files: the one writer, the bounded reader, the settings file and who else may write
# into a folder. Whether anyone else may is read from a folder's ACL as well as its permission
# bits; libacl is the system's own reader of them (Debian's libacl1-dev).
qm_add_layer(qm_files files BELOW qm_juce)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QM_ACL REQUIRED IMPORTED_TARGET libacl)
target_link_libraries(qm_files PRIVATE PkgConfig::QM_ACL)
qm_add_layer(qm_params params BELOW qm_files)
qm_add_layer(qm_core core BELOW qm_params)

# Siblings: each sees core, params and files, never one another.
set(QM_ENGINE_LAYERS)
foreach(folder IN ITEMS seqmodes midifx modulation recorder)
    qm_add_layer(qm_${folder} ${folder} BELOW qm_core)
    list(APPEND QM_ENGINE_LAYERS qm_${folder})
endforeach()

qm_add_layer(qm_plugin plugin BELOW ${QM_ENGINE_LAYERS})

# The editor is layered the same way inside gui/: plain logic, icons, files, the floor every
# panel stands on, styles, widgets; then the feature folders as siblings; and on top the
# editor window that builds them all. qm_gui stands for the whole editor.
qm_add_layer(qm_gui_logic gui/logic BELOW qm_plugin)
qm_add_layer(qm_gui_icons gui/icons BELOW qm_gui_logic)
qm_add_layer(qm_gui_files gui/files BELOW qm_gui_icons)
qm_add_layer(qm_gui_base gui/base BELOW qm_gui_files)
qm_add_layer(qm_gui_styles gui/styles BELOW qm_gui_base)
# The styles check their embedded fonts with FreeType, which the framework draws them with,
# and ask fontconfig for an installed font where a text holds letters none of those faces has.
# Text in scripts read right to left or whose letters join is ordered by FriBidi and shaped by
# HarfBuzz, after utf8proc composed it (Unicode's NFC); only this layer sees them.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(QM_SHAPING REQUIRED IMPORTED_TARGET harfbuzz fribidi libutf8proc)
target_link_libraries(qm_gui_styles PRIVATE qm_font_data Freetype::Freetype Fontconfig::Fontconfig PkgConfig::QM_SHAPING)
qm_add_layer(qm_gui_widgets gui/widgets BELOW qm_gui_styles)

set(QM_GUI_FEATURE_LAYERS)
foreach(folder IN ITEMS seq midifx modulation perform midimap)
    qm_add_layer(qm_gui_${folder} gui/${folder} BELOW qm_gui_widgets)
    list(APPEND QM_GUI_FEATURE_LAYERS qm_gui_${folder})
endforeach()

qm_add_layer(qm_gui_editor gui/editor BELOW ${QM_GUI_FEATURE_LAYERS})
set(QM_GUI_LAYERS qm_gui_logic qm_gui_icons qm_gui_files qm_gui_base qm_gui_styles qm_gui_widgets
    ${QM_GUI_FEATURE_LAYERS} qm_gui_editor)

if(QM_UNITY_BUILD)
    set_target_properties(${QM_GUI_LAYERS} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QM_UNITY_BUILD_BATCH})
endif()

add_library(qm_gui INTERFACE)
target_link_libraries(qm_gui INTERFACE qm_gui_editor)

# Every source file of gui/ belongs to one of the layers above.
file(GLOB gui_folders LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/gui" "${CMAKE_SOURCE_DIR}/gui/*")
foreach(layer IN LISTS QM_GUI_LAYERS)
    string(REPLACE "qm_gui_" "" folder "${layer}")
    list(REMOVE_ITEM gui_folders ${folder})
endforeach()
if(gui_folders)
    message(FATAL_ERROR "gui/ entries that belong to no editor layer in cmake/QmLayers.cmake: ${gui_folders}")
endif()

qm_add_layer(qm_entry entry BELOW qm_gui)
set(QM_LAYERS qm_files qm_params qm_core ${QM_ENGINE_LAYERS} qm_plugin ${QM_GUI_LAYERS} qm_entry)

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
