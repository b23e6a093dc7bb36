#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/widgets/QmOverWritePresetWndw.h"
#include "gui/files/QmPresetArchive.h"

#include "../base/CallOuts.h"
#include "DesktopStandIn.h"
#include "../base/EditorRig.h"
#include "MenuRecorder.h"
#include "ButtonClick.h"
#include "MessagePump.h"
#include "TempFolder.h"

#include "FailingFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
void press (juce::Button& button)
{
    qmtest::clickAndSettle (button, 10);
}

using Editor = Qmpelorin2AudioProcessorEditor;

// An editor over a processor whose preset folder is a fresh temporary folder, with the
// desktop and the menus replaced by stand-ins.
class PresetEditor : public ::testing::Test
{
protected:
    qmtest::DesktopStandIn desktop;
    qmtest::MenuRecorder menus;
    qmtest::TempFolder presets { "qm-presets" };
    qmtest::EditorRig rig;
    Editor* editor = nullptr;

    void SetUp() override
    {
        rig.processor.presetLocationValue = presets.dir().getFullPathName();
        editor = &rig.open();
    }

    void TearDown() override
    {
        if (auto* b = qmtest::openCallOut (*editor))
            b->dismiss();
        qmtest::pumpMessages (20);
    }

    juce::RangedAudioParameter& param (const char* id)
    {
        auto* p = rig.processor.getValueTreeState().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Two parameters away from their defaults, one switch and one continuous value.
    void setSound (float octaveOn, float transpose)
    {
        param ("fx_oct_onoff").setValueNotifyingHost (octaveOn);
        param ("fx_tp").setValueNotifyingHost (transpose);
        // Its "*" on the preset name would arrive in the middle of the checks.
        rig.processor.stopTimer (Qmpelorin2AudioProcessor::presetTweakedTimer);
    }

    void expectSound (float octaveOn, float transpose, const juce::String& what = {})
    {
        EXPECT_FLOAT_EQ (param ("fx_oct_onoff").getValue(), octaveOn) << what;
        EXPECT_NEAR (param ("fx_tp").getValue(), transpose, 1.0e-6) << what;
    }

    // Save as through the menu bar's Save as and the chooser stand-in.
    void saveAs (const juce::File& chosen)
    {
        press (rig.menuBar().saveAsButton);
        qmtest::pumpMessages (5);
        ASSERT_TRUE (desktop.choose (chosen));
    }

    // The text of the message window open at the menu bar, empty for none.
    juce::String shownMessage()
    {
        auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (*editor));
        return message != nullptr ? message->getMessage() : juce::String();
    }

    // The button a call-out box points at.
    bool callOutPointsAt (juce::Component& button)
    {
        auto* b = qmtest::openCallOut (*editor);
        if (b == nullptr)
            return false;
        const auto area = editor->getLocalArea (&button, button.getLocalBounds());
        const auto centre = area.getCentre();
        return centre.getDistanceFrom (b->getBounds().getConstrainedPoint (centre)) < area.getWidth() + 20;
    }

    void closeCallOut() { qmtest::closeCallOut (*editor); }

    // The overwrite question open at the menu bar; after a click, once the click has opened it.
    // Answer it at once, with answer(), not through the message loop: no window of this process
    // has the focus, so the framework closes a call-out box here when its check of the
    // foreground process runs, and on a busy machine that timer can run as soon as the box opens.
    QmOverWritePresetWndw* question (juce::Button* clicked = nullptr)
    {
        QmOverWritePresetWndw* shown = nullptr;
        if (clicked != nullptr)
            clicked->triggerClick();
        qmtest::pumpMessagesUntil (
            [&] { return (shown = qmtest::contentOf<QmOverWritePresetWndw> (qmtest::openCallOut (*editor))) != nullptr; },
            clicked != nullptr ? 2000 : 0);
        return shown;
    }

    // As a click on one of its buttons answers the question, without waiting for the message loop.
    static void answer (juce::Button& choice) { choice.onClick(); }

