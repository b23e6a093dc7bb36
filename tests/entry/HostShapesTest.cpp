// The built bundle through the tests' own VST3 host (Vst3TestHost), in the shapes real hosts
// take: writes through the controller on a UI thread that the host also queues for a block's
// input, automation in the block input, play and stop, blocks running or not while the
// transport stands, parameter flushes, a render on a new thread, and state loads. In every
// shape the engine plays what the host sent, the controller shows it and the saved state holds
// it, and the plug-in tells the host nothing of it (no beginEdit, performEdit or endEdit).
//
// What the host sent is taken as the framework's wrapper delivers it: a write through the
// controller reaches the processor at once while the last block was not playing; a block's
// input reaches it before the block, and of several points of one parameter in one block only
// the last (JUCE 7.0.5's processParameterChanges applies that point before the block); a
// state load at once.
#include <gtest/gtest.h>

#include "TempHome.h"
#include "Vst3TestHost.h"
#include "params/QmMidiFX_ParamProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace
{
using namespace qmtest::vst3;
using Host = Vst3TestHost;

// The default pattern plays key 48 on every step, "Pitch Shift" semitones away, at a velocity
// of 127 times "SEQ Velo". Values are normalised as the host sends them.
constexpr int baseKey = 48;
double pitchShift (int semitones) { return (semitones + 24) / 48.0; }
int semitonesOf (double normalised) { return (int) std::lround (normalised * 48.0 - 24.0); }
int velocityOf (double normalised) { return (int) std::lround (normalised * 127.0); }

// At 120 BPM and 48 kHz a step lasts 6000 samples, about 23 blocks of 256.
constexpr int stepBlocks = 24;

std::shared_ptr<Vst3Module> module;

const QmMidiFX_ParamProfile& catalogue()
{
    static const QmMidiFX_ParamProfile c;
    return c;
}

// A state's parameter values, normalised, by the catalogue's index; -1 where it holds none.
std::vector<double> valuesIn (const std::vector<char>& state)
{
    std::vector<double> values ((size_t) QmMidiFX_ParamProfile::numParams, -1.0);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());

    for (int i = 0; xml != nullptr && i < QmMidiFX_ParamProfile::numParams; ++i)
        if (const auto id = catalogue().getParamID (i); xml->hasAttribute (id))
            values[(size_t) i] = catalogue().getValRange (i).convertTo0to1 ((float) xml->getDoubleAttribute (id));

    return values;
}

