#pragma once

#include "GlyphRecorder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Labels and buttons for style tests: drawn by one style in given colours, letting go of the
// style when they go.
namespace qmtest
{
struct StyledLabel : juce::Label
{
    StyledLabel (juce::LookAndFeel& style, const juce::String& text, int w, int h, juce::Colour background,
                 juce::Colour textColour, juce::Justification justification = juce::Justification::centredLeft)
    {
        setLookAndFeel (&style);
        setColour (backgroundColourId, background);
        setColour (textColourId, textColour);
        setText (text, juce::dontSendNotification);
        setJustificationType (justification);
        setSize (w, h);
    }

    ~StyledLabel() override { setLookAndFeel (nullptr); }
};

struct ButtonColours
{
    juce::Colour body, on, textOff, textOn;
};

struct StyledButton : juce::TextButton
{
    StyledButton (juce::LookAndFeel& style, const juce::String& text, int w, int h, const ButtonColours& colours)
        : juce::TextButton (text)
    {
        setLookAndFeel (&style);
        setColour (buttonColourId, colours.body);
        setColour (buttonOnColourId, colours.on);
        setColour (textColourOffId, colours.textOff);
        setColour (textColourOnId, colours.textOn);
        setSize (w, h);
    }

    ~StyledButton() override { setLookAndFeel (nullptr); }
};

// The background and then the text, as the framework paints a text button.
inline RecordedPaint paintButton (juce::LookAndFeel& style, juce::TextButton& button, bool highlighted = false, bool down = false)
{
    return recordPaint ({ juce::jmax (1, button.getWidth()), juce::jmax (1, button.getHeight()) }, [&] (juce::Graphics& g) {
        style.drawButtonBackground (g, button, {}, highlighted, down);
        style.drawButtonText (g, button, highlighted, down);
    });
}
} // namespace qmtest
