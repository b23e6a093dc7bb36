/*
 * Checks the floating modulation window through a rig that supplies the processor, the sequencer
 * frame and the unit editors. A unit's type parameter, its tab and its visible page must stay in
 * step whether the tab or the parameter changes. Envelope fields reread the processor's data only
 * when the window's refresh timer fires, and the tests fire it by hand instead of waiting.
 * Initialising goes through the frame and must reach every unit.
 */
#include "ModWindowRig.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::ModWindowRig;

// The type pages of a unit that are visible, and those that are enabled, as type indices.
std::pair<std::vector<int>, std::vector<int>> shownPages (QmModUnitPanel& unit)
{
    // Collected separately, because a page that is hidden but left enabled would pass a check of
    // visibility alone.
    std::vector<int> visible, enabled;
    for (int t = 0; t < QmModUnitPanel::numTypes; ++t)
    {
        if (unit.getTypePanel (t).isVisible())
            visible.push_back (t);
        if (unit.getTypePanel (t).isEnabled())
            enabled.push_back (t);
    }
    return { visible, enabled };
}

TEST (ModWindow, typeTabsSetTheUnitTypeAndFollowItShowingOnlyThatPage)
{
    ModWindowRig rig;
    rig.frame().openModFloatWndw (1);
    auto& unit = rig.unit (1);
    auto& tabs = unit.getTabs();
    EXPECT_EQ (tabs.getTabNames(), juce::StringArray ("LFO", "PLFO", "SLFO", "MPE", "S&H"));

    // Tab index and type value are the same number: tab 2 is "SLFO" and type 2, tab 4 is "S&H" and
    // type 4.
    tabs.setCurrentTabIndex (2);
    EXPECT_EQ (qmtest::modParam (rig.processor, "mod_unit2_type"), 2.0f);
    EXPECT_EQ (shownPages (unit), (std::pair<std::vector<int>, std::vector<int>> { { 2 }, { 2 } }));
    EXPECT_EQ (qmtest::modParam (rig.processor, "mod_unit1_type"), 0.0f) << "other units keep their type";

    // Now the other direction: the parameter changes and the tab and page have to follow.
    qmtest::setModParam (rig.processor, "mod_unit2_type", 4.0f);
    EXPECT_EQ (tabs.getCurrentTabName(), "S&H");
    EXPECT_EQ (shownPages (unit), (std::pair<std::vector<int>, std::vector<int>> { { 4 }, { 4 } }));

    // Another unit shown: the one left hides every page; the window takes its colour and title.
    rig.frame().openModFloatWndw (3);
    EXPECT_TRUE (shownPages (unit).first.empty());
    EXPECT_TRUE (rig.unit (3).isVisible());
    EXPECT_FALSE (unit.isVisible());
    EXPECT_EQ (rig.frame().getModFloatWindow().getName(), "MOD4");

    // Rendering to an image lets the painted background be checked by one pixel near the corner.
    // Index 3 is the colour of the fourth unit, the one just opened.
    const auto picture = rig.window().createComponentSnapshot (rig.window().getLocalBounds());
    EXPECT_EQ (picture.getPixelAt (1, 1), rig.window().theme->modUnitColour[3].darker (0.8f));
}

TEST (ModWindow, aStoredTypeShowsItsPageWhenTheEditorOpens)
{
    ModWindowRig rig;
    // Set before the editor is opened, so no change arrives while it is there; the page must come
    // from the stored value.
    qmtest::setModParam (rig.processor, "mod_unit3_type", 3.0f);
    rig.open();
    rig.frame().openModFloatWndw (2);
    EXPECT_EQ (rig.unit (2).getTabs().getCurrentTabName(), "MPE");
    EXPECT_EQ (shownPages (rig.unit (2)).first, std::vector<int> { 3 });
}

TEST (ModWindow, stateLoadsRefreshTheEnvelopesOnceAfterAPause)
{
    ModWindowRig rig;
    auto& window = rig.window();
    auto& field = rig.envelope (0).getEnvPanel().getField();

    // Two loads in a row: one refresh, 30 ms after the second.
    window.presetChanged();
    // Loads into the processor's data behind the field's back, so the field keeps its one point
    // until the refresh.
    rig.processor.mpeData[0].loadPointTreeFrom (
        juce::ValueTree::fromXml ("<mpe1><poinst1 xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/>"
                                  "<poinst2 xfactor=\"0.8\" yfactor=\"0.2\" breakflag=\"0\"/></mpe1>"));
    window.presetChanged();
    EXPECT_EQ (field.getNumPoints(), 1) << "nothing before the pause";
    EXPECT_TRUE (window.isTimerRunning (ModFloatingWndw::refreshTimer));

    // Takes the place of the pause running out. The callback also has to stop the timer, or the
    // refresh would repeat.
    window.timerCallback (ModFloatingWndw::refreshTimer);
    EXPECT_FALSE (window.isTimerRunning (ModFloatingWndw::refreshTimer));
    EXPECT_EQ (field.getNumPoints(), 2);

    // A loaded tree without points gives the default point.
    rig.processor.mpeData[0].loadPointTreeFrom (juce::ValueTree ("mpe1"));
    window.presetChanged();
    window.timerCallback (ModFloatingWndw::refreshTimer);
    ASSERT_EQ (field.getNumPoints(), 1);
    EXPECT_FLOAT_EQ (field.getPoints()[0].y, 1.0f);
}

TEST (ModWindow, initialiseClearsTheEnvelopesOfAllFourUnitsWhateverTheirType)
{
    ModWindowRig rig;
    // No unit's type is set here, so the envelopes are filled and cleared without their pages
    // being chosen.
    for (int u = 0; u < 4; ++u)
        rig.unit (u).getMpePanel().getEnvPanel().getField().randomizeBreakCurvePoints();

    rig.frame().initButtonClicked();

    for (int u = 0; u < 4; ++u)
    {
        EXPECT_EQ (rig.unit (u).getMpePanel().getEnvPanel().getField().getNumPoints(), 1) << u;
        EXPECT_EQ (rig.unit (u).getMpePanel().presets.presetName.toString(), "init*") << u;
    }
}
} // namespace
