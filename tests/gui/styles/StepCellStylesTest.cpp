/*
 * Paints step cell styles into images and compares pixels with geometry and colours worked out by
 * hand. The fixture owns one button and four styles; a test sizes the button, sets its text,
 * toggle or enabled state, and hands paint the highlight flag and the wanted parts, so background
 * and caption can be examined apart. Probe coordinates belong to the chosen cell size and have to
 * move with it. The button keeps its state from one paint to the next within a test, so the order
 * of steps matters.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"
#include "gui/styles/QmCLAF_Step16StepActButton.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/styles/QmCLAF_StepButton2.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
class StepCellStyles : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook; // captions resolve their faces through it
    QmCLAF_StepButton stepButton;
    QmCLAF_StepButton2 stepButton2;
    QmCLAF_Step16StepActButton stepActButton;
    QmCLAF_NoteEchoOnOffButton noteEchoButton;
    juce::TextButton button;

    void SetUp() override { colour (button); }
};

// An on "Lock" cell draws only the rounded cell, no outline: its coverage shows the geometry.
TEST_F (StepCellStyles, stepCellMarginsFollowTheHeight)
{
    button.setButtonText ("Lock");
    button.setToggleState (true, juce::dontSendNotification);

    for (const int width : { 40, 80 })
    {
        SCOPED_TRACE (width);
        const auto image = paint (stepButton, sized (button, width, 20), {}, Parts::background);
        // The side margin is 2.4 for a height of 20 at both widths, so a wider cell moves only the
        // right edge: 37.6 at width 40, 77.6 at width 80.
        const auto right = (float) width - 2.4f;
        const auto midY = 10, midX = width / 2;

        // Left edge at 2.4, right edge at width - 2.4, top at 0.6, bottom at 19.4.
        EXPECT_NEAR (coverage (image, 1, midY), 0.0f, 0.02f);
        // Coverage is the share of the pixel that the cell takes up. Pixel 2 spans 2 to 3 and the
        // cell starts at 2.4, which leaves 0.6; in the top row the cell starts at 0.6, which
        // leaves 0.4.
        EXPECT_NEAR (coverage (image, 2, midY), 0.6f, 0.03f);
        EXPECT_NEAR (coverage (image, 3, midY), 1.0f, 0.01f);
        EXPECT_NEAR (coverage (image, (int) right - 1, midY), 1.0f, 0.01f);
        EXPECT_NEAR (coverage (image, (int) right, midY), 0.6f, 0.03f);
        EXPECT_NEAR (coverage (image, (int) right + 1, midY), 0.0f, 0.02f);
        EXPECT_NEAR (coverage (image, midX, 0), 0.4f, 0.03f);
        EXPECT_NEAR (coverage (image, midX, 1), 1.0f, 0.01f);
        EXPECT_NEAR (coverage (image, midX, 18), 1.0f, 0.01f);
        EXPECT_NEAR (coverage (image, midX, 19), 0.4f, 0.03f);
        EXPECT_EQ (image.getPixelAt (midX, midY), onColour);
    }
}

TEST_F (StepCellStyles, stepCellFillFollowsToggleAndHighlight)
{
    sized (button, 40, 20);

    struct Case
    {
        bool on, highlighted;
        juce::Colour fill;
    };

    const Case cases[] = {
        { false, false, offColour.darker (0.15f) },
        { false, true, offColour.darker (0.25f) },
        { true, false, onColour },
        { true, true, onColour.darker (0.29f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.highlighted ? ", highlighted" : ""));
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = paint (stepButton, button, { c.highlighted }, Parts::background);

        // The centre holds nothing but fill, so it must match exactly. The edge lines get a wide
        // tolerance, as pixel 2 is only partly covered by the cell and lines blend with what lies
        // beneath.
        EXPECT_EQ (image.getPixelAt (20, 10), c.fill);
        // The outline sits on the cell's edge; the highlight traces a second line inside it.
        EXPECT_TRUE (near (image.getPixelAt (2, 10), offColour.darker (0.8f), 40));

        if (c.highlighted)
            EXPECT_TRUE (near (image.getPixelAt (3, 10), onColour.brighter (0.15f), 40));
        else
            EXPECT_EQ (image.getPixelAt (3, 10), c.fill);
    }
}

TEST_F (StepCellStyles, stepCellFaceIsChosenByTheRowName)
{
    sized (button, 40, 20);

    for (const bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        // Cleared at the start of both rounds, because the second one begins with the last text of
        // the first; bare is the reference for a cell without a face.
        button.setButtonText ({});
        const auto bare = paint (stepButton, button);

        for (const auto* text : { "OnOff", "Acc", "Slide", "Skip", "Lock" })
        {
            SCOPED_TRACE (text);
            button.setButtonText (text);
            const auto face = paint (stepButton, button, {}, Parts::text);
            const auto textColour = on ? textOnColour : textOffColour;

            EXPECT_FALSE (boundsOf (face, textColour, 0).isEmpty());
            EXPECT_TRUE (juce::Rectangle<int> (6, 0, 28, 20).contains (drawnBounds (face))) << "inside the text area";
        }

        // Names match exactly: different case, a leading space or an unknown word leaves the cell
        // looking as if it had no text.
        for (const auto* text : { "onoff", "Mute", "lock", "----", " Skip" })
        {
            SCOPED_TRACE (text);
            button.setButtonText (text);
            EXPECT_TRUE (same (paint (stepButton, button), bare));
        }
    }
}

TEST_F (StepCellStyles, lockCellShowsOnlyItsPadlockUntilOnAndItsOnFillCoversTheHighlight)
{
    sized (button, 40, 20).setButtonText ("Lock");

    EXPECT_TRUE (isBlank (paint (stepButton, button, {}, Parts::background)));

    const auto atRest = paint (stepButton, button);
    EXPECT_FALSE (drawnBounds (atRest).isEmpty());

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (const auto c = atRest.getPixelAt (x, y); c.getAlpha() > 96) // faint edges round off
                ASSERT_TRUE (near (c.withAlpha (1.0f), textOffColour, 3)) << "only the open padlock";

    button.setToggleState (true, juce::dontSendNotification);
    const auto lit = paint (stepButton, button, { true }, Parts::background);
    // The loops below leave out the partly covered rows 0 and 19 and columns 2 and 37, and a 4 x 4
    // block at each corner: a pixel needs x in 7 to 32 or y in 5 to 14. An exact match across the
    // rest means that no outline or highlight line shows on the fill.
    const auto expected = onColour.darker (0.29f);

    // Everywhere inside the cell but its rounded corners.
    for (int y = 1; y < 19; ++y)
        for (int x = 3; x < 37; ++x)
            if ((x >= 7 && x < 33) || (y >= 5 && y < 15))
                ASSERT_EQ (lit.getPixelAt (x, y), expected) << x << ", " << y;
}

TEST_F (StepCellStyles, joinedCellsSquareTheirSharedCornersAndRoundTheOthers)
{
    juce::TextButton left, right;

    for (auto* b : { &left, &right })
    {
        colour (*b, juce::Colour (0xffc0c0c0));
        // A black backdrop adds no brightness of its own to the corner pixels, so what they show
        // comes from the cell, whose grey of 192 is about 0.75 on the scale used below.
        b->getProperties().set ("bgcolor", "ff000000");
        b->setSize (30, 20);
    }

    left.setConnectedEdges (juce::Button::ConnectedOnRight);
    right.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // As seen over black: the step-action cell leaves its surroundings transparent.
    const auto brightness = [] (juce::Colour c) { return c.getPerceivedBrightness() * c.getFloatAlpha(); };

    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &stepButton2, &stepActButton })
    {
        // The left cell is free at x = 0 and joined at x = 29, the last column of 30; the right
        // cell is the other way round.
        const auto l = paint (*style, left, {}, Parts::background);
        const auto r = paint (*style, right, {}, Parts::background);

        // Free corners: almost nothing of the cell reaches the corner pixel.
        for (const auto& [image, x] : { std::pair { &l, 0 }, std::pair { &r, 29 } })
            for (const int y : { 0, 19 })
                EXPECT_LT (brightness (image->getPixelAt (x, y)), 0.15f) << x << ", " << y;

        // Shared corners are square: the cell reaches into the corner pixel.
        for (const auto& [image, x] : { std::pair { &l, 29 }, std::pair { &r, 0 } })
            for (const int y : { 0, 19 })
                EXPECT_GT (brightness (image->getPixelAt (x, y)), 0.25f) << x << ", " << y;

    }
}

TEST_F (StepCellStyles, joinedCellWithoutAnInsideIsOnlyTheBackdropAndDisabledCellsIgnoreTheHighlight)
{
    button.getProperties().set ("bgcolor", "ff102030");

    // A single pixel in either direction leaves no room for an inside, so even the highlight
    // passed here adds nothing.
    for (const auto& size : { juce::Point<int> { 1, 20 }, { 20, 1 } })
    {
        const auto image = paint (stepButton2, sized (button, size.x, size.y), { true });
        EXPECT_EQ (boundsOf (image, juce::Colour (0xff102030), 0), image.getBounds());
    }

    sized (button, 40, 20).setEnabled (false);

    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &stepButton2, &stepActButton })
        for (const bool on : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            EXPECT_TRUE (same (paint (*style, button, { true }), paint (*style, button)));
        }

    // The counterpart for the joined cell: once it is enabled, the same comparison must differ, so
    // the equality above comes from the disabled state.
    button.setEnabled (true);
    EXPECT_FALSE (same (paint (stepButton2, button, { true }), paint (stepButton2, button)));
}

TEST_F (StepCellStyles, stepActionSymbolsStretchToTheCellExceptTheReloadArrow)
{
    sized (button, 40, 20);
    // Text area (6, 0, 28, 20); the symbol area inside it (11.88, 4.2, 16.24, 11.6).

    button.setButtonText ("S<");
    const auto skip = drawnBounds (paint (stepActButton, button, {}, Parts::text));
    // Rounded outwards to whole pixels, 11.88 to 28.12 becomes 11 to 29 and 4.2 to 15.8 becomes 4
    // to 16, hence 18 x 12. The symbol's margins are 21 % of the text area: 28 * 0.21 = 5.88 and
    // 20 * 0.21 = 4.2.
    EXPECT_EQ (skip, juce::Rectangle<int> (11, 4, 18, 12));

    button.setButtonText ("R<");
    // Floats keep the ratio below from being an integer division, where 18 / 17 would come out as
    // 1.
    const auto reload = drawnBounds (paint (stepActButton, button, {}, Parts::text)).toFloat();
    const auto ratio = 512.0f / 487.7f;
    EXPECT_NEAR (reload.getWidth() / reload.getHeight(), ratio, 0.12f);
    EXPECT_NEAR (reload.getHeight(), 17.0f, 1.0f); // fills the 16-high area
    EXPECT_NEAR (reload.getCentreX(), 20.0f, 1.0f);

    // Anything else is its own caption.
    button.setButtonText ("/3");
    const auto caption = paint (stepActButton, button, {}, Parts::text);
    EXPECT_FALSE (drawnBounds (caption).isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (6, 0, 28, 20).contains (drawnBounds (caption)));
}

TEST_F (StepCellStyles, noteEchoCellDimsWhileDisabledWhateverThePointer)
{
    sized (button, 20, 20);
    // With a transparent body the probes see only what the style draws in the text colours.
    colour (button, juce::Colours::transparentBlack);

    struct Case
    {
        bool on, enabled, highlighted;
        juce::Point<int> probe;
        juce::Colour expected;
    };

    // Disabled wins over the highlight: 0.35 alpha with or without the pointer. While enabled, the
    // highlight darkens an on cell but brightens an off one. Off cells are hollow, so their colour
    // is probed at the left rim, and the last case expects nothing at the centre.
    const Case cases[] = {
        { true, false, false, { 10, 10 }, textOnColour.withAlpha (0.35f) },
        { true, false, true, { 10, 10 }, textOnColour.withAlpha (0.35f) },
        { true, true, false, { 10, 10 }, textOnColour },
        { true, true, true, { 10, 10 }, textOnColour.darker (0.5f) },
        { false, true, false, { 1, 10 }, textOffColour },
        { false, true, true, { 1, 10 }, textOffColour.brighter (0.7f) },
        { false, false, true, { 1, 10 }, textOffColour.withAlpha (0.35f) },
        { false, true, false, { 10, 10 }, juce::Colours::transparentBlack },
    };

    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        const auto image = paint (noteEchoButton, button, { c.highlighted });
        EXPECT_TRUE (near (image.getPixelAt (c.probe.x, c.probe.y), c.expected, 3))
            << c.on << c.enabled << c.highlighted << ": " << image.getPixelAt (c.probe.x, c.probe.y).toString();
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the cell keeps a one-pixel margin";
    }
}
} // namespace
