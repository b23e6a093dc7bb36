/*
 * Runs a plug-in's processBlock on a separate thread at the pace of real time. The plug-in is
 * prepared before that thread starts and released after it has been stopped, so setup and
 * processing don't overlap. The play flag and block count cross threads as atomics.
 */
#include "tools/QmHostAudioThread.h"

#include <cmath>

QmHostAudioThread::QmHostAudioThread (juce::AudioPluginInstance& p, double rate, int block)
    : juce::Thread ("qm_headless_host audio"), plugin (p), sampleRate (rate), blockSize (block), playHead (120.0, rate)
{
}

QmHostAudioThread::~QmHostAudioThread()
{
    stop();
}

void QmHostAudioThread::start()
{
    if (prepared)
        return;

    plugin.setPlayHead (&playHead);
    plugin.setNonRealtime (false);
    plugin.prepareToPlay (sampleRate, blockSize);
    prepared = true;
    startThread (juce::Thread::Priority::highest);
}

void QmHostAudioThread::stop()
{
    if (! prepared)
        return;

    stopThread (2000);
    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
    prepared = false;
}

void QmHostAudioThread::run()
{
    // One buffer serves input and output, so it takes the larger count, and at least one channel
    // for a plug-in without audio buses.
    const int channels = juce::jmax (1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, blockSize);
    juce::MidiBuffer midi;
    const double blockMs = 1000.0 * blockSize / sampleRate;
    auto due = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        playHead.setPlaying (playing.load());
        audio.clear();
        midi.clear();
        plugin.processBlock (audio, midi);
        playHead.advance (blockSize);
        ++blocks;

        // Paced as a sound card calls; a late block is not made up for in a burst.
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // With 512 samples at 48000 Hz, blockMs is about 10.67: due 100 and now 104 give 110.67, a
        // 7 ms sleep; now 115 gives 115, no sleep.
        due = juce::jmax (due + blockMs, now);

        if (due > now)
            juce::Thread::sleep ((int) std::ceil (due - now));
    }
}
