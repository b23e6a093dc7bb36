/*
 * Paints rotary sliders through four knob styles and measures the image: where coloured pixels lie
 * round the centre, which colour one pixel has, or whether a region holds text. The Knob helper
 * gives every visual role its own colour, so a probe can tell arcs, pointer, marks and body apart.
 * Tests set the value and the modulation properties on it, then call paint, which renders the
 * current state anew. Angles follow the slider's travel of 1.2 pi to 2.8 pi, so a value v sits at
 * (1.2 + 1.6 v) pi.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_FxKnob4.h"
#include "gui/styles/QmCLAF_FxKnobFlat.h"
#include "gui/styles/QmCLAF_NoLabelKnob.h"
#include "gui/styles/QmCLAF_SeqCtrlKnob.h"

#include "PixelSpread.h"
#include "ImageProbe.h"
#include "StyledSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// Colours chosen apart from each other, so each probe sees one role.
const juce::Colour backdrop (0xff406080);
const juce::Colour arc1 (0xffff00ff);
const juce::Colour arc2 (0xff00ffff);
const juce::Colour text (0xffffff00);
const juce::Colour ring (0xff808080);
const juce::Colour thumb (0xff00c000);

// A rotary slider as the modulatable knob builds its value knob, painted over the backdrop.
struct Knob
{
    qmtest::StyledSlider slider;

    Knob (juce::LookAndFeel& style, const juce::String& name, int w = 60, int h = 100)
        : slider (style, w, h, (float) (1.2 * pi), (float) (2.8 * pi), 0.0, 1.0)
    {
        slider.setName (name);
        // The styles take the first modulation arc from the text box highlight colour and the
        // second from the track colour; the other roles follow the names of their ids.
        slider.colours ({ { juce::Slider::backgroundColourId, backdrop },
                          { juce::Slider::textBoxHighlightColourId, arc1 },
                          { juce::Slider::trackColourId, arc2 },
                          { juce::Slider::textBoxTextColourId, text },
                          { juce::Slider::rotarySliderOutlineColourId, ring },
                          { juce::Slider::thumbColourId, thumb } });
    }

    Knob& value (double v)
    {
        slider.setValue (v, juce::dontSendNotification);
        return *this;
    }

    // Stores the depth as a component property, which the styles read while painting. A depth of 0
    // is still stored, so it differs from a property that was never set.
    Knob& mod (const char* key, double amount)
    {
        slider.getProperties().set (key, amount);
        return *this;
    }

    juce::Image paint() const
    {
        return qmtest::paintToImage ({ slider.getWidth(), slider.getHeight() }, 1.0f, [this] (juce::Graphics& g) {
            g.fillAll (backdrop);
            // Painting a component is not const in JUCE, while this helper is, so the cast is
            // needed. The backdrop goes down first because the styles blend translucent parts over
            // it.
            const_cast<qmtest::StyledSlider&> (slider).paintEntireComponent (g, false);
        });
    }
};

using qmtest::spreadOf;

// Pixels where text colour shows at 0.8 alpha or more over the backdrop (marker, end labels),
// but not a caption drawn at 0.35.
bool strongText (juce::Colour c)
{
    // Worked through for the yellow text over the backdrop: at alpha 0.8 it gives about (217, 223,
    // 26) and passes, at 0.35 about (131, 152, 83) and fails.
    return c.getRed() > 190 && c.getGreen() > 190 && c.getBlue() < 60;
}

bool pointerLike (juce::Colour c)
{
    // Finds nearly white pixels. The blue limit keeps the yellow text out, and either arc colour
    // fails on red or green.
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 190;
}

// A 60 x 100 knob of the captioned styles: centre (30, 32.6), radius 26.6.
const juce::Point<double> centre60x100 { 30.0, 32.6 };
constexpr double radius60x100 = 26.6;

// The fixture holds the styles for the whole test, so they outlive the knobs created in a test
// body.
class KnobStyles : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmCLAF_FxKnobFlat> flat;
    juce::SharedResourcePointer<QmCLAF_FxKnob4> fx4;
    juce::SharedResourcePointer<QmCLAF_SeqCtrlKnob> seqCtrl;
    juce::SharedResourcePointer<QmCLAF_NoLabelKnob> noLabel;
};

// An arc runs from the angle of the value to that of value plus depth, with the target clamped to
// the travel. For value 0.5 and depth 1.0 it starts at 2.0 pi and would end at 3.6 pi, so it stops
// at 2.8 pi.
TEST_F (KnobStyles, modulationArcsStartAtTheValueAndStopAtTheTrackEnds)
{
    struct Case
    {
        double value, mod1;
        double from, to; // in units of pi; from > to: no arc
    };

    const Case cases[] = {
        { 0.0, 0.5, 1.2, 2.0 },  // half the travel from the start
        { 0.0, -0.5, 1.0, 0.0 }, // clamped at the start: nothing
        { 0.5, 1.0, 2.0, 2.8 },  // from the middle, stopped at the end
        { 0.5, -1.0, 1.2, 2.0 }, // from the middle back to the start
        { 0.25, 0.0, 1.0, 0.0 }, // no amount, no arc
    };

    for (const auto& c : cases)
    {
        // A new knob for each case, so no property is left from the one before.
        Knob knob (*flat, "Pitch");
        const auto spread = spreadOf (knob.value (c.value).mod ("Mod1", c.mod1).paint(), arc1, centre60x100);
        const auto label = testing::Message() << "value " << c.value << ", Mod1 " << c.mod1;

        // A start greater than the end marks a case without an arc; its numbers are not angles to
        // check.
        if (c.from > c.to)
        {
            EXPECT_EQ (spread.count, 0) << label;
            continue;
        }

        // Without enough pixels the angles and the radius below would mean nothing, so the test
        // stops here instead.
        ASSERT_GT (spread.count, 10) << label;
        // The limits are tighter outside the expected arc (0.04 pi) than inside it (0.08 pi): an
        // arc may look slightly short at its ends but must hardly overshoot.
        EXPECT_GT (spread.minAngle, (c.from - 0.04) * pi) << label;
        EXPECT_LT (spread.minAngle, (c.from + 0.08) * pi) << label;
        EXPECT_LT (spread.maxAngle, (c.to + 0.04) * pi) << label;
        EXPECT_GT (spread.maxAngle, (c.to - 0.08) * pi) << label;
        EXPECT_NEAR (spread.meanRadius, 0.9 * radius60x100, 1.0) << label;
    }
}

TEST_F (KnobStyles, theSecondArcRunsInsideTheFirstAndEachShowsAlone)
{
    Knob both (*flat, "Pitch");
    const auto image = both.value (0.3).mod ("Mod1", 0.4).mod ("Mod2", -0.2).paint();
    const auto outer = spreadOf (image, arc1, centre60x100);
    const auto inner = spreadOf (image, arc2, centre60x100);

    ASSERT_GT (outer.count, 10);
    ASSERT_GT (inner.count, 5);
    // The radii are 0.9 and 0.74 of 26.6, about 23.9 and 19.7, which leaves a gap of some 4.3
    // pixels for the check below.
    EXPECT_NEAR (inner.meanRadius, 0.74 * radius60x100, 1.0);
    EXPECT_GT (outer.meanRadius, inner.meanRadius + 3.0);
    EXPECT_GT (outer.minAngle, 1.6 * pi - 0.1); // clockwise from the value at 1.68 pi
    EXPECT_LT (inner.maxAngle, 1.7 * pi);       // counter-clockwise from it

    Knob second (*flat, "Pitch");
    // With "Mod1" never set, the second arc has to show without the first.
    const auto alone = second.value (0.3).mod ("Mod2", 0.4).paint();
    EXPECT_EQ (spreadOf (alone, arc1, centre60x100).count, 0);
    EXPECT_GT (spreadOf (alone, arc2, centre60x100).count, 5);
}

// A knob counts as inactive when it is disabled or named "----". The full style still shows the
// detent marks of a disabled "Oct", the flat style drops them, and "----" has none in either.
// "Pitch" is active but has no detent, which shows that the marks depend on the name.
TEST_F (KnobStyles, anInactiveKnobShowsNoArcDiscOrPointerAndOnlyTheFullStyleKeepsItsDetentMarks)
{
    struct Case
    {
        const char* label;
        bool fullStyle;
        const char* name;
        bool enabled;
        bool inactive, marks;
    };

    const Case cases[] = {
        { "full, Oct, enabled", true, "Oct", true, false, true },
        { "full, Oct, disabled", true, "Oct", false, true, true },
        { "flat, Oct, enabled", false, "Oct", true, false, true },
        { "flat, Oct, disabled", false, "Oct", false, true, false },
        { "full, ----", true, "----", true, true, false },
        { "flat, ----", false, "----", true, true, false },
        { "flat, Pitch (no detent)", false, "Pitch", true, false, false },
    };

    const auto inactiveThumb = backdrop.darker (0.7f);

    for (const auto& c : cases)
    {
        Knob knob (c.fullStyle ? static_cast<juce::LookAndFeel&> (*fx4) : *flat, c.name);
        knob.slider.setEnabled (c.enabled);
        // Both depths are well inside the travel (0.9 and 0.4), so a missing arc can come from
        // inactivity alone and not from clamping.
        const auto image = knob.value (0.7).mod ("Mod1", 0.2).mod ("Mod2", -0.3).paint();

        const bool arcs = spreadOf (image, arc1, centre60x100).count + spreadOf (image, arc2, centre60x100).count > 0;
        const bool pointer = ! qmtest::boundsWhere (image, pointerLike).isEmpty();
        // Reads next to the centre (30, 32.6), where an inactive knob shows a plain darkened
        // backdrop.
        const bool plainThumb = qmtest::near (image.getPixelAt (30, 33), inactiveThumb, 2);
        EXPECT_EQ (arcs, ! c.inactive) << c.label;
        EXPECT_EQ (pointer, ! c.inactive) << c.label;
        EXPECT_EQ (plainThumb, c.inactive) << c.label;

        // Marker above twelve o'clock; "-" at the left and "+" at the right of the label band.
        const auto marker = qmtest::boundsWhere (image.getClippedImage ({ 0, 0, 60, 5 }), strongText);
        const auto minus = qmtest::boundsWhere (image.getClippedImage ({ 0, 73, 12, 17 }), strongText);
        const auto plus = qmtest::boundsWhere (image.getClippedImage ({ 48, 73, 12, 17 }), strongText);
        EXPECT_EQ (! marker.isEmpty(), c.marks) << c.label;
        EXPECT_EQ (! minus.isEmpty(), c.marks) << c.label;
        EXPECT_EQ (! plus.isEmpty(), c.marks) << c.label;
    }
}

// The lower half blends LP into BP and the upper half BP into HP, with BP at its peak in the
// middle. For 0.3 the BP share is 0.3 x 200 = 60, which leaves LP 40. At exactly 0.5 the text
// already says HP, values above 1 are held at 1, and a NaN reads as 0.
TEST (FxKnob4, typeReadsTheFilterMorphInWholePercentages)
{
    const std::pair<double, const char*> cases[] = {
        { 0.0, "LP 100|BP 0" },  { 0.25, "LP 50|BP 50" }, { 0.3, "LP 40|BP 60" },  { 0.5, "HP 0|BP 100" },
        { 0.75, "HP 50|BP 50" }, { 1.0, "HP 100|BP 0" },  { 1.5, "HP 100|BP 0" }, { std::nan (""), "LP 100|BP 0" },
    };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (QmCLAF_FxKnob4::filterMorphText (value), expected) << value;
}

TEST_F (KnobStyles, theTypeKnobShowsItsReadoutLowerThanACaption)
{
    // The read-out sits lower and larger than a name caption would.
    Knob type (*fx4, "Type");
    Knob named (*fx4, "Pitch");
    // Searches the bottom 40 rows. Both knobs are cut in the same way, so the bounds can be
    // compared directly.
    const auto captionOf = [] (const juce::Image& image) {
        return qmtest::boundsWhere (image.getClippedImage ({ 0, 60, 60, 40 }),
                                    [] (juce::Colour c) { return c.getRed() > 200 && c.getBlue() < 100; });
    };

    const auto readout = captionOf (type.value (0.25).paint());
    const auto caption = captionOf (named.value (0.25).paint());
    // Empty bounds would make the comparisons below meaningless, so both texts must be found
    // first.
    ASSERT_FALSE (readout.isEmpty());
    ASSERT_FALSE (caption.isEmpty());
    EXPECT_GT (readout.getWidth(), caption.getWidth());
    EXPECT_GT (readout.getBottom(), caption.getBottom());
}

// Both names use the same style and value, so the missing tick can come from the name "Reset"
// alone.
TEST_F (KnobStyles, theResetKnobShowsItsValueWithoutTheTick)
{
    const auto tickEdge = [] (juce::Colour c) { return qmtest::near (c, juce::Colour (0xff2d2d1f), 24); };

    for (const auto& [name, tick] : { std::pair<const char*, bool> { "Reset", false }, { "Size", true } })
    {
        Knob knob (*seqCtrl, name);
        const auto image = knob.value (0.3).paint();
        EXPECT_EQ (! qmtest::boundsWhere (image, tickEdge).isEmpty(), tick) << name;

        // The value text in the middle of the body.
        EXPECT_FALSE (qmtest::boundsWhere (image.getClippedImage ({ 15, 20, 30, 25 }), strongText).isEmpty()) << name;
    }
}

TEST_F (KnobStyles, aNoLabelThumbRingTakesItsPropertyAtHalfAlphaAndFallsBackToTheDarkThumb)
{
    // A 200 x 200 knob: centre (100, 108), radius 98; the ring between 0.527 and 0.62 radius.
    Knob knob (*noLabel, "Pitch", 200, 200);
    // Paints again on every call, so it sees each property change. The probe lies 59 pixels above
    // the centre, inside the ring that runs from about 51.6 to 60.8.
    const auto ringPixel = [&] { return knob.paint().getPixelAt (100, 108 - 59); };

    // The property is a hex string with alpha first. Its own alpha is replaced: opaque red still
    // ends up as a half-and-half mix with the backdrop.
    knob.slider.getProperties().set ("thumbbgcolor", "ffff0000");
    EXPECT_TRUE (qmtest::near (ringPixel(), backdrop.overlaidWith (juce::Colour (0xffff0000).withAlpha (0.5f)), 3))
        << ringPixel().toString();

    knob.slider.getProperties().remove ("thumbbgcolor");
    EXPECT_TRUE (qmtest::near (ringPixel(), backdrop.overlaidWith (juce::Colour (0xff2d2d1f).withAlpha (0.5f)), 3))
        << ringPixel().toString();

    // A disabled knob gets the opaque inactive colour here, without the half-alpha blend.
    knob.slider.setEnabled (false);
    EXPECT_TRUE (qmtest::near (ringPixel(), backdrop.darker (0.7f), 2)) << ringPixel().toString();
}

TEST_F (KnobStyles, aTinyNoLabelKnobStillDrawsAShadowedDiscWithoutFailing)
{
    // A body of 6 pixels: the inner disc is under 10 pixels high, its shadow radius stays 1.
    Knob knob (*noLabel, "Pitch", 10, 10);
    const auto image = knob.value (0.5).paint();
    EXPECT_FALSE (qmtest::boundsWhere (image, [] (juce::Colour c) { return c != backdrop; }).isEmpty());

    // At 3 x 3 there may be nothing to see, so no pixels are checked; the paint just has to
    // return, even with a modulation depth set.
    Knob none (*noLabel, "Pitch", 3, 3);
    none.mod ("Mod1", 1.0).paint();
}
} // namespace
