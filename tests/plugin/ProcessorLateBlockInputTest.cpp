// A host hands each write to the plug-in twice: at once to the controller, which the framework
// applies on the host's thread while the transport stands, and later in a block's input on the
// audio thread. A starved host's block input can fall behind and carry, for some parameters,
// a value written before the latest one. Here a host thread writes while the message thread
// is held, the audio thread then brings such late copies (and one new automation value), and
// the message thread is released: every parameter must end at the host's last write, the
// saved state too, and the plug-in must tell the host no older value.
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "TempHome.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// What the framework's wrapper tells the host: the plug-in's own changes, made on the
// message thread (the host's writes reach the parameters on other threads, inside the
// host's call, and are not told back).
class HostView : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            return;

        const std::scoped_lock lock (mutex);
        told[index].push_back (value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<float> toldOf (int index)
    {
        const std::scoped_lock lock (mutex);
        return told[index];
    }

private:
    std::mutex mutex;
    std::map<int, std::vector<float>> told;
};

struct Written
{
    const char* id;
    std::vector<float> hostWrites;   // plain values, in order, on the host's thread
    float blockInput;                // what the late block input brings
    float expected;
    std::vector<float> hostWritesAfter = {};   // on the host's thread, after that block
};

// The block input brings an earlier write, except for the last parameter, where it is new
// automation and stands.
const std::vector<Written> fellBehind {
    { "seq_mode", { 0, 5, 2, 4 }, 0, 4 },
    { "mod4_lfo_squ", { 0, 1, 0, 1 }, 0, 1 },
    // The first write equals the value held, so it reaches nobody; the block input brings it.
    { "darkseq_lock12", { 0, 1 }, 0, 1 },
    { "seq_velo_moddep1", { 0.145f, 0.516f }, 0.145f, 0.516f },
    { "seq_pitch14", { 6, 3 }, 6, 3 },
    { "fx_tp", { -5, 7 }, -5, 7 },
    { "mod1_lfo_rate", { 0.3f, 0.6f }, 0.45f, 0.45f },
    // The host writes the late value again after the block brought it: that write stands.
    { "mod2_lfo_wave", { 3, 5 }, 3, 3, { 3 } },
};

// A host that hands its queue's values to the controller while it drains that queue for a
// block: the controller sees x, y, x (the last x a value drained before y), and the block
// brings y, the host's last write. With no late copy beside it, y stands.
const std::vector<Written> drainedBetween {
    { "mod4_lfo_squ", { 0, 1, 0, 1 }, 0, 0 },
};

// As the framework applies a host's value, from either side: a value the parameter already
// holds reaches nobody.
void applyAsTheFrameworkDoes (juce::RangedAudioParameter& p, float plain)
{
    if (const float v = p.convertTo0to1 (plain); p.getValue() != v)
        p.setValueNotifyingHost (v);
}

// Added to a parameter last, so it hears of a change first: it holds the host's thread after
// the value is set and before the plug-in's own listener hears of it, until the value has
// changed again or the recall has gone by.
struct HoldTheHost : juce::AudioProcessorParameter::Listener
{
    HoldTheHost (juce::RangedAudioParameter& p, float value) : param (&p), valueSet (value) { p.addListener (this); }
    ~HoldTheHost() override { param->removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        if (std::this_thread::get_id() != hostThread)
            return;

        while (! recallDone.load() && param->getValue() == valueSet)
            std::this_thread::yield();
    }

    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter* param;
    float valueSet;
    std::thread::id hostThread;
    std::atomic<bool> recallDone { false };
};

float plainIn (const juce::XmlElement& state, const juce::String& id)
{
    return (float) state.getDoubleAttribute (id, -1.0);
}

// A parameter's plain value in the state the processor saves now; -1 where it holds none.
float savedPlain (Qmpelorin2AudioProcessor& proc, const juce::String& id)
{
    juce::MemoryBlock saved;
    proc.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    return xml != nullptr ? plainIn (*xml, id) : -1.0f;
}
} // namespace

