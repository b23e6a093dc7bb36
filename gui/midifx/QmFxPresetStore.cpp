/*
 * Runs the preset menu of its owner: it lists a folder's files, turns menu ids back into actions,
 * and saves or loads through three functions given at construction. The list made for the last
 * menu is shared state: a preset id is an offset into it, and "Save" looks up the current preset
 * in it. Choosers deliver their result through a callback, after which the file is written or the
 * folder stored.
 */
#include "gui/midifx/QmFxPresetStore.h"

#include "files/QmQuotedText.h"
#include "plugin/PluginProcessor.h"
#include "gui/base/QmEditorHost.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/files/QmFxPresetFile.h"
#include "gui/files/QmPresetFolder.h"
#include "gui/files/QmPresetFolderWalk.h"

// Owner and anchor are kept as references and must outlive the store. "make" may return null and
// "read" an empty optional; both count as failure and lead to a message.
QmFxPresetStore::QmFxPresetStore (QmPelorin2_GuiBase& o, juce::Component& a, juce::String ext, int index,
                                  bool becomesCurrent, MakeDocument make, Read r, Apply ap)
    : extension (std::move (ext)),
      folderIndex (index),
      owner (o),
      anchor (a),
      saveAsBecomesCurrent (becomesCurrent),
      makeDocument (std::move (make)),
      read (std::move (r)),
      apply (std::move (ap))
{
}

PluginSettingState* QmFxPresetStore::getSettings() const
{
    // Looked up on each call, so the answer follows where the owner is shown at that time.
    if (auto* editor = QmEditorHost::find (owner))
        return &editor->getPluginProcessor();

    return nullptr;
}

const juce::String& QmFxPresetStore::readFolder()
{
    // A folder index outside the settings' array also leaves the folder as it was.
    if (auto* settings = getSettings())
        if (folderIndex >= 0 && folderIndex < PluginSettingState::numMidiFxFolders)
            folder = settings->midiFxPresetFolders[(size_t) folderIndex];

    return folder;
}

void QmFxPresetStore::addFilesToMenu (juce::PopupMenu* menu, const juce::String& folderPath, int firstId)
{
    // Emptied first, so that after a failure below no id can load a file from an earlier listing.
    fileList.clear();

    const auto dir = QmPresetFolder::ensure (folderPath);

    if (dir == juce::File())
        return;

    fileList = QmPresetFolderWalk (dir, extension).flatList (menu, firstId, currentPath);
}

void QmFxPresetStore::saveAsked()
{
    // A current preset missing from the last listing counts as new and goes to the chooser.
    // Nothing is written in the first case; the window only asks.
    if (currentPath.isNotEmpty() && fileList.contains (currentPath))
        owner.openOverWritePresetWndw (anchor);
    else
        save (0);
}

void QmFxPresetStore::save (int mode)
{
    // Mode 1000 without an absolute current path also falls through to "Save as...". The modes 0
    // and 1001 passed in this class always do.
    if (mode == 1000 && currentPath.isNotEmpty() && juce::File::isAbsolutePath (currentPath))
        writeTo (juce::File (currentPath), true);
    else
        saveAs();
}

void QmFxPresetStore::saveAs()
{
    // Read again, as the settings may have changed since the menu was built.
    readFolder();
    const auto dir = QmPresetFolder::ensure (folder);

    if (dir == juce::File())
    {
        owner.openPresetFolderNotFoundWndw (anchor);
        return;
    }

    QmDesktopServices::ChooserRequest request;
    request.title = "save preset as...";
    request.start = dir;
    request.wildcard = "*" + extension;
    request.mode = QmDesktopServices::ChooserMode::saveFile;
    request.warnAboutOverwriting = true;

    launch (request, [this] (const juce::File& chosen)
            { writeTo (QmFxPresetFile::withExtension (chosen, extension), saveAsBecomesCurrent); });
}

void QmFxPresetStore::launch (QmDesktopServices::ChooserRequest request, std::function<void (const juce::File&)> onChosen)
{
    request.parent = &owner;
    // The owner can be gone when the choice arrives. Only the owner is checked, while the
    // callbacks use this store, so the store must live as long as its owner.
    juce::Component::SafePointer<juce::Component> alive (&owner);
    chooser = QmDesktopServices::current().launchChooser (request,
                                                          [alive, onChosen] (const juce::File& chosen)
                                                          {
                                                              if (alive != nullptr && chosen != juce::File())
                                                                  onChosen (chosen);
                                                          });
}

