#pragma once

#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/icons/QmIcon.h"

#include "ImageProbe.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Painting one button through a style as the framework does (background, then text), with the
// drawing calls' own highlighted and down flags, into a transparent image of the button's size.
namespace buttonkit
{
// Four colours far apart, so every probe can tell which one it sees.
inline const juce::Colour offColour (0xff305a90);
inline const juce::Colour onColour (0xffe0a020);
inline const juce::Colour textOffColour (0xff90d040);
inline const juce::Colour textOnColour (0xff701060);

inline void colour (juce::Button& button, juce::Colour off = offColour, juce::Colour on = onColour,
                    juce::Colour textOff = textOffColour, juce::Colour textOn = textOnColour)
{
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

struct Flags
{
    bool highlighted = false;
    bool down = false;
};

enum class Parts
{
    both,
    background,
    text
};

inline juce::Image paint (juce::LookAndFeel& style, juce::TextButton& button, Flags flags = {},
                          Parts parts = Parts::both, float scale = 1.0f)
{
    return qmtest::paintToImage ({ button.getWidth(), button.getHeight() }, scale, [&] (juce::Graphics& g) {
        if (parts != Parts::text)
            style.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId),
                                        flags.highlighted, flags.down);
        if (parts != Parts::background)
            style.drawButtonText (g, button, flags.highlighted, flags.down);
    });
}

// Equal pixels, or within a tolerance per premultiplied channel (what shows on screen: a
// faint pixel's own colour may differ much and show little).
inline bool same (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const auto shown = [] (juce::Colour c) {
        const auto p = c.getPixelARGB();
        return juce::Colour (p.getRed(), p.getGreen(), p.getBlue(), p.getAlpha());
    };

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! qmtest::near (shown (a.getPixelAt (x, y)), shown (b.getPixelAt (x, y)), tolerance))
                return false;

    return true;
}

inline bool isBlank (const juce::Image& image)
{
    return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() != 0; }).isEmpty();
}

// Pixels of (nearly) one colour.
inline juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance = 2)
{
    return qmtest::boundsOfColour (image, colour, tolerance);
}

// Pixels drawn in a colour, faint antialiased edges included (alpha is not compared).
inline juce::Rectangle<int> boundsOfInk (const juce::Image& image, juce::Colour colour, int tolerance = 12)
{
    return qmtest::boundsWhere (image, [&] (juce::Colour c) {
        return c.getAlpha() >= 64 && qmtest::near (c.withAlpha ((juce::uint8) 255), colour.withAlpha ((juce::uint8) 255), tolerance);
    });
}

inline juce::Rectangle<int> drawnBounds (const juce::Image& image)
{
    return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() != 0; });
}

// Coverage of a pixel by a shape in an opaque colour on a transparent image.
inline float coverage (const juce::Image& image, int x, int y)
{
    return (float) image.getPixelAt (x, y).getAlpha() / 255.0f;
}

inline juce::TextButton& sized (juce::TextButton& button, int width, int height)
{
    button.setSize (width, height);
    return button;
}

// An icon as the drawing function puts it into an area, on a transparent image of a size.
inline juce::Image iconImage (const QmIcon& icon, juce::Rectangle<float> area, juce::Colour c, juce::Point<int> size)
{
    return qmtest::paintToImage (size, 1.0f, [&] (juce::Graphics& g) { icon.draw (g, area, c); });
}

inline bool everyPixelIs (const juce::Image& image, juce::Colour c)
{
    return qmtest::boundsWhere (image, [&] (juce::Colour p) { return p != c; }).isEmpty();
}

// One text button in the four colours, with the default look that captions resolve their
// faces through.
class ButtonStyleTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::TextButton button;

    void SetUp() override { colour (button); }
};
} // namespace buttonkit
