/*
 * Paints buttons through five look-and-feel classes and checks the result by pixels and by the
 * glyphs drawn. A test sets up a button, paints it with a style and hover or press flags, then
 * probes the recorded image for the four colours below. Icons and words are told apart by the
 * glyph record: an icon leaves it empty, a word gives its font and colour. Expected blends are
 * computed from the same colours, with a small tolerance for rounding.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmMod2_CLAF_FlatButton.h"
#include "gui/styles/QmMod2_CLAF_FlatPushButton.h"
#include "gui/styles/QmMod2_CLAF_MenuButton.h"
#include "gui/styles/QmMod2_CLAF_PowerButton.h"
#include "gui/styles/QmMod2_CLAF_PresetButton.h"

#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledControls.h"

#include <gtest/gtest.h>

namespace
{
// The four colours lie far apart, so a probe with a tolerance of 8 or 12 can't take one for
// another.
const juce::Colour body (0xff202020), on (0xff0073a8), textOff (0xff909090), textOn (0xfff0f0f0);

struct Button : qmtest::StyledButton
{
    Button (juce::LookAndFeel& style, const juce::String& text, int w = 40, int h = 20)
        : StyledButton (style, text, w, h, { body, on, textOff, textOn }) {}
};

// The background and then the text, as the framework paints a text button.
qmtest::RecordedPaint paint (juce::LookAndFeel& style, Button& button, bool highlighted = false, bool down = false)
{
    return qmtest::paintButton (style, button, highlighted, down);
}

// The tolerance of 8 leaves out most blended edge pixels, so this finds the solid part of a shape,
// while inkOver takes in its soft edges too.
juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour)
{
    return qmtest::boundsOfColour (image, colour, 8);
}

// What was drawn over the body, anti-aliased edges included, inside an area.
juce::Rectangle<int> inkOver (const juce::Image& image, juce::Rectangle<int> area)
{
    return qmtest::boundsWhere (image, area, [] (juce::Colour c) { return ! qmtest::near (c, body, 12); });
}

// Members are built in order and destroyed in reverse, so the default look exists before the
// styles and outlives them.
class QmMod2ButtonStylesTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatButton> flat;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatPushButton> push;
    juce::SharedResourcePointer<QmMod2_CLAF_PresetButton> preset;
    juce::SharedResourcePointer<QmMod2_CLAF_PowerButton> power;
    juce::SharedResourcePointer<QmMod2_CLAF_MenuButton> menu;
};

TEST_F (QmMod2ButtonStylesTest, menuButtonStretchesItsBarsOverTheMiddle)
{
    Button button (*menu, "Menu", 40, 20);
    const auto drawn = paint (*menu, button);

    // The bars keep a tenth of the size free on each side: 4 of 40 across and 2 of 20 down, which
    // leaves 32 x 16.
    EXPECT_EQ (boundsOf (drawn.image, textOff), juce::Rectangle<int> (4, 2, 32, 16));
    EXPECT_TRUE (drawn.glyphs.empty());
    EXPECT_EQ (drawn.image.getPixelAt (0, 0), body);

    // Highlighted: a frame in the on colour; pressed, the bars take the on text colour.
    EXPECT_EQ (paint (*menu, button, true).image.getPixelAt (0, 10), on);
    // The press is set as the button's own state here; the flags given to paint stay false.
    button.setState (juce::Button::buttonDown);
    EXPECT_EQ (boundsOf (paint (*menu, button).image, textOn), juce::Rectangle<int> (4, 2, 32, 16));
}

TEST_F (QmMod2ButtonStylesTest, flatButtonShowsIconsForItsFourWordsExactlyAndOtherTextsAsBoldWords)
{
    for (const auto* text : { "Sync", "Phi", "Exp", "Sat" })
    {
        Button button (*flat, text, 40, 20);
        const auto drawn = paint (*flat, button);
        EXPECT_TRUE (drawn.glyphs.empty()) << text;

        // The icon keeps its proportions inside (0, 2, 40, 16).
        const auto icon = boundsOf (drawn.image, textOff);
        // The area is 16 high and the icon must fill at least 14 of it, which leaves room for soft
        // edge pixels that miss the colour match.
        EXPECT_TRUE (juce::Rectangle<int> (0, 2, 40, 16).contains (icon)) << text << icon.toString();
        EXPECT_GE (icon.getHeight(), 14) << text;
    }

    // The match is case-sensitive: "sync" is not "Sync", so it is drawn as a word.
    Button word (*flat, "sync", 40, 20);
    const auto drawn = paint (*flat, word);
    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "sync"));
    EXPECT_EQ (drawn.font().getTypefaceName(), "Bold");
    EXPECT_FLOAT_EQ (drawn.font().getHeight(), 12.0f);
}

TEST_F (QmMod2ButtonStylesTest, flatButtonBodyFollowsToggleFocusEnablementAndPress)
{
    Button button (*flat, "Hold", 40, 20);
    // In the middle across and 3 down: below the outline at the top edge and above the word, so
    // the probe reads the bare body.
    const juce::Point<int> inside (20, 3);

    EXPECT_EQ (paint (*flat, button).image.getPixelAt (inside.x, inside.y), body);

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (*flat, button).image.getPixelAt (inside.x, inside.y), on);
    EXPECT_TRUE (qmtest::near (paint (*flat, button, true, true).image.getPixelAt (inside.x, inside.y), on.contrasting (0.2f), 1));

    button.setEnabled (false);
    // The toggle is still on, so the body shows the on colour at half strength: green is about (32
    // + 115) / 2 = 73.
    EXPECT_TRUE (qmtest::near (paint (*flat, button).image.getPixelAt (inside.x, inside.y), body.overlaidWith (on.withMultipliedAlpha (0.5f)), 1));
    const auto text = paint (*flat, button).glyphs.front().colour;
    EXPECT_EQ (text, textOn); // the text keeps its colour

    // Hovered: the body keeps its colour and gets an outline at 0.7 of the on colour.
    button.setEnabled (true);
    // The toggle has to go off again, or the on colour would fill the body and hide the hover
    // outline's effect.
    button.setToggleState (false, juce::dontSendNotification);
    const auto hovered = paint (*flat, button, true).image;
    EXPECT_TRUE (qmtest::near (hovered.getPixelAt (20, 0), body.overlaidWith (on.withAlpha (0.7f)), 2));
    EXPECT_EQ (hovered.getPixelAt (20, 3), body);
}

TEST_F (QmMod2ButtonStylesTest, pushButtonFrameFadesAtRestAndFillsWhilePressed)
{
    Button button (*push, "Preset", 60, 20);

    auto pixels = [&] (bool highlighted, bool down) {
        const auto image = paint (*push, button, highlighted, down).image;
        // The first pixel lies on the frame at the left edge, the second just inside the top frame
        // and clear of the word, so it tells whether the button is filled.
        return std::pair { image.getPixelAt (0, 10), image.getPixelAt (30, 1) };
    };

    // At rest the frame is 0.35 of the on colour over the body: green is 0.65 x 32 + 0.35 x 115,
    // about 61.
    EXPECT_TRUE (qmtest::near (pixels (false, false).first, body.overlaidWith (on.withAlpha (0.35f)), 1));
    EXPECT_EQ (pixels (false, false).second, body);
    EXPECT_EQ (pixels (true, false).first, on);
    EXPECT_EQ (pixels (true, true).second, on);

    // The word: "Preset" at 0.7 of the inner height in points, other words at 0.85.
    auto drawn = paint (*push, button);
    EXPECT_EQ (drawn.font().getTypefaceName(), "Bold");
    // A height of 20 less one pixel of frame at top and bottom leaves 18, so "Preset" gets 12.6
    // points and "Rnd" below gets 15.3.
    EXPECT_NEAR (drawn.font().getHeightInPoints(), 0.7f * 18.0f, 0.01f);
    button.setButtonText ("Rnd");
    EXPECT_NEAR (paint (*push, button).font().getHeightInPoints(), 0.85f * 18.0f, 0.01f);
    button.setState (juce::Button::buttonDown);
    EXPECT_EQ (paint (*push, button, true, true).glyphs.front().colour, textOn);
}

TEST_F (QmMod2ButtonStylesTest, arrowsAreInsetByTheirOwnFactorInPushAndPresetButtons)
{
    const std::tuple<const char*, juce::LookAndFeel*, int> cases[] = { { "push", &*push, 3 }, { "preset", &*preset, 5 } };

    for (const auto& [name, style, inset] : cases)
    {
        for (const auto* text : { "<", ">" })
        {
            Button button (*style, text, 20, 22);
            const auto drawn = paint (*style, button);
            const auto arrow = inkOver (drawn.image, { 2, 2, 16, 18 }); // inside the frame

            // Inner height 20, inset 0.15 x 20 = 3 or 0.25 x 20 = 5 at top and bottom.
            EXPECT_TRUE (drawn.glyphs.empty());
            // The inner area runs from 1 to 21. With an inset of 3 the arrow spans 4 to 18, with 5
            // it spans 6 to 16.
            EXPECT_EQ (arrow.getY(), 1 + inset) << name << text;
            EXPECT_EQ (arrow.getBottom(), 21 - inset) << name << text;
        }
    }
}

TEST_F (QmMod2ButtonStylesTest, presetButtonFillsWhenOnAndLayersTheHighlightOverIt)
{
    Button button (*preset, "Save", 60, 20);
    const juce::Point<int> inside (30, 2);

    EXPECT_EQ (paint (*preset, button).image.getPixelAt (inside.x, inside.y), body);
    EXPECT_TRUE (qmtest::near (paint (*preset, button, true).image.getPixelAt (inside.x, inside.y), body.overlaidWith (on.withAlpha (0.3f)), 1));

    button.setToggleState (true, juce::dontSendNotification);
    auto drawn = paint (*preset, button, true);
    // The highlight is the on colour itself, so laid over a body already filled with it, it
    // changes nothing beyond rounding.
    EXPECT_TRUE (qmtest::near (drawn.image.getPixelAt (inside.x, inside.y), on, 1));
    EXPECT_EQ (drawn.glyphs.front().colour, textOn);
    EXPECT_EQ (drawn.font().getTypefaceName(), "SemiBold");

    // Two pixels high: no room inside, nothing drawn and nothing fails.
    Button flatOne (*preset, "Save", 60, 2);
    EXPECT_TRUE (paint (*preset, flatOne).glyphs.empty());
}

TEST_F (QmMod2ButtonStylesTest, powerButtonShowsItsStateOnlyInTheIconColour)
{
    Button button (*power, "OnOff", 20, 20);
    const auto off = paint (*power, button).image;
    button.setToggleState (true, juce::dontSendNotification);
    const auto lit = paint (*power, button).image;

    // Equal ink bounds mean the icon keeps its place and size in both states; the corner pixel
    // below shows that the background stays the same too.
    EXPECT_EQ (inkOver (off, { 0, 0, 20, 20 }), inkOver (lit, { 0, 0, 20, 20 }));
    EXPECT_FALSE (boundsOf (lit, textOn).isEmpty());
    EXPECT_TRUE (boundsOf (off, textOn).isEmpty());
    EXPECT_EQ (off.getPixelAt (0, 0), lit.getPixelAt (0, 0));
}
} // namespace
