#include <gtest/gtest.h>

#include "PlayingHost.h"
#include "StateTestSupport.h"
#include "TempHome.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

// A Linux host with the editor closed calls the plug-in from a thread that is not the
// plug-in's message thread; what it restores must be the state when the call returns.
namespace
{
using namespace qmtest::state;

juce::RangedAudioParameter& param (Proc& p, int i) { return *p.valueTreeState.getParameter (p.getParamIdAt (i)); }

// What a host reads back after a restore: every parameter's normalised value.
std::vector<float> hostView (Proc& p)
{
    std::vector<float> values ((size_t) QmParamBase::numParams);

    for (int i = 0; i < QmParamBase::numParams; ++i)
        values[(size_t) i] = param (p, i).getValue();

    return values;
}

bool isKeptByLaterLoads (int i)
{
    return i == ix::seq_midich || i == ix::record_leng || i == ix::rec_arm || i == ix::miditrig_lock;
}

// Names the parameters whose values differ, the first few with both values; empty where none.
juce::String differing (Proc& p, const std::vector<float>& got, const std::vector<float>& want)
{
    juce::StringArray named;
    int count = 0;

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        if (got[(size_t) i] == want[(size_t) i])
            continue;

        if (++count <= 4)
            named.add (p.getParamIdAt (i) + ": want " + juce::String (param (p, i).convertFrom0to1 (want[(size_t) i]))
                       + ", got " + juce::String (param (p, i).convertFrom0to1 (got[(size_t) i])));
    }

    return count == 0 ? juce::String() : juce::String (count) + " parameters differ (" + named.joinIntoString ("; ") + ")";
}

// A host's audio thread: plays blocks (the transport stopped, as between plays) while it is
// to play, until it is deleted, and makes a host call between two blocks when asked (before
// anything else when it starts with one).
class AudioThread
{
public:
    explicit AudioThread (Proc& proc, std::function<void()> first = {})
        : thread ([this, &proc, first]
          {
              juce::AudioBuffer<float> audio (2, 256);
              juce::MidiBuffer midi;

              if (first)
                  first();

              while (! stop.load())
              {
                  if (auto* call = pending.exchange (nullptr))
                  {
                      call->call();
                      call->done.set_value();
                  }

                  if (playing.load())
                  {
                      midi.clear();
                      proc.processBlock (audio, midi);
                  }

                  std::this_thread::sleep_for (std::chrono::milliseconds (1));
              }
          })
    {
    }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

    void callBetweenBlocks (std::function<void()> call)
    {
        Call c { std::move (call), {} };
        auto done = c.done.get_future();
        pending = &c;
        done.wait();
    }

    std::atomic<bool> playing { true };

private:
    struct Call
    {
        std::function<void()> call;
        std::promise<void> done;
    };

    std::atomic<bool> stop { false };
    std::atomic<Call*> pending { nullptr };
    std::thread thread;
};

struct SavedState
{
    juce::MemoryBlock data;
    std::vector<float> view;
    juce::String presetName;
    int page = 0;
};

