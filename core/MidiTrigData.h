#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Settings of the MIDI trigger: a key that starts, holds or steps the sequencer.
// Written by the parameter listener and the processor's settings code on the message
// thread; read by the main engine and the MIDI input routing on the audio thread.
class MidiTrigData
{
public:
    static constexpr int modeStartStop = 0;
    static constexpr int modeHold = 1;
    static constexpr int modeStep = 2;
    static constexpr int noKey = 129;

    MidiTrigData() = default;

    void createParamMap();
    bool isContain (const juce::String& id, float value);
    void setParamVal (const juce::String& id, float value);

    // The key routed as the trigger: the local note in local mode, else the global one.
    int getTriggerNote() const noexcept;

    std::atomic<bool> triggerOn { false };
    std::atomic<int> mode { modeStartStop };
    // Written by the processor from the settings.
    std::atomic<int> globalTrigNote { noKey };
    std::atomic<bool> localMode { false };
    std::atomic<int> localNote { 0 };

    // Built once before the audio thread starts; read-only afterwards.
    juce::StringArray paramIds;

private:
    void setParamValAt (int position, float value) noexcept;
};
