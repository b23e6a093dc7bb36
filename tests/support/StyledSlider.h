#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

namespace qmtest
{
// A rotary slider drawn by one style, as the widgets build their knobs and number boxes: no
// text box, a rotary range in radians and a value range. It lets go of the style when it goes.
//
//   qmtest::StyledSlider knob (style, 60, 100, 1.2f * pi, 2.8f * pi, 0.0, 1.0);
//   knob.colours ({ { juce::Slider::trackColourId, juce::Colours::red } });
struct StyledSlider : juce::Slider
{
    StyledSlider (juce::LookAndFeel& style, int w, int h, float startAngle, float endAngle, double minimum, double maximum)
    {
        setLookAndFeel (&style);
        setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        setRotaryParameters (startAngle, endAngle, true);
        setRange (minimum, maximum);
        setSize (w, h);
    }

    ~StyledSlider() override { setLookAndFeel (nullptr); }

    StyledSlider& colours (std::initializer_list<std::pair<int, juce::Colour>> idsAndColours)
    {
        for (const auto& [id, colour] : idsAndColours)
            setColour (id, colour);
        return *this;
    }
};
} // namespace qmtest
