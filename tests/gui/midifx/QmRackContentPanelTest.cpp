/*
 * Drives the effect rack of an opened editor and checks its geometry, drag zone, undo steps and
 * the notes the engines play. The shared state is the midifx_order text in the processor's tree:
 * tests write it directly or edit it through slots, panels and buttons, then compare it with what
 * the rack shows. A regular entry is (type + 1) * 10, plus 1 when the panel is minimised, so 20 is
 * type 1 open and 11 is type 0 minimised. A new rig starts at "MIDIFX:20 10 40".
 */
#include "RackRig.h"

#include "tests/plugin/PlayingHost.h"
#include "MenuRecorder.h"
#include "MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using qmtest::RackRig;

TEST (RackContent, laysOutSlotsAndPanelsForTheViewSize)
{
    RackRig rig;
    auto& rack = rig.rack();

    // The call places the children and returns the content width. Slot 0 covers 6 to 15, a gap of
    // 6 follows, the panel covers 21 to 241, and after another gap the next slot starts at 247.
    // The last slot ends at 729, and 12 more make 741.
    EXPECT_EQ (rack.calcChildBounds ({ 0, 0, 800, 200 }), 741);
    const int slotX[] = { 6, 247, 392, 720 };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rack.getInsertSlot (i)->getBounds(), R (slotX[i], 6, 9, 188)) << "slot " << i;

    // getPanel takes the effect type, not the place in the rack, so type 1 stands leftmost here.
    EXPECT_EQ (rack.getPanel (1).getBounds(), R (21, 8, 220, 186));
    EXPECT_EQ (rack.getPanel (0).getBounds(), R (262, 8, 124, 186));
    EXPECT_EQ (rack.getPanel (3).getBounds(), R (407, 8, 307, 186));

    rig.setOrder ("MIDIFX:10");
    EXPECT_EQ (rack.calcChildBounds ({ 0, 0, 800, 200 }), 172);
    rig.setOrder ("MIDIFX:11");
    rack.calcChildBounds ({ 0, 0, 800, 200 });
    EXPECT_EQ (rig.octave().getWidth(), 28);
}

TEST (RackContent, theFrameGivesTheViewWhatTheRecorderLeaves)
{
    RackRig rig;
    auto& frame = rig.frame();

    frame.setSize (1100, 188);
    EXPECT_EQ (frame.getView().getWidth(), 1019);

    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    frame.recPanelFulMinButtonTriggered();
    EXPECT_EQ (frame.getView().getWidth(), 812);
    EXPECT_TRUE (frame.getView().getHorizontalScrollBar().isVisible()) << "the bar stays while the content fits";
}

TEST (RackContent, onlyTheHeaderColumnAboveTheMenuButtonStartsADrag)
{
    RackRig rig;
    auto& oct = rig.octave();
    oct.setSize (124, 186);

    // The panel is 186 high and the zone ends at 164, which leaves the lowest 22 pixels to the
    // menu button.
    EXPECT_TRUE (oct.isInDragZone ({ 10.0f, 163.0f }));
    EXPECT_FALSE (oct.isInDragZone ({ 10.0f, 164.0f }));
    EXPECT_FALSE (oct.isInDragZone ({ 40.0f, 50.0f })) << "the body is no drag zone";

    oct.minimizeButton.setToggleState (true, juce::dontSendNotification);
    oct.setSize (28, 186);
    EXPECT_TRUE (oct.isInDragZone ({ 20.0f, 100.0f }));
}

TEST (RackContent, eachEditIsOneUndoStep)
{
    RackRig rig;
    auto& undo = rig.processor.undoManager;
    auto& rack = rig.rack();
    // Messages pending from the opening are handled before the history is cleared, so canUndo() at
    // the end speaks only for the edits made below.
    qmtest::pumpMessages (60);
    undo.clearUndoHistory();

    // Insert through slot 0: the menu lists "Scaler2" fourth and greys out what is in the rack.
    qmtest::MenuRecorder menus;
    rack.getInsertSlot (0)->mouseDown (qmtest::mouseEvent (*rack.getInsertSlot (0), juce::ModifierKeys::leftButtonModifier));
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 10u);
    // Ids are 1000 plus the effect type, while the menu keeps its own sequence: index 4 holds type
    // 9. The disabled ids 1000, 1001 and 1003 are types 0, 1 and 3, which the rack already shows.
    EXPECT_EQ (items[4].text, "Scaler2");
    EXPECT_EQ (items[4].id, 1009);

    for (const auto& item : items)
        EXPECT_EQ (item.enabled, ! (item.id == 1000 || item.id == 1001 || item.id == 1003)) << item.text;

    menus.choose (1002);
    EXPECT_EQ (rig.order(), "MIDIFX:30 20 10 40");
    EXPECT_EQ (rig.shown(), (std::vector<int> { 2, 1, 0, 3 }));
    EXPECT_EQ (rack.getNumInsertSlots(), 5);

    undo.undo();
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");

    rig.octave().minimizeButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (rig.order(), "MIDIFX:20 11 40");
    undo.undo();
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_FALSE (rig.octave().isMinimised());

    // A drop moves the dragged panel to the target's place.
    auto& scale = rack.getPanel (3);
    EXPECT_FALSE (scale.isInterestedInDragSource ({ "midifx3", nullptr, {} })) << "its own drag";
    EXPECT_FALSE (scale.isInterestedInDragSource ({ "Mod1", nullptr, {} }));
    EXPECT_TRUE (scale.isInterestedInDragSource ({ "midifx1", nullptr, {} }));
    // Type 1 (20) leaves 20 10 40 and goes in at index 2, where the target 40 stood. A panel moved
    // to the right therefore lands behind its target.
    scale.itemDropped ({ "midifx1", nullptr, {} });
    EXPECT_EQ (rig.order(), "MIDIFX:10 40 20");
    undo.undo();
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_FALSE (undo.canUndo()) << "no stray steps";

    rig.setOrder ("MIDIFX:10");
    // Removing the last panel leaves an empty text, not the bare prefix. The two differ: the empty
    // one also initialises settings.
    rack.deleteFxItem (0);
    EXPECT_EQ (rig.order(), "");
    EXPECT_TRUE (rig.shown().empty());
    EXPECT_EQ (rack.getNumInsertSlots(), 1);
}

