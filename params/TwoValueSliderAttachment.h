#pragma once

#include "params/MultiValueAttachedControlBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Binds a two-value slider to two parameters: the minimum thumb follows and sets one, the
// maximum thumb the other. Thumb moves made by the attachment itself are never sent back;
// a slider change sends only a parameter whose value actually changed. Construct and
// destroy on the message thread; the slider must outlive the attachment.
class TwoValueSliderAttachment
{
public:
    TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state,
                              const juce::String& minParameterId,
                              const juce::String& maxParameterId,
                              juce::Slider& slider);
    ~TwoValueSliderAttachment();

    class Pimpl : public MultiValueAttachedControlBase,
                  public juce::Slider::Listener
    {
    public:
        Pimpl (juce::AudioProcessorValueTreeState& state,
               const juce::String& minParameterId,
               const juce::String& maxParameterId,
               juce::Slider& slider);
        ~Pimpl() override;

        void setValue (const juce::String& id, float newValue) override;

        void sliderValueChanged (juce::Slider*) override;
        void sliderDragStarted (juce::Slider*) override;
        void sliderDragEnded (juce::Slider*) override;

    private:
        const juce::String minParameterId;
        const juce::String maxParameterId;
        juce::Slider& slider;
        bool ignoreCallbacks = false;
        // Between the slider's drag start and end, whose gestures span the drag's changes.
        bool dragging = false;
        // Re-entrant: a thumb move calls back into the attachment on the same thread.
        juce::CriticalSection selfCallbackLock;

        JUCE_DECLARE_NON_COPYABLE (Pimpl)
    };

private:
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (TwoValueSliderAttachment)
};
