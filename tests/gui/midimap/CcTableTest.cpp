/*
 * Follows a controller table, 128 texts indexed by controller number, between the processor's
 * ccParamMap, an XML file and the "Midi Map" page. The first tests use QmCcTableFile alone; the
 * later ones run the panel in an opened editor, where DesktopStandIn answers the file chooser. A
 * save or load there has two halves: the panel opens the chooser, and choose() lets the operation
 * go on. A failure has to leave the old file or table as it was, and the panel reports it in a
 * message.
 */
#include "gui/midimap/CcTablePanel.h"
#include "gui/midimap/QmCcTableFile.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "../base/EditorRig.h"
#include "DesktopStandIn.h"
#include "FailingFileSystem.h"
#include "TempFolder.h"
#include "MessagePump.h"
#include "gui/base/QmMessageWindow.h"
#include "../base/CallOuts.h"

#include <gtest/gtest.h>

namespace
{
using Table = QmCcTableFile::Table;


// The "Midi Map" page shown, as it is when the user clicks its buttons.
CcTablePanel& ccPanel (qmtest::EditorRig& rig)
{
    rig.frame().bottomPanelSelStateIsChanged (3);
    return rig.frame().getMidiMapMainPanel()->ccTablePanel;
}
} // namespace

// Unmapped controllers are written as empty attributes and not left out, so a file always has 128
// of them. Reading is more lenient and takes a missing attribute as unmapped too.
TEST (QmCcTableFile, anEmptyTableWritesEveryControllerInOrderWithEmptyValues)
{
    qmtest::TempFolder folder;
    const auto file = folder["t.pelo2cc"];
    ASSERT_TRUE (QmCcTableFile::write (file, Table {}).wasOk());

    const auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "PELO2_CCTABLE");
    EXPECT_EQ (root->getNumChildElements(), 0);
    ASSERT_EQ (root->getNumAttributes(), 128);

    for (int cc = 0; cc < 128; ++cc)
    {
        EXPECT_EQ (root->getAttributeName (cc), "cc" + juce::String (cc));
        EXPECT_EQ (root->getAttributeValue (cc), "");
    }
}