// Every parameter away from its default and every tree filled, differently per seed, while
// what an instance keeps through later loads (MIDI channel, record length, trigger lock,
// panel layout, thru) is the same for every seed: a later load of it comes back whole.
SavedState makeState (int seed)
{
    Proc source;
    source.setValueToValueTree (ix::seq_mode, (float) (seed % 6));
    source.setValueToValueTree (ix::snapshot_snap, (float) (seed % 12));

    for (int i = 0; i < QmParamBase::numParams; ++i)
        if (i != ix::seq_mode && i != ix::snapshot_snap && ! isKeptByLaterLoads (i))
            source.setValueToValueTree (i, pickValue (source, i, seed));

    source.setValueToValueTree (ix::miditrig_lock, 0.0f);

    SavedState s;
    s.presetName = "Seed " + juce::String (seed);
    s.page = seed % 4;
    source.presetNameValue = s.presetName;
    source.uiStateTree.setProperty ("modsnapwndw", s.page, nullptr);
    source.scaleTree.setProperty ("scale_map", seed % 2 == 0 ? "SCALE:0 0 2 2 4 5 5 7 7 9 9 11" : "SCALE:0 1 3 3 5 5 7 7 8 10 10 0", nullptr);
    source.midiFxTree.setProperty ("midifx_order", seed % 2 == 0 ? "MIDIFX:30 41" : "MIDIFX:20 10 40 70", nullptr);
    source.veloCurveTree.appendChild (juce::ValueTree ("point1", { { "xfactor", 0.1 * seed }, { "yfactor", 0.5 }, { "breakflag", false } }), nullptr);

    juce::ValueTree points ("mpe2");
    points.appendChild (juce::ValueTree ("poinst1", { { "xfactor", 0.05 * seed }, { "yfactor", 0.5 }, { "breakflag", true } }), nullptr);
    source.mpeData[1].loadPointTreeFrom (points);

    source.getStateInformation (s.data);
    s.view = hostView (source);
    return s;
}

class ProcessorStateThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test plays the message thread: it runs the timers itself.
        p.stopTimer (Proc::pollTimer);
        p.stopTimer (Proc::displayTimer);
    }

    void load (const SavedState& s) { p.setStateInformation (s.data.getData(), (int) s.data.getSize()); }

    // What the host sees right after a restore on its own thread.
    struct AfterRestore
    {
        std::vector<float> view;
        juce::MemoryBlock saved;
    };

    AfterRestore restoreOnHostThread (const SavedState& s)
    {
        AfterRestore after;
        std::thread host ([&]
        {
            load (s);
            after.view = hostView (p);
            p.getStateInformation (after.saved);
        });
        host.join();
        return after;
    }

    // The message thread's timers, as the framework would call them.
    void runMessageThreadTimers()
    {
        for (int id : { Proc::pollTimer, Proc::displayTimer, Proc::engineResetTimer, Proc::clearUndoTimer,
                        Proc::undoButtonsTimer, Proc::rackOrderTimer })
            p.timerCallback (id);
    }

    qmtest::TempHome home;
    const SavedState one = makeState (1), two = makeState (2);
    Proc p;
};
} // namespace

