/*
 * Checks two modulation main panels, the selector strip of the second and the way a unit editor
 * reports a choice to its parents. The panels build their editors through a factory passed in, and
 * here it makes fakes that write each request into a shared list of strings. A test acts on the
 * panel and then compares that list, the current tab, the lit buttons or the bounds. Since
 * destructors write to the list too, it has to outlive the editors.
 */
#include "dormant/gui/modulation/QmModMainPanel.h"
#include "dormant/gui/modulation/QmModMainPanel2.h"
#include "dormant/gui/modulation/QmModUnitChoiceTarget.h"
#include "dormant/gui/modulation/QmModUnitSelPanel.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "modulation/ModSigState.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A unit editor that records what the main panel asks of it.
struct FakeUnitEditor : QmModUnitEditor
{
    // Keeps a reference to the caller's list, which therefore has to live longer than the editor.
    explicit FakeUnitEditor (int unit, std::vector<juce::String>& calls) : unit (unit), calls (calls) {}
    ~FakeUnitEditor() override { calls.push_back ("gone " + juce::String (unit)); }

    void setAttachments (juce::AudioProcessorValueTreeState&) override { calls.push_back ("attach " + juce::String (unit)); }
    void presetChanged() override { calls.push_back ("preset " + juce::String (unit)); }
    void initButtonClicked() override { calls.push_back ("init " + juce::String (unit)); }
    void clearEnvelopePoints() override { calls.push_back ("clear " + juce::String (unit)); }
    void showUnit (int i) override { calls.push_back ("show " + juce::String (unit) + ":" + juce::String (i)); }

    const int unit;
    std::vector<juce::String>& calls;
};

class ModMainPanel : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    // Declared before the panel and so destroyed after it: the editors still add their "gone"
    // entries while the panel is torn down.
    std::vector<juce::String> calls;
    std::unique_ptr<QmModMainPanel> panel = std::make_unique<QmModMainPanel> (
        [this] (int unit) { return std::make_unique<FakeUnitEditor> (unit, calls); });
};

TEST_F (ModMainPanel, numberedButtonsSwitchTheTabs)
{
    auto& tabs = panel->getTabs();
    EXPECT_EQ (tabs.getNumTabs(), 4);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_TRUE (panel->getButton (0).getToggleState());
    // The lit button's number stays readable on its white fill.
    EXPECT_NE (panel->getButton (0).findColour (juce::TextButton::textColourOnId), juce::Colours::white);

    panel->getButton (2).setToggleState (true, juce::sendNotificationSync);
    panel->getButton (2).onClick();
    EXPECT_EQ (tabs.getCurrentTabIndex(), 2);
    EXPECT_EQ (tabs.getCurrentContentComponent(), &panel->getEditor (2));

    // None on: the first tab.
    panel->getButton (2).setToggleState (false, juce::dontSendNotification);
    panel->updateTabDisp();
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
}

TEST_F (ModMainPanel, editorsGoBeforeTheTabControl)
{
    // Each editor deleted once, by the panel (the tab control does not own them).
    panel.reset();
    // Sorted because the order of deletion does not matter here. Exactly four entries show that no
    // editor is left over or deleted twice.
    std::sort (calls.begin(), calls.end());
    EXPECT_EQ (calls, (std::vector<juce::String> { "gone 0", "gone 1", "gone 2", "gone 3" }));
}

TEST_F (ModMainPanel, layoutOfTheLeftStrip)
{
    panel->setSize (500, 200);
    // m = 3, inner 494 x 194, strip 54: content from x 57; tabs less 1 on each side.
    EXPECT_EQ (panel->getTabs().getBounds(), juce::Rectangle<int> (58, 4, 438, 192));
    // c = 7, usable 43, column x 7, b = 23, gap 20, y0 = 24; reserve 18, handle gap 3.
    for (int k = 0; k < 4; ++k)
    {
        // The usable 43 less the reserve of 18 gives the button width 25. The handle starts 3 past
        // the button, at 7 + 25 + 3 = 35, and takes the other 15. Rows lie 23 + 20 = 43 apart, so
        // the last one starts at 153.
        EXPECT_EQ (panel->getButton (k).getBounds(), juce::Rectangle<int> (7, 24 + 43 * k, 25, 23)) << k;
        EXPECT_EQ (panel->getHandle (k).getBounds(), juce::Rectangle<int> (35, 24 + 43 * k, 15, 23)) << k;
    }

    // Too small for anything: nothing negative.
    panel->setSize (3, 3);
    EXPECT_GE (panel->getTabs().getWidth(), 0);
    EXPECT_GE (panel->getButton (0).getWidth(), 0);
}