TEST (QmCcTableFile, theChosenPathIsKeptAndOnlyTheMissingExtensionAdded)
{
    struct Case { const char* chosen; const char* written; };
    // An extension that matches in any case is kept as typed. A foreign one such as .xml is not
    // replaced but gets the right one added behind it, and commas or # in the path stay.
    const Case cases[] = {
        { "/a/mytable", "/a/mytable.pelo2cc" },
        { "/a/mytable.PELO2CC", "/a/mytable.PELO2CC" },
        { "/a/table.xml", "/a/table.xml.pelo2cc" },
        { "/a/My,Tables/#t", "/a/My,Tables/#t.pelo2cc" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmCcTableFile::targetFor (juce::File (c.chosen)).getFullPathName(), c.written);
}

TEST (QmCcTableFile, readingTakesMatchingRootsInAnyCaseAndRefusesEverythingElse)
{
    qmtest::TempFolder folder;
    Table table;
    table[0] = "seq_mode";
    table[7] = "no_such_parameter";   // kept as it is
    table[127] = "fx_tp";
    ASSERT_TRUE (QmCcTableFile::write (folder["a.pelo2cc"], table).wasOk());
    EXPECT_EQ (QmCcTableFile::read (folder["a.pelo2cc"]), table);

    // cc200 lies outside 0 to 127, and it is ignored like the unknown attribute and the child
    // element. Only cc3 reaches the table.
    folder["lower.pelo2cc"].replaceWithText (R"(<?xml version="1.0"?><pelo2_cctable cc3="fx_tp" cc200="x" other="y"><child/></pelo2_cctable>)");
    const auto lower = QmCcTableFile::read (folder["lower.pelo2cc"]);
    ASSERT_TRUE (lower.has_value());
    Table expected;
    expected[3] = "fx_tp";   // cc5 and the rest missing: unmapped
    EXPECT_EQ (*lower, expected);

    folder["other.xml"].replaceWithText (R"(<?xml version="1.0"?><PRESET cc3="fx_tp"/>)");
    juce::MemoryBlock noise;
    // The length is passed explicitly because the bytes contain a zero, which would end a C string
    // early. The file becomes 300 * 4 = 1200 bytes.
    for (int i = 0; i < 300; ++i)
        noise.append ("\x01\xff\x00\x80", 4);
    folder["binary.pelo2cc"].replaceWithData (noise.getData(), noise.getSize());
    folder["cut.pelo2cc"].replaceWithText (R"(<?xml version="1.0"?><PELO2_CCTABLE cc3="fx)");

    // A foreign root, binary data, XML cut off inside a value and a missing file give the same
    // empty result, so a caller cannot tell them apart.
    for (const auto* name : { "other.xml", "binary.pelo2cc", "cut.pelo2cc", "missing.pelo2cc" })
        EXPECT_FALSE (QmCcTableFile::read (folder[name]).has_value()) << name;
}

TEST (QmCcTableFile, aWriteThatFailsLeavesTheOldFileAsItWas)
{
    qmtest::TempFolder folder;
    const auto file = folder["keep.pelo2cc"];
    Table old;
    old[1] = "fx_tp";
    ASSERT_TRUE (QmCcTableFile::write (file, old).wasOk());
    const auto before = file.loadFileAsString();

    Table other;
    other.fill ("seq_mode");
    {
        // The fault lasts only for this block, so the comparisons after it read the folder under
        // normal conditions.
        const qmtest::FailingFileSystem cutShort (qmtest::FailingFileSystem::Fault::shortWrite);
        EXPECT_TRUE (QmCcTableFile::write (file, other).failed());
    }
    EXPECT_EQ (file.loadFileAsString(), before);
    // The listing also shows that the failed write leaves no partial or temporary file beside the
    // old one.
    EXPECT_EQ (folder.entries(), juce::StringArray ("keep.pelo2cc"));
}

TEST (CcTablePanel, saveWritesWhereTheUserChoseAndTheNextLoadStartsThere)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder folder;
    qmtest::EditorRig rig;
    rig.open();
    auto& panel = ccPanel (rig);
    rig.processor.ccParamMap[4] = "fx_tp";

    panel.saveButton.triggerClick();
    // triggerClick() only posts a message, so the chooser appears once the message loop has run.
    // The tests that call saveLoadCcTable directly need no such wait.
    qmtest::pumpMessagesUntil ([&] { return desktop.openChooser() != nullptr; });
    ASSERT_NE (desktop.openChooser(), nullptr);
    const auto& request = desktop.openChooser()->request;
    EXPECT_EQ (request.title, "save cc table as...");
    EXPECT_EQ (request.mode, QmDesktopServices::ChooserMode::saveFile);
    EXPECT_TRUE (request.warnAboutOverwriting);
    EXPECT_EQ (request.wildcard, "*.pelo2cc");
    EXPECT_EQ (request.start, juce::File()) << "no folder yet: the dialog's own default";

    // A folder name the framework's legal-name rewrite would change.
    const auto tables = folder["My,Tables"];
    ASSERT_TRUE (desktop.choose (tables.getChildFile ("mytable")));
    const auto written = tables.getChildFile ("mytable.pelo2cc");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (QmCcTableFile::read (written).value()[4], "fx_tp");
    EXPECT_EQ (folder.entries(), juce::StringArray ("My,Tables", "My,Tables/mytable.pelo2cc"));

    // The save has remembered the folder of the written file, so the next chooser starts in it and
    // not at the dialog's default.
    panel.loadButton.triggerClick();
    qmtest::pumpMessagesUntil ([&] { return desktop.openChooser() != nullptr; });
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.start, tables);
    EXPECT_EQ (desktop.openChooser()->request.mode, QmDesktopServices::ChooserMode::openFile);
    desktop.cancel();

    // The folder is not a setting: a new processor starts at the default place again.
    qmtest::EditorRig next;
    EXPECT_EQ (next.processor.ccTableFolder, "");
}

