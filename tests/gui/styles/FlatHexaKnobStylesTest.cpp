/*
 * Draws slider styles offscreen and measures the result by colour: pixel counts, bounds, angles
 * and radii around the centre, and the glyphs recorded while painting. Knob sets clearly different
 * colours for the slider's colour ids, so a matching pixel tells which part was drawn, and its
 * paint method returns image and glyphs together. Angles run clockwise from twelve o'clock and are
 * compared in units of pi. The expected numbers depend on the knob sizes and on the angle range
 * Knob sets.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_MacroKnob.h"
#include "gui/styles/QmCLAF_ProbSlider.h"

#include "PixelSpread.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledSlider.h"

#include <gtest/gtest.h>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

const juce::Colour backdrop (0xff202830);
const juce::Colour track (0xff0060c0);
const juce::Colour highlight (0xffff00ff);
const juce::Colour text (0xffffff00);
const juce::Colour pointerFill (0xffeaeae1);
// The same values as the texts stored under "scaleColor1" and "scaleColor2" below; they have to
// change together.
const juce::Colour tick1 (0xff00ff00), tick2 (0xffff8000);

// A knob over the panel's backdrop (the Hexa knob fills no background of its own).
struct Knob : qmtest::StyledSlider
{
    // The values 0 to 1 sweep 1.6 pi, so a value v points at 1.2 pi + v x 1.6 pi: 0.5 gives 2.0
    // pi, which is twelve o'clock.
    Knob (juce::LookAndFeel& style, const juce::String& name, double value, int w, int h)
        : qmtest::StyledSlider (style, w, h, (float) (1.2 * pi), (float) (2.8 * pi), 0.0, 1.0)
    {
        setName (name);
        setValue (value, juce::dontSendNotification);
        colours ({ { backgroundColourId, backdrop },
                   { trackColourId, track },
                   { textBoxHighlightColourId, highlight },
                   { textBoxTextColourId, text } });
    }

    qmtest::RecordedPaint paint()
    {
        return qmtest::recordPaint ({ getWidth(), getHeight() }, [this] (juce::Graphics& g) {
            g.fillAll (backdrop);
            paintEntireComponent (g, false);
        });
    }
};

int countNear (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    return qmtest::countWhere (image, [&] (juce::Colour c) { return qmtest::near (c, colour, tolerance); });
}

// The track at a fifth of its strength over the backdrop, about (26, 51, 77).
const auto faintTrack = backdrop.overlaidWith (track.withAlpha (0.2f));
// About (23, 110, 198) against the pointer's (0, 96, 192): close, but further apart than the
// tolerance of 6 used for both, so arc and pointer are counted separately.
const auto valueBand = track.brighter (0.1f);

class FlatAndHexaKnobStyles : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmCLAF_MacroKnob> macro;
    juce::SharedResourcePointer<QmCLAF_FlatKnob> flat;
    juce::SharedResourcePointer<QmCLAF_HexaKnob> hexa;
};
} // namespace

TEST_F (FlatAndHexaKnobStyles, anUnassignedMacroKnobShowsTheFaintTrackAndAFadedCaptionOnly)
{
    // Two ways to be unassigned, each tested alone: first disabled with a real name, then enabled
    // with the name "----".
    for (const bool named : { true, false })
    {
        Knob knob (*macro, named ? "Macro3" : "----", 0.7, 50, 60);
        knob.setEnabled (! named);
        const auto drawn = knob.paint();

        EXPECT_GT (countNear (drawn.image, faintTrack), 50);
        EXPECT_EQ (countNear (drawn.image, valueBand, 6), 0) << "no value arc";
        EXPECT_EQ (countNear (drawn.image, track, 6), 0) << "no pointer";
        ASSERT_FALSE (drawn.glyphs.empty());
        EXPECT_NEAR (drawn.glyphs.front().colour.getFloatAlpha(), 0.35f, 0.01f);
    }

    Knob assigned (*macro, "Macro3", 0.7, 50, 60);
    const auto drawn = assigned.paint();
    EXPECT_GT (countNear (drawn.image, valueBand, 6), 50);
    EXPECT_GT (countNear (drawn.image, track, 6), 10);
    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "Macro3"));
    EXPECT_EQ (drawn.glyphs.front().colour.getFloatAlpha(), 1.0f);
    EXPECT_EQ (macro->getSliderPopupPlacement (assigned), juce::BubbleComponent::above);
}

TEST_F (FlatAndHexaKnobStyles, aCentreDetentedFlatKnobGrowsItsArcAwayFromTwelveOClock)
{
    // A 60 x 70 knob: centre (30, 30), radius 28.
    const juce::Point<double> centre { 30.0, 30.0 };

    Knob oct (*flat, "Oct", 0.5, 60, 70);
    const auto middle = oct.paint();
    EXPECT_EQ (countNear (middle.image, valueBand, 6), 0) << "no arc in the dead zone";
    const auto pointer = qmtest::boundsWhere (middle.image, [] (juce::Colour c) { return qmtest::near (c, track, 6); });
    EXPECT_NEAR (pointer.getCentreX(), 30, 1);
    EXPECT_LT (pointer.getBottom(), 30);
    EXPECT_EQ (middle.glyphNumbers(), qmtest::glyphNumbersOf (middle.font(), "Oct-+")) << "caption, then \"-\" and \"+\"";

    struct Case
    {
        double value, from, to; // in units of pi
    };

    // 0.3 points at 1.2 + 0.48 = 1.68, so its arc runs from there up to 1.97; 0.8 points at 2.48,
    // and its arc starts at 2.03. The 0.03 left out on either side of 2.0 is the dead zone.
    for (const auto& c : { Case { 0.3, 1.2 + 0.3 * 1.6, 1.97 }, Case { 0.8, 2.03, 1.2 + 0.8 * 1.6 } })
    {
        const auto band = qmtest::spreadOf (Knob (*flat, "Oct", c.value, 60, 70).paint().image, valueBand, centre, 6);
        // With too few pixels the angles below would mean nothing, so this check ends the test.
        ASSERT_GT (band.count, 20) << c.value;
        EXPECT_NEAR (band.minAngle / pi, c.from, 0.03) << c.value;
        EXPECT_NEAR (band.maxAngle / pi, c.to, 0.03) << c.value;
        EXPECT_NEAR (band.meanRadius, 0.95 * 28.0, 1.5);
    }

    // Any other name fills from the track's start; "Type" shows the pointer alone.
    const auto rate = qmtest::spreadOf (Knob (*flat, "Rate", 0.5, 60, 70).paint().image, valueBand, centre, 6);
    EXPECT_NEAR (rate.minAngle / pi, 1.2, 0.03);
    EXPECT_NEAR (rate.maxAngle / pi, 2.0, 0.03);

    // 0.3 is off the centre, so a missing arc comes from the name and not from a dead zone.
    Knob type (*flat, "Type", 0.3, 60, 70);
    const auto typeImage = type.paint();
    EXPECT_EQ (countNear (typeImage.image, valueBand, 6), 0);
    EXPECT_GT (countNear (typeImage.image, track, 6), 10);
    EXPECT_TRUE (typeImage.glyphs.empty());
}

TEST_F (FlatAndHexaKnobStyles, hexaModulationArcsStopBetweenTheirBoundsOnTheirRings)
{
    // 60 wide: ring radius 29.1 around (30, 30); slot 1 at 0.81 of it.
    const juce::Point<double> centre { 30.0, 30.0 };

    struct Case
    {
        double depth, from, to;
    };

    // From 2.0, a depth of 0.5 would reach 2.0 + 0.5 x 1.6 = 2.8 but stops at 2.55; -1.0 would
    // reach 0.4 but stops at 1.45. Only 0.1 ends short of a bound, at 2.16.
    for (const auto& c : { Case { 0.5, 2.0, 2.55 }, Case { -1.0, 1.45, 2.0 }, Case { 0.1, 2.0, 2.16 } })
    {
        Knob knob (*hexa, "Pitch1", 0.5, 60, 80);
        knob.getProperties().set ("Mod1", c.depth);
        const auto arc = qmtest::spreadOf (knob.paint().image, highlight, centre);
        ASSERT_GT (arc.count, 10) << c.depth;
        // The pointer, drawn over the arcs, hides their start at the value angle (2 pi).
        EXPECT_NEAR (arc.minAngle / pi, c.from, c.from == 2.0 ? 0.07 : 0.03) << c.depth;
        EXPECT_NEAR (arc.maxAngle / pi, c.to, c.to == 2.0 ? 0.07 : 0.03) << c.depth;
        EXPECT_NEAR (arc.meanRadius, 0.81 * 29.1, 1.5);
    }

    Knob both (*hexa, "Pitch1", 0.2, 60, 80);
    // One depth is stored as text and the other as a number; both have to draw an arc.
    both.getProperties().set ("Mod1", "0.3");
    both.getProperties().set ("Mod2", -0.3);
    const auto image = both.paint().image;
    // Slot 2 draws in the track colour on the inner ring, at 0.66 x 29.1 = 19.2; slot 1 lies at
    // 0.81 x 29.1 = 23.6, which is 4.4 further out.
    EXPECT_NEAR (qmtest::spreadOf (image, track, centre).meanRadius, 0.66 * 29.1, 1.5);
    EXPECT_GT (qmtest::spreadOf (image, highlight, centre).meanRadius, qmtest::spreadOf (image, track, centre).meanRadius + 3.0);
}

TEST_F (FlatAndHexaKnobStyles, anInactiveHexaKnobShowsItsTicksAndAFadedNoteNameOnly)
{
    for (const bool disabled : { true, false })
    {
        Knob knob (*hexa, disabled ? "Pitch1" : "----", 0.5, 60, 80);
        knob.setEnabled (! disabled);
        knob.getProperties().set ("scaleColor1", "ff00ff00");
        knob.getProperties().set ("scaleColor2", "ffff8000");
        // A depth that draws an arc on an active knob, so that finding none below comes from the
        // knob being inactive.
        knob.getProperties().set ("Mod1", 0.5);
        knob.getProperties().set ("Pitch", "C#3");
        const auto drawn = knob.paint();

        // The wide tolerance takes in pixels that are only partly tick-coloured; the backdrop's
        // green is 215 away, so it is not counted.
        EXPECT_GT (countNear (drawn.image, tick1, 100), 13);
        EXPECT_EQ (countNear (drawn.image, tick2, 40), 0);
        EXPECT_EQ (countNear (drawn.image, pointerFill, 10), 0) << "no pointer";
        EXPECT_EQ (countNear (drawn.image, highlight, 40), 0) << "no arcs";
        EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "C#3"));
        EXPECT_NEAR (drawn.glyphs.front().colour.getFloatAlpha(), 0.35f, 0.01f);
    }

    // Assigned: the pointer shows; without "Pitch" there is no text at all.
    Knob knob (*hexa, "Pitch1", 0.5, 60, 80);
    const auto drawn = knob.paint();
    EXPECT_GT (countNear (drawn.image, pointerFill, 10), 10);
    // Away from the pointer at twelve o'clock, the ticks in their default colour.
    EXPECT_GT (countNear (drawn.image.getClippedImage ({ 0, 12, 60, 68 }), pointerFill, 100), 11);
    EXPECT_TRUE (drawn.glyphs.empty());
}

TEST_F (FlatAndHexaKnobStyles, theProbabilityBarFillsTheInnerWidthByTheValue)
{
    juce::SharedResourcePointer<QmCLAF_ProbSlider> prob;
    const auto barOf = [&] (double value, bool enabled) {
        Knob bar (*prob, "Prob", value, 80, 20);
        bar.setEnabled (enabled);
        return qmtest::boundsOfColour (bar.paint().image, track);
    };

    // One pixel of border on each side leaves 78 x 18 of the 80 x 20; at 0.5 the bar is 78 x 0.5 =
    // 39 wide.
    EXPECT_EQ (barOf (1.0, true), juce::Rectangle<int> (1, 1, 78, 18));
    EXPECT_EQ (barOf (0.5, true), juce::Rectangle<int> (1, 1, 39, 18));
    EXPECT_TRUE (barOf (0.0, true).isEmpty());
    EXPECT_TRUE (barOf (1.0, false).isEmpty());
}
