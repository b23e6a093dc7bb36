/*
 * Builds the plug-in and preset menus, shows them, and passes the chosen id to the virtual
 * menuItemSelected. Preset ids are 1-based positions in presetFiles, which both the preset menu
 * and the arrow selection rebuild from the folder. getFileForLoadingPreset looks an id up in the
 * list built last, so one of those two has to run before it. Colour and size ids are turned back
 * into values by two static lookups that must stay in step with the menu built here.
 */
#include "gui/editor/QmMainMenuHandler.h"

#include "gui/base/QmMenuPresenter.h"
#include "gui/files/QmPresetFolderWalk.h"

// Row order is display order only: "Dark Yellow" has id 100000040 yet follows 100000042, and the
// colour index follows neither. Both the menu and colorIndexForCommand read this table, so a
// changed row reaches both.
const std::array<QmMainMenuHandler::ColourItem, 12> QmMainMenuHandler::colourMenuOrder { {
    { 100000035, "Default", 1 },
    { 100000036, "Black", 4 },
    { 100000037, "Red", 0 },
    { 100000038, "Grey", 3 },
    { 100000039, "Blue", 2 },
    { 100000041, "Green", 6 },
    { 100000042, "Purple", 7 },
    { 100000040, "Dark Yellow", 5 },
    { 100000043, "Dark Red", 8 },
    { 100000044, "Dark Blue", 9 },
    { 100000045, "Dark Green", 10 },
    { 100000046, "Brown", 11 },
} };

// Searches the table row by row. Zero is a real result (100000037 gives 0), so a caller has to
// test for -1 and not for zero.
int QmMainMenuHandler::colorIndexForCommand (int id)
{
    for (const auto& item : colourMenuOrder)
        if (item.id == id)
            return item.colorIndex;

    return -1;
}

float QmMainMenuHandler::sizeFactorForCommand (int id)
{
    if (id < firstSizeCommand || id > lastSizeCommand)
        return 0.0f;

    // Counts steps from the first id: 100000024 is five steps on and gives 1.0, and the last id,
    // fifteen steps on, gives 2.0.
    return 0.5f + 0.1f * (float) (id - firstSizeCommand);
}

QmMainMenuHandler::QmMainMenuHandler() = default;
QmMainMenuHandler::~QmMainMenuHandler() = default;

void QmMainMenuHandler::menuItemSelected (int) {}

juce::PopupMenu QmMainMenuHandler::getMyPluginPopupMenu (int colorIndex)
{
    // addSeparator() leaves out a separator at the top of a menu; this menu starts with one.
    const auto separator = [] (juce::PopupMenu& menu)
    {
        juce::PopupMenu::Item line;
        line.isSeparator = true;
        menu.addItem (std::move (line));
    };

    juce::PopupMenu colours;

    // Ticks the row whose colour index matches; an index found in no row leaves the sub-menu
    // without a tick.
    for (const auto& item : colourMenuOrder)
        colours.addItem (item.id, item.text, true, item.colorIndex == colorIndex);

    juce::PopupMenu sizes;

    // The label repeats the arithmetic of sizeFactorForCommand in whole percent (100000020 reads
    // "60%" and yields 0.6), so change both together.
    for (int id = firstSizeCommand; id <= lastSizeCommand; ++id)
        sizes.addItem (id, juce::String (50 + 10 * (id - firstSizeCommand)) + "%");

    juce::PopupMenu menu;
    separator (menu);
    menu.addItem (initializeAllCommand, "Initialize All Param Values");
    separator (menu);
    menu.addItem (setPresetFolderCommand, "Set Preset Folder Location");
    menu.addItem (openPresetFolderCommand, "Open Preset Folder");
    separator (menu);
    menu.addSubMenu ("Color Mode", colours);
    separator (menu);
    menu.addSubMenu ("Resize", sizes);
    separator (menu);
    menu.addItem (resetWindowSizeCommand, "Reset Window Size");
    separator (menu);
    menu.addItem (visitSiteCommand, "Visit QM-Plugins");
    menu.addItem (manualPageCommand, "Go to Manual Page");
    menu.addItem (bugReportCommand, "Bug Report");
    separator (menu);
    menu.addItem (aboutCommand, "About");
    return menu;
}

