/*
 * Combines a modulatable knob with a range box and, for controllers, a minimum box, all bound to
 * parameters whose ids grow from one base id. The kind is fixed at construction and decides in
 * each step whether the minimum box takes part. The knob's pop-up text is worked out from the
 * boxes' current values.
 */
#include "gui/midifx/QmFxOutputUnit.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmValueTexts.h"

QmFxOutputUnit::QmFxOutputUnit (Kind k)
    : kind (k)
{
    addAndMakeVisible (knob);
    // The pop-up shows on dragging and on hovering, for up to 2000 ms in the latter case; without
    // a parent component it floats in a desktop window of its own.
    knob.valueKnob.setPopupDisplayEnabled (true, true, nullptr, 2000);

    setUpBox (rangeBox, "Rng", "Sets the range of the output value");

    if (hasMinimum())
        setUpBox (minBox, "Min", "Sets the minimum value of the output value");
}

QmFxOutputUnit::~QmFxOutputUnit()
{
    // The bindings go before the boxes they write.
    boxAttachments.clear();
    // boxStyle is declared after the boxes and so is destroyed before them; they must let go of it
    // here.
    rangeBox.setLookAndFeel (nullptr);
    minBox.setLookAndFeel (nullptr);
}

void QmFxOutputUnit::setUpBox (FxKnob& box, const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (boxStyle);
    box.setName (name);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The angles run clockwise from the top, from 234 to 486 degrees: a sweep of 252 degrees with
    // its middle pointing straight up.
    box.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    QmHoverCursor::set (box, juce::MouseCursor::UpDownResizeCursor);
    box.setTooltip (tooltip);
}

void QmFxOutputUnit::attachOutput (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Binding again replaces the old attachments instead of adding to them. A base id "out" leads
    // to "outmax" and "outmin".
    boxAttachments.clear();
    knob.setAttachments (state, id);

    const auto bind = [&] (FxKnob& box, const juce::String& boxId)
    {
        QmParamAttach::add (boxAttachments, state, boxId, box);
        box.paramId = boxId;
    };

    bind (rangeBox, id + "max");
    rangeBox.textFromValueFunction = [] (double v) { return QmValueTexts::rangeBox (v); };

    if (hasMinimum())
    {
        bind (minBox, id + "min");
        minBox.textFromValueFunction = [] (double v) { return QmValueTexts::minimumBox (v); };
        // Captures this and reads the boxes whenever a text is asked for, so the text uses their
        // values of that moment.
        knob.valueKnob.textFromValueFunction = [this] (double v)
        { return QmValueTexts::controllerOutput (v, rangeBox.getValue(), minBox.getValue()); };
    }
    else
    {
        knob.valueKnob.textFromValueFunction = [this] (double v)
        { return QmValueTexts::pitchBendOutput (v, rangeBox.getValue()); };
    }
}

void QmFxOutputUnit::initialiseOutput()
{
    knob.initKnobUnit (0.0);
    // The notification carries the value through the attachment to the parameter; being
    // synchronous, it is done before this method returns.
    rangeBox.setValue (1.0, juce::sendNotificationSync);

    if (hasMinimum())
        minBox.setValue (0.0, juce::sendNotificationSync);
}

void QmFxOutputUnit::colourOutput()
{
    const auto inner = theme->fxPanelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);

    knob.colorIndex = colorIndex;
    knob.setBgColor (inner);
    knob.setTrkBgColor (theme->fxKnobTrack[colorIndex]);
    knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->fxKnobThumb[colorIndex]);
    knob.modSlot1.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.modSlot2.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.setTextColor (inner.brighter (colorIndex == 0 ? 1.7f : 1.1f));

    // The minimum box is coloured even where it is never shown, which has no visible effect.
    for (auto* box : { &rangeBox, &minBox })
    {
        box->setColour (juce::Slider::backgroundColourId, inner);
        box->setColour (juce::Slider::textBoxTextColourId, body.darker (0.6f));
        box->setColour (juce::Slider::textBoxOutlineColourId, dark ? darkText : body.brighter (2.0f));
        box->repaint();
    }

    repaint();
}

void QmFxOutputUnit::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxPanelBg[colorIndex]);
}
