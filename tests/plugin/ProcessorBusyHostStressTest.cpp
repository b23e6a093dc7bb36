// A busy host: instances played on audio threads of their own, with host automation inside
// their blocks (the output channel, modes, snapshots, effects), states copied between the
// playing instances from a host thread, an editor opened and closed on the message thread,
// then the transport stops. The instrument behind each instance must hear every note end.
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "PlayingHost.h"
#include "TempHome.h"
#include "entry/PluginEntry.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace
{
using Proc = Qmpelorin2AudioProcessor;

constexpr int numInstances = 3;
constexpr int blockSize = 256;
constexpr int stoppedBlocks = 48;     // well past a stop's silence, and what the pacer carries
constexpr auto playTime = std::chrono::milliseconds (2500);

// What an instrument behind an instance hears: voices per channel and key.
struct Receiver
{
    void receive (const juce::MidiBuffer& midi)
    {
        for (const auto m : midi)
        {
            const auto* d = m.data;

            if (m.numBytes < 3 || d[0] >= 0xF0 || d[1] >= 0x80)
                continue;

            auto& voices = sounding[(size_t) (d[0] & 0x0F)][(size_t) d[1]];
            const int type = d[0] & 0xF0;

            if (type == 0x90 && d[2] > 0)
            {
                ++voices;
                ++noteOns;
            }
            else if ((type == 0x80 || type == 0x90) && voices > 0)
            {
                --voices;
            }
        }
    }

    // The voices still sounding; the first few are named into `named`.
    int leftOn (juce::String& named) const
    {
        int left = 0;

        for (int c = 0; c < 16; ++c)
            for (int k = 0; k < 128; ++k)
                if (const int v = sounding[(size_t) c][(size_t) k]; v > 0)
                {
                    if (named.length() < 120)
                        named << " channel " << (c + 1) << " key " << k << " x" << v;
                    left += v;
                }

        return left;
    }

    std::array<std::array<int, 128>, 16> sounding {};
    juce::int64 noteOns = 0;
};

// What the host automates, with the plain values it picks from; the output channel twice as
// often as the rest.
struct Automated
{
    const char* id;
    float low, high;
    bool whole;
};

constexpr Automated automated[] {
    { "seq_midich", 0, 15, true },   { "seq_midich", 0, 15, true },   { "seq_mode", 0, 5, true },
    { "snapshot_snap", 0, 11, true }, { "seq_gate", 0, 1, false },     { "fx_necho_onoff", 0, 1, true },
    { "fx_necho_delay_sync", 0, 1, true }, { "fx_necho_delay_ftime", 0, 1, false }, { "fx_harm_onoff", 0, 1, true },
    { "fx_harm_pshift1", -12, 12, true }, { "fx_oct_onoff", 0, 1, true },
};

struct Instance
{
    explicit Instance (const juce::MemoryBlock& state)
    {
        processor.setStateInformation (state.getData(), (int) state.getSize());
        processor.prepareToPlay (qmtest::PlayingHead::sampleRate, blockSize);
        processor.timerCallback (Proc::rackOrderTimer);
        qmtest::pumpMessages (20);
    }

    ~Instance() { closeEditor(); }

    void openEditor() { editor.reset (processor.createEditorIfNeeded()); }

    void closeEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    // The audio thread: plays with host automation inside the blocks, stops the transport now
    // and then and for good when asked, and after each stop's silence notes what still sounds.
    void play (unsigned int seed)
    {
        qmtest::PlayingHead head;
        processor.setPlayHead (&head);
        std::mt19937 random (seed);
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (1 << 16);

        // The stored state waits for a trigger key; the host switches that off to start with.
        auto& trigger = *processor.valueTreeState.getParameter ("miditrig_onoff");
        trigger.setValueNotifyingHost (0.0f);

        int untilStop = 200 + (int) (random() % 2000), stopped = 0;

        for (;;)
        {
            if (head.playing && (stopTransport.load() || --untilStop <= 0))
            {
                head.playing = false;
                stopped = 0;
            }
            else if (! head.playing && ++stopped == stoppedBlocks)
            {
                ++stops;
                leftAfterStops += receiver.leftOn (named);

                if (stopTransport.load())
                    break;

                head.playing = true;
                untilStop = 200 + (int) (random() % 2000);
            }

            if (random() % 8 == 0)
            {
                const auto& a = automated[random() % std::size (automated)];
                auto& param = *processor.valueTreeState.getParameter (a.id);
                float plain = a.low + (a.high - a.low) * (float) (random() % 1001) / 1000.0f;

                if (a.whole)
                    plain = std::round (plain);

                param.setValueNotifyingHost (param.convertTo0to1 (plain));
                channelMoves += juce::String (a.id) == "seq_midich" ? 1 : 0;
            }

            midi.clear();
            processor.processBlock (audio, midi);
            receiver.receive (midi);
            head.samples += blockSize;
        }

        processor.setPlayHead (nullptr);
    }

    Proc processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    Receiver receiver;
    int channelMoves = 0, stops = 0, leftAfterStops = 0;
    juce::String named;     // the first voices left after a stop
    std::atomic<bool> stopTransport { false };
};

juce::MemoryBlock fullState()
{
    juce::MemoryBlock data;
    juce::File (QM_TEST_DATA_DIR "/state/full.state").loadFileAsData (data);
    return data;
}
} // namespace