TEST (ProcessorLateBlockInput, theHostsLastWriteStandsAndIsAllTheHostIsToldWhenTheBlockInputFallsBehind)
{
    qmtest::TempHome home;

    // The late input may come in the audio thread's first block: a host that starved from
    // the start has played none before.
    for (const auto* table : { &fellBehind, &drainedBetween })
    for (const bool playedBefore : { true, false })
    {
        SCOPED_TRACE (table == &fellBehind ? "a block input that fell behind" : "a block input drained as the controller was written");
        SCOPED_TRACE (playedBefore ? "the audio thread played a block before the writes" : "the late input comes in the first block");
        const auto& written = *table;
        Proc proc;
        proc.prepareToPlay (48000.0, 512);
        qmtest::pumpMessages (20);

        HostView hostView;
        proc.addListener (&hostView);

        auto& state = proc.valueTreeState;
        const auto param = [&] (const char* id) -> juce::RangedAudioParameter& { return *state.getParameter (id); };

        for (const auto& w : written)
            ASSERT_NE (state.getParameter (w.id), nullptr) << w.id;

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        std::promise<void> hostDone;
        auto hostHasWritten = hostDone.get_future();

        // The host's audio thread plays a block before the writes and one after, whose input (as
        // the framework applies it) brings the values listed.
        std::thread audioThread ([&]
        {
            if (playedBefore)
                proc.processBlock (audio, midi);

            hostHasWritten.wait();
            // Long enough after the writes that none can still be on its way to this block.
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

            for (const auto& w : written)
                applyAsTheFrameworkDoes (param (w.id), w.blockInput);

            proc.processBlock (audio, midi);
        });

        // Meanwhile the message thread is held: this thread pumps nothing until the end.
        std::thread hostThread ([&]
        {
            for (const auto& w : written)
                for (const float v : w.hostWrites)
                    applyAsTheFrameworkDoes (param (w.id), v);
        });

        hostThread.join();
        hostDone.set_value();
        audioThread.join();

        std::thread hostAgain ([&]
        {
            for (const auto& w : written)
                for (const float v : w.hostWritesAfter)
                    applyAsTheFrameworkDoes (param (w.id), v);
        });
        hostAgain.join();

        const auto settled = [&]
        {
            for (const auto& w : written)
                if (std::abs (param (w.id).convertFrom0to1 (param (w.id).getValue()) - w.expected) > 1.0e-4f)
                    return false;

            return true;
        };

        qmtest::pumpMessagesUntil (settled, 2000);
        qmtest::pumpMessages (50);

        juce::MemoryBlock saved;
        proc.getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);

        for (const auto& w : written)
        {
            auto& p = param (w.id);
            const float holds = p.convertFrom0to1 (p.getValue());

            EXPECT_NEAR (holds, w.expected, 1.0e-4f)
                << w.id << ": the host's last write was " << w.expected << "; the parameter holds " << holds
                << " after the block input brought " << w.blockInput;
            EXPECT_NEAR (plainIn (*xml, w.id), w.expected, 1.0e-4f)
                << w.id << ": the saved state holds " << plainIn (*xml, w.id) << ", not the last write " << w.expected;

            const auto told = hostView.toldOf (p.getParameterIndex());

            for (const float t : told)
                EXPECT_NEAR (p.convertFrom0to1 (t), w.expected, 1.0e-4f)
                    << w.id << ": the host was told " << p.convertFrom0to1 (t) << ", an older value than its last write "
                    << w.expected;

            // A host that filled its copy of the value from the late block input is told the
            // value held.
            if (w.blockInput != w.expected)
                EXPECT_FALSE (told.empty()) << w.id << ": the host was never told the value the parameter holds";
        }

        proc.removeListener (&hostView);
    }
}

