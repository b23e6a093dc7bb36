#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one reader of the drawing options that panels set on a component as properties
// (Component::getProperties()). Every style reads through it; each call names the style's
// default, which a missing key (or an unusable value) gives:
//
//   QmStyleProps props (button);
//   auto fill   = props.colour ("bgcolor", juce::Colour (0xff202020));
//   auto size   = props.number ("fontsize", 0.5f);
//   auto flag   = props.integer ("corner_l", 1);
//   auto face   = props.text ("fontface", "Medium");
//   if (props.has ("SVG")) ...
//
// Colours: text is read as hexadecimal ("0xff202020" and "ff202020", the form that
// juce::Colour::toString writes, give the same colour; only the last eight digits count;
// text without a hex digit is transparent black); a number (int, int64, double) is the
// 32-bit ARGB value itself. Numbers: numeric values directly, text parsed (text that is not
// a number reads 0); "nan" and "inf" read as missing. A style never writes a property and
// keeps nothing it read beyond the paint.
class QmStyleProps
{
public:
    explicit QmStyleProps (const juce::Component& component);

    juce::Colour colour (const juce::Identifier& key, juce::Colour fallback) const;
    float number (const juce::Identifier& key, float fallback) const;
    int integer (const juce::Identifier& key, int fallback) const;
    juce::String text (const juce::Identifier& key, const juce::String& fallback) const;
    bool has (const juce::Identifier& key) const;

    // The conversions themselves, for a value already in hand.
    static juce::Colour toColour (const juce::var& value, juce::Colour fallback);
    static float toNumber (const juce::var& value, float fallback);
    static int toInteger (const juce::var& value, int fallback);

private:
    const juce::NamedValueSet& properties;
};
