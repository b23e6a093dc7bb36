/*
 * Carries out the preset menu's commands: saving, loading, stepping, clipboard transfer and
 * choosing the folder. Document content stays with two callbacks, makeDocument to produce the XML
 * and apply to take it in, while kind supplies the extension, the folder setting and a message
 * text. buildMenu fills fileList, and both handle and stepPreset turn a position in that list into
 * a load. Menu and chooser results arrive later, so their callbacks check alive before touching
 * the store. currentPath and presetName change only after a load or a "Save as" has succeeded.
 */
#include "gui/modulation/QmModPresetStore.h"

#include "files/QmQuotedText.h"
#include "gui/base/QmEditorHost.h"
#include "gui/base/QmMenuPresenter.h"
#include "gui/widgets/QmOverWritePresetWndw.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "files/QmBoundedFileReader.h"
#include "gui/files/QmFxPresetFile.h"
#include "gui/files/QmPresetFolder.h"
#include "gui/files/QmPresetFolderWalk.h"
#include "plugin/PluginProcessor.h"

// make may return null, which ends a save with a message and a copy without one. a returns false
// to refuse a document, and its second argument is true for a file and false for clipboard text.
QmModPresetStore::QmModPresetStore (Kind k, MakeDocument make, Apply a)
    : kind (std::move (k)), makeDocument (std::move (make)), apply (std::move (a))
{
}

QmModPresetStore::~QmModPresetStore()
{
    *alive = false;
}

// The settings are looked up through the editor that holds the owner panel, so the result is null
// without an owner or outside an editor. Callers must allow for that.
PluginSettingState* QmModPresetStore::getSettings() const
{
    if (ownerPanel != nullptr)
        if (auto* editor = QmEditorHost::find (*ownerPanel))
            return &editor->getPluginProcessor();

    return nullptr;
}

juce::String QmModPresetStore::readFolder() const
{
    const auto* settings = getSettings();
    return settings != nullptr ? settings->*(kind.folderSetting) : juce::String();
}

void QmModPresetStore::message (const juce::String& text) const
{
    if (ownerPanel != nullptr)
        ownerPanel->openMessageWndw (text, *ownerPanel);
}

juce::PopupMenu QmModPresetStore::buildMenu()
{
    juce::PopupMenu menu;
    menu.addItem (saveItem, "Save");
    menu.addItem (saveAsItem, "Save as...");
    menu.addItem (copyItem, "Copy to Clipboard");
    menu.addItem (pasteItem, "Paste From Clipboard");
    menu.addSeparator();

    const auto folder = readFolder();
    // Clearing first means a missing folder leaves an empty list, not the entries of the previous
    // one.
    fileList.clear();

    if (const auto dir = QmPresetFolder::ensure (folder); dir != juce::File())
        fileList = QmPresetFolderWalk (dir, kind.extension).flatList (&menu, firstPresetItem);

    menu.addSeparator();
    menu.addItem (openFolderItem, "Open Preset Folder");
    menu.addItem (setFolderItem, "Set Preset Folder");
    return menu;
}

void QmModPresetStore::handle (int itemId)
{
    switch (itemId)
    {
        case saveItem:       save(); return;
        case saveAsItem:     saveAs(); return;
        case copyItem:       copy(); return;
        case pasteItem:      paste(); return;
        case openFolderItem: openFolder(); return;
        case setFolderItem:  chooseFolder(); return;
        default: break;
    }

    // Preset items are numbered from firstPresetItem in list order, so firstPresetItem + 2 loads
    // fileList[2].
    if (itemId >= firstPresetItem)
        load (itemId - firstPresetItem);
}

void QmModPresetStore::showMenu (const juce::PopupMenu& menu, juce::Component& target, int minimumWidth, int itemHeight)
{
    const auto options = QmMenuPresenter::atMouse (target)
                             .withMinimumWidth (minimumWidth)
                             .withStandardItemHeight (itemHeight)
                             .withMaximumNumColumns (16);

    std::weak_ptr<bool> stillHere = alive;
    QmMenuPresenter::show (menu, options, [this, stillHere] (int result)
                           {
                               // A result of 0 means the menu was dismissed without a choice.
                               if (! stillHere.expired() && result > 0)
                                   handle (result);
                           });
}

// A preset without a path needs a file name first. Otherwise the overwrite window is opened, and
// nothing is written until answerOverwrite receives the reply.
void QmModPresetStore::save()
{
    if (currentPath.isEmpty())
        saveAs();
    else if (ownerPanel != nullptr)
        ownerPanel->openOverWritePresetWndw (*ownerPanel, true);
}

void QmModPresetStore::answerOverwrite (int answer)
{
    // The path is checked because juce::File expects an absolute one.
    if (answer != QmOverWritePresetWndw::overwriteAnswer || ! juce::File::isAbsolutePath (currentPath))
        return;

    const juce::File file (currentPath);
    writeTo (file, file.getFileNameWithoutExtension());
}

