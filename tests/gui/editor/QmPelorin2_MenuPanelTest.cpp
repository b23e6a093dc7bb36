/*
 * Tests the menu bar, mostly on its own with a bare "uistate" tree and in the last test inside a
 * real editor. The standalone tests cover layout, texts, start states, colours, undo and redo, and
 * the preset name, and show that the buttons do no harm without an editor around them. The last
 * test follows clicks through to the editor's height, the stored state and the box opened by Save.
 * Clicks and changes of a juce::Value arrive as messages, so the tests pump the queue before they
 * read the outcome.
 */
#include "../base/EditorRig.h"
#include "ContactSheet.h"
#include "EveryModeAsNew.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using qmtest::EditorRig;
using R = juce::Rectangle<int>;

TEST (MenuPanel, layoutAtTheTwoBarHeights)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    struct Expected
    {
        juce::Component* child;
        int x, width;
    };

    // From the menu button on, each button starts where the one before it ends, as in 377 + 37 =
    // 414 and 414 + 244 = 658, up to 990 + 35 = 1025. The outer labels keep the same margin of 6
    // on both sides: 1043 + 91 = 1134 = 1140 - 6.
    const Expected expected[] {
        { &bar.productLabel, 6, 165 },  { &bar.makerLabel, 1043, 91 },  { &bar.versionButton, 188, 83 },
        { &bar.menuButton, 377, 37 },   { &bar.presetButton, 414, 244 }, { &bar.previousButton, 658, 23 },
        { &bar.nextButton, 681, 23 },   { &bar.saveButton, 704, 52 },    { &bar.saveAsButton, 756, 68 },
        { &bar.undoButton, 824, 48 },   { &bar.redoButton, 872, 48 },    { &bar.stepRecButton, 920, 35 },
        { &bar.bottomButton, 955, 35 }, { &bar.thruButton, 990, 35 },
    };

    // The bar height changes only y and the height of the children; x and the widths come from the
    // one table for both bars.
    for (const auto& [barHeight, y, h] : { std::tuple { 23, 3, 18 }, std::tuple { 33, 4, 27 } })
    {
        // setBounds lays the children out before it returns, so no messages are needed. Child
        // bounds are relative to the bar, so its own y of 1 does not show up in them.
        bar.setBounds (0, 1, 1140, barHeight);

        for (const auto& e : expected)
            EXPECT_EQ (e.child->getBounds(), R (e.x, y, e.width, h)) << e.child->getName() << " in a bar of " << barHeight;
    }
}

