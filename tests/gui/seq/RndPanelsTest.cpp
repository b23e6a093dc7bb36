/*
 * Tests the randomise columns of modes 0, 2 and 3 on a bare grid instead of the whole editor.
 * Presses, menu choices and arrow clicks end up as text in the grid's list of calls, while locks
 * are followed through parameters and button visibility. The layout checks rest on the fixed size
 * of 43 x 400 that the rig gives the column. The last test draws the columns in two colour modes
 * and compares the pictures.
 */
#include "GridRig.h"
#include "ContactSheet.h"
#include "ImageProbe.h"
#include "MenuRecorder.h"
#include "MessagePump.h"
#include "gui/seq/AcidSeq_RndPanel.h"
#include "gui/seq/M5816Seq_RndPanel.h"
#include "gui/seq/Step16Seq_RndPanel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::GridRig;
using qmtest::mouseEvent;
using R = juce::Rectangle<int>;

struct RndRig : GridRig
{
    explicit RndRig (int mode) : GridRig (mode)
    {
        if (mode == 0)
            panel = std::make_unique<AcidSeq_RndPanel>();
        else if (mode == 2)
            panel = std::make_unique<M5816Seq_RndPanel>();
        else
            panel = std::make_unique<Step16Seq_RndPanel>();

        // The grid is the panel's parent here and receives what its buttons ask for, keeping it in
        // calls as text.
        grid.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, 43, 400);
        panel->setAttachments (state());
    }

    // The panel goes first, while the state it is attached to and its parent grid still exist.
    ~RndRig() { panel.reset(); }

    std::unique_ptr<QmRndPanelBase> panel;
};

TEST (RndPanels, pressesRandomiseAtOnceAndTheMenuInitialisesWithTheGroupOfEachMode)
{
    // buttons includes All, whose group is the last index: 7 buttons are rows 0 to 5 and All as 6.
    struct Case
    {
        int mode, buttons, allGroup;
    };

    for (auto c : { Case { 0, 7, 6 }, Case { 2, 10, 9 }, Case { 3, 7, 6 } })
    {
        SCOPED_TRACE ("mode " + juce::String (c.mode));
        RndRig t (c.mode);
        auto& p = *t.panel;
        ASSERT_EQ (p.getNumRowButtons(), c.buttons);
        EXPECT_EQ (p.getAllButton().groupIndex, c.allGroup);
        EXPECT_EQ (p.getAllButton().paramId, "rndtrigall");

        p.getRowButton (1).mouseDown (mouseEvent (p.getRowButton (1), juce::ModifierKeys::leftButtonModifier));
        p.getRowButton (2).mouseDown (mouseEvent (p.getRowButton (2), juce::ModifierKeys::middleButtonModifier));
        p.getAllButton().mouseDown (mouseEvent (p.getAllButton(), juce::ModifierKeys::leftButtonModifier));
        // The entries read as group then action, where 0 randomises and 1 initialises. The middle
        // button counts as a press like the left.
        EXPECT_EQ (t.grid.calls, juce::StringArray ("trigRndRst 1 0", "trigRndRst 2 0",
                                                    "trigRndRst " + juce::String (c.allGroup) + " 0"));
        t.grid.calls.clear();

        qmtest::MenuRecorder menus;
        p.getRowButton (0).mouseDown (mouseEvent (p.getRowButton (0), juce::ModifierKeys::rightButtonModifier));
        EXPECT_TRUE (t.grid.calls.isEmpty()) << "a right press never randomises";
        ASSERT_EQ (menus.count(), 1);
        EXPECT_EQ (menus.items().back().text, "Initialize Step Params");
        menus.choose (QmRndPanelBase::QmRndRstButton::initialiseItem);
        EXPECT_EQ (t.grid.calls, juce::StringArray ("trigRndRst 0 1"));

        // The arrows shift through the same editor.
        t.grid.calls.clear();
        p.getLeftArrow().triggerClick();
        p.getRightArrow().triggerClick();
        // Clicks are posted, so both calls arrive once messages run, in click order.
        qmtest::pumpMessagesUntil ([&] { return t.grid.calls.size() == 2; });
        EXPECT_EQ (t.grid.calls, juce::StringArray ("stepShift 0", "stepShift 1"));
    }
}