    juce::String presetName() { return rig.processor.presetNameValue.toString(); }
};

// The entries of an archive as "name: root tag presetName".
juce::StringArray describe (const juce::File& archive)
{
    juce::StringArray result;
    juce::ZipFile zip (archive);

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        const auto xml = juce::parseXML (in->readEntireStreamAsString());
        result.add (zip.getEntry (i)->filename + ": "
                    + (xml != nullptr ? xml->getTagName() + " " + xml->getStringAttribute ("presetName") : "not XML"));
    }

    return result;
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}
} // namespace

TEST_F (PresetEditor, saveAsWritesOneArchiveThatTheMenuLoadsBack)
{
    const auto d = presets["D"];
    setSound (1.0f, 0.75f);

    press (rig.menuBar().saveAsButton);
    ASSERT_NE (desktop.openChooser(), nullptr);
    const auto& request = desktop.openChooser()->request;
    EXPECT_EQ (request.title, "Save preset as...");
    // No save-as yet: in the preset folder, the preset's name offered.
    EXPECT_EQ (request.start, presets.dir().getChildFile ("Preset.zip"));
    EXPECT_EQ (request.mode, QmDesktopServices::ChooserMode::saveFile);
    EXPECT_TRUE (request.warnAboutOverwriting);
    EXPECT_EQ (request.parent, editor);
    ASSERT_TRUE (desktop.choose (d.getChildFile ("Bass 1")));

    EXPECT_EQ (presets.entries(), juce::StringArray ({ "D", "D/Bass 1.zip" }));
    EXPECT_EQ (describe (d.getChildFile ("Bass 1.zip")), juce::StringArray ("Bass 1.qmpreset: QMPELORIN2 Bass 1"));
    EXPECT_EQ (presetName(), "Bass 1");
    qmtest::pumpMessages (10);
    EXPECT_EQ (rig.menuBar().presetButton.getButtonText(), "Bass 1");
    EXPECT_EQ (rig.processor.currentPresetFile, d.getChildFile ("Bass 1.zip").getFullPathName());
    EXPECT_EQ (rig.processor.lastSaveFolder, d.getFullPathName());

    // Changed, then loaded from the preset menu.
    setSound (0.0f, 0.25f);
    rig.processor.presetNameValue = "other";
    press (rig.menuBar().presetButton);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u); // sub-menu D and its preset
    EXPECT_EQ (items[1].text, "Bass 1");
    EXPECT_TRUE (items[1].ticked);
    menus.choose (items[1].id);
    expectSound (1.0f, 0.75f);
    EXPECT_EQ (presetName(), "Bass 1");

    // Saved again over the same file through Save and "Overwrite".
    setSound (0.0f, 0.5f);
    auto* overwrite = question (&rig.menuBar().saveButton);
    ASSERT_NE (overwrite, nullptr);
    EXPECT_TRUE (callOutPointsAt (rig.menuBar().saveButton));
    answer (overwrite->getFirstButton());
    qmtest::pumpMessages (20);
    EXPECT_EQ (presets.entries(), juce::StringArray ({ "D", "D/Bass 1.zip" }));
    EXPECT_EQ (describe (d.getChildFile ("Bass 1.zip")), juce::StringArray ("Bass 1.qmpreset: QMPELORIN2 Bass 1"));
    setSound (1.0f, 0.0f);
    ASSERT_TRUE (QmPresetArchive::load (d.getChildFile ("Bass 1.zip"), rig.processor));
    expectSound (0.0f, 0.5f);

    // The next chooser starts where the last save-as went.
    press (rig.menuBar().saveAsButton);
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.start, d.getChildFile ("Bass 1.zip"));
}