TEST (MenuPanel, childrenTextsIdsTooltipsAndStartStates)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    struct Expected
    {
        juce::TextButton* button;
        const char* text;
        const char* id;
        const char* tooltip;
        // The sides on which the button is drawn joined to a neighbour; the first in the row is
        // joined only on its right and the last only on its left.
        int edges;
    };

    constexpr int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    const Expected expected[] {
        { &bar.versionButton, "ver 1.4.7", "", "", juce::Button::ConnectedOnRight },
        { &bar.menuButton, "Menu", "menu", "Menu", both },
        { &bar.presetButton, "Preset", "preset", "Preset", both },
        { &bar.previousButton, "<", "preset_left", "Preset Change Arrow", both },
        { &bar.nextButton, ">", "preset_right", "Preset Change Arrow", both },
        { &bar.saveButton, "Save", "save", "Overwrites the existing preset", both },
        { &bar.saveAsButton, "Save as", "saveas", "Saves as a new preset", both },
        { &bar.undoButton, "Undo", "undo", "Undo", both },
        { &bar.redoButton, "Redo", "redo", "Redo", both },
        { &bar.stepRecButton, "StepRec", "", "Show/hide StepRec panel", both },
        { &bar.bottomButton, "Bottom", "", "Show/hide bottom panel", both },
        { &bar.thruButton, "Thru", "", QmPelorin2_MenuPanel::thruTooltip, juce::Button::ConnectedOnLeft },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.text);
        EXPECT_EQ (e.button->getButtonText(), e.text);
        EXPECT_EQ (e.button->getComponentID(), e.id);
        EXPECT_EQ (e.button->getTooltip(), e.tooltip);
        EXPECT_EQ (e.button->getConnectedEdgeFlags(), e.edges);
        EXPECT_TRUE (e.button->isVisible());
        EXPECT_EQ (e.button->getParentComponent(), &bar);
        // The bar's own face, which also turns five of the texts into icons.
        EXPECT_NE (dynamic_cast<QmCLAF_PresetButton2*> (&e.button->getLookAndFeel()), nullptr);
    }

    EXPECT_EQ (bar.productLabel.getText(), "QM-Pelorin2");
    EXPECT_EQ (bar.makerLabel.getText(), "QM-Plugins");
    EXPECT_FALSE (bar.productLabel.isEditableOnSingleClick() || bar.productLabel.isEditableOnDoubleClick());
    EXPECT_EQ (bar.makerLabel.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (juce::String (QmPelorin2_MenuPanel::thruTooltip),
               "Midi thru button. The midi input data will be passed to the output. If not necessary, should be "
               "turned off");

    // Both start as true, so a false read back must have been written by the call.
    bool clicks = true, children = true;
    bar.versionButton.getInterceptsMouseClicks (clicks, children);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());
    EXPECT_FALSE (bar.stepRecButton.getToggleState());
    EXPECT_TRUE (bar.bottomButton.getToggleState());  // "bottompanel" missing reads as shown
    EXPECT_FALSE (bar.thruButton.getToggleState());   // "midithru" missing reads as off

    for (auto* toggle : { &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        EXPECT_TRUE (toggle->getClickingTogglesState());

    // One value is stored as text and the other as a number, and the bar has to read both. They
    // are set before the second bar is built because its switches are checked straight after
    // construction.
    state.setProperty ("bottompanel", "0", nullptr);
    state.setProperty ("midithru", 1, nullptr);
    QmPelorin2_MenuPanel stored (state);
    EXPECT_FALSE (stored.bottomButton.getToggleState());
    EXPECT_TRUE (stored.thruButton.getToggleState());
}

// The bar as a user sees it in every colour mode, on the ground the editor gives it, held by its
// reference picture at 1x (the editor's pictures hold it at 2x): as an editor opens (Bottom lit, StepRec and Thru not, nothing to undo) and
// with the other switches lit and undo and redo at hand. Beside it what a picture cannot say: a
// bar that has shown another mode shows each mode as a new bar does.
TEST (MenuPanel, coloursOfEveryMode)
{
    // Declared first and so destroyed last, after every bar and picture made in this test.
    QmDefaultLookAndFeelHolder defaultLook;
    const QmPelorin2_ColorTheme theme;
    const auto area = QmPelorin2_MainPanel::layOut ({ QmPelorin2_MainPanel::designWidth, QmPelorin2_MainPanel::designHeight }).menuBar;
    const auto show = [&] (QmPelorin2_MenuPanel& bar, int mode, bool asOpened)
    {
        bar.setSize (area.getWidth(), area.getHeight());
        // colorMapping takes no argument, so the mode has to be in colorIndex before the call.
        bar.colorIndex = mode;
        bar.colorMapping();
        // Bottom runs opposite to the other two switches, so it goes dark in the second picture
        // while StepRec and Thru light up.
        bar.bottomButton.setToggleState (asOpened, juce::dontSendNotification);
        bar.stepRecButton.setToggleState (! asOpened, juce::dontSendNotification);
        bar.thruButton.setToggleState (! asOpened, juce::dontSendNotification);
        std::pair states { ! asOpened, ! asOpened };
        bar.setUndoRedoStates (states);
    };
    const auto snapshot = [] (QmPelorin2_MenuPanel& bar) { return bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f); };

    qmtest::ContactSheet sheet ("menu-bar");
    std::vector<std::array<juce::Image, 2>> asNew; // by mode: as opened, the other switches lit

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
    {
        juce::ValueTree state ("uistate");
        QmPelorin2_MenuPanel bar (state);
        sheet.section (QmPelorin2_ColorTheme::modeNames[(size_t) mode], theme.base[mode]);
        show (bar, mode, true);
        sheet.addAtOne ("as opened", bar);
        // Fills only the first image of the pair; the second stays null until the bar has been
        // switched to its other state below.
        asNew.push_back ({ snapshot (bar) });
        show (bar, mode, false);
        sheet.addAtOne ("StepRec and Thru lit, undo and redo at hand", bar);
        asNew.back()[1] = snapshot (bar);
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("as opened", "StepRec and Thru lit, undo and redo at hand"));

    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);
    // Index 0 must mean "as opened", matching the order in which the pairs in asNew were filled.
    qmtest::expectEveryModeShowsAsNew (bar, [&] (QmPelorin2_MenuPanel& p, int mode, int index) { show (p, mode, index == 0); },
                                       asNew, { "as opened", "the other switches lit" });
}