std::string number (double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Runs one shape on a host and keeps what went wrong, each with where.
class Script
{
public:
    Script (Host& h) : host (h), ps (h.indexOf ("Pitch Shift")), velo (h.indexOf ("SEQ Velo"))
    {
        for (const int i : { ps, velo })
            if (i >= 0)
                initial[i] = host.shown (i);
    }

    Host& host;
    const int ps, velo;
    std::vector<std::string> faults;

    void fault (std::string text) { faults.push_back (std::move (text)); }

    // The user takes a moment between two actions, as users do; nothing waits on it.
    static void aMomentLater() { std::this_thread::sleep_for (std::chrono::milliseconds (20)); }

    // A lane that brings one value at the given play block and nothing else.
    static Host::Lane pointAt (long playBlock, double value)
    {
        return [=] (long b, int) { return b == playBlock ? std::vector<Point> { { 0, value } } : std::vector<Point> {}; };
    }

    void load (const std::vector<char>& state, Host::LoadOn where)
    {
        const auto values = valuesIn (state);
        std::vector<std::pair<Vst::ParamID, double>> loaded;

        for (const int i : { ps, velo })
            loaded.emplace_back (host.idOf (i), values[(size_t) i]);

        if (! host.load (state, where, loaded))
            fault ("the plug-in refused the state");
    }

    void settle()
    {
        if (! host.settle())
            fault (host.failure());
    }

    // Every note the engine played must be the one what the host sent gives at its block;
    // nothing the host sent is told back; the controller shows the host's last value and the
    // saved state holds it.
    void checkAll()
    {
        const auto log = host.sent();
        const auto inForce = [&] (int index, long block)
        {
            double v = initial[index];

            for (const auto& s : log)
            {
                if (s.block > block)
                    break;

                // What the host hands back of the plug-in's reports is not the host's input.
                if (s.id == host.idOf (index) && s.kind != Sent::handedBack && (s.kind != Sent::controller || ! s.toldPlaying))
                    v = s.value;
            }

            return v;
        };

        int checked = 0;

        for (const auto& n : host.notes())
        {
            if (n.playBlock < 0)
                continue;

            ++checked;
            const double s = inForce (ps, n.block), v = inForce (velo, n.block);
            const int wantKey = baseKey + semitonesOf (s), wantVelocity = velocityOf (v);

            if (n.key != wantKey || n.velocity != wantVelocity)
                fault ("block " + std::to_string (n.block) + " (" + std::to_string (n.playBlock) + " after play started): the host sent Pitch Shift "
                       + host.text (ps, s) + " and SEQ Velo " + host.text (velo, v) + ": want key " + std::to_string (wantKey) + " velocity "
                       + std::to_string (wantVelocity) + ", the engine played key " + std::to_string (n.key) + " velocity " + std::to_string (n.velocity));
        }

        if (checked == 0)
            fault ("the engine played no note");

        checkEdits();

        const auto saved = valuesIn (host.save());

        for (const int i : { ps, velo })
        {
            const double want = inForce (i, host.blocksRun());

            if (const double got = host.shown (i); std::abs (got - want) > 1.0e-6)
                fault (host.title (i) + ": the host sent " + host.text (i, want) + " last, the controller shows " + host.text (i, got));

            if (const double got = saved[(size_t) i]; std::abs (got - want) > 1.0e-6)
                fault (host.title (i) + ": the host sent " + host.text (i, want) + " last, the saved state holds " + host.text (i, got));
        }
    }

private:
    void checkEdits()
    {
        static const char* const kinds[] = { "beginEdit", "performEdit", "endEdit" };
        std::map<Vst::ParamID, int> byId;

        for (int i = 0; i < host.parameterCount(); ++i)
            byId[host.idOf (i)] = i;

        for (const auto& e : host.edits())
        {
            if (e.kind == EditCall::restart || (host.markerIndex() >= 0 && e.id == host.idOf (host.markerIndex())))
                continue;

            const auto found = byId.find (e.id);
            const int i = found != byId.end() ? found->second : -1;
            fault (std::string ("the plug-in told the host ") + kinds[e.kind] + " of " + (i >= 0 ? host.title (i) : "parameter " + std::to_string (e.id))
                   + (e.kind == EditCall::perform && i >= 0 ? " = " + host.text (i, e.value) : "")
                   + (e.thread == host.uiThread() ? " on the host's UI thread" : " on another thread"));
        }
    }

    // What the controller showed before the shape began.
    std::map<int, double> initial;
};

struct Shape
{
    const char* name;
    int mirrorDelay;
    void (*run) (Script&);
};

//==============================================================================
// 1. A host state load after host writes: the host sets Pitch Shift and SEQ Velo, saves the
// state, sets other values of every parameter it may automate and loads the saved state.
// Every parameter holds the loaded value right after the load and once the plug-in's message
// thread has been through, and so does the state saved then; the engine then plays it. The
// host runs no blocks while the transport stands; before the load it flushes what it queued,
// on the loading thread.
void stateLoadAfterWrites (Script& s, Host::LoadOn where)
{
    auto& host = s.host;
    host.write (s.ps, pitchShift (6));
    host.write (s.velo, 0.75);
    const auto saved = host.save();
    auto wanted = valuesIn (saved);

    // The mode and the snapshot recall the plug-in's stored values, which the plug-in then
    // reports as its own edits; the marker is the plug-in's to move.
    const std::set<int> recallers { host.indexOf ("SEQ Mode"), host.indexOf ("Snapshot"), host.markerIndex() };
    std::vector<std::pair<int, double>> others;

    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        if (! host.automatable (i) || recallers.count (i) > 0)
            continue;

        const int steps = host.stepCount (i);
        const double v = steps > 0 ? (double) ((i * 7 + 1) % (steps + 1)) / steps : ((i * 37) % 97 + 1) / 99.0;
        others.emplace_back (i, std::abs (v - wanted[(size_t) i]) > 1.0e-6 ? v : 1.0 - v);
    }

    host.write (others);
    Script::aMomentLater();
    s.load (saved, where);

    const auto compare = [&] (const char* when)
    {
        const auto held = valuesIn (host.save());
        int lost = 0;
        std::string first;

        for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
        {
            const double shown = host.shown (i), want = wanted[(size_t) i];

            if (std::abs (shown - want) <= 1.0e-5 && std::abs (held[(size_t) i] - want) <= 1.0e-5)
                continue;

            if (++lost <= 8)
                first += "\n  " + host.title (i) + ": want " + number (want) + ", the controller shows " + number (shown)
                         + ", the saved state holds " + number (held[(size_t) i]);
        }

        if (lost > 0)
            s.fault (std::string (when) + ", " + std::to_string (lost) + " of " + std::to_string (QmMidiFX_ParamProfile::numParams)
                     + " parameters do not hold the loaded value:" + first);
    };

    compare ("right after the load");
    s.settle();
    wanted[(size_t) host.markerIndex()] = host.markerValue();
    compare ("once the plug-in's message thread has been through");

    host.play();
    host.run (stepBlocks * 2);
}

