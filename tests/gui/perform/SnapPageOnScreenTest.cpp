#include "BareXServer.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/seq/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
// The editor in a real window with the "Snap" page shown.
class SnapPageShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        auto& editor = rig.open();
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        auto& tabs = rig.frame().getBottomTabs();

        for (int i = 0; i < tabs.getNumTabs(); ++i)
            if (tabs.getTabContentComponent (i) == rig.frame().getSnapMainPanel())
                tabs.setCurrentTabIndex (i, true);

        qmtest::pumpMessages (150);
    }

    QmPelo2_SnapMainPanel& page() { return *rig.frame().getSnapMainPanel(); }
};
} // namespace

TEST_F (SnapPageShown, theMarkerSitsOnThePlayingSlotAndGoesWhenTheTransportStops)
{
    auto& p = rig.processor;
    qmtest::hostSet (p, "snapshot_chainer_onoff", 1.0f);
    qmtest::hostSet (p, "snapshot_chainer_stepinc", 0.0f);
    qmtest::pumpMessages (30);

    auto& bar = page().chainerPanel.playPosBar;
    ASSERT_TRUE (bar.isShowing());

    // Six steps in: the second slot.
    qmtest::renderProcessor (p, 6000 * 6 + 100, 500);
    p.timerCallback (Qmpelorin2AudioProcessor::displayTimer);
    qmtest::pumpMessages (50);
    EXPECT_TRUE (bar.getMarker().isVisible());
    EXPECT_EQ (bar.getMarker().getPath().getBounds(), bar.getCells()[1]);

    juce::AudioBuffer<float> audio (2, 500);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    p.timerCallback (Qmpelorin2AudioProcessor::displayTimer);
    qmtest::pumpMessages (50);
    EXPECT_TRUE (bar.getMarker().getPath().isEmpty());
}
