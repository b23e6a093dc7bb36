#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qmtest
{
// What a host sees of one parameter: its changes, and whether each fell inside a gesture.
struct HostGestureView : juce::AudioProcessorParameter::Listener
{
    explicit HostGestureView (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~HostGestureView() override { param.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        ++changes;
        changesInGesture += open ? 1 : 0;
    }

    void parameterGestureChanged (int, bool starting) override
    {
        open = starting;
        ++(starting ? begins : ends);
    }

    juce::AudioProcessorParameter& param;
    bool open = false;
    int changes = 0, changesInGesture = 0, begins = 0, ends = 0;
};
} // namespace qmtest
