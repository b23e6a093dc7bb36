/*
 * Renders slot knobs and number boxes off screen and checks the pixels their styles leave behind.
 * A test builds a DepthKnob or a Box around a style, changes its value, suffix or enabled state,
 * takes a snapshot, then counts or bounds the pixels near a known colour. The colours are far
 * enough apart for a match to tell which part was drawn. A snapshot is a fixed image, so a state
 * change has to come before the paint that is meant to show it.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/styles/QmCLAF_ModKnob3.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"

#include "ImageProbe.h"
#include "PixelSpread.h"
#include "StyledSlider.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour background (0xff101010);
const juce::Colour ringColour (0xffff8000);
const juce::Colour discColour (0xff303030);
const juce::Colour numberColour (0xffe74236);
const juce::Colour pieColour (0xff00c000);

// A slot's depth knob as the slot builds it: -1..1, 1.05 pi to 2.95 pi.
struct DepthKnob
{
    qmtest::StyledSlider slider;

    DepthKnob (juce::LookAndFeel& style, int w = 40, int h = 40)
        : slider (style, w, h, 3.2986722f, 9.267698f, -1.0, 1.0)
    {
        // At 0 the angle is halfway along the sweep, (1.05 + 2.95) / 2 = 2 pi, which is twelve
        // o'clock; the pie checks measure from there.
        slider.setValue (0.0, juce::dontSendNotification);
        slider.colours ({ { juce::Slider::backgroundColourId, background },
                          { juce::Slider::rotarySliderOutlineColourId, ringColour },
                          { juce::Slider::textBoxBackgroundColourId, discColour },
                          { juce::Slider::textBoxTextColourId, numberColour },
                          { juce::Slider::trackColourId, pieColour } });
    }

    juce::Image paint()
    {
        // Scale 1 keeps one image pixel per component unit, so the coordinates probed in the tests
        // are plain component coordinates.
        return slider.createComponentSnapshot (slider.getLocalBounds(), true, 1.0f);
    }
};

using qmtest::countWhere;

bool greenish (juce::Colour c)
{
    // The full pie colour has green 192. Over the disc, whose green is 48, an edge pixel passes
    // once the pie covers about 71 % of it, so the faintest rim is left out of the bounds.
    return c.getGreen() > 150 && c.getRed() < 120 && c.getBlue() < 120;
}

bool numberLike (juce::Colour c)
{
    // The tolerance takes in softened digit edges yet keeps out the orange ring colour, which lies
    // 62 away in green and 54 in blue.
    return qmtest::near (c, numberColour, 30);
}

class SlotStyles : public ::testing::Test
{
protected:
    // Built first and destroyed last, so the default look is in place before the shared styles and
    // outlasts this fixture's hold on them.
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmCLAF_ModKnob3> modKnob3;
    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2;
};

TEST_F (SlotStyles, anEmptySlotShowsTheTargetIconFullWhenEnabledAndFadedWhenDisabled)
{
    DepthKnob knob (*modKnob3);

    const auto enabled = knob.paint();
    EXPECT_GT (countWhere (enabled, [] (juce::Colour c) { return qmtest::near (c, ringColour, 2); }), 100);
    EXPECT_TRUE (qmtest::near (enabled.getPixelAt (20, 20), background, 2)) << "the plus is a hole";
    EXPECT_TRUE (qmtest::near (enabled.getPixelAt (11, 11), ringColour, 2)) << "the disc around it";

    knob.slider.setEnabled (false);
    // 35 % of the ring colour over the background gives about (100, 55, 10), so a faded icon isn't
    // counted as a full one below.
    const auto faded = background.overlaidWith (ringColour.withAlpha (0.35f));
    const auto disabled = knob.paint();
    EXPECT_EQ (countWhere (disabled, [] (juce::Colour c) { return qmtest::near (c, ringColour, 20); }), 0);
    EXPECT_TRUE (qmtest::near (disabled.getPixelAt (11, 11), faded, 3)) << disabled.getPixelAt (11, 11).toString();

    // A disabled slot with a source shows the faded icon too, and no number.
    knob.slider.setTextValueSuffix ("3");
    const auto disabledWithSource = knob.paint();
    EXPECT_TRUE (qmtest::near (disabledWithSource.getPixelAt (11, 11), faded, 3));
    EXPECT_EQ (countWhere (disabledWithSource, numberLike), 0);
}

TEST_F (SlotStyles, aSourceShowsItsNumberOnTheDiscAndThePieOnlyAwayFromTheMiddle)
{
    for (auto* style : { static_cast<juce::LookAndFeel*> (&modKnob3.get()), static_cast<juce::LookAndFeel*> (&modKnob2.get()) })
    {
        DepthKnob knob (*style);
        knob.slider.setTextValueSuffix ("3");

        const auto middle = knob.paint();
        EXPECT_GT (countWhere (middle, numberLike), 10);
        EXPECT_EQ (countWhere (middle, greenish), 0) << "no pie at depth 0";
        EXPECT_TRUE (qmtest::near (middle.getPixelAt (8, 20), discColour, 12)) << middle.getPixelAt (8, 20).toString();
        EXPECT_EQ (countWhere (middle, [] (juce::Colour c) { return qmtest::near (c, ringColour, 20); }), 0);

        // Positive depth grows to the right of twelve o'clock, negative to the left.
        knob.slider.setValue (0.6, juce::dontSendNotification);
        const auto right = qmtest::boundsWhere (knob.paint(), greenish);
        knob.slider.setValue (-0.6, juce::dontSendNotification);
        const auto left = qmtest::boundsWhere (knob.paint(), greenish);
        ASSERT_FALSE (right.isEmpty());
        ASSERT_FALSE (left.isEmpty());
        // The centre line of a 40-wide knob is x = 20. Either pie may spill one column across it:
        // column 19 for the right one, column 20 for the left one, as getRight() is exclusive.
        EXPECT_GE (right.getX(), 19);
        EXPECT_LE (left.getRight(), 21);
    }
}

TEST_F (SlotStyles, aWideSlotDrawsItsDiscAsACentredSquare)
{
    DepthKnob knob (*modKnob3, 80, 40);
    knob.slider.setTextValueSuffix ("1");
    const auto disc = qmtest::boundsOfColour (knob.paint(), discColour, 2);
    EXPECT_NEAR (disc.getCentreX(), 40, 1);
    EXPECT_LE (disc.getWidth(), 40);
    EXPECT_GE (disc.getWidth(), 34);
}

// A number box: the slider's own text of a whole number.
struct Box
{
    qmtest::StyledSlider slider;

    explicit Box (juce::LookAndFeel& style)
        : slider (style, 60, 24, 4.0840702f, 8.4823008f, 0.0, 100.0)
    {
        // The step of 1 makes the slider format its value without decimals, so the text is "42".
        slider.setRange (0.0, 100.0, 1.0);
        slider.setValue (42.0, juce::dontSendNotification);
        slider.colours ({ { juce::Slider::backgroundColourId, background },
                          { juce::Slider::textBoxTextColourId, numberColour },
                          { juce::Slider::textBoxOutlineColourId, juce::Colour (0xff6080a0) } });
    }
};

TEST_F (SlotStyles, numberBoxesShowTheSlidersOwnTextAndNothingWhenDisabled)
{
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> noLabel;
    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> minMax;

    for (auto* style : { static_cast<juce::LookAndFeel*> (&noLabel.get()), static_cast<juce::LookAndFeel*> (&minMax.get()) })
    {
        Box box (*style);
        const auto shown = box.slider.createComponentSnapshot (box.slider.getLocalBounds());
        const auto digits = qmtest::boundsWhere (shown, numberLike);
        ASSERT_FALSE (digits.isEmpty());
        EXPECT_NEAR (digits.getCentreX(), 30, 3);

        box.slider.setEnabled (false);
        EXPECT_EQ (countWhere (box.slider.createComponentSnapshot (box.slider.getLocalBounds()), numberLike), 0);
    }

    // The default face of a disabled box: a plain rectangle in "unenableboxcolor", inset by one.
    Box box (*noLabel);
    box.slider.setEnabled (false);
    box.slider.getProperties().set ("unenableboxcolor", "ff224466");
    const auto image = box.slider.createComponentSnapshot (box.slider.getLocalBounds());
    EXPECT_EQ (qmtest::boundsOfColour (image, juce::Colour (0xff224466)), juce::Rectangle<int> (1, 1, 58, 22));
    EXPECT_EQ (image.getPixelAt (0, 0), background);

    // The property is looked up again for the next paint; without it the box takes the background
    // darkened by 0.2.
    box.slider.getProperties().remove ("unenableboxcolor");
    EXPECT_TRUE (qmtest::near (box.slider.createComponentSnapshot (box.slider.getLocalBounds()).getPixelAt (30, 12),
                               background.darker (0.2f), 1));
}
} // namespace
