#include "BareXServer.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "PointerWindow.h"
#include "ScreenGrab.h"
#include "tests/gui/base/EditorRig.h"

#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using qmtest::BareXServer;

// The colour the screen shows most over a component.
juce::Colour mostOnScreen (juce::Component& c)
{
    return qmtest::mostCommonColour (qmtest::grabScreen (c.getScreenBounds()));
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

    rig.openOnScreen();
    auto& panel = dynamic_cast<QmMidiFX_Scaler3&> (rig.mainPanel().getFxMainPanel().getRackContent().getPanel (9));
    qmtest::pumpMessagesUntil ([&] { return panel.isShowing(); });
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

    // Lit: the keys (all but the root, which never lights) take their full colour, once the
    // screen shows the repaint.
    const auto lit = [&] (int k)
    { return mostOnScreen (panel.body.keys[(size_t) k]).getPerceivedBrightness() > faded[k].getPerceivedBrightness() + 0.1f; };

    for (int wait = 0; wait < 40 && ! lit (11); ++wait)
        qmtest::pumpMessages (50);

    for (int k = 1; k < 12; ++k)
        EXPECT_TRUE (lit (k)) << k;
}
} // namespace
