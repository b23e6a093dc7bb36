#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

// Keeps a control that shows several parameters in step with them from any thread. The
// latest value of each bound parameter is stored atomically by whichever thread changed it;
// the control itself is only touched on the message thread.
class MultiValueAttachedControlBase : public juce::AudioProcessorValueTreeState::Listener,
                                      public juce::AsyncUpdater
{
public:
    MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids);
    ~MultiValueAttachedControlBase() override;

    // Any thread. Off the message thread it only stores the value and queues an update.
    void parameterChanged (const juce::String& id, float newValue) override;

    // Message thread: shows the latest value of every bound parameter, in binding order.
    void handleAsyncUpdate() override;

    // Moves the part of the control bound to id (message thread).
    virtual void setValue (const juce::String& id, float newValue) = 0;

    // Sends a plain value to parameter id; nothing when it names no parameter or the value
    // would not change the parameter. Outside a gesture that the control holds open (a drag),
    // the change is a complete gesture of its own, so the host and the undo history see it.
    void setNewUnnormalisedValue (const juce::String& id, float value, bool withinGesture);

protected:
    // Shows one value: at once on the message thread, otherwise through the async updater.
    // A pending update for the other parameters is run, not dropped, so no part of the
    // control is left showing a stale value.
    void showChange (const juce::String& id);

    float getLastValue (const juce::String& id) const;

    juce::AudioProcessorValueTreeState& valueTreeState;
    const juce::StringArray parameterIds;

    // One entry per parameter in parameterIds: written by the notifying thread (possibly the
    // audio thread), read on the message thread.
    std::vector<std::unique_ptr<std::atomic<float>>> lastValues;

    JUCE_DECLARE_NON_COPYABLE (MultiValueAttachedControlBase)
};
