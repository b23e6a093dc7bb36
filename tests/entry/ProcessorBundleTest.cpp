/*
 * Renders four bars twice, once through the built VST3 bundle and once through the processor class
 * used directly, and requires the same notes at the same samples. A simulated play head drives
 * both runs: the render loop attaches it, advances it block by block and turns the MIDI output
 * into a list of comparable events. Both runs share that loop and its constants, so they get the
 * same transport, block sizes and input.
 */
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/PluginProcessor.h"

#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 512;
// At 120 bpm a quarter note lasts 48000 * 60 / 120 = 24000 samples, which makes 384000 samples or
// exactly 750 blocks of 512. The 24000 is written out, so a new sampleRate or bpm has to be
// carried over by hand.
constexpr juce::int64 fourBars = 4 * 4 * 24000;    // 16 quarter notes of 24000 samples

juce::File builtBundle()
{
    // The module binary sits in <bundle>.vst3/Contents/x86_64-linux/.
    return juce::File (QM_PLUGIN_BINARY_DIR).getParentDirectory().getParentDirectory();
}

class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        // Counted in quarter notes: at sample 24000 this gives 24000 * 120 / 60 / 48000 = 1.0.
        info.setPpqPosition ((double) samples * bpm / 60.0 / sampleRate);
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / sampleRate);
        return info;
    }

    // First sample of the current block; render advances it after processBlock, so the position
    // stands still while a block is processed.
    juce::int64 samples = 0;
};

struct NoteEvent
{
    juce::int64 sample;
    bool on;
    int channel, note, velocity;

    bool operator== (const NoteEvent& o) const
    {
        return sample == o.sample && on == o.on && channel == o.channel && note == o.note && velocity == o.velocity;
    }
};

// Lets GoogleTest print a readable event when a comparison fails.
std::ostream& operator<< (std::ostream& os, const NoteEvent& e)
{
    return os << (e.on ? "on " : "off ") << e.sample << " ch" << e.channel << " n" << e.note << " v" << e.velocity;
}

// Plays a processor from the first quarter note and collects its notes at absolute samples.
std::vector<NoteEvent> render (juce::AudioProcessor& p, juce::int64 length, float& peak)
{
    PlayingHead head;
    p.setPlayHead (&head);
    p.setNonRealtime (false);
    p.prepareToPlay (sampleRate, blockSize);

    std::vector<NoteEvent> events;
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    peak = 0.0f;

    for (juce::int64 start = 0; start < length; start += blockSize)
    {
        const int n = (int) juce::jmin ((juce::int64) blockSize, length - start);
        // A shorter last block reuses the allocated memory. The old contents need not survive, as
        // the fill below overwrites them with a non-zero signal that would show up in peak if it
        // were passed through.
        audio.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 0.25f, n);
        // The processor writes its notes into this same buffer, so the last block's output must
        // not come back as input.
        midi.clear();

        p.processBlock (audio, midi);

        for (int ch = 0; ch < 2; ++ch)
            peak = juce::jmax (peak, audio.getMagnitude (ch, 0, n));

        for (const auto m : midi)
        {
            const auto msg = m.getMessage();
            // JUCE counts a note-on of velocity 0 as a note-off. Note-offs are stored with
            // velocity 0, which keeps release velocities out of the comparison.
            if (msg.isNoteOnOrOff())
                events.push_back ({ start + m.samplePosition, msg.isNoteOn(), msg.getChannel(),
                                    msg.getNoteNumber(), msg.isNoteOn() ? (int) msg.getVelocity() : 0 });
        }

        head.samples += n;
    }

    p.releaseResources();
    // The head lives in this function's frame, so the processor has to let go of it before the
    // return.
    p.setPlayHead (nullptr);
    return events;
}

class ProcessorBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (builtBundle().isDirectory()) << builtBundle().getFullPathName();
        format.findAllTypesForFile (descriptions, builtBundle().getFullPathName());
        ASSERT_EQ (descriptions.size(), 1);

        juce::String error;
        instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace

TEST_F (ProcessorBundleTest, fourBarsOfAcidThroughTheBundleMatchTheProcessorSampleForSample)
{
    // Starts at 1 so that silence has to be reported by render and can't be left over from here.
    float bundlePeak = 1.0f;
    const auto fromBundle = render (*instance, fourBars, bundlePeak);

    Qmpelorin2AudioProcessor direct;
    float directPeak = 1.0f;
    const auto fromProcessor = render (direct, fourBars, directPeak);

    EXPECT_EQ (bundlePeak, 0.0f) << "the output stays silent";
    EXPECT_EQ (directPeak, 0.0f);

    // The default pattern: a note on every sixteenth; the clock starts a step one sample
    // ahead of its grid, so the first step of bar 5 falls on the last sample.
    ASSERT_EQ (std::count_if (fromProcessor.begin(), fromProcessor.end(), [] (const NoteEvent& e) { return e.on; }), 65);
    EXPECT_EQ (fromProcessor.back().sample, fourBars - 1);
    // The loop indexes both lists by one counter, so the sizes have to match first.
    ASSERT_EQ (fromBundle.size(), fromProcessor.size());
    for (size_t i = 0; i < fromBundle.size(); ++i)
        ASSERT_EQ (fromBundle[i], fromProcessor[i]) << "event " << i;
}

TEST_F (ProcessorBundleTest, acceptsOnlyAStereoOutput)
{
    juce::AudioProcessor::BusesLayout stereo, mono;
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    mono.outputBuses.add (juce::AudioChannelSet::mono());

    EXPECT_TRUE (instance->checkBusesLayoutSupported (stereo));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (mono));
}
