/*
 * Carries values both ways between a control and its parameters. Incoming changes are stored by
 * position, then shown directly or through one queued update; outgoing ones are normalised and
 * sent to the host. parameterIds and lastValues run in parallel, so an index into one is valid in
 * the other.
 */
#include "params/MultiValueAttachedControlBase.h"

MultiValueAttachedControlBase::MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state,
                                                              const juce::StringArray& ids)
    : valueTreeState (state), parameterIds (ids)
{
    for (const auto& id : parameterIds)
    {
        valueTreeState.addParameterListener (id, this);
        lastValues.push_back (std::make_unique<std::atomic<float>> (0.0f));
    }
}

MultiValueAttachedControlBase::~MultiValueAttachedControlBase()
{
    for (const auto& id : parameterIds)
        valueTreeState.removeParameterListener (id, this);
}

void MultiValueAttachedControlBase::parameterChanged (const juce::String& id, float newValue)
{
    const int index = parameterIds.indexOf (id);

    if (index < 0)
        return;

    // The store must come first, because showChange and the queued update read the value back from
    // here.
    lastValues[(size_t) index]->store (newValue);
    showChange (id);
}

void MultiValueAttachedControlBase::showChange (const juce::String& id)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Triggers that arrive before the update runs merge into one, so intermediate values are
        // skipped and only the latest is shown.
        triggerAsyncUpdate();
        return;
    }

    // The pending update shows every parameter from its latest value, this one included.
    if (isUpdatePending())
        handleUpdateNowIfNeeded();
    else
        setValue (id, getLastValue (id));
}

void MultiValueAttachedControlBase::handleAsyncUpdate()
{
    for (int i = 0; i < parameterIds.size(); ++i)
        setValue (parameterIds[i], lastValues[(size_t) i]->load());
}

float MultiValueAttachedControlBase::getLastValue (const juce::String& id) const
{
    const int index = parameterIds.indexOf (id);
    return index < 0 ? 0.0f : lastValues[(size_t) index]->load();
}

void MultiValueAttachedControlBase::setNewUnnormalisedValue (const juce::String& id, float value, bool withinGesture)
{
    auto* parameter = valueTreeState.getParameter (id);

    if (parameter == nullptr)
        return;

    const float normalised = parameter->convertTo0to1 (value);

    // Compared in the 0..1 range, which is what getValue returns; a control that echoes a value
    // just shown to it stops here.
    if (normalised == parameter->getValue())
        return;

    if (withinGesture)
    {
        parameter->setValueNotifyingHost (normalised);
        return;
    }

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}
