#pragma once

#include "tools/QmHostPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The host's audio thread: calls the plug-in's process once per block, paced in real time,
// with a transport that plays or stands as the host's user sets it. Parameter changes that
// the editor sent to the host reach the plug-in in these calls, as in every VST3 host.
class QmHostAudioThread : private juce::Thread
{
public:
    QmHostAudioThread (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize);
    ~QmHostAudioThread() override;

    // Prepares the plug-in and starts calling it (message thread).
    void start();
    // Stops calling it and releases its resources (message thread).
    void stop();

    // Any thread; the next block takes it.
    void setPlaying (bool shouldPlay) noexcept { playing.store (shouldPlay); }

    // Blocks processed so far.
    juce::int64 getBlockCount() const noexcept { return blocks.load(); }

private:
    void run() override;

    juce::AudioPluginInstance& plugin;
    const double sampleRate;
    const int blockSize;
    QmHostPlayHead playHead;
    std::atomic<bool> playing { true };
    std::atomic<juce::int64> blocks { 0 };
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE (QmHostAudioThread)
};