void QmFxPresetStore::writeTo (const juce::File& file, bool becomesCurrent)
{
    // Built before the file is touched, so a null document leaves an existing preset unchanged.
    // The preset takes its name from the file: "Soft" for a file "Soft" plus extension.
    const auto document = makeDocument (file.getFileNameWithoutExtension());

    if (document == nullptr)
    {
        owner.openMessageWndw (QmQuotedText::headlineWithPlace (couldNotSave, file), anchor);
        return;
    }

    if (const auto saved = QmFxPresetFile::write (file, *document); saved.failed())
    {
        owner.openMessageWndw (saved.explain (couldNotSave), anchor);
        return;
    }

    // Reached only after a successful write; a failed save keeps the earlier current preset.
    if (becomesCurrent)
        currentPath = file.getFullPathName();
}

void QmFxPresetStore::load (int index)
{
    if (index < 0 || index >= fileList.size() || ! juce::File::isAbsolutePath (fileList[index]))
        return;

    const juce::File file (fileList[index]);

    // The listing may be older than the folder's content, so a file deleted since then is passed
    // over silently.
    if (! file.existsAsFile())
        return;

    const auto tree = read (file);

    if (! tree.has_value())
    {
        owner.openMessageWndw (QmQuotedText::headlineWithPlace (couldNotRead, file), anchor);
        return;
    }

    // Set only once the file has been read, and before apply() runs, so that apply() already finds
    // the new current preset.
    currentPath = file.getFullPathName();
    apply (*tree, file);
}

void QmFxPresetStore::openFolder()
{
    readFolder();
    const auto dir = QmPresetFolder::ensure (folder);

    // A folder that cannot be made and one that cannot be opened give the same message.
    if (dir == juce::File() || ! QmDesktopServices::current().openFolder (dir))
        owner.openPresetFolderNotFoundWndw (anchor);
}

void QmFxPresetStore::chooseFolder()
{
    readFolder();

    QmDesktopServices::ChooserRequest request;
    request.title = "Select Preset Folder";
    // Starts one level up, so that the present folder can be seen among its neighbours.
    request.start = juce::File::isAbsolutePath (folder) ? juce::File (folder).getParentDirectory() : juce::File();
    request.mode = QmDesktopServices::ChooserMode::chooseFolder;

    launch (request, [this] (const juce::File& chosen)
            {
                // Looked up when the choice arrives; without an editor neither the folder nor the
                // settings change.
                if (auto* settings = getSettings())
                {
                    folder = chosen.getFullPathName();
                    settings->midiFxPresetFolders[(size_t) folderIndex] = folder;
                    settings->updateAndSaveSettingFile();
                }
            });
}

void QmFxPresetStore::addPresetItems (juce::PopupMenu& menu, int firstPresetId, bool withFiles)
{
    // Uses the folder as last read and does not read it itself, so readFolder() has to run before
    // this.
    if (withFiles && folder.isNotEmpty())
    {
        juce::PopupMenu files;
        addFilesToMenu (&files, folder, firstPresetId);
        menu.addSubMenu ("Preset", files, true);
        menu.addSeparator();
    }

    menu.addItem (saveItem, "Save");
    menu.addItem (saveAsItem, "Save as...");
    menu.addSeparator();
    menu.addItem (openFolderItem, "Open Preset Folder");
    menu.addItem (setFolderItem, "Set Preset Folder");
}

bool QmFxPresetStore::handleItem (int itemId, int firstPresetId)
{
    // The four fixed ids are tested first, so preset ids must keep clear of 1000 to 1003.
    switch (itemId)
    {
        case saveItem:       saveAsked(); return true;
        case saveAsItem:     save (saveAsItem); return true;
        case openFolderItem: openFolder(); return true;
        case setFolderItem:  chooseFolder(); return true;
        default: break;
    }

    // With firstPresetId = 2000, id 2003 loads entry 3 and id 0, a dismissed menu, returns false.
    // Any id from 2000 up returns true, even when load() finds no such entry.
    if (itemId < firstPresetId)
        return false;

    load (itemId - firstPresetId);
    return true;
}