void QmMainMenuHandler::openMyPluginMenu (juce::Component& editor, juce::Component& target, int colorIndex)
{
    show (getMyPluginPopupMenu (colorIndex), editor, target, pluginMenuColumns);
}

juce::PopupMenu QmMainMenuHandler::getMyPresetPopupMenu (const juce::String& folder, const juce::String& currentFile)
{
    // Emptying the list first makes the ids of this menu start at 1.
    presetFiles.clearQuick();
    juce::PopupMenu menu;
    addFilesToMenu (menu, folder, currentFile);
    return menu;
}

void QmMainMenuHandler::openMyPresetMenu (juce::Component& editor, juce::Component& target, const juce::String& folder,
                                          const juce::String& currentFile)
{
    // Returns before the list is touched, so the entries of the previous build stay valid.
    if (folder.isEmpty())
        return;

    show (getMyPresetPopupMenu (folder, currentFile), editor, target, presetMenuColumns);
}

juce::File QmMainMenuHandler::fileFromSetting (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void QmMainMenuHandler::addFilesToMenu (juce::PopupMenu& menu, const juce::String& folder, const juce::String& currentFile)
{
    const QmPresetFolderWalk walk (fileFromSetting (folder), presetExtension);
    // The first new id is taken before the array grows: with three entries held, the next preset
    // gets id 4 and lands at index 3.
    presetFiles.addArray (walk.nestedList (&menu, presetFiles.size() + 1, currentFile));
}

int QmMainMenuHandler::presetSelectArrow (bool next, const juce::String& currentFile, const juce::String& folder)
{
    // Replaces the list instead of appending, so the returned index fits getFileForLoadingPreset
    // directly.
    presetFiles = QmPresetFolderWalk (fileFromSetting (folder), presetExtension).nestedList();
    return QmPresetFolderWalk::arrowIndex (presetFiles, currentFile, next);
}

juce::File QmMainMenuHandler::getFileForLoadingPreset (int index, juce::String& pathOut) const
{
    // Also turns away 0, the "no neighbour" answer of the arrows.
    if (index < 1 || index > presetFiles.size())
        return {};

    const auto& path = presetFiles[index - 1];
    const auto file = fileFromSetting (path);

    // The file may have gone since the list was built; pathOut is written only past this check.
    if (! file.existsAsFile())
        return {};

    pathOut = path;
    return file;
}

juce::PopupMenu::Options QmMainMenuHandler::menuOptions (juce::Component& editor, juce::Component& target, int maxColumns)
{
    const int w = editor.getWidth();

    // Sizes are taken from the editor's width, then converted to the target's units: a width of
    // 1140 gives 228 and 27 before conversion.
    return QmMenuPresenter::atMouse (target)
        .withMinimumWidth (QmMenuPresenter::sizeForTarget ((int) (0.2 * w), target, editor))
        .withStandardItemHeight (QmMenuPresenter::sizeForTarget ((int) (0.024 * w), target, editor))
        .withMaximumNumColumns (maxColumns);
}

void QmMainMenuHandler::show (const juce::PopupMenu& menu, juce::Component& editor, juce::Component& target,
                              int maxColumns)
{
    QmMenuPresenter::show (menu, menuOptions (editor, target, maxColumns),
                           [this, alive = std::weak_ptr<int> (aliveToken)] (int result)
                           {
                               // Dismissed (0) does nothing; an answer after the editor went reaches nobody.
                               if (result >= 1 && ! alive.expired())
                                   menuItemSelected (result);
                           });
}
