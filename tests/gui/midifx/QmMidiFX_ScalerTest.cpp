/*
 * Drives the scale effect's map editor and its panel, and checks that the scale_map text in the
 * tree, the editor's twelve numbers and what the effect plays belong together. Number i of the
 * text is where degree i above the root goes; -1 drops the degree and 12 is the root an octave up.
 * LoneMap tests the editor by itself, while the panel tests use a whole RackRig, where root,
 * power, rack order and preset files join in. Clicks need an editor that has its size, because the
 * cells are worked out from its bounds.
 */
#include "RackRig.h"

#include "gui/files/QmFxPresetFile.h"
#include "gui/midifx/QmMidiFX_Scaler.h"
#include "midifx/MidiFxScaleData.h"
#include "tests/plugin/PlayingHost.h"

#include "MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

constexpr const char* identityText = "SCALE:0 1 2 3 4 5 6 7 8 9 10 11";

// The index belongs to the effect and not to its place in the rack: in the order 20 10 40 the
// scale comes third, yet its panel is 3. The cast to a reference throws std::bad_cast on another
// panel type, so a test cannot run on the wrong one.
QmMidiFX_Scaler& scalePanel (RackRig& rig) { return dynamic_cast<QmMidiFX_Scaler&> (rig.rack().getPanel (3)); }

// The centre of a cell of an editor.
juce::Point<float> cellCentre (const MapEditor& e, int column, int row)
{
    return QmScaleMap::cellBounds (e.getWidth(), e.getHeight(), column, row).getCentre().toFloat();
}

// A press is enough, since the editor changes and stores its map on mouse down.
void click (MapEditor& e, juce::Point<float> at)
{
    e.mouseDown (qmtest::mouseEvent (e, juce::ModifierKeys::leftButtonModifier, at));
}

// A map editor on its own tree and data object, at the size it has in the rack.
struct LoneMap
{
    // Members are destroyed in reverse order, so the editor goes before the data and the tree it
    // was built on. A juce::ValueTree is a handle to a shared node, so a write through this one is
    // seen by the editor.
    juce::ValueTree tree { "scale" };
    MidiFxScaleData data { tree };
    std::unique_ptr<MapEditor> editor;

    LoneMap()
    {
        tree.setProperty ("scale_map", "", nullptr);
        editor = std::make_unique<MapEditor> (tree, data);
        editor->setBounds (0, 0, 172, 172);
    }

    juce::String stored() const { return tree["scale_map"].toString(); }
};

