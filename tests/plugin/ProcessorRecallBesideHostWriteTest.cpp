// A snapshot or mode recall writes stored values into parameters on the message thread while a
// host may be writing the same parameters on a thread of its own. Whatever the order in which
// the two meet, the host's write stands: in the parameter, the saved state and the snapshot,
// and the host is never told the stored value over it.
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "TempHome.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <atomic>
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

// As the framework applies a host's value: a value the parameter already holds reaches nobody.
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

// A recall (a mode or snapshot change) publishes stored values while a host write of one of
// those parameters is under way on another thread: set, its listeners not yet told. The
// host's write stands, everywhere, and the host is never told the stored value over it.
TEST (ProcessorRecallBesideHostWrite, aRecallLeavesAHostWriteUnderWayStanding)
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
TEST (ProcessorRecallBesideHostWrite, aHostWriteLandingAsTheRecallWritesTheSameParameterStands)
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