void QmModPresetStore::saveAs()
{
    auto start = kind.saveAsStartsWhereLastSaved && lastSaveFolder.isNotEmpty() ? lastSaveFolder : readFolder();
    const auto dir = QmPresetFolder::ensure (start);

    if (dir == juce::File())
    {
        message (folderNotFound);
        return;
    }

    QmDesktopServices::ChooserRequest request;
    request.title = "save preset as...";
    request.start = dir;
    request.wildcard = "*" + kind.extension;
    request.mode = QmDesktopServices::ChooserMode::saveFile;
    request.warnAboutOverwriting = true;

    launch (request, [this] (const juce::File& chosen)
            {
                const auto file = QmFxPresetFile::withExtension (chosen, kind.extension);
                const auto name = file.getFileNameWithoutExtension();

                // writeTo has already told the user about a failure. Leaving here keeps the
                // previous preset current.
                if (! writeTo (file, name))
                    return;

                currentPath = file.getFullPathName();
                lastSaveFolder = file.getParentDirectory().getFullPathName();
                presetName = name;
            });
}

bool QmModPresetStore::writeTo (const juce::File& file, const juce::String& name)
{
    const auto document = makeDocument (name, true);

    if (document == nullptr)
    {
        message (QmQuotedText::headlineWithPlace (couldNotSave, file));
        return false;
    }

    if (const auto saved = QmFxPresetFile::write (file, *document); saved.failed())
    {
        message (saved.explain (couldNotSave));
        return false;
    }

    return true;
}

void QmModPresetStore::load (int index)
{
    if (index < 0 || index >= fileList.size() || ! juce::File::isAbsolutePath (fileList[index]))
        return;

    const juce::File file (fileList[index]);

    // The file may have been removed since the list was built, in which case the request is
    // dropped quietly.
    if (! file.existsAsFile())
        return;

    const auto xml = QmBoundedFileReader::readXml (file);

    // The document is applied before the path and name change, so a refused file leaves the
    // current preset as it was.
    if (xml == nullptr || ! apply (*xml, true))
    {
        message (QmQuotedText::headlineWithPlace (couldNotRead, file));
        return;
    }

    currentPath = file.getFullPathName();
    presetName = xml->getStringAttribute ("presetname");
}

void QmModPresetStore::stepPreset (bool next)
{
    int index = 0;

    if (currentPath.isNotEmpty())
    {
        // Called to refresh fileList; the returned menu is not used.
        buildMenu();

        const int n = fileList.size();

        if (n == 0)
            return;

        const int i = fileList.indexOf (currentPath);
        // Both ends wrap: with 5 files, next from 4 gives 0 and previous from 0 gives 4. A current
        // file that is not in the list has index -1, so next gives 0 and previous gives 4.
        index = next ? (i + 1 >= n ? 0 : i + 1) : (i - 1 < 0 ? n - 1 : i - 1);
    }

    load (index);
}

void QmModPresetStore::copy()
{
    if (const auto document = makeDocument (presetName.toString(), false))
        QmDesktopServices::current().copyToClipboard (document->toString());
}

void QmModPresetStore::paste()
{
    const auto text = QmDesktopServices::current().getClipboardText();
    // Overlong text is turned away before parsing and ends in the same message as text that is not
    // a preset.
    const auto xml = text.length() <= QmBoundedFileReader::defaultMaxBytes ? QmBoundedFileReader::parseXml (text) : nullptr;

    if (xml == nullptr || ! apply (*xml, false))
        message (kind.foreignClipboardMessage);
}

void QmModPresetStore::openFolder()
{
    const auto dir = QmPresetFolder::ensure (readFolder());

    if (dir == juce::File() || ! QmDesktopServices::current().openFolder (dir))
        message (folderNotFound);
}

void QmModPresetStore::chooseFolder()
{
    const auto folder = readFolder();

    QmDesktopServices::ChooserRequest request;
    request.title = "Select Preset Folder";
    // The chooser opens one level up, so the present preset folder is itself among the folders to
    // pick from.
    request.start = juce::File::isAbsolutePath (folder) ? juce::File (folder).getParentDirectory() : juce::File();
    request.mode = QmDesktopServices::ChooserMode::chooseFolder;

    launch (request, [this] (const juce::File& chosen)
            {
                // The settings are fetched only when the choice arrives, because the panel may
                // have left its editor by then.
                if (auto* settings = getSettings())
                {
                    settings->*(kind.folderSetting) = chosen.getFullPathName();
                    settings->updateAndSaveSettingFile();
                }
            });
}

void QmModPresetStore::launch (QmDesktopServices::ChooserRequest request, std::function<void (const juce::File&)> onChosen)
{
    request.parent = ownerPanel;
    std::weak_ptr<bool> stillHere = alive;
    chooser = QmDesktopServices::current().launchChooser (request,
                                                          [stillHere, onChosen] (const juce::File& chosen)
                                                          {
                                                              // An empty file means the chooser was cancelled.
                                                              // onChosen captures the store as a plain pointer, so
                                                              // the expiry test has to come before the call.
                                                              if (! stillHere.expired() && chosen != juce::File())
                                                                  onChosen (chosen);
                                                          });
}
