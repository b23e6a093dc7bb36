/*
 * Paints number boxes off screen and checks what each style drew, in two ways: recordPaint gives
 * the glyphs, for text and where it sits, and snapshot gives pixels, for bars, tags and frames. A
 * slider's name, value, suffix and enabled state are set first, then one paint is taken and
 * examined. The fixture holds one shared object of each style, so a style that kept something from
 * one box could spoil the next, which the bracket test looks for.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_SmthSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"

#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "PixelSpread.h"
#include "StyledSlider.h"

#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

const juce::Colour background (0xff101010);
const juce::Colour textColour (0xffe74236);
const juce::Colour outlineColour (0xff6080a0);
const juce::Colour trackColour (0xff00c000);

// A number box as the panels build one: a rotary slider without text box, named by its panel.
struct Box : qmtest::StyledSlider
{
    // The wide default range matters because setValue clamps: a value such as 13 must reach the
    // style unchanged.
    Box (juce::LookAndFeel& style, const juce::String& name, double value, int w = 60, int h = 24,
         double minimum = -100.0, double maximum = 100.0)
        : qmtest::StyledSlider (style, w, h, 1.2f * pi, 2.8f * pi, minimum, maximum)
    {
        setName (name);
        setValue (value, juce::dontSendNotification);
        colours ({ { backgroundColourId, background },
                   { textBoxTextColourId, textColour },
                   { textBoxOutlineColourId, outlineColour },
                   { rotarySliderOutlineColourId, outlineColour },
                   { trackColourId, trackColour } });
    }

    juce::Image snapshot() { return createComponentSnapshot (getLocalBounds(), true, 1.0f); }
};

// A slider whose own text comes from its own override, as a panel's subclass gives it.
struct OwnTextBox : Box
{
    using Box::Box;
    // The "own " prefix tells the slider's text from a style's format: 0.29 rounds to 0, so "own
    // 0" can't be mistaken for "29%".
    juce::String getTextFromValue (double v) override { return "own " + juce::String (juce::roundToInt (v)); }
};

bool drew (const qmtest::RecordedPaint& paint, const juce::String& text)
{
    // Texts are compared as glyph numbers in the font that was drawn with. The empty check comes
    // first, so a paint without text gives false before a font is asked for.
    return ! paint.glyphs.empty() && paint.glyphNumbers() == qmtest::glyphNumbersOf (paint.font(), text);
}

using qmtest::countWhere;

class NumberBoxStyles : public ::testing::Test
{
protected:
    // Declared first, so it is built before the styles and destroyed after them.
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> noLabel;
    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> minMax;
    juce::SharedResourcePointer<QmCLAF_NoteEchoNumbBox> noteEcho;
    juce::SharedResourcePointer<QmCLAF_ChainerStepNumbBoxSliderl> chainer;
    juce::SharedResourcePointer<QmCLAF_SmthSlider> smooth;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider> modBox;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider2> modBox2;
};
} // namespace

TEST_F (NumberBoxStyles, paintedBoxesShowTheirFormatsOrTheSlidersOwnText)
{
    struct Case
    {
        juce::LookAndFeel& style;
        const char* name;
        double value;
        const char* suffix;
        const char* expected;
    };

    // The same value under another name or suffix can take another format: 0.5 is "1/2T" for
    // "Rate", but a frequency for "LFO Rate" with "nosync". The chainer is given 13 and must still
    // show 12.
    const Case cases[] = {
        { *noLabel, "Gate", 0.29, "", "29%" },
        { *noLabel, "PitchShift", -7.0, "", "-7st" },
        { *noLabel, "Clock", 3.0, "", "own 3" },
        { *noLabel, "Chainer StepInc", 2.0, "", "own 2" },
        { *minMax, "Gate", 0.29, "", "own 0" },
        { *noteEcho, "Pitch", 5.0, "", "own 5" },
        { *chainer, "", 13.0, "", "12" },
        { *modBox, "Rate", 0.5, "", "1/2T" },
        { *modBox, "LFO Rate", 0.5, "nosync", "0.447Hz" },
        { *modBox2, "Swing", 0.625, "", "Swg+025%" },
        { *modBox2, "Start ", 0.0, "", "Start1" },
    };

    for (const auto& c : cases)
    {
        OwnTextBox box (c.style, c.name, c.value);
        box.setTextValueSuffix (c.suffix);
        const auto painted = qmtest::recordPaint (box);
        EXPECT_TRUE (drew (painted, c.expected)) << c.name << " at " << c.value;
    }

    // The smoothing box: its caption at the top left, the value at the bottom right.
    Box box (*smooth, "Smooth", 1.234, 80, 40);
    const auto painted = qmtest::recordPaint (box);
    // Asserted, because front and back below need two separate runs, one for the caption and one
    // for the value.
    ASSERT_GE (painted.glyphs.size(), 2u);
    const auto caption = qmtest::glyphNumbersOf (painted.glyphs.front().font, "Smooth :");
    const auto value = qmtest::glyphNumbersOf (painted.glyphs.back().font, "123 %");
    auto drawnNumbers = painted.glyphNumbers();
    // The sizes must agree before the two std::equal calls, which would otherwise read past the
    // end of drawnNumbers.
    ASSERT_EQ (drawnNumbers.size(), caption.size() + value.size());
    EXPECT_TRUE (std::equal (caption.begin(), caption.end(), drawnNumbers.begin()));
    EXPECT_TRUE (std::equal (value.begin(), value.end(), drawnNumbers.begin() + (long) caption.size()));
    EXPECT_LT (painted.glyphs.front().origin.x, 3.0f);
    EXPECT_GT (painted.glyphs.back().origin.x, 60.0f);
    EXPECT_LT (painted.glyphs.front().origin.y, painted.glyphs.back().origin.y - 10.0f);
}

TEST_F (NumberBoxStyles, theValueBarOfPitchRndCoversTheValuesShareOfTheInnerWidth)
{
    // A quarter of the track colour over the background: green is about 16 * 0.75 + 192 * 0.25 =
    // 60, red and blue about 12.
    const auto faintTrack = background.overlaidWith (trackColour.withAlpha (0.25f));
    // Gives the bounds of the pixels within 3 of the bar's colour, empty when there are none. The
    // range starts at -1, so that -0.5 isn't clamped to 0.
    const auto barOf = [&] (const juce::String& name, double value, bool enabled = true) {
        Box box (*noLabel, name, value, 60, 24, -1.0, 1.0);
        box.setEnabled (enabled);
        return qmtest::boundsWhere (box.snapshot(), [&] (juce::Colour c) { return qmtest::near (c, faintTrack, 3); });
    };

    EXPECT_TRUE (barOf ("Pitch Rnd", 0.0).isEmpty());
    EXPECT_TRUE (barOf ("Pitch Rnd", -0.5).isEmpty());
    EXPECT_TRUE (barOf ("Diffuse", 1.0, false).isEmpty());
    EXPECT_TRUE (barOf ("Gate", 1.0).isEmpty());

    // Under the 1.3-pixel outline the bar shows from the second pixel on, over the full inner width.
    const auto whole = barOf ("Pitch Rnd", 1.0);
    EXPECT_EQ (whole.getX(), 2);
    // getRight is exclusive, so the last bar column is 57, which mirrors column 2 in a 60-pixel
    // box.
    EXPECT_EQ (whole.getRight(), 58);
    const auto half = barOf ("Diffuse", 0.5);
    EXPECT_NEAR (half.getRight(), 30, 1);
}

TEST_F (NumberBoxStyles, aDisabledChainerStepShowsAFaintTagWithoutNumberAndANarrowBoxOnlyItsBackground)
{
    Box box (*chainer, "", 4.0, 40, 24, 0.0, 11.0);
    EXPECT_GT (countWhere (box.snapshot(), [] (juce::Colour c) { return qmtest::near (c, textColour, 40); }), 10);

    box.setEnabled (false);
    const auto faint = box.snapshot();
    // The same tolerance found the number while the box was enabled, so zero matches here means
    // that it is gone.
    EXPECT_EQ (countWhere (faint, [] (juce::Colour c) { return qmtest::near (c, textColour, 40); }), 0);
    const auto tag = qmtest::boundsWhere (faint, [] (juce::Colour c) { return qmtest::near (c, background.darker (0.2f), 3); });
    EXPECT_EQ (tag.getX(), 0);
    EXPECT_GE (tag.getRight(), 39);

    for (const auto width : { 1, 2 })
    {
        // Enabled again, so that a missing tag and number come from the width and not from the
        // disabled state left above.
        box.setEnabled (true);
        box.setSize (width, 24);
        EXPECT_EQ (qmtest::boundsWhere (box.snapshot(), [] (juce::Colour c) { return c != background; }), juce::Rectangle<int>());
    }
}

TEST_F (NumberBoxStyles, stepLfoBoxBracketsSitInTheFourCornersOfAnyBoxEvenAfterABoxWithoutArea)
{
    // Two fifths of the outline over the background, about (48, 61, 74). The tolerance of 12
    // allows for soft edges and still keeps out the background's 16.
    const auto frameColour = background.overlaidWith (outlineColour.withAlpha (0.4f));
    const auto isFrame = [&] (juce::Colour c) { return qmtest::near (c, frameColour, 12); };

    const auto expectBracketsInCorners = [&] (Box& box) {
        const auto image = box.snapshot();
        const int w = box.getWidth(), h = box.getHeight();
        // The arms scale with the box: 250 x 25 gives 17 and 7 pixels, 60 x 20 gives 4 and 5.
        const int armX = (int) (0.07f * (float) w), armY = (int) (0.28f * (float) h);

        // Each corner holds its bracket: a horizontal arm along the edge, a vertical arm down it.
        for (const auto corner : { juce::Point<int> (0, 0), { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } })
        {
            EXPECT_TRUE (isFrame (image.getPixelAt (corner.x, corner.y))) << corner.toString();
            // Probes just inside the arm's end, mirrored for the right side: with w = 250 and armX
            // = 17 these are columns 15 and 234.
            const int inward = corner.x == 0 ? armX - 2 : w - armX + 1;
            EXPECT_TRUE (isFrame (image.getPixelAt (inward, corner.y))) << "arm along the edge near " << corner.toString();
            const int down = corner.y == 0 ? armY - 1 : h - armY;
            EXPECT_TRUE (isFrame (image.getPixelAt (corner.x, down))) << "arm down the side near " << corner.toString();
        }

        // Nothing of the frame halfway along the edges.
        EXPECT_FALSE (isFrame (image.getPixelAt (w / 2, 0)));
        EXPECT_FALSE (isFrame (image.getPixelAt (0, h / 2)));
        EXPECT_FALSE (isFrame (image.getPixelAt (w - 1, h / 2)));
    };

    Box wide (*modBox2, "Mode", 0.0, 250, 25);
    expectBracketsInCorners (wide);

    // Painted straight into a scratch image, since a snapshot of an empty area would not paint at
    // all. The wide box is then checked again with the same style object, which must not have kept
    // a zero size.
    Box empty (*modBox2, "Mode", 0.0, 0, 0);
    juce::Image scratch (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (scratch);
    empty.paintEntireComponent (g, false);

    expectBracketsInCorners (wide);
    Box small (*modBox2, "Mode", 0.0, 60, 20);
    expectBracketsInCorners (small);
}
