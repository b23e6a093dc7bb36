#pragma once

#include "gui/files/QmDesktopServices.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class QmPelorin2_GuiBase;
class PluginSettingState;

// The preset files of one effect panel or of the rack: the folder from the settings, the
// files listed in the last menu, the current preset, saving (in place after the overwrite
// question, or as a new file through a chooser), loading, and the two folder items. The
// effect panel base and the rack frame each own one and differ only in what they write and
// apply.
//
// Saving goes through the safe writer: the old file stays until the new one is complete,
// and a failure says "Preset could not be saved". A missing folder is made when it is first
// needed (the menu's listing, "Save as...", "Open Preset Folder"); only when that fails does
// "Preset folder not found" show. Loading reads and checks
// the whole file first; a file that fails changes nothing and says "Preset file could not be
// read". Messages point at the anchor (the menu button).
//
// Message thread only.
class QmFxPresetStore
{
public:
    using MakeDocument = std::function<std::unique_ptr<juce::XmlElement> (const juce::String& presetName)>;
    using Read = std::function<std::optional<juce::ValueTree> (const juce::File&)>;
    using Apply = std::function<void (const juce::ValueTree&, const juce::File&)>;

    static constexpr const char* couldNotSave = "Preset could not be saved";
    static constexpr const char* couldNotRead = "Preset file could not be read";

    QmFxPresetStore (QmPelorin2_GuiBase& owner, juce::Component& anchor, juce::String extension, int folderIndex,
                     bool saveAsBecomesCurrent, MakeDocument, Read, Apply);

    // The settings of the editor the owner is shown in, or null.
    PluginSettingState* getSettings() const;
    // Reads the folder from the settings into `folder` (left as it was outside an editor).
    const juce::String& readFolder();

    // Lists the folder's presets into menu (null: only into the list), ids from firstId, the
    // current preset ticked.
    void addFilesToMenu (juce::PopupMenu* menu, const juce::String& folderPath, int firstId);

    // The menu items every preset menu shares: (when the folder is set) the sub-menu "Preset"
    // with the files from firstPresetId, then "Save", "Save as...", "Open Preset Folder" and
    // "Set Preset Folder" (ids 1000 to 1003).
    void addPresetItems (juce::PopupMenu& menu, int firstPresetId, bool withFiles = true);
    // Runs one of those items; false for any other id.
    bool handleItem (int itemId, int firstPresetId);

    enum Item
    {
        saveItem = 1000,
        saveAsItem = 1001,
        openFolderItem = 1002,
        setFolderItem = 1003
    };

    // "Save": asks before overwriting a listed current preset, else saves as new.
    void saveAsked();
    // 1000 writes over the current preset; anything else saves as a new file.
    void save (int mode);
    // Loads entry index of the list; out of range does nothing.
    void load (int index);
    void openFolder();
    void chooseFolder();

    juce::StringArray fileList;
    juce::String folder;
    juce::String extension;
    juce::String currentPath;
    int folderIndex;

    // Writes preset files; tests hand in streams that fail.

private:
    void writeTo (const juce::File& file, bool becomesCurrent);
    void saveAs();
    // Opens a chooser owned by this store; a cancelled chooser or a gone owner does nothing.
    void launch (QmDesktopServices::ChooserRequest request, std::function<void (const juce::File&)> onChosen);

    QmPelorin2_GuiBase& owner;
    juce::Component& anchor;
    bool saveAsBecomesCurrent;
    MakeDocument makeDocument;
    Read read;
    Apply apply;
    std::unique_ptr<QmDesktopServices::PendingChoice> chooser;
};