TEST (ProcessorBusyHost, everyNoteEndsOnItsChannelAndKeyAfterAutomationStateCopiesEditorsAndAStop)
{
    qmtest::TempHome home;
    const auto state = fullState();
    ASSERT_GT (state.getSize(), 1000u);

    for (const unsigned int seed : { 11u, 23u, 37u })
    {
        std::array<std::unique_ptr<Instance>, numInstances> instances;

        for (auto& i : instances)
            i = std::make_unique<Instance> (state);

        std::vector<std::thread> audioThreads;

        for (size_t i = 0; i < instances.size(); ++i)
            audioThreads.emplace_back ([&, i] { instances[i]->play (seed * 16 + (unsigned int) i); });

        // The host copies the state of one playing instance into another every 50 ms.
        std::atomic<bool> copying { true };
        std::atomic<int> copies { 0 };
        std::thread host ([&]
        {
            std::mt19937 random (seed);

            while (copying.load())
            {
                const auto from = random() % numInstances, to = (from + 1 + random() % (numInstances - 1)) % numInstances;
                juce::MemoryBlock copy;
                instances[from]->processor.getStateInformation (copy);
                instances[to]->processor.setStateInformation (copy.getData(), (int) copy.getSize());
                ++copies;
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            }
        });

        // The message thread: the processors' timers, and now and then an editor opened and
        // closed on one instance. Each instance has had an editor and its state replaced a few
        // times before the end, also in a build with a sanitizer, where everything is slower.
        const auto end = std::chrono::steady_clock::now() + playTime;

        for (size_t n = 0; n < instances.size() || copies.load() < 10 || std::chrono::steady_clock::now() < end; ++n)
        {
            auto& instance = *instances[n % instances.size()];
            instance.openEditor();
            qmtest::pumpMessages (120);
            instance.closeEditor();
            qmtest::pumpMessages (60);
        }

        copying = false;
        host.join();

        for (auto& i : instances)
            i->stopTransport = true;

        for (auto& t : audioThreads)
            t.join();

        for (size_t i = 0; i < instances.size(); ++i)
        {
            const auto& instance = *instances[i];
            EXPECT_GT (instance.channelMoves, 20) << "seed " << seed << ", instance " << i;
            EXPECT_GT (instance.receiver.noteOns, 100) << "seed " << seed << ", instance " << i;
            EXPECT_EQ (instance.leftAfterStops, 0)
                << "seed " << seed << ", instance " << i << ", " << instance.stops << " stops:" << instance.named
                << " of " << instance.receiver.noteOns << " note-ons";
        }
    }
}
