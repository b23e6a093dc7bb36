/*
 * Paints linear and bar sliders through eight styles and measures where their coloured parts lie.
 * The Linear helper sets up a slider with a separate colour for each role and records both the
 * image and the glyphs of a paint. Tests look for the bounds of one colour and compare them with
 * positions worked out from the slider's size and value. Value, properties and enabled state can
 * change between paints, and every call to paint renders the slider anew. The style must outlive
 * the slider that uses it, so tests declare it first.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_HoriSlider.h"
#include "gui/styles/QmCLAF_MSlider.h"
#include "gui/styles/QmCLAF_MixLevSlider.h"
#include "gui/styles/QmCLAF_OctSlider.h"
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"

#include "GlyphRecorder.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour backdrop (0xff202830);
const juce::Colour background (0xff101010);
const juce::Colour thumb (0xffff8000);
const juce::Colour track (0xff00c000);
const juce::Colour highlight (0xffff00ff);
const juce::Colour outline (0xff808080);
const juce::Colour fill (0xff305070);
const juce::Colour text (0xffffff00);

// A linear slider drawn by one style, painted over the panel's backdrop.
struct Linear : juce::Slider
{
    Linear (juce::LookAndFeel& style, juce::Slider::SliderStyle sliderStyle, int w, int h, double minimum, double maximum,
            double value, const juce::String& name = {})
        : juce::Slider (sliderStyle, juce::Slider::NoTextBox)
    {
        setLookAndFeel (&style);
        setName (name);
        // The range has to be set before the value, because JUCE clamps a value to the current
        // range: -2 would otherwise become 0 under the default range.
        setRange (minimum, maximum);
        setValue (value, juce::dontSendNotification);
        setColour (backgroundColourId, background);
        setColour (thumbColourId, thumb);
        setColour (trackColourId, track);
        setColour (textBoxHighlightColourId, highlight);
        setColour (rotarySliderOutlineColourId, outline);
        setColour (rotarySliderFillColourId, fill);
        setColour (textBoxTextColourId, text);
        setColour (textBoxOutlineColourId, juce::Colours::transparentBlack); // bars get no frame of the framework's
        setSize (w, h);
    }

    // Detaches the style before the base class goes, as JUCE requires that no component still
    // refers to a look-and-feel when that is destroyed.
    ~Linear() override { setLookAndFeel (nullptr); }

    qmtest::RecordedPaint paint()
    {
        return qmtest::recordPaint ({ getWidth(), getHeight() }, [this] (juce::Graphics& g) {
            g.fillAll (backdrop);
            paintEntireComponent (g, false);
        });
    }
};

// Returns empty bounds when no pixel matches, which the tests use to show that a part is absent. A
// larger tolerance lets in blended or shaded variants of the colour.
juce::Rectangle<int> boundsNear (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    return qmtest::boundsWhere (image, [&] (juce::Colour c) { return qmtest::near (c, colour, tolerance); });
}

class LinearSliderStyles : public ::testing::Test
{
protected:
    // Held by the fixture, so it outlives the sliders created in a test body.
    QmDefaultLookAndFeelHolder defaultLook;
};
} // namespace

// The cell index is the value plus 2, as the range starts at -2. The fill leaves one pixel free on
// either side: for -1 it is cell 1, from 21 to 39, over the full height.
TEST_F (LinearSliderStyles, theOctaveSelectorFillsTheCellOfItsValue)
{
    juce::SharedResourcePointer<QmCLAF_OctSlider> style;

    // Five cells of 20 in a 100-wide selector; the chosen one is filled with the thumb colour.
    for (const auto& [value, cell] : { std::pair { 0.0, 2 }, { -2.0, 0 }, { 2.0, 4 }, { -1.0, 1 } })
    {
        Linear oct (*style, juce::Slider::LinearHorizontal, 100, 20, -2.0, 2.0, value);
        const auto chosen = boundsNear (oct.paint().image, thumb);
        EXPECT_EQ (chosen.getX(), 20 * cell + 1) << value;
        EXPECT_EQ (chosen.getRight(), 20 * cell + 19) << value;
        EXPECT_EQ (chosen.getHeight(), 20);
    }
}

TEST_F (LinearSliderStyles, theHorizontalFaderKeepsItsThumbOffTheEdgesAndABalanceShowsItsCaptions)
{
    juce::SharedResourcePointer<QmCLAF_HoriSlider> style;

    // At the minimum the framework places the thumb at the track's left end; the style keeps it at 0.07 W.
    Linear fader (*style, juce::Slider::LinearHorizontal, 200, 30, 0.0, 1.0, 0.0, "Rate");
    const auto atLeft = boundsNear (fader.paint().image, thumb, 10);
    EXPECT_NEAR (atLeft.toFloat().getCentreX(), 14.0f, 1.0f);
    fader.setValue (1.0, juce::dontSendNotification);
    // The mirror image of the left end: 200 - 0.07 x 200 = 186.
    EXPECT_NEAR (boundsNear (fader.paint().image, thumb, 10).toFloat().getCentreX(), 186.0f, 1.0f);

    // The name "balance" switches the fader to its balance look, and the value 0.8 is off centre
    // so that a value line would be long enough to find.
    Linear balance (*style, juce::Slider::LinearHorizontal, 200, 30, 0.0, 1.0, 0.8, "balance");
    balance.setEnabled (false);
    const auto drawn = balance.paint();
    EXPECT_TRUE (boundsNear (drawn.image, thumb, 40).isEmpty()) << "no thumb";
    // The value line is translucent over the track, so the colour to look for is the blend, not
    // the track colour itself.
    const auto valueLine = outline.overlaidWith (track.withAlpha (0.7f));
    EXPECT_TRUE (boundsNear (drawn.image, valueLine, 3).isEmpty()) << "no value line";
    EXPECT_FALSE (boundsNear (drawn.image, outline, 3).isEmpty()) << "the track";
    // The glyphs must be those of "1" followed by "2" and nothing else, so the value is not
    // written out.
    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "12"));
    // Cuts out the lower middle, 40 pixels wide from x = 80, so that other text-coloured parts do
    // not count. The 80 is added back below to get the position in the whole slider.
    const auto mark = boundsNear (drawn.image.getClippedImage ({ 80, 20, 40, 10 }), text.darker (0.35f), 3);
    ASSERT_FALSE (mark.isEmpty()) << "the centre mark";
    EXPECT_NEAR (mark.toFloat().getCentreX() + 80.0f, 100.0f, 1.0f);

    // Enabled, the value line of a balance grows from the middle.
    balance.setEnabled (true);
    const auto line = boundsNear (balance.paint().image, valueLine, 3);
    // For 0.8 the line starts at x = 100, half the width, and not at the left end as a line from
    // the minimum would.
    EXPECT_NEAR (line.getX(), 100, 2);
}

// "Mod1" is drawn at the left edge in the highlight colour and "Mod2" at the right edge in the
// track colour. A mark starts at the thumb and spans its depth as a share of the height, up for
// positive and down for negative.
TEST_F (LinearSliderStyles, step16ModulationMarksStopAtTheFrameAndNeedTheirPropertiesAndAnEnabledStep)
{
    juce::SharedResourcePointer<QmCLAF_Step16StepSlider> style;
    // The marks' colours at 0.9 over the frame or the backdrop.
    const auto isMod1 = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 40 && c.getBlue() > 200; };
    const auto isMod2 = [] (juce::Colour c) { return c.getGreen() > 160 && c.getRed() < 40 && c.getBlue() < 60; };

    // A step at the top of its range: the "Mod1" mark reaches up by half the frame, stopped at its top edge.
    Linear step (*style, juce::Slider::LinearBarVertical, 20, 120, 0.0, 1.0, 1.0);
    step.getProperties().set ("Mod1", 0.5);
    const auto mark = qmtest::boundsWhere (step.paint().image, isMod1);
    ASSERT_FALSE (mark.isEmpty());
    // The thumb is already at the top, so a depth of 0.5 has nowhere to go; the mark is cut at the
    // first row inside the frame.
    EXPECT_EQ (mark.getY(), 1);
    EXPECT_LE (mark.getRight(), 4);

    // Lower down, a negative depth reaches down from the thumb by its share of the frame.
    step.setValue (0.5, juce::dontSendNotification);
    step.getProperties().set ("Mod1", -0.25);
    step.getProperties().set ("Mod2", 0.25);
    const auto image = step.paint().image;
    const auto down = qmtest::boundsWhere (image, isMod1);
    const auto up = qmtest::boundsWhere (image, isMod2);
    // With 120 rows the thumb for 0.5 is near 60, and a depth of 0.25 is about 30 rows. The
    // tolerance covers the frame and the size of the thumb.
    EXPECT_NEAR (down.getBottom(), 60 + 30, 3);
    EXPECT_NEAR (up.getY(), 60 - 30, 3);
    EXPECT_GE (up.getX(), 15);

    step.setEnabled (false);
    EXPECT_TRUE (qmtest::boundsWhere (step.paint().image, isMod1).isEmpty());

    // A new slider is needed, because the first still carries both properties.
    Linear plain (*style, juce::Slider::LinearBarVertical, 20, 120, 0.0, 1.0, 0.5);
    const auto bare = plain.paint().image;
    EXPECT_TRUE (qmtest::boundsWhere (bare, isMod1).isEmpty());
    EXPECT_TRUE (qmtest::boundsWhere (bare, isMod2).isEmpty());
}

// The text suffix carries the wave key. An empty suffix leaves the base fill. Otherwise level 0
// gives a thin line whatever the key says, even for "x", while at higher levels an unknown key
// such as "13" draws nothing.
TEST_F (LinearSliderStyles, aStepLfoStepShowsTheShapeOfItsWaveOrItsLevelLine)
{
    juce::SharedResourcePointer<QmMod2_CLAF_WaveSlider> style;
    // The colour of an empty step: the thumb colour, slightly darkened, at 0.15 over the
    // background. Whatever differs from it counts as drawn.
    const auto base = background.overlaidWith (thumb.darker (0.1f).withAlpha (0.15f));
    const auto drawnArea = [&] (Linear& step) {
        return qmtest::boundsWhere (step.paint().image, [&] (juce::Colour c) { return ! qmtest::near (c, base, 2); });
    };

    Linear step (*style, juce::Slider::LinearBarVertical, 40, 100, 0.0, 1.0, 0.0);

    // No suffix: the base fill only.
    EXPECT_TRUE (drawnArea (step).isEmpty());

    // At level 0 only the line 2 pixels above the bottom, whatever the wave.
    for (const auto* wave : { "8", "0", "x" })
    {
        step.setTextValueSuffix (wave);
        const auto line = drawnArea (step);
        EXPECT_EQ (line.getX(), 0) << wave;
        EXPECT_EQ (line.getRight(), 40) << wave;
        EXPECT_GE (line.getY(), 97) << wave;
        EXPECT_LE (line.getBottom(), 99) << wave;
    }

    // Shape 8 at 0.5: up to (14, 67.5), down to (26, 82.5), up to the level 50 at the right edge.
    step.setTextValueSuffix ("8");
    // The corners are shares of the width and of the level. With 40 x 100 and level 0.5, the peak
    // is at 0.35 x 40 = 14 and 100 - 0.65 x 50 = 67.5, the dip at 0.65 x 40 = 26 and 100 - 0.35 x
    // 50 = 82.5.
    step.setValue (0.5, juce::dontSendNotification);
    const auto image = step.paint().image;
    // The topmost drawn pixel in one column gives the height of the outline there.
    const auto topOfColumn = [&] (int x) {
        return qmtest::boundsWhere (image, { x, 0, 1, 100 }, [&] (juce::Colour c) { return ! qmtest::near (c, base, 2); }).getY();
    };
    EXPECT_NEAR (topOfColumn (14), 67, 3);
    EXPECT_NEAR (topOfColumn (26), 82, 3);
    // Halfway along the first rise, from 100 to 67.5, which gives 83.75. This shows a straight
    // slope and not a step.
    EXPECT_NEAR (topOfColumn (7), 83, 3);
    EXPECT_NEAR (topOfColumn (39), 53, 3);

    // A suffix outside the keys draws no shape.
    step.setTextValueSuffix ("13");
    EXPECT_TRUE (drawnArea (step).isEmpty());
}

TEST_F (LinearSliderStyles, levelFaderTrackWidthAndMultiSliderValueEdge)
{
    juce::SharedResourcePointer<QmCLAF_MixLevSlider> mixLev;

    // The track is 0.13 of the width, between 2 and 10 pixels: read across its upper part.
    for (const auto& [width, expected] : { std::pair { 100, 10 }, { 10, 2 }, { 40, 5 } })
    {
        Linear fader (*mixLev, juce::Slider::LinearVertical, width, 200, 0.0, 1.0, 0.0);
        // Reads a single row at y = 40. The value is 0, so the thumb is at the bottom and cannot
        // widen the rail there.
        const auto rail = boundsNear (fader.paint().image.getClippedImage ({ 0, 40, width, 1 }), outline, 60);
        EXPECT_NEAR (rail.getWidth(), expected, 1) << width;
    }

    juce::SharedResourcePointer<QmCLAF_MSlider> mSlider;
    Linear bar (*mSlider, juce::Slider::LinearBarVertical, 30, 100, 0.0, 1.0, 0.5);
    // At 0.5 the value edge of a 100-high bar lies at row 50, so this pixel shows the edge line.
    const auto enabledEdge = bar.paint().image.getPixelAt (15, 50);
    bar.setEnabled (false);
    const auto disabledEdge = bar.paint().image.getPixelAt (15, 50);
    EXPECT_TRUE (qmtest::near (enabledEdge, track.brighter (0.7f), 3)) << enabledEdge.toString();
    // The exact disabled colour is left open; the edge has to lose more than 100 steps of green.
    EXPECT_LT (disabledEdge.getGreen(), enabledEdge.getGreen() - 100) << disabledEdge.toString();
}

// The top of the fill is the height times one minus the value: row 75 for 0.25 and row 50 for 0.5.
// The first style fills with the thumb colour and stops one pixel above the bottom; the second
// uses the track colour and keeps about 3 pixels free at either side.
TEST_F (LinearSliderStyles, probabilityBarsFillFromTheValueDown)
{
    juce::SharedResourcePointer<QmCLAF_ProbLFO_ProbSlider> hexaBar;
    juce::SharedResourcePointer<QmMod2_CLAF_ProbLFO_ProbSlider> waveBar;

    Linear hexa (*hexaBar, juce::Slider::LinearBarVertical, 20, 100, 0.0, 1.0, 0.25);
    const auto hexaFill = boundsNear (hexa.paint().image, thumb, 3);
    EXPECT_NEAR (hexaFill.getY(), 75, 2);
    EXPECT_EQ (hexaFill.getBottom(), 99);

    Linear wave (*waveBar, juce::Slider::LinearBarVertical, 20, 100, 0.0, 1.0, 0.5);
    const auto waveFill = boundsNear (wave.paint().image, track, 3);
    EXPECT_NEAR (waveFill.getY(), 50, 2);
    EXPECT_NEAR (waveFill.getX(), 3, 1);
    EXPECT_NEAR (waveFill.getRight(), 17, 1);
}