TEST (ScaleMapEditor, clicksSelectAndDropCellsAndAlwaysWriteTheMap)
{
    LoneMap m;
    auto& e = *m.editor;

    // x = 171.5 is inside the 172-pixel component but beside the cells. The map stays the
    // identity, yet the click still puts its text in the tree.
    click (e, { 171.5f, 50.0f });
    EXPECT_EQ (m.stored(), identityText) << "off the cells: the same map written";

    click (e, cellCentre (e, 1, 2));
    EXPECT_EQ (m.stored(), "SCALE:0 2 2 3 4 5 6 7 8 9 10 11");
    // Degree 1 already goes to 2, so a second click on that cell takes the choice back and leaves
    // -1.
    click (e, cellCentre (e, 1, 2));
    EXPECT_EQ (m.stored(), "SCALE:0 -1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (m.data.getLastScaleString(), m.stored()) << "the effect takes what is written";

    click (e, cellCentre (e, 11, 12));
    EXPECT_EQ (e.getMap()[11], 12);
}

TEST (ScaleMapEditor, readsTextsAsTheEffectDoesAndKeepsThemAsWritten)
{
    LoneMap m;
    auto& e = *m.editor;

    // 99 is cut to 12 in the editor's numbers, while the tree takes the text as given, so the two
    // may differ.
    EXPECT_TRUE (e.loadScaleMapFromString ("SCALE:0 1 2 3 4 5 6 7 8 9 10 99"));
    EXPECT_EQ (e.getMap()[11], 12);
    EXPECT_EQ (m.stored(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 99") << "stored unchanged";

    for (const char* refused : { "SCALE:0 1 2 3 4 5 6 7 8 9 10", "SCALE:0 1 2 3 4 5 6 7 8 9 10 x", "" })
    {
        EXPECT_FALSE (e.loadScaleMapFromString (refused)) << refused;
        EXPECT_EQ (e.getMap()[11], 12) << refused;
        EXPECT_EQ (m.stored(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 99") << refused;
    }

    // Written elsewhere (an undo, a state load): the editor shows it; refused text leaves it.
    m.tree.setProperty ("scale_map", "SCALE:0 -1 2 3 4 5 6 7 8 9 10 11", nullptr);
    EXPECT_EQ (e.getMap()[1], -1);
    m.tree.setProperty ("scale_map", "SCALE:1 2", nullptr);
    EXPECT_EQ (e.getMap()[1], -1);
}

TEST (ScaleMapEditor, aFreshTreeIsWrittenOnlyByAnEditAndClosingWritesNothing)
{
    LoneMap m;
    m.editor.reset();
    EXPECT_EQ (m.stored(), "") << "opening and closing a fresh instance";

    m.editor = std::make_unique<MapEditor> (m.tree, m.data);
    m.editor->setBounds (0, 0, 172, 172);
    click (*m.editor, cellCentre (*m.editor, 3, 3));
    m.tree.setProperty ("scale_map", "SCALE:5 1 2 3 4 5 6 7 8 9 10 11", nullptr);
    m.editor.reset();
    EXPECT_EQ (m.stored(), "SCALE:5 1 2 3 4 5 6 7 8 9 10 11") << "the newer map survives closing";
}

TEST (ScaleMapEditor, shadesTheBlackKeyCellsCountedFromTheRoot)
{
    LoneMap m;
    const auto count = [&] { return m.editor->blackKeyCells().getNumRectangles(); };

    // A cell counts when its column and its row both fall on black keys. With root C that is 5 of
    // the 12 columns times 5 of the 13 rows, 25. With root C# the row 12 is a C# as well, so 5
    // times 6 gives 30.
    EXPECT_EQ (count(), 25);
    m.editor->setCurRoot (1);
    EXPECT_EQ (count(), 30);
    m.editor->setCurRoot (99);
    EXPECT_EQ (m.editor->getCurRoot(), 11);

    // With no room for cells there is nothing to hit, and unlike the click beside the cells in the
    // first test this one leaves the tree alone.
    m.editor->setBounds (0, 0, 2, 2);
    EXPECT_EQ (count(), 0);
    click (*m.editor, { 1.0f, 1.0f });
    EXPECT_EQ (m.stored(), "") << "too small for cells: a click does nothing";
}

TEST (ScalePanel, layoutAndRootControls)
{
    RackRig rig;
    auto& panel = scalePanel (rig);
    panel.setBounds (0, 0, 307, 186);
    // The map is square and takes the height less 7 pixels above and below: 186 - 14 = 172.
    EXPECT_EQ (panel.mapEditor.getBounds(), juce::Rectangle<int> (34, 7, 172, 172));
    EXPECT_GT (panel.rootKnob.getWidth(), 0);
    EXPECT_GT (panel.shiftButton.getY(), panel.rootKnob.getBottom() - 1);
    EXPECT_LT (panel.previousButton.getRight(), panel.nextButton.getX());

    rig.setParam ("fx_scale_root", 4.0f);
    EXPECT_EQ (panel.rootLabel.getText(), "E");
    EXPECT_EQ (panel.mapEditor.getCurRoot(), 4);
}

TEST (ScalePanel, theNoteDisplayFollowsTheMapWhileTheEffectPlays)
{
    RackRig rig;
    auto& panel = scalePanel (rig);
    auto& main = rig.mainPanel();
    ASSERT_EQ (rig.order(), "MIDIFX:20 10 40");

    panel.mapEditor.loadScaleMapFromString ("SCALE:0 2 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (main.getScaledPitchVal (1), 2);
    // 13 is read as pitch class 1, and the answer is a pitch class as well: 2, not 14.
    EXPECT_EQ (main.getScaledPitchVal (13), 2);

    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (main.getScaledPitchVal (1), 1) << "off";
    panel.powerButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (main.getScaledPitchVal (1), 2);

    // The root is taken off before the map and added again after it. Pitch 3 is degree 2, which
    // stays 2 and gives 3; pitch 2 is degree 1, which becomes 2 and gives 3 too.
    rig.setParam ("fx_scale_root", 1.0f);
    EXPECT_EQ (main.getScaledPitchVal (3), 3) << "degree 2 above root C# stays";
    EXPECT_EQ (main.getScaledPitchVal (2), 3) << "degree 1 above the root becomes degree 2";

    rig.setOrder ("MIDIFX:20 10");
    EXPECT_EQ (main.getScaledPitchVal (2), 2) << "deleted: identity";
    EXPECT_EQ (main.getScaledPitchVal (1), 1);

    // A reopened editor names the notes through the stored map at once.
    rig.setOrder ("MIDIFX:40");
    rig.setParam ("fx_scale_root", 0.0f);
    rig.open();
    EXPECT_EQ (rig.mainPanel().getScaledPitchVal (1), 2);
}

TEST (ScalePanel, initializeWritesTheIdentityAndTheDefaultTitle)
{
    RackRig rig;
    auto& panel = scalePanel (rig);
    rig.rack().setScaleLabel ("minor");
    rig.setParam ("fx_scale_root", 5.0f);
    rig.setParam ("fx_scale_rootshft", 1.0f);
    rig.setParam ("fx_scale_root_modsrc1", 3.0f);
    panel.mapEditor.loadScaleMapFromString ("SCALE:0 -1 2 3 4 5 6 7 8 9 10 11");

    panel.initialize();

    EXPECT_EQ (rig.processor.scaleTree["scale_map"].toString(), identityText);
    EXPECT_EQ (rig.processor.midiFxTree["midifx_scalelabel"].toString(), "Scale");
    EXPECT_EQ (panel.nameLabel.getText(), "Scale");

    for (const char* id : { "fx_scale_root", "fx_scale_rootshft", "fx_scale_root_modsrc1" })
        EXPECT_EQ (rig.param (id), 0.0f) << id;
}

TEST (ScalePanel, scalePresetsRestoreEverythingAndStepThroughTheFolder)
{
    RackRig rig;
    auto& panel = scalePanel (rig);
    const juce::File folder (rig.processor.midiFxPresetFolders[3]);
    folder.createDirectory();

    rig.setParam ("fx_scale_root", 9.0f);
    rig.setParam ("fx_scale_root_modsrc1", 2.0f);
    rig.setParam ("fx_scale_root_moddep1", 0.5f);
    rig.setParam ("fx_scale_rootshft", 1.0f);
    panel.mapEditor.loadScaleMapFromString ("SCALE:0 -1 2 3 3 5 -1 7 8 8 10 10");
    ASSERT_TRUE (QmFxPresetFile::write (folder.getChildFile ("minor.midifxscale"),
                                        *panel.getXmlStateForSaveingPreset ("minor")).wasOk());

    // Everything goes back to its defaults between the two files, so amajor differs from minor and
    // the later load has values to bring back.
    panel.initialize();
    ASSERT_TRUE (QmFxPresetFile::write (folder.getChildFile ("amajor.midifxscale"),
                                        *panel.getXmlStateForSaveingPreset ("amajor")).wasOk());

    // "<" from the first file (amajor) goes round to the last (minor).
    panel.presets.currentPath = folder.getChildFile ("amajor.midifxscale").getFullPathName();
    panel.previousButton.onClick();

    EXPECT_EQ (panel.nameLabel.getText(), "minor");
    EXPECT_EQ (rig.processor.midiFxTree["midifx_scalelabel"].toString(), "minor");
    EXPECT_EQ (rig.processor.scaleTree["scale_map"].toString(), "SCALE:0 -1 2 3 3 5 -1 7 8 8 10 10");
    EXPECT_EQ (rig.param ("fx_scale_root"), 9.0f);
    EXPECT_EQ (rig.param ("fx_scale_root_modsrc1"), 2.0f);
    EXPECT_NEAR (rig.param ("fx_scale_root_moddep1"), 0.5f, 1e-6);
    EXPECT_EQ (rig.param ("fx_scale_rootshft"), 1.0f);

    // A map the effect would refuse makes the file damaged: nothing changes.
    folder.getChildFile ("broken.midifxscale")
        .replaceWithText ("<MidiFX_Scale fx_scale_root=\"2\" fx_scale_table=\"SCALE:0 1 2\"/>");
    // load() takes an index into fileList, so the folder is read again to bring in the new file.
    // No menu is needed for that, hence the null.
    panel.presets.addFilesToMenu (nullptr, folder.getFullPathName(), QmMidiFxPanelBase::firstPresetItem);
    panel.presets.load (panel.presets.fileList.indexOf (folder.getChildFile ("broken.midifxscale").getFullPathName()));
    // A root of 2 would be fine by itself; that it stays 9 shows the file is taken whole or not at
    // all.
    EXPECT_EQ (rig.param ("fx_scale_root"), 9.0f);
    EXPECT_EQ (rig.processor.scaleTree["scale_map"].toString(), "SCALE:0 -1 2 3 3 5 -1 7 8 8 10 10");
    EXPECT_EQ (rig.message(), juce::String (QmFxPresetStore::couldNotRead) + ":\n" + folder.getChildFile ("broken.midifxscale").getFullPathName());
}

TEST (ScalePanel, theEffectPlaysWhatTheMapShows)
{
    RackRig rig;
    auto& p = rig.processor;
    auto& map = scalePanel (rig).mapEditor;
    map.setBounds (0, 0, 172, 172);
    const juce::int64 bar = 2 * (juce::int64) qmtest::PlayingHead::sampleRate;

    // Transpose first, so every note of the pattern arrives one semitone up.
    rig.setParam ("fx_tp", 1.0f);
    qmtest::settle (p);
    const auto before = qmtest::renderNoteOns (p, bar);
    // With no notes, or none of pitch class 1, the comparison below would pass without testing the
    // map.
    ASSERT_FALSE (before.empty());
    ASSERT_TRUE (std::any_of (before.begin(), before.end(), [] (auto& n) { return n.note % 12 == 1; }));

    click (map, cellCentre (map, 1, 2));
    qmtest::settle (p);
    const auto mapped = qmtest::renderNoteOns (p, bar);
    ASSERT_EQ (mapped.size(), before.size());

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (mapped[i].note, before[i].note % 12 == 1 ? before[i].note + 1 : before[i].note);

    click (map, cellCentre (map, 1, 2));
    qmtest::settle (p);

    for (const auto& e : qmtest::renderProcessor (p, bar, 512))
        if (e.message.isNoteOnOrOff())
            EXPECT_NE (e.message.getNoteNumber() % 12, 1) << "a dropped degree plays nothing, not even a note-off";
}
} // namespace
