#include "BareXServer.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/seq/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
// The editor in a real window with the "Snap" page shown; mouse events arrive through its
// native peer as from the X server.
class SnapPageShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    juce::int64 time = juce::Time::currentTimeMillis();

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

    void mouse (juce::Component& over, juce::Point<int> local, juce::ModifierKeys::Flags buttons, int afterMs)
    {
        auto* peer = rig.editor().getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inWindow = rig.editor().getLocalPoint (&over, local.toFloat());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, juce::ModifierKeys (buttons),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time += afterMs);
    }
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

TEST_F (SnapPageShown, aHeldDragCarriesTheSnapshotAndAQuickOneDoesNot)
{
    auto& three = page().snapshotButton.getButton (2);
    const juce::Point<int> centre (three.getWidth() / 2, three.getHeight() / 2);

    mouse (three, centre, juce::ModifierKeys::noModifiers, 20);
    mouse (three, centre, juce::ModifierKeys::leftButtonModifier, 20);
    mouse (three, centre + juce::Point<int> (12, 0), juce::ModifierKeys::leftButtonModifier, 50);
    EXPECT_FALSE (rig.frame().isDragAndDropActive());

    mouse (three, centre + juce::Point<int> (24, 0), juce::ModifierKeys::leftButtonModifier, 250);
    EXPECT_TRUE (rig.frame().isDragAndDropActive());
    EXPECT_EQ (rig.frame().getCurrentDragDescription().toString(), "snap3");

    mouse (three, centre + juce::Point<int> (24, 0), juce::ModifierKeys::noModifiers, 20);
    qmtest::pumpMessages (50);
}
