/*
 * Checks the step LFO's button styles by painting one button at a time and reading pixels and
 * glyphs back. The file's paint() passes a button to the style with the hover and press flags,
 * while the toggle state is set on the button itself beforehand. Four distinct colours for body,
 * "on" and the two texts let boundsOf() and drawnOver() find which part was drawn where. The
 * styles are shared objects, so the tests also draw several sizes in a row to see that one drawing
 * leaves the next alone.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton2.h"
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"
#include "gui/styles/QmMod2_CLAF_StepLockButton.h"
#include "gui/styles/QmMod2_CLAF_StepOnOffButton.h"
#include "gui/styles/QmMod2_CLAF_StepRateModeButton.h"

#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledControls.h"

#include <gtest/gtest.h>

namespace
{
// Each colour stands for one role. The "on" colour is mainly green, which the hover check below
// relies on.
const juce::Colour body (0xff202020), on (0xff00885a), textOff (0xff707070), textOn (0xfff0f0f0);

struct Button : qmtest::StyledButton
{
    Button (juce::LookAndFeel& style, const juce::String& text, int w = 40, int h = 20)
        : StyledButton (style, text, w, h, { body, on, textOff, textOn }) {}
};

qmtest::RecordedPaint paint (juce::LookAndFeel& style, Button& button, bool highlighted = false, bool down = false)
{
    return qmtest::paintButton (style, button, highlighted, down);
}

// The default tolerance of 8 allows for small rounding differences; wider ones are passed where
// thin, anti-aliased strokes are looked for.
juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance = 8)
{
    return qmtest::boundsOfColour (image, colour, tolerance);
}

// Pixels that are neither the body nor transparent: what a style drew on top.
juce::Rectangle<int> drawnOver (const juce::Image& image, juce::Rectangle<int> area)
{
    return qmtest::boundsWhere (image, area, [] (juce::Colour c) { return c.getAlpha() > 0 && ! qmtest::near (c, body, 6); });
}

class QmStepLfoButtonStylesTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmMod2_CLAF_StepOnOffButton> onOff;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLockButton> lock;
    juce::SharedResourcePointer<QmMod2_CLAF_StepRateModeButton> rateMode;
    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton> wave;
    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton2> dragWave;
};

TEST_F (QmStepLfoButtonStylesTest, aCellWithoutAreaLeavesTheNextCellsTagWhole)
{
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> rate;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, body);
    box.setColour (juce::ComboBox::outlineColourId, on);

    // Each entry paints its cell in the given size through the same shared style, with a new
    // button for each call, so only the style can carry something over from one drawing to the
    // next.
    const std::pair<const char*, std::function<juce::Image (int, int)>> cells[] = {
        { "on/off", [&] (int w, int h) { Button b (*onOff, "OnOff", w, h); b.setToggleState (true, juce::dontSendNotification); return paint (*onOff, b).image; } },
        { "lock", [&] (int w, int h) { Button b (*lock, "Lock", w, h); b.setToggleState (true, juce::dontSendNotification); return paint (*lock, b).image; } },
        { "rate", [&] (int w, int h) {
              // The image has at least one pixel each way, while the style is still given the true
              // size.
              return qmtest::paintToImage ({ juce::jmax (1, w), juce::jmax (1, h) }, 1.0f,
                                           [&] (juce::Graphics& g) { rate->drawComboBox (g, w, h, false, 0, 0, w, h, box); });
          } },
    };

    for (const auto& [name, draw] : cells)
    {
        // The order matters: the two sizes without area come first, and only the third drawing is
        // checked. A tag left squeezed to nothing by them would be missing from it.
        draw (0, 0);
        draw (0, 12);
        const auto image = draw (24, 12);

        // The tag fills the cell but for its cut corner.
        EXPECT_EQ (image.getPixelAt (1, 1), on) << name;
        EXPECT_EQ (image.getPixelAt (1, 11), on) << name;
        EXPECT_EQ (image.getPixelAt (23, 11), body) << name;
    }
}

TEST_F (QmStepLfoButtonStylesTest, onOffCellIsOutlinedWhenOffFilledWhenOnAndOutlinedAgainWhenHovered)
{
    // In a 30 x 16 cell, (15, 8) is the middle and (0, 8) lies on the left outline.
    Button cell (*onOff, "OnOff", 30, 16);
    auto image = paint (*onOff, cell).image;
    EXPECT_EQ (image.getPixelAt (15, 8), body);
    // The outline is the "on" colour at 0.45 over the body. The tolerance is wide because an
    // anti-aliased edge covers the pixel only in part.
    EXPECT_TRUE (qmtest::near (image.getPixelAt (0, 8), body.overlaidWith (on.withAlpha (0.45f)), 40));
    EXPECT_TRUE (paint (*onOff, cell).glyphs.empty()); // its text never shows

    cell.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (*onOff, cell).image.getPixelAt (15, 8), on);

    cell.setToggleState (false, juce::dontSendNotification);
    // Hovering must strengthen the outline. The "on" colour has far more green than the body (0x88
    // against 0x20), so more green means a stronger line.
    const auto hovered = paint (*onOff, cell, true).image.getPixelAt (0, 8);
    EXPECT_GT (hovered.getGreen(), image.getPixelAt (0, 8).getGreen());
}

TEST_F (QmStepLfoButtonStylesTest, lockCellShowsTheClosedPadlockOnAFilledTagAndTheOpenOneOnAFaintOutline)
{
    Button cell (*lock, "Lock", 30, 16);

    // Off: the padlock is found by the off text colour and has to lie inside the cell, centred
    // across it.
    auto image = paint (*lock, cell).image;
    const auto open = boundsOf (image, textOff);
    EXPECT_FALSE (open.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 30, 16).contains (open));
    EXPECT_NEAR (open.getCentreX(), 15, 1);
    // The point (2, 8) is inside the tag but left of the padlock, so it shows the tag's fill: the
    // body when off, the "on" colour when locked.
    EXPECT_EQ (image.getPixelAt (2, 8), body);

    cell.setToggleState (true, juce::dontSendNotification);
    image = paint (*lock, cell).image;
    EXPECT_FALSE (boundsOf (image, textOn).isEmpty());
    EXPECT_EQ (image.getPixelAt (2, 8), on);
    EXPECT_TRUE (paint (*lock, cell).glyphs.empty());
}

TEST_F (QmStepLfoButtonStylesTest, rateModeSwitchSplitsIntoTwoCellsAndFillsTheSelectedOne)
{
    using Cells = std::pair<juce::Rectangle<int>, juce::Rectangle<int>>;
    // For 40 x 20 each cell is 19 wide and 18 high, with a pixel between them. A width of 2 or a
    // height of 1 leaves no room, and both rectangles come back empty.
    EXPECT_EQ (QmMod2_CLAF_StepRateModeButton::digitCells (40, 20), (Cells { { 0, 1, 19, 18 }, { 20, 1, 19, 18 } }));
    EXPECT_EQ (QmMod2_CLAF_StepRateModeButton::digitCells (2, 20), Cells());
    EXPECT_EQ (QmMod2_CLAF_StepRateModeButton::digitCells (40, 1), Cells());

    Button button (*rateMode, "Rate", 40, 20);

    for (const auto twoSelected : { false, true })
    {
        // Off selects the first cell and on the second.
        button.setToggleState (twoSelected, juce::dontSendNotification);
        const auto drawn = paint (*rateMode, button);

        // The cells (0.5, 0.5, 19, 19) and (20, 0.5, 19, 19): the selected one filled, the other outlined.
        EXPECT_EQ (drawn.image.getPixelAt (twoSelected ? 30 : 10, 3), on);
        // The image starts out transparent, so an alpha of zero shows that the other cell is not
        // filled, only outlined.
        EXPECT_EQ (drawn.image.getPixelAt (twoSelected ? 10 : 30, 3).getAlpha(), 0);
        EXPECT_FALSE (qmtest::boundsWhere (drawn.image, { twoSelected ? 0 : 20, 0, 20, 20 },
                                           [] (juce::Colour c) { return qmtest::near (c, body, 40); }).isEmpty());

        // Fatal on purpose, because the lines below index both glyphs.
        ASSERT_EQ (drawn.glyphs.size(), 2u);
        const auto& one = drawn.glyphs[0];
        const auto& two = drawn.glyphs[1];
        // The first glyph starts in the left cell and the second in the right one, so they are
        // recorded from left to right.
        EXPECT_LT (one.origin.x, 19.0f);
        EXPECT_GT (two.origin.x, 20.0f);
        EXPECT_EQ (two.colour, twoSelected ? textOn : textOff);
        EXPECT_EQ (one.colour, twoSelected ? textOff : textOn);
        EXPECT_EQ (one.font.getTypefaceName(), "Bold");
        EXPECT_FLOAT_EQ (one.font.getHeightInPoints(), 15.0f); // 0.85 x 18, truncated
    }

    // Matches the empty result of digitCells (2, 20) above: neither digits nor a fill are drawn.
    Button tiny (*rateMode, "Rate", 2, 20);
    const auto drawn = paint (*rateMode, tiny);
    EXPECT_TRUE (drawn.glyphs.empty());
    EXPECT_TRUE (boundsOf (drawn.image, on, 200).isEmpty());
}

TEST_F (QmStepLfoButtonStylesTest, waveButtonFitsItsPictureIntoAnInsetThatTheBiasDashWidens)
{
    Button button (*wave, "Bias", 60, 20);

    // Bias: inset 8 (0.41 x 20), the dash fitted into (8, 8, 44, 4) and stroked 1.8 wide.
    auto picture = boundsOf (paint (*wave, button).image, textOff, 60);
    EXPECT_NEAR (picture.getX(), 7, 1);
    EXPECT_NEAR (picture.getRight(), 53, 1);
    EXPECT_TRUE (juce::Rectangle<int> (7, 7, 46, 6).contains (picture)) << picture.toString();

    // Sin: inset 4, the arch keeps its proportions inside (4, 4, 52, 12).
    button.setButtonText ("Sin");
    picture = boundsOf (paint (*wave, button).image, textOff, 60);
    // The allowed area is (4, 4, 52, 12) grown by one pixel on each side for the stroke. The arch
    // is limited by its height, so it fills that and stays centred at x = 30.
    EXPECT_TRUE (juce::Rectangle<int> (3, 3, 54, 14).contains (picture)) << picture.toString();
    EXPECT_GE (picture.getHeight(), 12);
    EXPECT_NEAR (picture.getCentreX(), 30, 1);

    button.setButtonText ("Lock");
    // "Lock" is drawn as glyphs, and their numbers are compared with those of the same word in the
    // recorded font.
    const auto word = paint (*wave, button);
    EXPECT_EQ (word.glyphNumbers(), qmtest::glyphNumbersOf (word.font(), "Lock"));
    EXPECT_EQ (word.font().getTypefaceName(), "SemiBold");

    // A text outside the wave names, in any case, shows no picture.
    for (const auto* other : { "sin", "Noise" })
    {
        button.setButtonText (other);
        const auto drawn = paint (*wave, button);
        EXPECT_TRUE (drawnOver (drawn.image, { 5, 5, 50, 10 }).isEmpty()) << other; // inside the rounded outline
        EXPECT_TRUE (drawn.glyphs.empty()) << other;
    }
}

TEST_F (QmStepLfoButtonStylesTest, dragWaveButtonIsLitOnlyWhenChosenWithTheArrowMarkInItsRightThird)
{
    Button button (*dragWave, "Sin", 60, 20);
    // The unlit picture is taken before the toggle; the button stays on for the rest of the test.
    const auto off = paint (*dragWave, button).image;
    button.setToggleState (true, juce::dontSendNotification);
    const auto lit = paint (*dragWave, button).image;

    // The chosen wave is filled in the "on" colour; the others keep the body inside their outline.
    EXPECT_TRUE (qmtest::near (lit.getPixelAt (5, 10), on, 8));
    EXPECT_FALSE (qmtest::near (off.getPixelAt (5, 10), on, 40));
    // The probe stops at x = 41, where the arrows' part begins, so only the wave picture can
    // satisfy it.
    const auto offInk = qmtest::boundsWhere (off, { 0, 0, 41, 20 }, [] (juce::Colour c) { return qmtest::near (c, textOff, 8); });
    EXPECT_FALSE (offInk.isEmpty()) << "an unchosen wave's picture is drawn in the text colour";

    // a = 19: the picture in the left 41 pixels, the arrows in (41, 0, 15.2, 20) (compared from
    // x = 43, clear of the picture's anti-aliased end).
    const auto ink = [] (const juce::Image& image, juce::Rectangle<int> area) {
        return qmtest::boundsWhere (image, area, [] (juce::Colour c) { return qmtest::near (c, textOn, 8); });
    };
    const auto arrow = ink (lit, { 43, 0, 17, 20 });
    EXPECT_FALSE (arrow.isEmpty());
    // The arrows' part ends at 41 + 15.2 = 56.2, so the last pixel it touches ends at 57.
    EXPECT_LE (arrow.getRight(), 57);
    EXPECT_FALSE (ink (lit, { 0, 0, 41, 20 }).isEmpty());

    // With a text that is no wave name the left part stays empty, but the arrows must cover
    // exactly the same area as before: they do not depend on the text.
    for (const auto* other : { "sin", "Lock" })
    {
        button.setButtonText (other);
        const auto image = paint (*dragWave, button).image;
        EXPECT_TRUE (ink (image, { 0, 0, 41, 20 }).isEmpty()) << other;
        EXPECT_EQ (ink (image, { 43, 0, 17, 20 }), arrow) << other;
    }
}
} // namespace
