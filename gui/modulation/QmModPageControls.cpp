/*
 * Applies a shared look and behaviour to sliders, labels and toggle buttons that the caller owns.
 * Nothing is kept here between calls, and parameters are bound elsewhere.
 */
#include "gui/modulation/QmModPageControls.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmReadableColour.h"

namespace QmModPageControls
{
void setUpNumberBox (juce::Slider& box, juce::LookAndFeel& style, juce::Colour unit, juce::Colour dark)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    // The box refers to the style without owning it, so it must let go of the style before that is
    // deleted. The same holds for the caption and switch below.
    box.setLookAndFeel (&style);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The sweep is 252 degrees, centred on twelve o'clock.
    box.setRotaryParameters (1.3f * pi, 2.7f * pi, true);
    QmHoverCursor::set (box, juce::MouseCursor::UpDownResizeCursor);
    box.setRange (0.0, 1.0, 0.01);
    box.setColour (juce::Slider::trackColourId, unit);
    box.setColour (juce::Slider::backgroundColourId, unit.darker (0.1f));
    box.setColour (juce::Slider::textBoxOutlineColourId, unit);
    // On the darker units the dark figures move just far enough to read.
    box.setColour (juce::Slider::textBoxTextColourId, QmReadableColour::readableOn (dark, unit.darker (0.1f)));
    box.setColour (juce::Slider::rotarySliderOutlineColourId, unit.withAlpha (0.7f));
}

void setUpCaption (juce::Label& label, const juce::String& text, juce::LookAndFeel& style, juce::Colour unit,
                   juce::Colour dark)
{
    // Setting the text this way does not notify the label's listeners.
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&style);
    label.setEditable (false);
    label.setInterceptsMouseClicks (false, false);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::backgroundColourId, dark);
    label.setColour (juce::Label::textColourId, unit);
}

void setUpSwitch (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& style, juce::Colour unit,
                  juce::Colour dark)
{
    button.setLookAndFeel (&style);
    // The button flips its own state on a click, and the two colour pairs below show it: dark text
    // on the unit colour when on, dimmed unit colour on dark when off.
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonOnColourId, unit.brighter (0.1f));
    button.setColour (juce::TextButton::buttonColourId, dark);
    button.setColour (juce::TextButton::textColourOnId, dark.darker (0.1f));
    button.setColour (juce::TextButton::textColourOffId, unit.darker (0.5f));
    button.setButtonText (text);
}
} // namespace QmModPageControls