TEST_F (ProcessorStateThreadTest, aRestoreOnTheHostsThreadIsTheStateWhenItReturns)
{
    ASSERT_FALSE (one.data == two.data);

    // The first restore (the project) and a later one (the host's undo, a preset).
    for (const auto* s : { &one, &two })
    {
        const auto after = restoreOnHostThread (*s);
        EXPECT_EQ (after.view, s->view) << "every parameter reads its loaded value";
        EXPECT_TRUE (after.saved == s->data) << "and a save returns the loaded state";
        EXPECT_TRUE (stateData (p) == s->data) << "on the message thread too, before it has run";
    }

    EXPECT_FALSE (p.startupLoadFlag.load());
    EXPECT_EQ (p.scaleData.getLastScaleString(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11") << "the engines play it at once";

    // The editor's side follows on the message thread.
    p.timerCallback (Proc::pollTimer);
    EXPECT_EQ (p.presetNameValue.toString(), two.presetName);
    EXPECT_EQ ((int) p.uiStateTree["modsnapwndw"], two.page);
    EXPECT_EQ (p.midiFxOrderValue.toString(), "MIDIFX:30 41");
    EXPECT_EQ (p.mpeData[1].getPointTreeCopy().getChild (0)["xfactor"].toString().getDoubleValue(), 0.1);
    EXPECT_TRUE (stateData (p) == two.data);
}

TEST_F (ProcessorStateThreadTest, restoresMeetRunningTimersAndPlayback)
{
    qmtest::PlayingHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (qmtest::PlayingHead::sampleRate, 256);

    std::atomic<bool> hostDone { false }, stopAudio { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stopAudio.load())
        {
            midi.clear();
            p.processBlock (buffer, midi);
            head.samples += 256;
        }
    });

    int restores = 0, wrongValues = 0, wrongStates = 0;

    std::thread host ([&]
    {
        for (; restores < 40; ++restores)
        {
            const auto& s = restores % 2 == 0 ? one : two;
            load (s);
            wrongValues += hostView (p) != s.view ? 1 : 0;

            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            wrongStates += saved == s.data ? 0 : 1;
        }

        hostDone = true;
    });

    while (! hostDone.load())
    {
        runMessageThreadTimers();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    host.join();
    stopAudio = true;
    audio.join();
    p.setPlayHead (nullptr);

    EXPECT_EQ (restores, 40);
    EXPECT_EQ (wrongValues, 0);
    EXPECT_EQ (wrongStates, 0);

    runMessageThreadTimers();
    EXPECT_TRUE (stateData (p) == two.data);
}

TEST_F (ProcessorStateThreadTest, aMessageThreadWaitingForTheRestoreDoesNotDeadlock)
{
    // A first restore leaves the editor's trees waiting for the message thread...
    restoreOnHostThread (one);

    // ...which now waits for a second restore on the host's thread.
    auto restore = std::async (std::launch::async, [&] { load (two); });
    ASSERT_EQ (restore.wait_for (std::chrono::seconds (20)), std::future_status::ready);

    EXPECT_EQ (hostView (p), two.view);
    EXPECT_TRUE (stateData (p) == two.data) << "built on the first restore's trees, not on stale ones";

    p.timerCallback (Proc::pollTimer);
    EXPECT_EQ (p.presetNameValue.toString(), two.presetName);
    EXPECT_TRUE (stateData (p) == two.data);
}

TEST_F (ProcessorStateThreadTest, aHostsRestoreBringsBackEveryAutomatableParameter)
{
    // As host validators check it: note the state, set every parameter at random from the
    // host's thread, restore the state from there and read each parameter back.
    load (one);
    p.timerCallback (Proc::pollTimer);
    const auto original = stateData (p);
    const auto before = hostView (p);
    const auto expected = juce::AudioProcessor::getXmlFromBinary (original.getData(), (int) original.getSize());
    ASSERT_NE (expected, nullptr);

    const int triggerSetup[] = { ix::miditrig_onoff, ix::miditrig_mode, ix::miditrig_glblcl, ix::miditrig_localnote };
    juce::Random random (42);

    // The random values may switch the trigger lock on, which keeps the trigger setup too.
    for (const bool triggerLockOn : { false, true })
    {
        SCOPED_TRACE (triggerLockOn ? "trigger lock on" : "trigger lock off");
        std::vector<float> randomValues, after;
        juce::MemoryBlock saved;

        std::thread host ([&]
        {
            for (auto* parameter : p.getParameters())
                if (parameter->isAutomatable())
                    parameter->setValueNotifyingHost (random.nextFloat());

            param (p, ix::miditrig_lock).setValueNotifyingHost (triggerLockOn ? 1.0f : 0.0f);
            randomValues = hostView (p);
            p.setStateInformation (original.getData(), (int) original.getSize());
            after = hostView (p);
            p.getStateInformation (saved);
        });
        host.join();

        // An instance keeps its MIDI channel, record length and trigger lock through every
        // load after the project's first restore, and its trigger setup while that lock is on.
        std::vector<int> kept { ix::seq_midich, ix::record_leng, ix::miditrig_lock };
        if (triggerLockOn)
            kept.insert (kept.end(), std::begin (triggerSetup), std::end (triggerSetup));

        int automatable = 0;

        for (int i = 0; i < QmParamBase::numParams; ++i)
        {
            if (! param (p, i).isAutomatable())
                continue;

            ++automatable;

            if (std::find (kept.begin(), kept.end(), i) != kept.end())
                EXPECT_EQ (after[(size_t) i], randomValues[(size_t) i]) << p.getParamIdAt (i);
            else
                ASSERT_EQ (after[(size_t) i], before[(size_t) i]) << p.getParamIdAt (i);
        }

        EXPECT_EQ (automatable, QmParamBase::numParams - 3);

        // The save differs from the restored state in those values only.
        auto got = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (got, nullptr);

        for (int i : kept)
            got->setAttribute (p.getParamIdAt (i), expected->getStringAttribute (p.getParamIdAt (i)));

        EXPECT_EQ (got->toString(), expected->toString());
    }
}

TEST_F (ProcessorStateThreadTest, aLoadAmidTheHostsWritesIsWholeWhenItReturnsAndStaysSo)
{
    // The host's writes reach the parameters as the framework applies them from its
    // controller: on the host's UI thread, which plays no block. Every parameter a later
    // load loads.
    std::vector<int> written;

    for (int i = 0; i < QmParamBase::numParams; ++i)
        if (param (p, i).isAutomatable() && ! isKeptByLaterLoads (i))
            written.push_back (i);

    const auto hostWrites = [&] (int seed)
    {
        std::thread ui ([&]
        {
            for (const int i : written)
                param (p, i).setValueNotifyingHost (param (p, i).convertTo0to1 (pickValue (p, i, seed)));
        });
        ui.join();
    };

    // Where the host loads: on the plug-in's message thread (its main thread with an editor
    // attached), on a thread of its own, on its audio thread between two blocks, and on a new
    // thread that then plays every block (a render); with blocks playing while the transport
    // stands, and with none (the audio thread played before and plays again after the load).
    enum class Loader { messageThread, hostThread, audioThread, newAudioThread };
    const std::pair<Loader, const char*> loaders[] {
        { Loader::messageThread, "loaded on the message thread" },
        { Loader::hostThread, "loaded on a host thread" },
        { Loader::audioThread, "loaded on the audio thread between blocks" },
        { Loader::newAudioThread, "loaded on a new thread that then plays" },
    };

    p.prepareToPlay (48000.0, 256);
    auto audio = std::make_unique<AudioThread> (p);
    int seed = 10;

    for (const bool blocksWhileStopped : { true, false })
    for (const auto& [loader, where] : loaders)
    {
        SCOPED_TRACE (where);
        SCOPED_TRACE (blocksWhileStopped ? "blocks play while the transport stands" : "no block plays while the transport stands");
        audio->playing = blocksWhileStopped;

        // Set, saved, set otherwise, loaded: what the loaded state gives is what it gave at
        // once after the save.
        hostWrites (seed++);
        const auto state = stateData (p);
        p.setStateInformation (state.getData(), (int) state.getSize());
        const auto loaded = hostView (p);
        hostWrites (seed++);
        ASSERT_FALSE (differing (p, hostView (p), loaded).isEmpty());

        // A user's load comes some time after the writes.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

        AfterRestore after;
        const auto load = [&]
        {
            p.setStateInformation (state.getData(), (int) state.getSize());
            after.view = hostView (p);
            p.getStateInformation (after.saved);
        };

        switch (loader)
        {
            case Loader::messageThread:  load(); break;
            case Loader::hostThread:     std::thread (load).join(); break;
            case Loader::audioThread:    audio->callBetweenBlocks (load); break;
            case Loader::newAudioThread:
                audio.reset();
                audio = std::make_unique<AudioThread> (p, load);
                audio->callBetweenBlocks ([] {});
                break;
        }

        audio->playing = true;

        EXPECT_EQ (differing (p, after.view, loaded), "") << "when the load returned";
        EXPECT_TRUE (after.saved == state) << "the state saved when the load returned is the state loaded";

        // 300 ms of the message thread's timers, the audio thread playing.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
             std::chrono::steady_clock::now() < until;)
        {
            runMessageThreadTimers();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        EXPECT_EQ (differing (p, hostView (p), loaded), "") << "300 ms after the load";
        EXPECT_TRUE (stateData (p) == state) << "the state saved 300 ms after the load is the state loaded";
    }
}
