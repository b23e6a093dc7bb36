/*
 * Turns a programmatic slider move into a complete host gesture: both public forms of choose
 * gather their attachments into one array, and chooseWith picks those bound to the slider and
 * brackets the move.
 */
#include "gui/base/QmChoiceAttachment.h"

QmChoiceAttachment::QmChoiceAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& id, juce::Slider& slider)
    : juce::AudioProcessorValueTreeState::SliderAttachment (state, id, slider),
      parameter (*state.getParameter (id)),
      boundSlider (slider)
{
}

void QmChoiceAttachment::choose (const juce::OwnedArray<QmChoiceAttachment>& list, juce::Slider& slider, double value)
{
    juce::Array<QmChoiceAttachment*> attachments;

    for (auto* a : list)
        attachments.add (a);

    chooseWith (attachments, slider, value);
}

void QmChoiceAttachment::choose (QmChoiceAttachment* attachment, juce::Slider& slider, double value)
{
    juce::Array<QmChoiceAttachment*> attachments;

    if (attachment != nullptr)
        attachments.add (attachment);

    chooseWith (attachments, slider, value);
}

void QmChoiceAttachment::chooseWith (const juce::Array<QmChoiceAttachment*>& attachments, juce::Slider& slider, double value)
{
    // A value the slider holds already changes nothing: no gesture for the host either.
    if (slider.getValue() == value)
        return;

    // Collected before any gesture opens, so the same parameters that get a begin also get the
    // matching end.
    juce::Array<juce::RangedAudioParameter*> bound;

    for (auto* a : attachments)
        if (&a->boundSlider == &slider)
            bound.add (&a->parameter);

    for (auto* p : bound)
        p->beginChangeGesture();

    // Must be synchronous: the slider attachment then writes the parameter while the gestures are
    // open, whereas a later notification would arrive after they had ended.
    slider.setValue (value, juce::sendNotificationSync);

    for (auto* p : bound)
        p->endChangeGesture();
}