// The audio thread has played before; the host stops (one block tells the plug-in) and then runs
// nothing while the transport stands: a write waits in its queue for the first block.
void playedThenStopped (Script& s)
{
    s.host.play();
    s.host.run (4);
    s.host.stop();
    s.host.run (1);
}

// 2. An automation value equal to the value a recent host write replaced, at play start: the
// user sets Pitch Shift to +6 through the host while the transport stands (it was 0), and
// play starts with the lane bringing 0.
void laneBringsTheReplacedValueAfterBlocksWhileStopped (Script& s)
{
    auto& host = s.host;
    host.run (8);
    host.write (s.ps, pitchShift (6));
    // The write goes in the last block before play.
    host.run (1);
    host.setLane (s.ps, Script::pointAt (0, pitchShift (0)));
    host.play();
    host.run (stepBlocks * 2);
}

void laneBringsTheReplacedValueWithNoBlocksWhileStopped (Script& s)
{
    auto& host = s.host;
    playedThenStopped (s);
    host.write (s.ps, pitchShift (6));
    Script::aMomentLater();
    host.setLane (s.ps, Script::pointAt (0, pitchShift (0)));
    host.play();
    host.run (stepBlocks * 2);
}

void laneBringsTheReplacedValueInARenderOnANewThread (Script& s)
{
    auto& host = s.host;
    host.run (8);
    host.write (s.ps, pitchShift (6));
    host.run (1);
    Script::aMomentLater();
    host.render (true);
    host.setLane (s.ps, Script::pointAt (0, pitchShift (0)));
    host.play();
    host.run (stepBlocks * 2);
}

// 3. A value the host never wrote before. The pairs here (+6 and -13, +10 and -12) are values
// that a 64-way hash of their bits puts together: a plug-in that judged values by such marks
// would take one for the other.
void laneBringsANewValueAfterAHostWrite (Script& s)
{
    auto& host = s.host;
    playedThenStopped (s);
    host.write (s.ps, pitchShift (6));
    Script::aMomentLater();
    host.setLane (s.ps, Script::pointAt (0, pitchShift (-13)));
    host.play();
    host.run (stepBlocks * 2);
}