TEST (MenuPanel, undoAndRedoChangeOnlyWithANewPair)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    std::pair<bool, bool> states { false, false };
    // Enabled behind the bar's back to make a skipped update visible: had the equal pair been
    // applied, the button would be disabled again.
    bar.undoButton.setEnabled (true);
    bar.setUndoRedoStates (states); // unchanged: nothing happens
    EXPECT_TRUE (bar.undoButton.isEnabled());

    states = { true, false };
    bar.setUndoRedoStates (states);
    EXPECT_TRUE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());

    // Swapping both values proves each direction, which the step before cannot do for undo, as it
    // was already enabled by hand.
    states = { false, true };
    bar.setUndoRedoStates (states);
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_TRUE (bar.redoButton.isEnabled());
}

TEST (MenuPanel, thePresetButtonShowsTheNameAndAnEmptyNameNeverBlanksIt)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);
    juce::Value name;

    // The source is still void here, so the button has to keep its default text.
    bar.setPresetNameSrc (name);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Preset");

    name = "Bass 1";
    // A juce::Value tells its listeners through a message, so the new name reaches the button only
    // once the queue has run.
    qmtest::pumpMessages (10);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Bass 1");

    name = juce::String();
    qmtest::pumpMessages (10);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Bass 1");

    juce::Value named ("init*");
    // Binding another source shows its name at once, with no messages pumped: the setter reads the
    // current value itself and does not wait for a change.
    bar.setPresetNameSrc (named);
    EXPECT_EQ (bar.presetButton.getButtonText(), "init*");
}

TEST (MenuPanel, buttonsOutsideAnEditorDoNothing)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    // Undo and redo are left out, as they start disabled. The three switches are included because
    // their clicks would be the likeliest to leave something in the state tree.
    for (auto* b : { &bar.menuButton, &bar.presetButton, &bar.previousButton, &bar.nextButton, &bar.saveButton,
                     &bar.saveAsButton, &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        b->triggerClick();

    qmtest::pumpMessages (20);
    // An empty tree shows that not even the switches stored a setting without an editor.
    EXPECT_EQ (state.getNumProperties(), 0);
}

TEST (MenuPanel, bottomSwitchResizesTheEditorAndSaveAsksAtTheSaveButton)
{
    EditorRig rig;
    auto& editor = rig.open();

    rig.menuBar().bottomButton.triggerClick();
    qmtest::pumpMessages (10);
    // 441 is the lower edge of the frame (24 + 417); the second click must bring back the full
    // design height of 650.
    EXPECT_EQ (editor.getHeight(), 441);
    EXPECT_EQ ((int) rig.processor.uiStateTree["bottompanel"], 0);

    rig.menuBar().bottomButton.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (editor.getHeight(), 650);

    rig.menuBar().saveButton.triggerClick();
    qmtest::pumpMessages (10);
    juce::CallOutBox* box = nullptr;
    // The box is looked for among the editor's direct children, so its bounds are already in the
    // editor's coordinates.
    for (auto* child : editor.getChildren())
        if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
            box = b;

    // Has to be an ASSERT, since the lines below dereference the pointer.
    ASSERT_NE (box, nullptr);
    // The button's area is converted to the editor's coordinates first, as its own bounds are
    // relative to the menu bar.
    const auto save = editor.getLocalArea (&rig.menuBar().saveButton, rig.menuBar().saveButton.getLocalBounds());
    // A distance between centres of less than half the box's width means that the middle of the
    // button lies within the box's horizontal span. The box need not be centred on it exactly.
    EXPECT_LT (std::abs (box->getBounds().getCentreX() - save.getCentreX()), box->getWidth() / 2);
    box->dismiss();
    // dismiss only posts a message, so the queue is run to let the box close while the editor
    // still exists.
    qmtest::pumpMessages (30);
}
} // namespace