TEST (CcTablePanel, aTableThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder folder;
    qmtest::EditorRig rig;
    rig.open();
    auto& panel = ccPanel (rig);
    const auto file = folder["t.pelo2cc"];
    file.replaceWithText ("old");

    const qmtest::FailingFileSystem noPermission (qmtest::FailingFileSystem::Fault::noPermission);
    // The table is filled so that a write getting through would change the file's "old" text.
    rig.processor.ccParamMap.fill ("seq_mode");
    // True asks for a save, false for a load. The fault stays in force to the end of the test and
    // so covers the write that choose() sets off.
    panel.saveLoadCcTable (true);
    ASSERT_TRUE (desktop.choose (file));

    EXPECT_EQ (file.loadFileAsString(), "old");
    EXPECT_EQ (rig.processor.ccTableFolder, "") << "a failed save remembers no folder";
    auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (rig.editor()));
    ASSERT_NE (message, nullptr) << "the failure shows in a message";
    EXPECT_EQ (message->getMessage(), "CC table could not be saved:\nthere is no permission to write there:\n" + file.getFullPathName());
}

TEST (CcTablePanel, loadReplacesTheWholeTableAndControllersFollowItInTheNextBlock)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder folder;
    qmtest::EditorRig rig;
    rig.open();
    auto& p = rig.processor;
    p.ccParamMap[5] = "fx_tp";
    p.ccParamMap[9] = "seq_mode";
    // Entries set directly in ccParamMap are published by hand here. After the load below the test
    // makes no such call, yet ccParamIndex must already match the new table.
    p.publishCcParamMap (p.paramProfile);

    // The file covers three cases against the table set above: cc5 is missing and must be cleared,
    // cc7 is new, and cc9 changes to an identifier that no parameter has.
    folder["t.pelo2cc"].replaceWithText (R"(<?xml version="1.0"?><PELO2_CCTABLE cc7="mod_macro1" cc9="no_such_parameter"/>)");
    folder["junk.xml"].replaceWithText ("<x/>");

    // Something that is no table, or no file at all, changes nothing and says so.
    folder["cut.pelo2cc"].replaceWithText (R"(<?xml version="1.0"?><PELO2_CCTABLE cc5="fx)");

    for (const auto* name : { "junk.xml", "cut.pelo2cc", "gone.pelo2cc" })
    {
        ccPanel (rig).saveLoadCcTable (false);
        ASSERT_TRUE (desktop.choose (folder[name]));
        EXPECT_EQ (p.ccParamMap[5], "fx_tp") << name;
        auto* box = qmtest::openCallOut (rig.editor());
        auto* message = qmtest::contentOf<QmMessageWindow> (box);
        ASSERT_NE (message, nullptr) << name;
        EXPECT_EQ (message->getMessage(), "CC table could not be read:\n" + folder[name].getFullPathName()) << name;
        // The message is closed and its removal pumped through, so that the next round finds its
        // own call-out and not this one.
        box->dismiss();
        qmtest::pumpMessages (30);
    }

    ccPanel (rig).saveLoadCcTable (false);
    ASSERT_TRUE (desktop.choose (folder["t.pelo2cc"]));
    EXPECT_EQ (p.ccParamMap[5], "") << "a controller the file lacks is unmapped";
    EXPECT_EQ (p.ccParamMap[7], "mod_macro1");
    EXPECT_EQ (p.ccParamMap[9], "no_such_parameter") << "kept, and drives nothing";
    // An index of -1 marks a controller that drives no parameter, although its text stays in
    // ccParamMap.
    EXPECT_EQ (p.ccParamIndex[9].load(), -1);
    EXPECT_EQ (p.ccTableFolder, "") << "a load moves no folder";

    // CC 7 at 127 in the next block sets the macro to its top.
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 0);
    p.processBlock (audio, midi);
    // The poll timer's callback is run by hand after the block, so the check does not depend on
    // when the timer fires. The value 127 is the top of the controller range and gives 1.0.
    p.timerCallback (Qmpelorin2AudioProcessor::pollTimer);
    EXPECT_FLOAT_EQ (p.getValueTreeState().getRawParameterValue ("mod_macro1")->load(), 1.0f);
}
