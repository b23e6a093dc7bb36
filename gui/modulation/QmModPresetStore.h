#pragma once

#include "gui/files/QmDesktopServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class QmPelorin2_GuiBase;
class PluginSettingState;

// The preset side the envelope editor and the step LFO editor share: their menu ("Save",
// "Save as...", "Copy to Clipboard", "Paste From Clipboard", the files of the preset folder,
// "Open Preset Folder", "Set Preset Folder"), the current preset, the preset name, saving,
// loading, the clipboard and the folder setting. The two editors differ only in their
// documents, their extension and their folder setting.
//
// Files and clipboard text are outside input: they are read within the framework-wide limits
// and handed to the editor, which refuses anything that is not its own kind; a refusal, a
// file that cannot be read and a save that fails each change nothing and show a message. A
// save replaces an existing file only once the new content is complete.
//
// Message thread only.
class QmModPresetStore
{
public:
    enum Item
    {
        saveItem = 1000,
        saveAsItem = 1001,
        copyItem = 1002,
        pasteItem = 1003,
        openFolderItem = 1004,
        setFolderItem = 1005,
        firstPresetItem = 1006
    };

    // The document for a file (forFile) or for the clipboard, "presetname" set to name.
    using MakeDocument = std::function<std::unique_ptr<juce::XmlElement> (const juce::String& name, bool forFile)>;
    // Applies a document from a file or the clipboard; false, changing nothing, when it is not
    // the editor's own kind.
    using Apply = std::function<bool (const juce::XmlElement&, bool fromFile)>;

    struct Kind
    {
        juce::String extension;
        juce::String PluginSettingState::* folderSetting;
        // Save as starts in the folder of the file saved last (else the preset folder).
        bool saveAsStartsWhereLastSaved;
        // Shown when the clipboard holds no document of this kind.
        juce::String foreignClipboardMessage;
    };

    static constexpr const char* couldNotSave = "Preset could not be saved";
    static constexpr const char* couldNotRead = "Preset file could not be read";
    static constexpr const char* folderNotFound = "Preset folder not found";

    QmModPresetStore (Kind kind, MakeDocument makeDocument, Apply apply);
    ~QmModPresetStore();

    // The panel that anchors messages and question boxes and whose editor holds the settings.
    void setOwner (QmPelorin2_GuiBase& owner) noexcept { ownerPanel = &owner; }

    // The preset folder of the editor's settings; empty outside an editor.
    juce::String readFolder() const;

    // The menu, every entry enabled; lists the folder's files (ids from 1006) into fileList.
    juce::PopupMenu buildMenu();
    // Runs a menu choice; any other id does nothing.
    void handle (int itemId);
    // Shows menu at the mouse, aimed at target, and runs the choice once made (while the
    // owner lives).
    void showMenu (const juce::PopupMenu& menu, juce::Component& target, int minimumWidth, int itemHeight);
    // The answer to "Overwrite existing file?" ("OK" or "Cancel"): "OK" writes over the
    // current preset, anything else does nothing.
    void answerOverwrite (int answer);
    // The preset arrows: the next or previous file of the folder, wrapping; without a current
    // preset the first file of the last listing.
    void stepPreset (bool next);
    void load (int index);

    const juce::String& getExtension() const noexcept { return kind.extension; }

    juce::StringArray fileList;
    juce::String currentPath;
    juce::String lastSaveFolder;
    juce::Value presetName;
    // Writes preset files; tests hand in streams that fail.

private:
    PluginSettingState* getSettings() const;
    void message (const juce::String& text) const;
    void save();
    void saveAs();
    bool writeTo (const juce::File& file, const juce::String& name);
    void copy();
    void paste();
    void openFolder();
    void chooseFolder();
    void launch (QmDesktopServices::ChooserRequest request, std::function<void (const juce::File&)> onChosen);

    const Kind kind;
    MakeDocument makeDocument;
    Apply apply;
    QmPelorin2_GuiBase* ownerPanel = nullptr;
    std::unique_ptr<QmDesktopServices::PendingChoice> chooser;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (QmModPresetStore)
};