TEST_F (PresetEditor, saveWithoutACurrentPresetAsksForAFileAndCancellingChangesNothing)
{
    rig.processor.presetNameValue = "kept";
    editor->menuItemSelected (QmMainMenuHandler::overwritePresetCommand);
    ASSERT_NE (desktop.openChooser(), nullptr);
    ASSERT_TRUE (desktop.cancel());

    EXPECT_TRUE (presets.entries().isEmpty());
    EXPECT_EQ (presetName(), "kept");
    EXPECT_EQ (rig.processor.currentPresetFile, "");
    EXPECT_EQ (rig.processor.lastSaveFolder, "");
}

TEST_F (PresetEditor, chosenNamesGiveTheirArchiveAndDocument)
{
    struct Case
    {
        const char* chosen;
        const char* archive;
        const char* entry;
    };

    const Case cases[] = {
        { "x.zip", "x.zip", "x.qmpreset: QMPELORIN2 x" },
        { "y.QMPRESET", "y.zip", "y.QMPRESET: QMPELORIN2 y" },
        { "p.zip/x.zip", "p.zip/x.zip", "x.qmpreset: QMPELORIN2 x" },
        { "new/deeper/z", "new/deeper/z.zip", "z.qmpreset: QMPELORIN2 z" },
        { "v.1", "v.1.zip", "v.1.qmpreset: QMPELORIN2 v.1" },
    };

    for (const auto& c : cases)
    {
        saveAs (presets[c.chosen]);
        EXPECT_TRUE (presets[c.archive].existsAsFile()) << c.chosen << "\n" << presets.entries().joinIntoString ("\n");
        EXPECT_EQ (describe (presets[c.archive]), juce::StringArray (c.entry)) << c.chosen;
        EXPECT_EQ (rig.processor.lastSaveFolder, presets[c.archive].getParentDirectory().getFullPathName()) << c.chosen;
    }

    // Nothing else was left anywhere: no document beside an archive.
    for (const auto& entry : presets.entries())
        EXPECT_TRUE (entry.endsWith (".zip") || presets[entry].isDirectory()) << entry;
}

TEST_F (PresetEditor, saveAsOverAnExistingArchiveAsksFirst)
{
    const auto archive = presets["Bass 1.zip"];
    const auto chosenDocument = presets["x.qmpreset"];
    ASSERT_TRUE (archive.replaceWithText ("old archive"));
    ASSERT_TRUE (chosenDocument.replaceWithText ("a document the user chose"));
    rig.processor.presetNameValue = "before";

    // "Save as new" opens the chooser again and leaves the file.
    saveAs (presets["Bass 1"]);
    auto* overwrite = question();
    ASSERT_NE (overwrite, nullptr);
    EXPECT_TRUE (callOutPointsAt (rig.menuBar().saveAsButton));
    const int launched = desktop.numChoosersLaunched();
    answer (overwrite->getSecondButton());
    qmtest::pumpMessages (20);
    EXPECT_EQ (desktop.numChoosersLaunched(), launched + 1);
    EXPECT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (archive.loadFileAsString(), "old archive");
    EXPECT_EQ (presetName(), "before");

    // "Overwrite" replaces it.
    ASSERT_TRUE (desktop.choose (presets["Bass 1"]));
    overwrite = question();
    ASSERT_NE (overwrite, nullptr);
    answer (overwrite->getFirstButton());
    qmtest::pumpMessages (20);
    EXPECT_EQ (describe (archive), juce::StringArray ("Bass 1.qmpreset: QMPELORIN2 Bass 1"));
    EXPECT_EQ (presetName(), "Bass 1");

    // The archive itself chosen: the chooser asked already.
    saveAs (archive);
    EXPECT_EQ (qmtest::openCallOut (*editor), nullptr);

    // A chosen document is never written: its archive is.
    saveAs (chosenDocument);
    EXPECT_EQ (chosenDocument.loadFileAsString(), "a document the user chose");
    EXPECT_EQ (describe (presets["x.zip"]), juce::StringArray ("x.qmpreset: QMPELORIN2 x"));
}

