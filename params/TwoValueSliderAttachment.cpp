/*
 * Keeps a slider's two thumbs and two parameters in step, in both directions. A parameter change
 * arrives at setValue, which moves one thumb with ignoreCallbacks raised; a slider change arrives
 * at sliderValueChanged, which hands both thumb values to the base class unless that flag is up.
 * Both paths take the same lock before they touch the flag. The drag callbacks open and close a
 * change gesture on both parameters.
 */
#include "params/TwoValueSliderAttachment.h"

TwoValueSliderAttachment::TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state,
                                                    const juce::String& minParameterId,
                                                    const juce::String& maxParameterId,
                                                    juce::Slider& slider)
    : pimpl (std::make_unique<Pimpl> (state, minParameterId, maxParameterId, slider))
{
}

TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;

TwoValueSliderAttachment::Pimpl::Pimpl (juce::AudioProcessorValueTreeState& state,
                                        const juce::String& minId,
                                        const juce::String& maxId,
                                        juce::Slider& s)
    : MultiValueAttachedControlBase (state, juce::StringArray { minId, maxId }),
      minParameterId (minId),
      maxParameterId (maxId),
      slider (s)
{
    // The slider spans from the lower parameter's start to the upper parameter's end.
    const auto minRange = state.getParameterRange (minParameterId);
    const auto maxRange = state.getParameterRange (maxParameterId);
    // A slider has one interval and one skew for its whole track, so the upper parameter's serve
    // both thumbs.
    slider.setRange (minRange.start, maxRange.end, maxRange.interval);
    slider.setSkewFactor (maxRange.skew, false);

    for (int i = 0; i < parameterIds.size(); ++i)
    {
        if (auto* raw = state.getRawParameterValue (parameterIds[i]))
        {
            lastValues[(size_t) i]->store (raw->load());
            showChange (parameterIds[i]);
        }
    }

    // Registered last, so the initial thumb moves are not sent back.
    slider.addListener (this);
}

TwoValueSliderAttachment::Pimpl::~Pimpl()
{
    slider.removeListener (this);
}

void TwoValueSliderAttachment::Pimpl::setValue (const juce::String& id, float newValue)
{
    const juce::ScopedLock sl (selfCallbackLock);
    // The synchronous notification re-enters sliderValueChanged before the setter below returns,
    // so the flag has to be up for the whole call.
    const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);

    // The last argument lets one thumb push the other: a minimum of 80 set against a maximum of 60
    // moves both to 80.
    if (id == minParameterId)
        slider.setMinValue (newValue, juce::sendNotificationSync, true);
    else if (id == maxParameterId)
        slider.setMaxValue (newValue, juce::sendNotificationSync, true);
}

void TwoValueSliderAttachment::Pimpl::sliderValueChanged (juce::Slider*)
{
    const juce::ScopedLock sl (selfCallbackLock);

    if (ignoreCallbacks || juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    // The callback does not tell which thumb moved, and one may have pushed the other, so both
    // values are offered.
    setNewUnnormalisedValue (minParameterId, (float) slider.getMinValue(), dragging);
    setNewUnnormalisedValue (maxParameterId, (float) slider.getMaxValue(), dragging);
}

void TwoValueSliderAttachment::Pimpl::sliderDragStarted (juce::Slider*)
{
    dragging = true;

    for (const auto& id : { minParameterId, maxParameterId })
        if (auto* p = valueTreeState.getParameter (id))
            p->beginChangeGesture();
}

void TwoValueSliderAttachment::Pimpl::sliderDragEnded (juce::Slider*)
{
    dragging = false;

    for (const auto& id : { minParameterId, maxParameterId })
        if (auto* p = valueTreeState.getParameter (id))
            p->endChangeGesture();
}
