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
#include "plugin/PluginProcessor.h"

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
const std::vector<Written> written {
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

// As the framework applies a host's value, from either side: a value the parameter already
// holds reaches nobody.
void applyAsTheFrameworkDoes (juce::RangedAudioParameter& p, float plain)
{
    if (const float v = p.convertTo0to1 (plain); p.getValue() != v)
        p.setValueNotifyingHost (v);
}

float plainIn (const juce::XmlElement& state, const juce::String& id)
{
    return (float) state.getDoubleAttribute (id, -1.0);
}
} // namespace

TEST (ProcessorLateBlockInput, theHostsLastWriteStandsAndIsAllTheHostIsToldWhenTheBlockInputFallsBehind)
{
    qmtest::TempHome home;

    // The late input may come in the audio thread's first block: a host that starved from
    // the start has played none before.
    for (const bool playedBefore : { true, false })
    {
        SCOPED_TRACE (playedBefore ? "the audio thread played a block before the writes" : "the late input comes in the first block");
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

            for (const float told : hostView.toldOf (p.getParameterIndex()))
                EXPECT_NEAR (p.convertFrom0to1 (told), w.expected, 1.0e-4f)
                    << w.id << ": the host was told " << p.convertFrom0to1 (told) << ", an older value than its last write "
                    << w.expected;
        }

        proc.removeListener (&hostView);
    }
}