TEST_F (PresetEditor, aWriteFailingMidwayKeepsTheOldPresetAndSaysSo)
{
    saveAs (presets["Keep"]);
    const auto archive = presets["Keep.zip"];
    const auto before = bytesOf (archive);
    rig.processor.presetNameValue = "Keep*";


    const qmtest::FailingFileSystem diskFull (qmtest::FailingFileSystem::Fault::noRoom);

    for (const bool viaSaveAs : { false, true })
    {
        if (viaSaveAs)
            saveAs (presets["Keep.zip"]);
        else
            editor->menuItemSelected (QmMainMenuHandler::overwritePresetCommand);

        EXPECT_EQ (bytesOf (archive), before) << viaSaveAs;
        EXPECT_EQ (presets.entries(), juce::StringArray ("Keep.zip")) << viaSaveAs;
        EXPECT_EQ (presetName(), "Keep*") << viaSaveAs;
        EXPECT_EQ (rig.processor.currentPresetFile, archive.getFullPathName()) << viaSaveAs;
        EXPECT_EQ (shownMessage(), "Preset could not be saved:\nthere is no room left on the disk:\n" + archive.getFullPathName())
            << viaSaveAs;
        EXPECT_TRUE (callOutPointsAt (viaSaveAs ? rig.menuBar().saveAsButton : rig.menuBar().saveButton));
        closeCallOut();
    }
}

TEST_F (PresetEditor, refusedFilesFromADropOrTheMenuChangeNothingAndSaySo)
{
    setSound (1.0f, 0.75f);
    const auto good = QmPresetArchive::forChosenFile (presets["good.zip"]);
    const auto goodText = rig.processor.getXmlStateForSaveingPreset().toString();
    ASSERT_TRUE (QmPresetArchive::save (good, rig.processor.getXmlStateForSaveingPreset()).wasOk());

    const auto zipOf = [] (const juce::String& name, const juce::String& text)
    {
        juce::ZipFile::Builder builder;
        if (name.isNotEmpty())
            builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 1, name,
                              juce::Time());
        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    };
    juce::MemoryBlock randomBytes (3000);
    juce::Random (3).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "foreign root", zipOf ("a.qmpreset", "<OTHERPLUGIN presetName=\"x\" fx_tp=\"3\"/>") },
        { "empty archive", zipOf ({}, {}) },
        { "text named .zip", juce::MemoryBlock (goodText.toRawUTF8(), goodText.getNumBytesAsUTF8()) },
        { "random bytes", randomBytes },
        { "entry inflating past the limit", zipOf ("a.qmpreset", goodText + juce::String::repeatedString (" ", 5 << 20)) },
        { "truncated XML", zipOf ("a.qmpreset", goodText.substring (0, goodText.length() / 2)) },
    };

    setSound (0.0f, 0.25f);
    rig.processor.presetNameValue = "current";
    const auto current = presets["current.zip"].getFullPathName();

    for (const auto& c : cases)
    {
        const auto bad = presets["bad.zip"];
        ASSERT_TRUE (bad.replaceWithData (c.bytes.getData(), c.bytes.getSize()));

        for (const bool dropped : { true, false })
        {
            const auto what = juce::String (c.what) + (dropped ? ", dropped" : ", from the menu");
            rig.processor.currentPresetFile = current;

            if (dropped)
            {
                editor->filesDropped ({ bad.getFullPathName() }, 10, 10);
            }
            else
            {
                press (rig.menuBar().presetButton);
                int id = 0;
                for (const auto& item : menus.items())
                    if (item.text == "bad")
                        id = item.id;
                ASSERT_NE (id, 0) << what;
                menus.choose (id);
            }

            expectSound (0.0f, 0.25f, what);
            EXPECT_EQ (presetName(), "current") << what;
            EXPECT_EQ (rig.processor.currentPresetFile, current) << what;
            EXPECT_EQ (shownMessage(), "Preset could not be loaded:\n" + bad.getFullPathName()) << what;
            EXPECT_TRUE (callOutPointsAt (rig.menuBar().presetButton)) << what;
            closeCallOut();
        }
    }

    // The good one loads from the menu and becomes the current preset.
    press (rig.menuBar().presetButton);
    for (const auto& item : menus.items())
        if (item.text == "good")
            menus.choose (item.id);
    expectSound (1.0f, 0.75f);
    EXPECT_EQ (rig.processor.currentPresetFile, good.archive.getFullPathName());
    EXPECT_EQ (shownMessage(), "");
}

