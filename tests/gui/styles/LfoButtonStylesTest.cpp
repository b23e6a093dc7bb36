/*
 * Checks two button styles of the LFO panel: one draws a wave picture chosen by the button text,
 * the other an icon for a named option. Expected images are built here from the same wave paths
 * and icons, with the inset and stroke width worked out from the button's size, and compared with
 * what the style paints. Background and text parts are painted separately, so a test can tell
 * frame and fill from picture. Button settings persist within a test, and several checks rely on
 * the state left by the step before.
 */
#include "gui/icons/LfoWavePath.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_LfoButton.h"
#include "gui/styles/QmCLAF_WaveformButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
// Adds the expected wave picture to the kit's fixture, which supplies the button.
class LfoButtonStyles : public ButtonStyleTest
{
protected:
    // A wave picture stroked as the selector shows it: fitted into the bounds less a fifth of the
    // height (whole pixels) on every side.
    static juce::Image wave (int index, juce::Point<int> size, float strokeWidth, juce::Colour c)
    {
        const juce::SharedResourcePointer<LfoWavePath> pictures;
        const auto area = juce::Rectangle<int> (size.x, size.y).reduced ((int) (0.2f * (float) size.y)).toFloat();
        // A copy, as auto drops any reference, so the scaling below cannot change the shared
        // picture.
        auto path = pictures->getWavePath (index);
        // The last argument keeps the proportions, so the wave is fitted into the area without
        // being stretched.
        path.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);

        return qmtest::paintToImage (size, 1.0f, [&] (juce::Graphics& g) {
            g.setColour (c);
            g.strokePath (path, juce::PathStrokeType (strokeWidth));
        });
    }
};

TEST_F (LfoButtonStyles, wavePictureStrokeThickensWithTheButtonsOwnHeight)
{
    QmCLAF_WaveformButton style;
    juce::TextButton tall;
    colour (tall);
    // At 60 pixels its own stroke would be 0.06 x 59 = 3.54, wider than in any case below, so a
    // width carried over would show.
    sized (tall, 60, 60).setButtonText ("Tri");

    struct Case
    {
        int height;
        float stroke;
    };

    // 0.06 x (height - 1), at least 1.
    const Case cases[] = { { 20, 1.14f }, { 10, 1.0f }, { 40, 2.34f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        sized (button, 50, c.height).setButtonText ("Sin");
        EXPECT_TRUE (same (paint (style, button, {}, Parts::text), wave (0, { 50, c.height }, c.stroke, textOffColour)));

        // Another button's background drawn right before does not lend this one its width.
        juce::Image scratch (juce::Image::ARGB, 60, 60, true);
        juce::Graphics other (scratch);
        // Called directly on the style, as the button's text has to be painted straight afterwards
        // with no background of its own in between.
        style.drawButtonBackground (other, tall, {}, false, false);
        const auto text = paint (style, button, {}, Parts::text);
        EXPECT_TRUE (same (text, wave (0, { 50, c.height }, c.stroke, textOffColour)));
    }
}

TEST_F (LfoButtonStyles, waveSelectorDrawsTheNamedPictureAndSinForAnyOtherText)
{
    QmCLAF_WaveformButton style;
    // The order is that of the picture numbers: position i in this list must draw picture i.
    const char* const names[] { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    sized (button, 50, 20);

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (names[i]);
        button.setButtonText (names[i]);
        EXPECT_TRUE (same (paint (style, button, {}, Parts::text), wave (i, { 50, 20 }, 1.14f, textOffColour)));
    }

    // Unknown text, including an empty one or a name in the wrong case, falls back to picture 0.
    for (const auto* other : { "", "sin", "Saw", "----" })
    {
        SCOPED_TRACE (other);
        button.setButtonText (other);
        EXPECT_TRUE (same (paint (style, button, {}, Parts::text), wave (0, { 50, 20 }, 1.14f, textOffColour)));
    }

    // The text is still "----" from the loop, which this style draws as the first wave rather than
    // leaving it out; the toggle changes the colour alone.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (same (paint (style, button, {}, Parts::text), wave (0, { 50, 20 }, 1.14f, textOnColour)));

    // One pixel high: no inset, the picture is still drawn; one pixel wide and tall, there is
    // no room for it.
    sized (button, 50, 1);
    EXPECT_FALSE (isBlank (paint (style, button, {}, Parts::text)));
    sized (button, 1, 20);
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));
}