// A recall (a mode or snapshot change) publishes stored values while a host write of one of
// those parameters is under way on another thread: set, its listeners not yet told. The
// host's write stands, everywhere, and the host is never told the stored value over it.
TEST (ProcessorLateBlockInput, aRecallLeavesAHostWriteUnderWayStanding)
{
    qmtest::TempHome home;
    Proc proc;
    qmtest::pumpMessages (20);

    HostView hostView;
    proc.addListener (&hostView);

    auto& pitch = *proc.valueTreeState.getParameter ("seq_pitch14");
    const float hostPlain = 9.0f;
    const float hostValue = pitch.convertTo0to1 (hostPlain);
    ASSERT_NE (pitch.getValue(), hostValue);

    HoldTheHost hold (pitch, hostValue);

    std::atomic<bool> written { false };
    std::thread host ([&]
    {
        hold.hostThread = std::this_thread::get_id();
        applyAsTheFrameworkDoes (pitch, hostPlain);
        written = true;
    });

    // The recall starts once the host's value is set; its listeners are still to hear of it.
    while (pitch.getValue() != hostValue && ! written.load())
        std::this_thread::yield();

    proc.snapshotIsChanged();
    hold.recallDone = true;
    host.join();
    qmtest::pumpMessages (50);

    EXPECT_EQ (pitch.convertFrom0to1 (pitch.getValue()), hostPlain) << "the host's write stands in the parameter";

    EXPECT_EQ (savedPlain (proc, "seq_pitch14"), hostPlain) << "the host's write stands in the saved state";

    for (const float t : hostView.toldOf (pitch.getParameterIndex()))
        EXPECT_EQ (pitch.convertFrom0to1 (t), hostPlain) << "the host was told the stored value over its write";

    proc.removeListener (&hostView);
}

// The same, but the host's value is set just after the recall looked at the parameter and
// before it wrote it: the recall's write lands over the host's, whose listeners hear of it
// only then. The host's write stands all the same.
TEST (ProcessorLateBlockInput, aHostWriteLandingAsTheRecallWritesTheSameParameterStands)
{
    namespace ix = QmParamIndex;
    qmtest::TempHome home;
    Proc proc;
    qmtest::pumpMessages (20);

    auto& pitch = *proc.valueTreeState.getParameter ("seq_pitch14");
    const float hostPlain = 9.0f;
    const float hostValue = pitch.convertTo0to1 (hostPlain);

    // Snapshot 1 keeps its default; snapshot 0 holds 4, which its selection recalls over.
    proc.setValueToValueTree (pitch.getParameterIndex(), 4.0f);
    qmtest::pumpMessages (20);

    HoldTheHost hold (pitch, hostValue);

    std::atomic<bool> go { false };
    std::thread host ([&]
    {
        hold.hostThread = std::this_thread::get_id();

        while (! go.load())
            std::this_thread::yield();

        applyAsTheFrameworkDoes (pitch, hostPlain);
    });

    // Heard before the parameter tree's own listener, as the recall writes the parameter's
    // state: the host's value is set now, behind the recall's look.
    struct LandTheHostWrite : juce::ValueTree::Listener
    {
        LandTheHostWrite (std::atomic<bool>& g, juce::RangedAudioParameter& p, float v) : go (g), param (p), valueSet (v) {}

        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (done || property.toString() != "value" || tree.getProperty ("id").toString() != "seq_pitch14"
                || (float) tree.getProperty (property) == 4.0f)
                return;

            done = true;
            go = true;

            while (param.getValue() != valueSet)
                std::this_thread::yield();
        }

        std::atomic<bool>& go;
        juce::RangedAudioParameter& param;
        float valueSet;
        bool done = false;
    } land (go, pitch, hostValue);

    proc.valueTreeState.state.addListener (&land);
    proc.setValueToValueTree (ix::snapshot_snap, 1.0f);
    proc.valueTreeState.state.removeListener (&land);
    hold.recallDone = true;
    go = true;
    host.join();
    qmtest::pumpMessages (50);

    ASSERT_TRUE (land.done) << "the recall wrote the parameter";
    EXPECT_EQ (pitch.convertFrom0to1 (pitch.getValue()), hostPlain) << "the host's write stands in the parameter";

    EXPECT_EQ (savedPlain (proc, "seq_pitch14"), hostPlain) << "the host's write stands in the saved state";

    // Selecting snapshot 0 and 1 again shows what snapshot 1 stored.
    proc.setValueToValueTree (ix::snapshot_snap, 0.0f);
    proc.setValueToValueTree (ix::snapshot_snap, 1.0f);
    EXPECT_EQ (pitch.convertFrom0to1 (pitch.getValue()), hostPlain) << "the host's write stands in the snapshot";
}