void laneBringsANewValueRightAfterAStateLoadDuringPlayback (Script& s)
{
    auto& host = s.host;

    // A state made in another instance, holding Pitch Shift +10.
    std::vector<char> preset;
    {
        Host other (module, {});
        other.write (s.ps, pitchShift (10));
        preset = other.save();
    }

    host.setLane (s.ps, [] (long b, int)
    {
        // The lane's next point comes in the second block after the load, in the next step.
        if (b == 0 || b == stepBlocks + 1)
            return std::vector<Point> { { 0, pitchShift (b == 0 ? 3 : -12) } };

        return std::vector<Point> {};
    });
    host.play();
    host.run (stepBlocks);
    s.load (preset, Host::LoadOn::uiThread);
    host.run (stepBlocks * 2);
}

// 4. One parameter's input beside another's: Pitch Shift brings back the value a write
// replaced, and SEQ Velo brings 0.25 after the user wiggled it 0.75, 0.25, 0.75 (a value that
// the host's queue may have drained before its last write). Both stand.
void twoParametersOfOneBlockInput (Script& s)
{
    auto& host = s.host;
    playedThenStopped (s);
    host.write (s.ps, pitchShift (6));

    for (const double v : { 0.75, 0.25, 0.75 })
        host.write (s.velo, v);

    Script::aMomentLater();
    host.setLane (s.ps, Script::pointAt (0, pitchShift (0)));
    host.setLane (s.velo, Script::pointAt (0, 0.25));
    host.play();
    host.run (stepBlocks * 2);
}

// 5. A user drags Pitch Shift in the host's own generic editor while the transport stands:
// ten writes at a hand's pace (four blocks, about 21 ms, apart), which the host's queue hands
// to the block input five blocks later.
void aDragInTheHostsGenericEditor (Script& s)
{
    auto& host = s.host;
    host.run (8);

    for (int v = 1; v <= 10; ++v)
    {
        host.write (s.ps, pitchShift (v));
        host.run (4);
    }

    host.run (8);
    host.play();
    host.run (stepBlocks * 2);
}

// 6. Plain automation during playback, after the user set Pitch Shift to +6 in the last
// block before play.
void setBeforePlay (Script& s)
{
    s.host.run (8);
    s.host.write (s.ps, pitchShift (6));
    s.host.run (1);
}

void aSquareLane (Script& s)
{
    setBeforePlay (s);
    s.host.setLane (s.ps, [] (long b, int)
    {
        return b % 8 == 0 ? std::vector<Point> { { 0, pitchShift ((b / 8) % 2 == 0 ? 0 : 6) } } : std::vector<Point> {};
    });
    s.host.play();
    s.host.run (stepBlocks * 4);
}

void aNewValueEveryBlockInThreePoints (Script& s)
{
    setBeforePlay (s);
    s.host.setLane (s.ps, [] (long b, int n)
    {
        const int v = (int) (b % 13);
        return std::vector<Point> { { 0, pitchShift (v - 2) }, { n / 3, pitchShift (v - 1) }, { 2 * n / 3, pitchShift (v) } };
    });
    s.host.play();
    s.host.run (stepBlocks * 4);
}

void theSameValueEveryBlock (Script& s)
{
    setBeforePlay (s);
    s.host.setLane (s.ps, [] (long, int) { return std::vector<Point> { { 0, pitchShift (0) } }; });
    s.host.play();
    s.host.run (stepBlocks * 2);
}

void knobWigglesMirroredLate (Script& s)
{
    auto& host = s.host;
    host.run (8);

    // Up and down, drifting, at a hand's pace through play start; the host's queue hands each
    // to the block input five blocks later.
    constexpr int wiggle[] = { 2, 5, 1, 4, 0, 3, -1, 2, -2, 1, -3, 0 };

    for (int k = 0; k < 12; ++k)
    {
        if (k == 6)
            host.play();

        host.write (s.ps, pitchShift (wiggle[k]));
        host.run (4);
    }

    host.run (stepBlocks * 2);
}

