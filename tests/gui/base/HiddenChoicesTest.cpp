// The controls that keep a choice in a hidden slider (the snapshot buttons, a "Step16" step's
// action, a modulation unit's type tabs, the LFO wave selector, the CC panel's page switch),
// chosen without the pointer as the keyboard or an accessibility client chooses: the host sees
// one gesture around the change, and the choice is one undo step whatever road it took.
#include "tests/gui/base/HostGestureView.h"
#include "tests/gui/modulation/ModWindowRig.h"

#include "gui/midifx/QmMidiFX_CC.h"
#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/seq/QmPelo2_Step16Panel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using qmtest::ModWindowRig;

struct Case
{
    const char* id;
    float chosen;
    std::function<juce::Button&(ModWindowRig&)> button;
};

juce::Button& unitTypeTab (ModWindowRig& rig, int type)
{
    return *rig.show (0, 0).getTabs().getTabbedButtonBar().getTabButton (type);
}
} // namespace

TEST (HiddenChoices, aChoiceWithoutThePointerIsOneGestureAndOneUndoStep)
{
    const Case cases[] {
        { "snapshot_snap", 3.0f, [] (ModWindowRig& r) -> juce::Button& { return r.frame().getSnapMainPanel()->snapshotButton.getButton (3); } },
        { "step16_stepact1", 4.0f, [] (ModWindowRig& r) -> juce::Button& { return r.frame().getStep16Panel()->getStepActRow().getUnit (0).getActionButton (4); } },
        { "mod_unit1_type", 2.0f, [] (ModWindowRig& r) -> juce::Button& { return unitTypeTab (r, 2); } },
        { "mod1_lfo_wave", 3.0f, [] (ModWindowRig& r) -> juce::Button& { return r.show (0, 0).getLfoPanel().getWaveSelector().getButton (3); } },
        { "fx_ccctrl_page", 1.0f, [] (ModWindowRig& r) -> juce::Button& { return dynamic_cast<QmMidiFX_CC&> (r.rack().getPanel (8)).pageSwitch.page2; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ModWindowRig rig;
        auto& button = c.button (rig);
        auto& param = *rig.processor.getValueTreeState().getParameter (c.id);
        const auto value = [&param] { return param.convertFrom0to1 (param.getValue()); };
        const float before = value();
        ASSERT_NE (before, c.chosen);

        const qmtest::HostGestureView host (param);
        button.triggerClick();
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return value() == c.chosen; }));
        qmtest::pumpMessages (50);

        EXPECT_GE (host.changes, 1);
        EXPECT_EQ (host.changesInGesture, host.changes);
        EXPECT_EQ (host.begins, 1);
        EXPECT_EQ (host.ends, 1);

        rig.processor.undo();
        EXPECT_EQ (value(), before);
        EXPECT_FALSE (rig.processor.isUndoReady()) << "the choice is the only step";

        rig.processor.redo();
        EXPECT_EQ (value(), c.chosen);
    }
}