// A main panel stand-in that a unit editor reports its chosen unit to.
struct ChoiceTarget : juce::Component, QmModUnitChoiceTarget
{
    void modSelButtonClicked (int i) override { chosen.push_back (i); }
    std::vector<int> chosen;
};

TEST (ModUnitEditor, reportsTheChosenUnitToTheNearestMainPanel)
{
    std::vector<juce::String> calls;
    FakeUnitEditor editor (1, calls);
    // Without a parent there is no panel to tell, so the call returns false.
    EXPECT_FALSE (editor.reportChosenUnit (2));

    ChoiceTarget target;
    // A plain component in the middle, so the search must go past the direct parent to find the
    // target.
    juce::Component between;
    target.addChildComponent (between);
    between.addChildComponent (editor);
    EXPECT_TRUE (editor.reportChosenUnit (2));
    EXPECT_EQ (target.chosen, (std::vector<int> { 2 }));
}

TEST (ModUnitSelPanel, buttonOverHandle)
{
    QmDefaultLookAndFeelHolder defaultLook;
    // The index counts from 0 and the button text from 1, so unit 2 shows "3" and takes colour 2.
    QmModUnitSelPanel sel ("Mod3", 2);
    EXPECT_EQ (sel.getButton().getButtonText(), "3");
    EXPECT_EQ (sel.getHandle().getDescription(), "Mod3");
    EXPECT_EQ (sel.getButton().findColour (juce::TextButton::buttonOnColourId), sel.theme->modUnitColour[2]);

    sel.setButtonStateWithoutNotif (true);
    EXPECT_TRUE (sel.getButton().getToggleState());

    sel.setSize (40, 100);
    // From top to bottom: margin 1, button 53, gap 2, handle 43, margin 1, together 100.
    EXPECT_EQ (sel.getButton().getBounds(), juce::Rectangle<int> (1, 1, 38, 53));
    EXPECT_EQ (sel.getHandle().getBounds(), juce::Rectangle<int> (1, 56, 38, 43));

    // Heights: the button vanishes at 3, the handle at 6.
    const std::tuple<int, int, int> cases[] = { { 3, 0, 0 }, { 4, 1, 0 }, { 6, 2, 0 }, { 7, 2, 1 } };
    for (const auto& [h, button, handle] : cases)
    {
        sel.setSize (40, h);
        EXPECT_EQ (sel.getButton().getHeight(), button) << h;
        EXPECT_EQ (sel.getHandle().getHeight(), handle) << h;
    }
}
class ModMainPanel2 : public ::testing::Test
{
protected:
    int count (const juce::String& call) const { return (int) std::count (calls.begin(), calls.end(), call); }

    QmDefaultLookAndFeelHolder defaultLook;
    std::vector<juce::String> calls;
    ModSigState levels;
    // Declared last, because the factory writes to calls and the panel reads levels. Both must
    // exist before it and outlive it.
    QmModMainPanel2 panel { [this] (int unit) { return std::make_unique<FakeUnitEditor> (unit, calls); }, levels };
};