const Shape shapes[] = {
    { "aStateLoadOnTheUiThreadAfterHostWrites", 0, [] (Script& s) { stateLoadAfterWrites (s, Host::LoadOn::uiThread); } },
    { "aStateLoadOnAnotherThreadAfterHostWrites", 0, [] (Script& s) { stateLoadAfterWrites (s, Host::LoadOn::anotherThread); } },
    { "theLaneBringsTheValueAWriteReplacedAfterBlocksWhileStopped", 0, laneBringsTheReplacedValueAfterBlocksWhileStopped },
    { "theLaneBringsTheValueAWriteReplacedWithNoBlocksWhileStopped", 0, laneBringsTheReplacedValueWithNoBlocksWhileStopped },
    { "theLaneBringsTheValueAWriteReplacedInARenderOnANewThread", 0, laneBringsTheReplacedValueInARenderOnANewThread },
    { "theLaneBringsANewValueAfterAHostWrite", 0, laneBringsANewValueAfterAHostWrite },
    { "theLaneBringsANewValueRightAfterAStateLoadDuringPlayback", 0, laneBringsANewValueRightAfterAStateLoadDuringPlayback },
    { "twoParametersOfOneBlockInputStandTogether", 0, twoParametersOfOneBlockInput },
    { "aDragInTheHostsGenericEditorIsNeverToldBack", 5, aDragInTheHostsGenericEditor },
    { "aSquareLane", 0, aSquareLane },
    { "aNewValueEveryBlockInThreePoints", 0, aNewValueEveryBlockInThreePoints },
    { "theSameValueEveryBlock", 0, theSameValueEveryBlock },
    { "knobWigglesMirroredLate", 5, knobWigglesMirroredLate },
};

void PrintTo (const Shape& shape, std::ostream* os)
{
    *os << shape.name;
}

class HostShapes : public ::testing::TestWithParam<Shape>
{
protected:
    // One module for the table, and a home whose settings map controller 20 to "Macro8",
    // which the host's settle() moves to see the plug-in's message thread answer.
    static void SetUpTestSuite()
    {
        home = new qmtest::TempHome;
        const auto folder = home->dir().getChildFile ("QM-Plugins");
        folder.createDirectory();
        folder.getChildFile ("QM-Pelorin2.ini").replaceWithText ("<PROPERTIES><VALUE name=\"midimap21\" val=\"mod_macro8\"/></PROPERTIES>");

        std::string error;
        module = Vst3Module::load (QM_PLUGIN_FILE, error);
        loadError = error;
    }

    static void TearDownTestSuite()
    {
        module.reset();
        delete home;
        home = nullptr;
    }

    static inline qmtest::TempHome* home = nullptr;
    static inline std::string loadError;
};

TEST_P (HostShapes, theEnginePlaysWhatTheHostSentAndIsToldNothingOfIt)
{
    ASSERT_NE (module, nullptr) << loadError;

    Host::Setup setup;
    setup.mirrorDelay = GetParam().mirrorDelay;
    Host host (module, setup);
    ASSERT_EQ (host.failure(), "");

    Script s (host);
    ASSERT_GE (s.ps, 0);
    ASSERT_GE (s.velo, 0);
    ASSERT_GE (host.markerIndex(), 0);

    GetParam().run (s);
    s.settle();
    s.checkAll();

    std::string all;

    for (size_t i = 0; i < s.faults.size() && i < 12; ++i)
        all += "\n" + s.faults[i];

    if (s.faults.size() > 12)
        all += "\n... and " + std::to_string (s.faults.size() - 12) + " more";

    EXPECT_TRUE (s.faults.empty()) << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P (Table, HostShapes, ::testing::ValuesIn (shapes),
                          [] (const ::testing::TestParamInfo<Shape>& info) { return std::string (info.param.name); });
} // namespace
