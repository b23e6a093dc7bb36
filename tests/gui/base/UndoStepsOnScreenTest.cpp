// Undo and redo walk the user's actions one by one: clicks on snapshots and on a mode, a whole
// knob drag, each taken back and given again by one press of the menu bar's buttons, with the
// real pointer on a window of its own, and also while a host automates another parameter
// from its audio thread.
#include "BareXServer.h"
#include "PointerWindow.h"
#include "tests/gui/seq/SeqFrameRig.h"

#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using qmtest::BareXServer;

// What the walk looks at after each action and each press of Undo or Redo.
struct Shown
{
    int snapshot = 0, mode = 0;
    float velo = 0.0f;

    bool operator== (const Shown& o) const { return snapshot == o.snapshot && mode == o.mode && velo == o.velo; }
};

std::ostream& operator<< (std::ostream& os, const Shown& s)
{
    return os << "snapshot " << s.snapshot << ", mode " << s.mode << ", velo " << s.velo;
}

// A host's audio thread moving one parameter up and down every few milliseconds, as the
// framework's VST3 wrapper passes automation on while the transport plays.
class AutomatingHost
{
public:
    explicit AutomatingHost (juce::RangedAudioParameter& p) : param (p)
    {
        thread = std::thread ([this]
        {
            for (int i = 0; running; ++i)
            {
                param.setValueNotifyingHost ((float) (i % 50) / 50.0f);
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }
        });
    }

    ~AutomatingHost()
    {
        running = false;
        thread.join();
    }

private:
    juce::RangedAudioParameter& param;
    std::atomic<bool> running { true };
    std::thread thread;
};

class UndoSteps : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    qmtest::PointerPutBack putBack;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        rig.openOnScreen ({ 30, 30 });
        rig.showBottomPage (rig.frame().getSnapMainPanel());
        qmtest::pumpMessages (200);
    }

    void TearDown() override
    {
        if (BareXServer::isLeftButtonDown())
            BareXServer::setLeftButton (false);

        qmtest::pumpMessages (50);
    }

    Shown shown()
    {
        return { (int) qmtest::plainValue (rig.processor, "snapshot_snap"), (int) qmtest::plainValue (rig.processor, "seq_mode"),
                 qmtest::plainValue (rig.processor, "seq_velo") };
    }

    static void click (juce::Component& c)
    {
        const auto p = c.localPointToGlobal (c.getLocalBounds().getCentre());
        BareXServer::click (p.x, p.y);
        qmtest::pumpMessages (150);
    }

    // Press on the knob, move up in small steps as a hand does, let go.
    static void dragUp (juce::Component& knob)
    {
        const auto p = knob.localPointToGlobal (knob.getLocalBounds().getCentre());
        BareXServer::movePointer (p.x, p.y);
        qmtest::pumpMessages (40);
        ASSERT_TRUE (BareXServer::setLeftButton (true)) << "the X server has no test extension";
        qmtest::pumpMessages (40);

        for (int dy = 4; dy <= 40; dy += 4)
        {
            BareXServer::movePointer (p.x, p.y - dy);
            qmtest::pumpMessages (35);
        }

        BareXServer::setLeftButton (false);
        qmtest::pumpMessages (150);
    }

    // Presses the menu bar's button once it is enabled (its state follows the history).
    void press (juce::Button& button)
    {
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return button.isEnabled(); })) << button.getButtonText().toStdString();
        click (button);
    }

    void walk()
    {
        auto& snaps = rig.frame().getSnapMainPanel()->snapshotButton;
        auto& velo = rig.frame().getCtrlPanel().getDarkPanel().veloKnobOwn.valueKnob;

        // After each action: 0 the start, then snapshots 3, 12 and 1, the mode "Dark" and the
        // knob's drag.
        std::vector<Shown> after { shown() };

        for (int snapshot : { 2, 11, 0 })
        {
            click (snaps.getButton (snapshot));
            ASSERT_EQ (shown().snapshot, snapshot);
            after.push_back (shown());
        }

        click (rig.frame().getModeButton().getChoice (1));
        ASSERT_EQ (shown().mode, 1);
        after.push_back (shown());

        ASSERT_TRUE (velo.isShowing());
        dragUp (velo);
        ASSERT_NE (shown().velo, after.back().velo) << "the drag moved the knob";
        after.push_back (shown());

        auto& bar = rig.menuBar();

        for (int k = (int) after.size() - 2; k >= 0; --k)
        {
            press (bar.undoButton);
            EXPECT_EQ (shown(), after[(size_t) k]) << "after undoing action " << k + 1;
        }

        EXPECT_FALSE (rig.processor.isUndoReady()) << "five actions, five steps";

        for (size_t k = 1; k < after.size(); ++k)
        {
            press (bar.redoButton);
            EXPECT_EQ (shown(), after[k]) << "after redoing action " << k;
        }

        EXPECT_FALSE (rig.processor.isRedoReady());
    }
};
} // namespace

TEST_F (UndoSteps, eachPressOfUndoAndRedoMovesOneActionOfTheUser)
{
    walk();
}

TEST_F (UndoSteps, aHostAutomatingAnotherParameterNeitherSplitsNorJoinsThem)
{
    const AutomatingHost host (qmtest::parameter (rig.processor, "mod1_mpenv_frate"));
    walk();
}