TEST (RndPanels, rowLocksHideTheirButtonWhoeverSetsThem)
{
    RndRig t (0);
    auto& p = *t.panel;
    auto& accentR = p.getRowButton (2);
    // Ids don't follow the row index: the Acid rows 0 to 5 use the numbers 1, 2, 5, 6, 8 and 9,
    // and the lock ids share them.
    ASSERT_EQ (p.getRowButton (2).paramId, "rndtrig5");

    p.getLockToggle (2).triggerClick();
    qmtest::pumpMessagesUntil ([&] { return ! accentR.isVisible(); });
    EXPECT_FALSE (accentR.isVisible());
    EXPECT_FLOAT_EQ (t.param ("paramhorilock5"), 1.0f);

    t.setParam ("paramhorilock5", 0.0f);
    EXPECT_TRUE (accentR.isVisible());
    t.setParam ("paramhorilock5", 1.0f);
    EXPECT_FALSE (accentR.isVisible());

    // A state load.
    juce::XmlElement locked ("QMPELORIN2");
    t.rig.processor.saveStateToXML (locked);
    // The lock is cleared after saving so that the button shows again; only the load can then hide
    // it.
    t.setParam ("paramhorilock5", 0.0f);
    ASSERT_TRUE (accentR.isVisible());
    ASSERT_TRUE (t.rig.processor.loadStateFromXML (&locked));
    qmtest::pumpMessagesUntil ([&] { return ! accentR.isVisible(); });
    EXPECT_FALSE (accentR.isVisible());

    // Every row locked: only "All" remains.
    for (int n : { 1, 2, 5, 6, 8, 9 })
        t.setParam ("paramhorilock" + juce::String (n), 1.0f);
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE (p.getRowButton (k).isVisible()) << k;
    EXPECT_TRUE (p.getAllButton().isVisible());

    // A column bound while rows are locked starts with their buttons hidden.
    AcidSeq_RndPanel fresh;
    // This column has been given no parent or size; binding alone must read the locks already set.
    fresh.setAttachments (t.state());
    EXPECT_FALSE (fresh.getRowButton (0).isVisible());
}

TEST (RndPanels, theMenuShowsTheLowestLearnedController)
{
    RndRig t (0);
    // The index is the controller number. Both 21 and 40 drive the same button, and the menu must
    // name 21 though 40 is entered first.
    t.rig.processor.ccParamMap[40] = "rndtrig5";
    t.rig.processor.ccParamMap[21] = "rndtrig5";
    qmtest::MenuRecorder menus;
    auto& b = t.panel->getRowButton (2);
    b.mouseDown (mouseEvent (b, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.count(), 1);

    juce::StringArray texts;
    for (auto& item : menus.items())
        texts.add (item.text);
    EXPECT_TRUE (texts.contains ("Assigned CC: 21")) << texts.joinIntoString (", ");
    menus.choose (2);
    t.rig.processor.ccParamMap = {};
}

TEST (RndPanels, layoutsFollowTheModeTables)
{
    // row and lock are the button and toggle of one group. The toggle starts at 43 - 1 - 18 = 24,
    // and short rows repeat every 19 + 8 = 27, so group 8 lies two rows below 307, at 361.
    struct Case
    {
        int mode, group;
        R row, lock;
    };

    // 43 x 400: c 41, r 24, m 3, inner 35, column 18; M5816 short rows 19 high, 8 apart.
    for (auto c : { Case { 0, 0, { 1, 92, 18, 24 }, { 24, 92, 18, 24 } }, Case { 0, 5, { 1, 272, 18, 24 }, { 24, 272, 18, 24 } },
                    Case { 2, 5, { 1, 280, 18, 19 }, { 24, 280, 18, 19 } }, Case { 2, 6, { 1, 307, 18, 19 }, { 24, 307, 18, 19 } },
                    Case { 2, 8, { 1, 361, 18, 19 }, { 24, 361, 18, 19 } }, Case { 3, 5, { 1, 366, 18, 24 }, { 24, 366, 18, 24 } } })
    {
        RndRig t (c.mode);
        EXPECT_EQ (t.panel->getRowButton (c.group).getBounds(), c.row) << c.mode << " " << c.group;
        EXPECT_EQ (t.panel->getLockToggle (c.group).getBounds(), c.lock) << c.mode << " " << c.group;
    }

    RndRig t (0);
    EXPECT_EQ (t.panel->getCaption().getBounds(), R (4, 3, 35, 15));
    EXPECT_EQ (t.panel->getAllButton().getBounds(), R (5, 21, 33, 22));
    // The inner width of 35 starts at x 4. The arrows split it without a gap, 35 / 2 = 17 on the
    // left and the remaining 18 from x 21.
    EXPECT_EQ (t.panel->getLeftArrow().getBounds(), R (4, 58, 17, 24));
    EXPECT_EQ (t.panel->getRightArrow().getBounds(), R (21, 58, 18, 24));
}
} // namespace

namespace
{
// The three randomise columns side by side, in the Default and Grey modes, with one row locked
// each, as a sheet to look at.
TEST (RndPanels, contactSheetOfTheThreeColumns)
{
    qmtest::ContactSheet sheet ("randomise-columns");

    for (int colour : { 1, 3 })
    {
        sheet.section (QmPelorin2_ColorTheme::modeNames[(size_t) colour]);

        for (int mode : { 0, 2, 3 })
        {
            RndRig r (mode);
            r.setParam ("paramhorilock2", 1.0f);
            r.panel->setSize (43, 400);
            // colorMapping takes no argument and works from this index, so it has to be set first.
            r.panel->colorIndex = colour;
            r.panel->colorMapping();
            // The rig and its panel end with this pass, so the picture has to be taken here.
            sheet.add (mode == 0 ? "Acid" : mode == 2 ? "M5816" : "Step16", *r.panel);
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("Acid", "M5816"));
    EXPECT_TRUE (sheet.differs ("M5816", "Step16"));
    // Each column takes the colour mode.
    for (const auto* column : { "Acid", "M5816", "Step16" })
        EXPECT_FALSE (qmtest::differingArea (sheet.picture (column, "Default"), sheet.picture (column, "Grey")).isEmpty())
            << column << " looks the same in Default and Grey";
}
} // namespace
