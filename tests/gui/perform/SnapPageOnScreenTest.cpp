#include "BareXServer.h"
#include "PointerWindow.h"
#include "tests/gui/base/CallOuts.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using qmtest::BareXServer;
using Confirm = SnapButtonBase::QmConfirmWndw;

// The editor in a real window with the "Snap" page shown. The real pointer and its left
// button do what a hand does (the server holds the button, so the framework's polls of the
// button state see it held); both are let go and put back after each test.
class SnapPageShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    qmtest::PointerPutBack putBack;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        openShown();
    }

    void TearDown() override
    {
        if (BareXServer::isLeftButtonDown())
            BareXServer::setLeftButton (false);

        qmtest::pumpMessages (50);
    }

    void openShown()
    {
        auto& editor = rig.open();
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        rig.showBottomPage (rig.frame().getSnapMainPanel());
        qmtest::pumpMessages (150);
    }

    QmPelo2_SnapMainPanel& page() { return *rig.frame().getSnapMainPanel(); }
    SnapButtonBase& snapButton (int index) { return page().snapshotButton.getButton (index); }

    static void pointAt (juce::Component& c)
    {
        const auto p = c.localPointToGlobal (c.getLocalBounds().getCentre());
        BareXServer::movePointer (p.x, p.y);
        qmtest::pumpMessages (30);
    }

    // From where the pointer is to the middle of c, in small steps as a hand moves.
    static void slideTo (juce::Component& c)
    {
        int x = 0, y = 0;
        BareXServer::pointerPosition (x, y);
        const juce::Point<int> from (x, y), to = c.localPointToGlobal (c.getLocalBounds().getCentre());

        for (int step = 1; step <= 8; ++step)
        {
            const auto p = from + (to - from) * step / 8;
            BareXServer::movePointer (p.x, p.y);
            qmtest::pumpMessages (25);
        }
    }

    static void setButton (bool down)
    {
        ASSERT_TRUE (BareXServer::setLeftButton (down)) << "the X server has no test extension";
        qmtest::pumpMessages (40);
    }

    // Snapshot 3 pressed, held past the drag delay and carried over snapshot 7, still held.
    void carryThreeOverSeven()
    {
        pointAt (snapButton (2));
        setButton (true);
        qmtest::pumpMessages (SnapButtonBase::dragDelayMs + 100);
        slideTo (snapButton (6));
        qmtest::pumpMessagesUntil ([&] { return snapButton (6).getState() == juce::Button::buttonOver; });
    }

    juce::CallOutBox* question() { return qmtest::openCallOut (rig.editor()); }

    // Gives snapshot `snapshot` of "Acid" all sixteen pitches `pitch`.
    void fillPitches (int snapshot, float pitch)
    {
        select (snapshot);

        for (int s = 1; s <= 16; ++s)
            qmtest::hostSet (rig.processor, "seq_pitch" + juce::String (s), pitch);

        qmtest::pumpMessages (30);
    }

    void select (int snapshot)
    {
        qmtest::hostSet (rig.processor, "snapshot_snap", (float) snapshot);
        qmtest::pumpMessages (30);
    }

    // What a snapshot puts into the parameters when it is selected.
    std::map<juce::String, float> parametersOf (int snapshot)
    {
        select (snapshot);
        std::map<juce::String, float> values;

        for (auto* p : rig.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                if (! ranged->getParameterID().startsWith ("snapshot_"))
                    values[ranged->getParameterID()] = ranged->getValue();

        return values;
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

TEST_F (SnapPageShown, aHeldDragCarriesSnapshotThreeOntoSevenAndOkCopiesIt)
{
    fillPitches (2, 7.0f);
    fillPitches (6, 3.0f);
    select (0);
    const auto fromThree = parametersOf (2);
    select (0);

    carryThreeOverSeven();
    ASSERT_TRUE (rig.frame().isDragAndDropActive());
    EXPECT_EQ (rig.frame().getCurrentDragDescription().toString(), "snap3");
    EXPECT_EQ (snapButton (6).getState(), juce::Button::buttonOver);

    setButton (false);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return question() != nullptr; }));
    auto* window = qmtest::contentOf<Confirm> (question());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->message, "Copy Snapshot from 3 into 7 ?");
    EXPECT_EQ (snapButton (6).getState(), juce::Button::buttonNormal);

    // "OK" pressed and released by hand.
    pointAt (window->okButton);
    setButton (true);
    setButton (false);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return question() == nullptr; }));

    EXPECT_EQ (parametersOf (6), fromThree);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_pitch16"), 7.0f);

    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! rig.frame().isDragAndDropActive(); }));
    EXPECT_FALSE (BareXServer::isLeftButtonDown());
}

// A host may close the editor at any moment of a drag. Whatever was running ends with it: no
// window of the drag stays on the desktop (one still fading when the host unloads the plug-in
// crashes the framework's shutdown), no copy question stays open, nothing is copied, and the
// first click in the reopened editor works.
TEST_F (SnapPageShown, closingTheEditorMidDragLeavesNothingBehind)
{
    enum Moment
    {
        pressedWithinTheDelay,
        carryingOverSeven,
        justDroppedOnSeven
    };

    fillPitches (6, 3.0f);
    select (0);
    auto& desktop = juce::Desktop::getInstance();

    for (const auto moment : { pressedWithinTheDelay, carryingOverSeven, justDroppedOnSeven })
    {
        SCOPED_TRACE (moment);
        juce::Component::SafePointer<juce::Component> box;

        if (moment == pressedWithinTheDelay)
        {
            pointAt (snapButton (2));
            setButton (true);
        }
        else
        {
            carryThreeOverSeven();
            ASSERT_TRUE (rig.frame().isDragAndDropActive());

            // Closed as soon as the drop has asked, while the dropped picture still fades.
            if (moment == justDroppedOnSeven)
            {
                BareXServer::setLeftButton (false);
                ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return question() != nullptr; }));
                box = question();
            }
        }

        rig.close();
        EXPECT_EQ (desktop.getNumComponents(), 0);
        EXPECT_FALSE (desktop.getAnimator().isAnimating());

        if (BareXServer::isLeftButtonDown())
            setButton (false);

        qmtest::pumpMessages (100);
        EXPECT_EQ (box.getComponent(), nullptr);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

        openShown();
        EXPECT_EQ (question(), nullptr);
        EXPECT_EQ (rig.processor.acidSeqData.getUnit (6).pitch[0].value.load(), 3.0f);

        pointAt (snapButton (8));
        setButton (true);
        setButton (false);
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return qmtest::plainValue (rig.processor, "snapshot_snap") == 8.0f; }));
        select (0);
    }
}
