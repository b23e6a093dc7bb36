#include "BareXServer.h"
#include "MessagePump.h"
#include "PointerWindow.h"
#include "ScreenGrab.h"
#include "tests/gui/base/EditorRig.h"

#include "gui/midifx/QmMidiFX_MainPanel.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
using qmtest::BareXServer;

// The colour the screen shows most over a component.
juce::Colour mostOnScreen (juce::Component& c)
{
    const auto shot = qmtest::grabScreen (c.getScreenBounds());
    std::map<juce::uint32, int> counts;

    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            ++counts[shot.getPixelAt (x, y).getARGB()];

    return counts.empty() ? juce::Colour()
                          : juce::Colour (std::max_element (counts.begin(), counts.end(),
                                                            [] (auto& p, auto& q) { return p.second < q.second; })->first);
}

// An editor opened with the second scale switched off shows the scale's keys at once, faded;
// the real pointer switches the effect on and the same keys light up.
TEST (SecondScaleShown, openedSwitchedOffItShowsItsKeysAndThePowerButtonLightsThem)
{
    if (! BareXServer::hasDisplay())
        GTEST_SKIP() << "needs a window on a screen";

    const qmtest::PointerPutBack putBack;
    qmtest::EditorRig rig;
    rig.processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:100", nullptr);
    auto* power = rig.processor.getValueTreeState().getParameter ("fx_scale2_onoff");
    power->setValueNotifyingHost (0.0f);

    auto& editor = rig.open();
    editor.setTopLeftPosition (40, 40);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& panel = dynamic_cast<QmMidiFX_Scaler3&> (rig.mainPanel().getFxMainPanel().getRackContent().getPanel (9));
    qmtest::pumpMessagesUntil ([&] { return panel.isShowing(); });
    qmtest::pumpMessages (150);
    ASSERT_FALSE (panel.isPowerOn());

    // A new instance holds every key: all twelve show as in the set, filled, not as blank
    // outlines on the panel's ground.
    const auto ground = mostOnScreen (panel.body);
    std::map<int, juce::Colour> faded;

    for (int k = 0; k < 12; ++k)
    {
        auto& key = panel.body.keys[(size_t) k];
        EXPECT_TRUE (key.getToggleState()) << k;
        faded[k] = mostOnScreen (key);
        EXPECT_NE (faded[k], ground) << k;
    }

    const auto centre = panel.powerButton.localPointToGlobal (panel.powerButton.getLocalBounds().getCentre());
    BareXServer::click (centre.x, centre.y);
    qmtest::pumpMessagesUntil ([&] { return panel.isPowerOn(); });
    qmtest::pumpMessages (60);
    ASSERT_TRUE (panel.isPowerOn());

    // Lit: the keys (all but the root, which never lights) take their full colour.
    for (int k = 1; k < 12; ++k)
        EXPECT_GT (mostOnScreen (panel.body.keys[(size_t) k]).getPerceivedBrightness(), faded[k].getPerceivedBrightness() + 0.1f) << k;
}
} // namespace
