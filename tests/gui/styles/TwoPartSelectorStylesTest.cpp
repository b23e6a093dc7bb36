/*
 * Paints one text button through three styles that show it as two choices, and checks layout and
 * colours pixel by pixel. The toggle state picks the lit choice in each of them: off lights the
 * first, on lights the second. The choice button also reads its two captions from the button's
 * properties, where certain words stand for pictures. The fixture colours the button and clears
 * its ground, so a pixel's alpha tells how much of it a shape covers.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_MulDivButton.h"
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
class TwoPartSelectorStyles : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook; // captions resolve their faces through it
    juce::TextButton button;

    void SetUp() override
    {
        colour (button);
        button.getProperties().set ("bgcolor", "00000000"); // coverage shows the geometry
    }
};

TEST_F (TwoPartSelectorStyles, choiceHalvesAreLaidOutAndLitByTheToggle)
{
    QmCLAF_ChoiseButton style;
    sized (button, 100, 20);

    // The first half (3.47, 3, 46.06, 14), the second (52.47, 3, 44.06, 14); row 4 is clear
    // of the captions.
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (style, button);

        // Off puts the on colour in the first half and the off colour in the second; on swaps
        // them. Columns 10 and 60 lie well inside the two halves.
        EXPECT_EQ (image.getPixelAt (10, 4), on ? offColour : onColour);
        EXPECT_EQ (image.getPixelAt (60, 4), on ? onColour : offColour);

        // The halves span 3.47 to 49.53 and 52.47 to 96.53, so each edge column is covered by
        // 0.53: 4 - 3.47 on the left, 49.53 - 49 on the right. Columns 50 and 51 fall in the gap.
        // The first entry names std::pair to give the list its element type.
        for (const auto& [x, expected] : { std::pair { 2, 0.0f }, { 3, 0.53f }, { 4, 1.0f }, { 48, 1.0f }, { 49, 0.53f },
                                           { 50, 0.0f }, { 51, 0.0f }, { 52, 0.53f }, { 53, 1.0f }, { 95, 1.0f },
                                           { 96, 0.53f }, { 97, 0.0f } })
            EXPECT_NEAR (coverage (image, x, 4), expected, 0.02f) << x;

        // The halves run from 3 to 17, both whole numbers, so no row is partly covered.
        for (const auto& [y, expected] : { std::pair { 2, 0.0f }, { 3, 1.0f }, { 16, 1.0f }, { 17, 0.0f } })
            EXPECT_NEAR (coverage (image, 5, y), expected, 0.02f) << y;
    }
}

TEST_F (TwoPartSelectorStyles, choicesAreTextUnlessTheyNameAPicture)
{
    QmCLAF_ChoiseButton style;
    sized (button, 100, 20);

    // The properties stay on the button after the paint, so each call replaces both, and a test of
    // absent choices has to remove them.
    const auto withChoices = [&] (const char* first, const char* second) {
        button.getProperties().set ("choice1", first);
        button.getProperties().set ("choice2", second);
        return paint (style, button);
    };

    const auto dashes = withChoices ("----", "----");
    // A button without the two properties must look like one whose choices are "----".
    button.getProperties().remove ("choice1");
    button.getProperties().remove ("choice2");
    EXPECT_TRUE (same (paint (style, button), dashes));

    // "tri": a peak stroked from the bottom corners to the top centre of the fitted square
    // (19.5 to 33.5 across, 3 to 17 down); its inside stays unlit.
    const auto peak = withChoices ("tri", "Local");
    // The toggle is off, so the first half is lit and its picture has the on-text colour. The cut
    // to 50 columns keeps the second half's caption out of the bounds.
    const auto lines = boundsOf (peak, textOnColour, 60).getIntersection ({ 0, 0, 50, 20 });
    EXPECT_NEAR (lines.getX(), 19, 1);
    EXPECT_NEAR (lines.getRight(), 34, 1);
    EXPECT_NEAR (lines.getY(), 2, 1);
    EXPECT_NEAR (lines.getBottom(), 18, 1);
    // The half is centred at 3.47 + 46.06 / 2 = 26.5, so the peak's top falls in column 26.
    EXPECT_TRUE (near (peak.getPixelAt (26, 4), textOnColour, 90)) << "apex";
    EXPECT_EQ (peak.getPixelAt (26, 14), onColour) << "the peak is not filled";

    EXPECT_FALSE (same (withChoices ("Tri", "Local"), peak)) << "another case is text";
    EXPECT_FALSE (same (withChoices ("Global", "rect"), withChoices ("Global", "Rect")));
    EXPECT_FALSE (same (withChoices ("Global", "rect"), withChoices ("Global", "")));
}

TEST_F (TwoPartSelectorStyles, choicePicturesAreRefittedToEachButton)
{
    button.getProperties().set ("choice1", "tri");
    button.getProperties().set ("choice2", "rect");

    // A new style for each call gives a reference picture that cannot depend on sizes painted
    // earlier.
    const auto alone = [&] (int width, int height) {
        QmCLAF_ChoiseButton fresh;
        return paint (fresh, sized (button, width, height));
    };

    const auto small = alone (100, 20), large = alone (300, 70), odd = alone (57, 23);

    QmCLAF_ChoiseButton shared;
    // One style object serves three sizes in turn, so a picture still fitted to the previous
    // button would differ from its reference. ASSERT stops at the first mismatch and prints the
    // round.
    for (int round = 0; round < 40; ++round)
    {
        ASSERT_TRUE (same (paint (shared, sized (button, 300, 70)), large, 1)) << round;
        ASSERT_TRUE (same (paint (shared, sized (button, 57, 23)), odd, 1)) << round;
        ASSERT_TRUE (same (paint (shared, sized (button, 100, 20)), small, 1)) << round;
    }

    // Halves without room draw no picture at all, not the previous button's.
    colour (button, juce::Colours::transparentBlack, juce::Colours::transparentBlack);
    // Paints a large button first, so that the style has just fitted its pictures to 300 x 70 when
    // the tiny one comes.
    paint (shared, sized (button, 300, 70));
    // The canvas keeps the large size although the button is 4 x 5; a picture left over from the
    // large button would therefore show up to the right of column 5.
    const auto tiny = qmtest::paintToImage ({ 300, 70 }, 1.0f, [&] (juce::Graphics& g) {
        shared.drawButtonBackground (g, sized (button, 4, 5), {}, true, false);
    });
    EXPECT_TRUE (drawnBounds (tiny).getRight() <= 5) << drawnBounds (tiny).toString();
}

TEST_F (TwoPartSelectorStyles, skipModeSwitchStacksCaptionAndTwoHalves)
{
    QmCLAF_Step16SkipModeButton style;
    sized (button, 60, 40);

    // Caption band 2 to 13.16, a gap of 2, "Mode1" 15.16 to 26.58, "Mode2" 26.58 to 38;
    // column 5 is clear of the words.
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (style, button);
        const auto first = on ? offColour : onColour;
        const auto second = on ? onColour : offColour;

        // Rows 2 and 13 belong to the caption band, which has no ground of its own; the others are
        // margin or gap. Row 15 is left out because the first half starts at 15.16 and covers it
        // partly.
        for (const int y : { 0, 1, 2, 13, 14, 38, 39 })
            EXPECT_EQ (image.getPixelAt (5, y).getAlpha(), 0) << y;

        for (const int y : { 17, 20, 24 })
            EXPECT_EQ (image.getPixelAt (5, y), first) << y;
        for (const int y : { 28, 32, 36 })
            EXPECT_EQ (image.getPixelAt (5, y), second) << y;

        const auto caption = boundsOfInk (image, onColour.darker (0.2f));
        EXPECT_FALSE (caption.isEmpty());
        EXPECT_TRUE (juce::Rectangle<int> (2, 2, 56, 12).contains (caption)) << caption.toString();

        const auto lit = boundsOfInk (image, textOnColour);
        EXPECT_FALSE (lit.isEmpty());
        // The halves meet at 26.58, inside row 26, so both rectangles include that row: 15 to 26
        // for the first half, 26 to 37 for the second.
        EXPECT_TRUE ((on ? juce::Rectangle<int> (2, 26, 56, 12) : juce::Rectangle<int> (2, 15, 56, 12)).contains (lit))
            << lit.toString();
    }

    // Highlighted: marks 1.5 thick along the left and right edges at 1 and 59.
    const auto marks = paint (style, button, { true });
    // A mark 1.5 thick centred on 1 runs from 0.25 to 1.75 and covers 0.75 of columns 0 and 1; the
    // one at 59 does the same to 58 and 59. Partial coverage lowers the alpha, so it is set to
    // full before the colours are compared.
    for (const int x : { 0, 1, 58, 59 })
    {
        EXPECT_NEAR (coverage (marks, x, 20), 0.75f, 0.02f) << x;
        EXPECT_TRUE (near (marks.getPixelAt (x, 20).withAlpha (1.0f), textOnColour, 3)) << x;
    }
}

TEST_F (TwoPartSelectorStyles, mulDivSplitsIntoWholeHalvesAndLeavesAnOddLastColumn)
{
    QmCLAF_MulDivButton style;
    sized (button, 41, 20);

    for (const bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (style, button);

        // Whole halves of 41 are 20 wide and end at 40, which leaves column 40 unpainted while the
        // button is not highlighted.
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ (image.getPixelAt (40, y).getAlpha(), 0) << y;

        // The selected word is lit: DIV on the left while off, MUL on the right while on.
        const auto lit = boundsOfInk (image, textOnColour);
        const auto unlit = boundsOfInk (image, textOffColour);
        EXPECT_TRUE ((on ? juce::Rectangle<int> (20, 0, 20, 20) : juce::Rectangle<int> (0, 0, 20, 20)).contains (lit)) << lit.toString();
        EXPECT_TRUE ((on ? juce::Rectangle<int> (0, 0, 20, 20) : juce::Rectangle<int> (20, 0, 20, 20)).contains (unlit)) << unlit.toString();
        EXPECT_FALSE (lit.isEmpty());
        EXPECT_FALSE (unlit.isEmpty());
    }

    // Two cells: the chosen word's in the on colour, the other's in the off colour, so the
    // chosen word's on-text reads on the colour it was meant for.
    for (const bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto background = paint (style, button, {}, Parts::background);
        // Columns 10 and 30 are the middles of the cells 0 to 20 and 20 to 40.
        EXPECT_EQ (background.getPixelAt (on ? 30 : 10, 10), onColour) << on;
        EXPECT_EQ (background.getPixelAt (on ? 10 : 30, 10), offColour) << on;
    }

    // Highlighting does reach the odd last column, here with the button still on from the loop
    // above.
    EXPECT_EQ (paint (style, button, { true }, Parts::background).getPixelAt (40, 10), onColour);
}
} // namespace
