#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The editor's two menus of the menu bar: the plug-in menu (initialise, preset folders,
// colour mode, window size, web links, About) and the preset menu (the preset folder as a
// tree of sub-menus, one item per ".zip" preset, the current one ticked). It also keeps the
// list of preset files behind the preset items' ids and picks the neighbour preset for the
// menu bar's arrows.
//
// Every menu is built by a function of its own and shown apart from it (QmMenuPresenter),
// so tests walk the built menus. Every chosen id ends in menuItemSelected, which the editor
// overrides; the menu bar's save buttons send their ids there too.
//
// Message thread only.
class QmMainMenuHandler
{
public:
    // Ids of the plug-in menu and of the commands menuItemSelected takes besides preset ids.
    enum MenuId
    {
        overwritePresetCommand = 100000001,
        saveAsNewPresetCommand = 100000002,
        initializeAllCommand = 100000003,
        setPresetFolderCommand = 100000006,
        openPresetFolderCommand = 100000007,
        visitSiteCommand = 100000008,
        manualPageCommand = 100000009,
        bugReportCommand = 100000010,
        aboutCommand = 100000013,
        resetWindowSizeCommand = 100000014,
        // Offered by no menu.
        copyStateCommand = 100000015,
        pasteStateCommand = 100000016,
        unusedCommand = 100000017,
        toggleResizeCornerCommand = 100000018,
        firstSizeCommand = 100000019, // "50%", then one per 10 % up to "200%"
        lastSizeCommand = 100000034,
        firstColourCommand = 100000035, // one per colour mode, see colourMenuOrder
        lastColourCommand = 100000046
    };

    // The colour sub-menu, in menu order: id, text, colour index.
    struct ColourItem
    {
        int id;
        const char* text;
        int colorIndex;
    };

    static const std::array<ColourItem, 12> colourMenuOrder;

    // Colour index of a colour item id (the editor's colorModeTable); -1 for another id.
    static int colorIndexForCommand (int id);
    // Size factor of a size item id: 0.5 + 0.1 per step; 0 for another id.
    static float sizeFactorForCommand (int id);

    static constexpr int pluginMenuColumns = 16;
    static constexpr int presetMenuColumns = 8;
    static constexpr const char* presetExtension = ".zip";

    QmMainMenuHandler();
    virtual ~QmMainMenuHandler();

    // The editor's answer to a chosen id (the base does nothing).
    virtual void menuItemSelected (int id);

    // The plug-in menu, with the colour item of colorIndex ticked.
    static juce::PopupMenu getMyPluginPopupMenu (int colorIndex);
    // Builds and shows the plug-in menu at the mouse over editor (see menuOptions).
    void openMyPluginMenu (juce::Component& editor, juce::Component& target, int colorIndex);

    // Rebuilds the preset file list from folder and returns the preset menu, the current
    // file ticked.
    juce::PopupMenu getMyPresetPopupMenu (const juce::String& folder, const juce::String& currentFile);
    // Builds and shows the preset menu at the mouse over editor; nothing for an empty folder.
    void openMyPresetMenu (juce::Component& editor, juce::Component& target, const juce::String& folder,
                           const juce::String& currentFile);
    // Appends the folder's presets to menu (sub-folders as sub-menus, ids continuing the
    // list) and to the list.
    void addFilesToMenu (juce::PopupMenu& menu, const juce::String& folder, const juce::String& currentFile);

    // Rebuilds the list and returns the 1-based index of the neighbour of the current file,
    // 0 for none (QmPresetFolderWalk::arrowIndex).
    int presetSelectArrow (bool next, const juce::String& currentFile, const juce::String& folder);

    // The file behind a preset id of the last list when it still exists as a file (pathOut
    // then holds its path), else juce::File() with pathOut unchanged.
    juce::File getFileForLoadingPreset (int index, juce::String& pathOut) const;
    const juce::StringArray& getPresetFiles() const noexcept { return presetFiles; }

    // Options of both menus: at the mouse, minimum width 0.2 and item height 0.024 of the
    // editor's width on screen, at most maxColumns columns. The target is the editor or the
    // panel that carries its design scale: the framework draws a menu at its target's scale,
    // so aimed at that panel the text grows with the window, and the sizes are given in the
    // panel's units to come out at the same fraction of the editor.
    static juce::PopupMenu::Options menuOptions (juce::Component& editor, juce::Component& target, int maxColumns);

    // A file or folder path kept as text in the settings: only an absolute path names one.
    static juce::File fileFromSetting (const juce::String& path);

private:
    void show (const juce::PopupMenu& menu, juce::Component& editor, juce::Component& target, int maxColumns);

    // Full paths of the preset files in menu order: item id k stands for entry k - 1. Kept
    // between builds, so an id chosen from an open menu names the file it showed.
    juce::StringArray presetFiles;
    // Lets a menu answer that arrives after the handler is gone reach nobody.
    std::shared_ptr<int> aliveToken = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (QmMainMenuHandler)
};