TEST_F (PresetEditor, dropsTakeTheFirstExactZipAndLeaveTheArrowsWhereTheyWere)
{
    for (const char* name : { "a", "b", "c" })
    {
        rig.processor.presetNameValue = name;
        param ("fx_tp").setValueNotifyingHost (name[0] == 'a' ? 0.125f : name[0] == 'b' ? 0.25f : 0.375f);
        ASSERT_TRUE (QmPresetArchive::save (QmPresetArchive::forChosenFile (presets[juce::String (name) + ".zip"]),
                                            rig.processor.getXmlStateForSaveingPreset())
                         .wasOk());
    }

    // The "*" of these edits would arrive in the middle of the checks, wherever the test's
    // pace puts the tweak timer's 300 ms.
    rig.processor.stopTimer (Qmpelorin2AudioProcessor::presetTweakedTimer);

    auto noName = rig.processor.getXmlStateForSaveingPreset();
    noName.removeAttribute ("presetName");
    const auto unnamed = presets["sub/unnamed.zip"];
    ASSERT_TRUE (unnamed.getParentDirectory().createDirectory());
    ASSERT_TRUE (unnamed.replaceWithData (QmPresetArchive::build ("unnamed.qmpreset", noName.toString()).getData(),
                                          QmPresetArchive::build ("unnamed.qmpreset", noName.toString()).getSize()));
    ASSERT_TRUE (presets["a.zip"].copyFileTo (presets["sub/A.ZIP"]));

    rig.processor.currentPresetFile = presets["a.zip"].getFullPathName();
    rig.processor.presetNameValue = "a";

    editor->filesDropped ({ presets["sub/A.ZIP"].getFullPathName() }, 1, 1);
    editor->filesDropped ({ presets["sub/notes.txt"].getFullPathName(), presets["c.zip"].getFullPathName() }, 1, 1);
    EXPECT_EQ (presetName(), "a");
    EXPECT_EQ (shownMessage(), "");

    editor->filesDropped ({ unnamed.getFullPathName(), presets["c.zip"].getFullPathName() }, 1, 1);
    EXPECT_EQ (presetName(), "--------");
    qmtest::pumpMessages (10);
    EXPECT_EQ (rig.menuBar().presetButton.getButtonText(), "--------");
    EXPECT_EQ (rig.processor.currentPresetFile, presets["a.zip"].getFullPathName());

    // The arrows step from "a" (sub/unnamed first, then a, b, c).
    press (rig.menuBar().nextButton);
    EXPECT_EQ (presetName(), "b");
    EXPECT_EQ (rig.processor.currentPresetFile, presets["b.zip"].getFullPathName());
    EXPECT_NEAR (param ("fx_tp").getValue(), 0.25f, 1.0e-6);
    press (rig.menuBar().previousButton);
    press (rig.menuBar().previousButton);
    EXPECT_EQ (rig.processor.currentPresetFile, unnamed.getFullPathName());
    press (rig.menuBar().previousButton);
    EXPECT_EQ (presetName(), "c"); // wrapped
}

TEST_F (PresetEditor, arrowsWithNoCurrentPresetOrAnEmptyFolderNeverLoad)
{
    rig.processor.presetNameValue = "kept";
    editor->presetArrow (0);
    editor->presetArrow (1);
    EXPECT_EQ (presetName(), "kept");

    // An empty preset location: the Preset button shows nothing and returns to normal.
    rig.processor.presetLocationValue = "";
    press (rig.menuBar().presetButton);
    EXPECT_EQ (menus.count(), 0);
    EXPECT_EQ (rig.menuBar().presetButton.getState(), juce::Button::buttonNormal);
    editor->presetArrow (1);
    EXPECT_EQ (presetName(), "kept");
}