TEST (RackContent, showsEachTypeOnceAsTheEnginesReadTheOrder)
{
    struct Case
    {
        const char* order;
        std::vector<int> types;
        std::vector<bool> minimised;
    };

    // Irregular orders still give a defined rack: 20 twice shows one panel, 5 counts as type 0
    // minimised, 121 ends at type 9, and abc adds no panel.
    const Case cases[] = {
        { "MIDIFX:100 81", { 9, 7 }, { false, true } },
        { "MIDIFX:", {}, {} },
        { "MIDIFX:   ", {}, {} },
        { "MIDIFX:20 20 10", { 1, 0 }, { false, false } },
        { "MIDIFX:5 121 abc", { 0, 9 }, { true, true } },
    };

    RackRig rig;

    for (const auto& c : cases)
    {
        rig.setOrder (c.order);
        EXPECT_EQ (rig.shown(), c.types) << c.order;
        EXPECT_EQ (rig.rack().getNumInsertSlots(), (int) c.types.size() + 1) << c.order;

        for (size_t i = 0; i < c.types.size(); ++i)
            EXPECT_EQ (rig.rack().getPanel (c.types[i]).isMinimised(), c.minimised[i]) << c.order;

        for (int t = 0; t < 10; ++t)
            EXPECT_EQ (rig.rack().getPanel (t).isVisible(),
                       std::find (c.types.begin(), c.types.end(), t) != c.types.end()) << c.order << " type " << t;
    }
}

TEST (RackContent, anEmptyOrderInitialisesWhatWasInTheRack)
{
    RackRig rig;
    rig.setParam ("fx_oct", 2.0f);
    rig.setOrder ("MIDIFX:");
    EXPECT_EQ (rig.param ("fx_oct"), 2.0f) << "\"MIDIFX:\" alone keeps the settings";

    // The bare prefix has emptied the rack, so the octave effect goes back in first; otherwise the
    // empty text would have nothing to initialise.
    rig.setOrder ("MIDIFX:10");
    rig.setOrder ("");
    EXPECT_EQ (rig.param ("fx_oct"), 0.0f);
    EXPECT_EQ (rig.rack().getNumInsertSlots(), 1);
}

TEST (RackContent, theEnginesPlayTheOrderShown)
{
    RackRig rig;
    auto& p = rig.processor;
    const juce::int64 bar = 2 * (juce::int64) qmtest::PlayingHead::sampleRate;

    const auto firstNote = [&]
    {
        qmtest::settle (p);
        const auto notes = qmtest::renderNoteOns (p, bar);
        return notes.empty() ? -1 : notes.front().note;
    };

    ASSERT_EQ (firstNote(), 48);
    rig.setParam ("fx_tp", 1.0f);
    // The map sends pitch class 1 to 2. Transposing first turns 48 into 49, which the scale lifts
    // to 50; with the scale first, 48 stays and the transpose ends at 49.
    p.scaleTree.setProperty ("scale_map", "SCALE:0 2 2 3 4 5 6 7 8 9 10 11", nullptr);
    EXPECT_EQ (firstNote(), 50) << "transpose, then scale";

    rig.rack().getPanel (1).itemDropped ({ "midifx3", nullptr, {} });
    EXPECT_EQ (rig.order(), "MIDIFX:40 20 10");
    EXPECT_EQ (firstNote(), 49) << "scale, then transpose";

    p.undoManager.undo();
    EXPECT_EQ (firstNote(), 50);

    rig.setParam ("fx_oct", 1.0f);
    EXPECT_EQ (firstNote(), 62);
    rig.octave().powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (firstNote(), 50);
    EXPECT_EQ (rig.param ("fx_oct"), 1.0f);
    EXPECT_EQ (rig.param ("fx_oct_onoff"), 0.0f);
}

TEST (RackContent, openingAndClosingTheEditorWritesNothing)
{
    qmtest::EditorRig rig;
    // The order has to stand before the editor opens, which RackRig would do in its constructor.
    // It differs from the default, so a rewrite on opening would show.
    rig.processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:31 10", nullptr);
    rig.processor.undoManager.clearUndoHistory();

    for (int round = 0; round < 2; ++round)
    {
        rig.open();
        qmtest::pumpMessages (60);
        rig.close();
        qmtest::pumpMessages (60);
    }

    EXPECT_FALSE (rig.processor.undoManager.canUndo());
    EXPECT_EQ (rig.processor.midiFxTree.getProperty ("midifx_order").toString(), "MIDIFX:31 10");
}
} // namespace