TEST_F (LfoButtonStyles, waveCellsJoinTheirBlockAndRingWhenHighlightedWhileEnabled)
{
    QmCLAF_WaveformButton style;
    sized (button, 40, 20);

    // A corner is rounded when neither of its two edges joins a neighbour. With left and bottom
    // connected, that leaves the top right.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom);
    const auto cell = paint (style, button, {}, Parts::background);
    // The frame curves away from a rounded corner, so the fill colour shows there; at a square
    // corner the frame covers the pixel and the colour differs.
    EXPECT_EQ (cell.getPixelAt (39, 0), offColour);      // the only rounded corner
    EXPECT_NE (cell.getPixelAt (0, 0), offColour);
    EXPECT_NE (cell.getPixelAt (0, 19), offColour);
    EXPECT_NE (cell.getPixelAt (39, 19), offColour);
    EXPECT_EQ (cell.getPixelAt (20, 10), offColour);

    const auto ringed = paint (style, button, { true, false }, Parts::background);
    EXPECT_TRUE (near (ringed.getPixelAt (20, 0), onColour, 2));
    button.setEnabled (false);
    // Compared with the plain cell painted while enabled: being disabled removes the highlight
    // ring but changes nothing else on the face.
    EXPECT_TRUE (same (paint (style, button, { true, false }, Parts::background), cell));

    // The button is still disabled here, and the on fill must show all the same.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (20, 10), onColour);

    // Although toggled on, a cell one pixel wide must show the off colour everywhere, as there is
    // no room for frame or fill.
    sized (button, 1, 20);
    EXPECT_TRUE (qmtest::boundsWhere (paint (style, button, { true, false }, Parts::background),
                                      [] (juce::Colour c) { return c != offColour; }).isEmpty());
}

TEST_F (LfoButtonStyles, optionTogglesShowTheirIconsAndThePlugFollowsTheToggle)
{
    QmCLAF_LfoButton style;
    sized (button, 40, 20);
    // The middle three fifths of the height (whole pixels), the full width.
    const juce::Rectangle<float> area (0.0f, 4.0f, 40.0f, 12.0f);

    struct Case
    {
        const char* text;
        bool on;
        // A null icon stands for an option whose text part stays blank.
        const QmIcon* icon;
        juce::Rectangle<float> in;
    };

    // "SC" is the one option tested in both states, since its plug changes the picture with the
    // toggle. It also gets an extra margin of 0.06 x 40 = 2.4 on all sides, so its area is 35.2 x
    // 7.2.
    const Case cases[] = {
        { "Sync", false, &QmVorlun4Icons::svgMetronome, area },
        { "Phi", true, &QmVorlun4Icons::svgPhi, area },
        { "Exp", false, &QmVorlun4Icons::svgExp, area },
        { "Sat", true, &QmVorlun4Icons::svgSat, area },
        { "SC", false, &QmVorlun4Icons::svgSc, area.reduced (0.06f * 40.0f) },
        { "SC", true, &QmVorlun4Icons::svgSc2, area.reduced (0.06f * 40.0f) },
        { "Rate", true, nullptr, {} },
        { "----", true, nullptr, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.on ? " on" : " off"));
        button.setButtonText (c.text);
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto text = paint (style, button, {}, Parts::text);

        if (c.icon == nullptr)
            EXPECT_TRUE (isBlank (text));
        else
            EXPECT_TRUE (same (text, iconImage (*c.icon, c.in, c.on ? textOnColour : textOffColour, { 40, 20 })));
    }
}

TEST_F (LfoButtonStyles, inactiveOptionsKeepTheirFrameButLoseIconAndHoverStroke)
{
    QmCLAF_LfoButton style;
    sized (button, 40, 20).setButtonText ("Sync");
    button.setToggleState (true, juce::dontSendNotification);

    // The face of an enabled, toggled-on option without hover is the reference for the inactive
    // cases below.
    const auto plain = paint (style, button, {}, Parts::background);
    EXPECT_EQ (plain.getPixelAt (20, 10), onColour);
    // Proves that hover does change an active option; without this the equalities below would hold
    // for a style that ignores hover.
    EXPECT_FALSE (same (paint (style, button, { true, false }, Parts::background), plain));

    // Disabled: frame and fill stay, no icon, no hover stroke.
    button.setEnabled (false);
    EXPECT_TRUE (same (paint (style, button, { true, false }, Parts::background), plain));
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));

    // "----" enabled: the same, and its frame draws like any other.
    button.setEnabled (true);
    button.setButtonText ("----");
    EXPECT_TRUE (same (paint (style, button, { true, false }, Parts::background), plain));
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));

    // Off: the frame alone, at 0.6 of the on colour, straddling rows 0 and 1.
    button.setToggleState (false, juce::dontSendNotification);
    const auto frame = paint (style, button, {}, Parts::background);
    EXPECT_EQ (frame.getPixelAt (20, 10), offColour);
    // The stroke covers half of row 1, so its 0.6 strength counts by half: 0.6 x 0.5 = 0.3 of the
    // way to the on colour.
    EXPECT_TRUE (near (frame.getPixelAt (20, 1), offColour.interpolatedWith (onColour, 0.3f), 4));
}
} // namespace