TEST_F (ModMainPanel2, choosingAUnitSwitchesEverything)
{
    EXPECT_TRUE (panel.isTimerRunning (0));
    EXPECT_EQ (panel.getTabs().getNumTabs(), 4);

    panel.modSelButtonClicked (2);
    EXPECT_EQ (panel.getTabs().getCurrentTabIndex(), 2);
    EXPECT_EQ (panel.getSelectedUnit(), 2);
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_EQ (panel.getSelector (j).getButton().getToggleState(), j == 2) << j;
        // Every editor is told the chosen unit, not just the one whose tab comes up. At least one
        // call is asked for, since a change of unit may bring a further round.
        EXPECT_GE (count ("show " + juce::String (j) + ":2"), 1) << j;
    }

    // The same unit again: one round, nothing through the slider's change action.
    calls.clear();
    panel.modSelButtonClicked (2);
    EXPECT_EQ (calls.size(), 4u);

    // Out of range: limited to the four units.
    panel.modSelButtonClicked (9);
    EXPECT_EQ (panel.getTabs().getCurrentTabIndex(), 3);

    // A unit chosen inside an editor reaches the panel.
    EXPECT_TRUE (panel.getEditor (3).reportChosenUnit (1));
    EXPECT_EQ (panel.getTabs().getCurrentTabIndex(), 1);

    // Goes back to the first tab although unit 1 was chosen last.
    panel.updateTabDisp();
    EXPECT_EQ (panel.getTabs().getCurrentTabIndex(), 0);
}

TEST_F (ModMainPanel2, attachesWithoutTheUnitParameterAndPassesCallsOn)
{
    // The processor's tree has no "modunit_sel": the panel keeps the choice itself.
    Qmpelorin2AudioProcessor processor;
    ASSERT_EQ (processor.getValueTreeState().getParameter ("modunit_sel"), nullptr);
    // Chosen before attaching, to show that setAttachments does not put the selection back to the
    // first unit.
    panel.modSelButtonClicked (3);
    panel.setAttachments (processor.getValueTreeState());
    EXPECT_EQ (count ("attach 0") + count ("attach 3"), 2);
    EXPECT_EQ (panel.getSelectedUnit(), 3);
    EXPECT_TRUE (panel.getSelector (3).getButton().getToggleState());

    calls.clear();
    panel.presetChanged();
    panel.initButtonClicked();
    panel.initAllParamVal();
    // Comparing the whole list fixes the order too: each request goes to units 0 to 3 before the
    // next request starts.
    EXPECT_EQ (calls, (std::vector<juce::String> { "preset 0", "preset 1", "preset 2", "preset 3", "init 0", "init 1",
                                                   "init 2", "init 3", "clear 0", "clear 1", "clear 2", "clear 3" }));
}

TEST_F (ModMainPanel2, meterBarsFromTheUnitLevels)
{
    panel.setSize (600, 300);
    // Strip 68: the tabs take the rest; selectors 60 high with 7 between, meters left of them.
    EXPECT_EQ (panel.getTabs().getBounds(), juce::Rectangle<int> (0, 0, 532, 300));
    const auto selector = panel.getSelector (0).getBounds();
    EXPECT_EQ (selector.getHeight(), 60);
    EXPECT_EQ (panel.getSelector (1).getY() - selector.getBottom(), 7);
    const auto meter = panel.getMeter (0).getBounds();
    EXPECT_EQ (meter.getRight(), selector.getX() - 2);
    // The cast cuts the fraction off, so the meter width is rounded down.
    EXPECT_EQ (meter.getWidth(), (int) (0.165 * selector.getWidth()));

    levels.setLevel (0, 0.0f);
    levels.setLevel (1, 1.0f);
    levels.setLevel (2, 0.5f);
    levels.setLevel (3, 2.0f);
    // The levels have to be set first, as the paths are built from what they hold at this call.
    // Bars grow from the bottom of the 60 pixels: 0.5 gives a top of 30 and a height of 30, and
    // 2.0 is limited to the full height.
    panel.createModSigPath();
    EXPECT_TRUE (panel.getMeterPath (0).isEmpty());
    EXPECT_EQ (panel.getMeterPath (1).getBounds(), juce::Rectangle<float> (0.0f, 0.0f, (float) meter.getWidth(), 60.0f));
    EXPECT_EQ (panel.getMeterPath (2).getBounds(), juce::Rectangle<float> (0.0f, 30.0f, (float) meter.getWidth(), 30.0f));
    EXPECT_EQ (panel.getMeterPath (3).getBounds(), panel.getMeterPath (1).getBounds());
    EXPECT_FLOAT_EQ (panel.getMeter (2).getCurVal(), 0.5f);
}
} // namespace