namespace
{
// Every entry below a folder, links not followed, with its kind and, for a file, its bytes:
// what "nothing was written" compares. The settings folder is left out: the settings file is
// written in the background whenever the editor's size or a setting changes.
std::vector<std::string> contentsOf (const juce::File& home)
{
    namespace fs = std::filesystem;
    const fs::path root (home.getFullPathName().toStdString());
    const auto settings = root / "QM-Plugins";
    std::vector<std::string> entries;

    for (const auto& e : fs::recursive_directory_iterator (root))
    {
        if (e.path() == settings || e.path().parent_path() == settings)
            continue;

        auto line = fs::relative (e.path(), root).string();

        if (e.is_symlink())
            line += " -> " + fs::read_symlink (e.path()).string();
        else if (e.is_regular_file())
            line += ": " + juce::File (e.path().string()).loadFileAsString().toStdString();

        entries.push_back (line);
    }

    std::sort (entries.begin(), entries.end());
    return entries;
}
} // namespace

// A preset folder that is no folder to use (a link that leads nowhere, a file in its place, a
// folder that cannot be read) is told, with why and where, at the button pressed: Save as and
// Save open no chooser in the folder above (a preset saved there as offered would never show in
// the preset menu), the preset menu does not show as empty, "Open Preset Folder" opens nothing,
// and nothing is written anywhere.
TEST_F (PresetEditor, aPresetFolderThatCannotBeUsedIsToldAndNothingIsWritten)
{
    enum class Kind { linkLeadingNowhere, fileInItsPlace, unreadable };
    enum class Action { saveAs, save, presetMenu, nextPreset, openFolder };

    struct Case
    {
        const char* what;
        Kind kind;
        const char* reason;
    };

    const Case cases[] = {
        { "a link that leads nowhere", Kind::linkLeadingNowhere, "a link that leads nowhere has its name" },
        { "a file in its place", Kind::fileInItsPlace, "a file stands where a folder should be" },
        { "a folder that cannot be read", Kind::unreadable, "there is no permission to read it" },
    };

    // Where the settings put it on a fresh install, so the folder above is the user's.
    const auto folder = rig.home.dir().getChildFile (".config/QM-Plugins/QM-Pelorin2");
    ASSERT_TRUE (folder.getParentDirectory().isDirectory());
    rig.processor.presetLocationValue = folder.getFullPathName();
    ASSERT_EQ (rig.processor.currentPresetFile, "");

    for (const auto& c : cases)
    {
        switch (c.kind)
        {
            case Kind::linkLeadingNowhere:
                ASSERT_EQ (::symlink ("/media/a-stick-no-longer-there/presets", folder.getFullPathName().toRawUTF8()), 0);
                break;
            case Kind::fileInItsPlace: ASSERT_TRUE (folder.replaceWithText ("not a folder")); break;
            case Kind::unreadable: ASSERT_TRUE (folder.createDirectory()); break;
        }

        for (const auto action : { Action::saveAs, Action::save, Action::presetMenu, Action::nextPreset, Action::openFolder })
        {
            SCOPED_TRACE (juce::String (c.what) + ", action " + juce::String ((int) action));
            std::optional<qmtest::FailingFileSystem> unreadable;

            if (c.kind == Kind::unreadable)
                unreadable.emplace (qmtest::FailingFileSystem::Fault::noPermissionToRead);

            PluginSettingState::waitForWrites();
            const auto before = contentsOf (rig.home.dir());
            juce::Button* pressed = nullptr;

            switch (action)
            {
                case Action::saveAs:
                    press (*(pressed = &rig.menuBar().saveAsButton));
                    break;
                case Action::save:
                    // As "Overwrite" of the Save button's question answers, with no current preset.
                    pressed = &rig.menuBar().saveButton;
                    editor->menuItemSelected (QmMainMenuHandler::overwritePresetCommand);
                    break;
                case Action::presetMenu:
                    press (*(pressed = &rig.menuBar().presetButton));
                    break;
                case Action::nextPreset:
                    // Said where the presets show, as their menu says it.
                    press (rig.menuBar().nextButton);
                    pressed = &rig.menuBar().presetButton;
                    break;
                case Action::openFolder:
                    pressed = &rig.menuBar().menuButton;
                    editor->menuItemSelected (QmMainMenuHandler::openPresetFolderCommand);
                    break;
            }

            EXPECT_EQ (shownMessage(), juce::String ("Preset folder cannot be used:\n") + c.reason + ":\n" + folder.getFullPathName());
            EXPECT_TRUE (callOutPointsAt (*pressed));
            EXPECT_EQ (desktop.numChoosersLaunched(), 0);
            EXPECT_EQ (menus.count(), 0);
            EXPECT_TRUE (desktop.openedFolders.isEmpty());

            // A chooser that opened all the same is answered as offered, as a hurried user would.
            if (auto* chooser = desktop.openChooser())
                desktop.choose (chooser->request.start);

            PluginSettingState::waitForWrites();
            EXPECT_EQ (contentsOf (rig.home.dir()), before);
            closeCallOut();
        }

        ASSERT_TRUE (folder.deleteRecursively (false));
        ASSERT_FALSE (folder.exists() || folder.isSymbolicLink());
    }

    // A folder the user chose for the last save-as still takes the chooser, inside it.
    ASSERT_EQ (::symlink ("/media/a-stick-no-longer-there/presets", folder.getFullPathName().toRawUTF8()), 0);
    rig.processor.lastSaveFolder = presets.dir().getFullPathName();
    press (rig.menuBar().saveAsButton);
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.start, presets["Preset.zip"]);
    EXPECT_EQ (shownMessage(), "");
}

// A fresh install: the preset folder of the settings does not exist yet. Whatever needs it
// first makes it; a preset saved under the offered name is in the preset menu at once.
TEST (PresetsOnAFreshInstall, theFolderIsMadeWhenFirstNeededAndHoldsWhatSaveAsOffers)
{
    enum class First { saveAs, presetMenu, openFolder };

    for (const auto first : { First::saveAs, First::presetMenu, First::openFolder })
    {
        qmtest::DesktopStandIn desktop;
        qmtest::MenuRecorder menus;
        qmtest::EditorRig rig;
        auto& editor = rig.open();
        const juce::File folder (rig.processor.presetLocationValue.toString());
        ASSERT_TRUE (folder.isAChildOf (rig.home.dir()));
        ASSERT_FALSE (folder.exists());

        if (first == First::presetMenu)
            press (rig.menuBar().presetButton);
        else if (first == First::openFolder)
            editor.menuItemSelected (QmMainMenuHandler::openPresetFolderCommand);

        if (first != First::saveAs)
        {
            EXPECT_TRUE (folder.isDirectory());
            EXPECT_EQ (qmtest::openCallOut (editor), nullptr) << "no \"Preset folder not found\"";
        }

        if (first == First::openFolder)
            EXPECT_EQ (desktop.openedFolders, juce::Array<juce::File> { folder });

        press (rig.menuBar().saveAsButton);
        ASSERT_NE (desktop.openChooser(), nullptr);
        const auto offered = desktop.openChooser()->request.start;
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (offered, folder.getChildFile ("Preset.zip")) << "inside the folder, the preset's name offered";
        ASSERT_TRUE (desktop.choose (offered));
        EXPECT_TRUE (folder.getChildFile ("Preset.zip").existsAsFile());

        const int shown = menus.count();
        press (rig.menuBar().presetButton);
        ASSERT_EQ (menus.count(), shown + 1);
        const auto items = menus.items();
        ASSERT_EQ (items.size(), 1u);
        EXPECT_EQ (items[0].text, "Preset");
        EXPECT_TRUE (items[0].ticked);
        menus.choose (0);
    }
}
