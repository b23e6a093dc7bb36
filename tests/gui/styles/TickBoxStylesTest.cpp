/*
 * Paints a toggle button and a text button through two tick box styles and judges the pictures by
 * their ink: where each colour lies, how much of a pixel is covered, and whether two images are
 * the same. The fixture gives box, tick, caption and ground a colour of their own, which is what
 * lets boundsOfInk pick one part out of a finished image. Box geometry and flags are read from a
 * spy placed over the style's drawTickBox. Enabled and ticked states are set on the shared buttons
 * before a paint, while highlight and press are passed as paint arguments.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_TickButton.h"
#include "gui/styles/QmCLAF_TickButton2.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
const juce::Colour boxColour (0xff30a0e0);
const juce::Colour tickColour (0xffe05020);
const juce::Colour captionColour (0xff60d060);

// Derives from the style under test and overrides its virtual drawTickBox, so the style's own
// drawToggleButton ends up here. The call is passed on with the same arguments, which keeps the
// picture intact. The fields hold the latest paint, so they must be read before the next one
// overwrites them.
template <typename Style>
struct Spying : Style
{
    juce::Rectangle<float> box;
    bool ticked = false, highlighted = false;

    void drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h, bool isTicked,
                      bool isEnabled, bool isHighlighted, bool isDown) override
    {
        box = { x, y, w, h };
        ticked = isTicked;
        highlighted = isHighlighted;
        Style::drawTickBox (g, c, x, y, w, h, isTicked, isEnabled, isHighlighted, isDown);
    }
};

class TickBoxStyles : public ::testing::Test
{
protected:
    // Declared ahead of the buttons, so it is constructed before them and destroyed after them.
    QmDefaultLookAndFeelHolder defaultLook;
    juce::ToggleButton toggle { "Start Sync" };
    juce::TextButton text { "Sync to host pos" };

    void SetUp() override
    {
        // Both entries are cast to the base pointer because a braced list in a range-for needs a
        // single element type.
        for (juce::Button* b : { (juce::Button*) &toggle, (juce::Button*) &text })
        {
            b->setColour (juce::ToggleButton::tickDisabledColourId, boxColour);
            b->setColour (juce::ToggleButton::tickColourId, tickColour);
            b->setColour (juce::ToggleButton::textColourId, captionColour);
            b->setColour (juce::TextButton::buttonColourId, offColour);
        }

        toggle.setSize (100, 20);
        text.setSize (100, 20);
    }

    juce::Image paintToggle (juce::LookAndFeel& style, bool highlighted = false, bool down = false)
    {
        // The image is as large as the toggle, so pixel coordinates are the button's own: in a 100
        // x 20 toggle, column 99 is the last one.
        return qmtest::paintToImage ({ toggle.getWidth(), toggle.getHeight() }, 1.0f, [&] (juce::Graphics& g) {
            style.drawToggleButton (g, toggle, highlighted, down);
        });
    }
};

TEST_F (TickBoxStyles, toggleButtonsPlaceTheirBoxAndCaptionByHeight)
{
    Spying<QmCLAF_TickButton> first;
    Spying<QmCLAF_TickButton2> second;

    struct Case
    {
        juce::LookAndFeel& style;
        juce::Rectangle<float>& box;
        juce::Rectangle<float> expected;
        int captionLeft;
    };

    // Both boxes are centred in the height of 20: (20 - 17.6) / 2 = 1.2 and (20 - 16) / 2 = 2.
    // They end at 21.6 and 20, which leaves 6.4 and 6 before the captions at 28 and 26.
    const Case cases[] = {
        { first, first.box, { 4.0f, 1.2f, 17.6f, 17.6f }, 28 },
        { second, second.box, { 4.0f, 2.0f, 16.0f, 16.0f }, 26 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.captionLeft);
        const auto image = paintToggle (c.style, true, true);
        EXPECT_NEAR (c.box.getX(), c.expected.getX(), 1.0e-4f);
        EXPECT_NEAR (c.box.getY(), c.expected.getY(), 1.0e-4f);
        EXPECT_NEAR (c.box.getWidth(), c.expected.getWidth(), 1.0e-4f);
        EXPECT_NEAR (c.box.getHeight(), c.expected.getHeight(), 1.0e-4f);

        const auto caption = boundsOfInk (image, captionColour);
        // The first glyph's ink may begin slightly right of the text's edge, hence the three
        // pixels of play.
        EXPECT_GE (caption.getX(), c.captionLeft);
        EXPECT_LE (caption.getX(), c.captionLeft + 3);
        EXPECT_LE (caption.getRight(), 98);
        EXPECT_TRUE (boundsOfInk (image, boxColour).getX() <= 4);
    }

    // The flags reach the box unchanged, through the style's own override.
    EXPECT_TRUE (first.highlighted);
    EXPECT_FALSE (first.ticked);
    toggle.setToggleState (true, juce::dontSendNotification);
    // The loop painted this style highlighted and unticked; painting it again with the opposite
    // flags shows that both are passed on anew for each paint.
    paintToggle (second);
    EXPECT_TRUE (second.ticked);
    EXPECT_FALSE (second.highlighted);
}

TEST_F (TickBoxStyles, theFirstStyleFillsItsGroundAndTheSecondLeavesItClear)
{
    QmCLAF_TickButton first;
    QmCLAF_TickButton2 second;

    // The top right corner lies beyond the box and beyond 98, where captions end, so it shows the
    // ground alone.
    EXPECT_EQ (paintToggle (first).getPixelAt (99, 0), offColour);
    EXPECT_EQ (paintToggle (second).getPixelAt (99, 0).getAlpha(), 0);

    // A caption too wide for the box's neighbour is squeezed, never drawn past 98 % of the width.
    toggle.setButtonText ("Start Sync with the host's transport position");
    EXPECT_LE (boundsOfInk (paintToggle (second), captionColour).getRight(), 98);
    toggle.setSize (26, 20); // the caption would start at 26 and end at 25
    EXPECT_TRUE (boundsOfInk (paintToggle (second), captionColour).isEmpty());
}

TEST_F (TickBoxStyles, tickShowsOnlyWhenTickedInsideTheBox)
{
    QmCLAF_TickButton first;
    QmCLAF_TickButton2 second;

    for (auto* style : { (juce::LookAndFeel*) &first, (juce::LookAndFeel*) &second })
    {
        toggle.setToggleState (false, juce::dontSendNotification);
        EXPECT_TRUE (boundsOfInk (paintToggle (*style), tickColour).isEmpty());
        toggle.setToggleState (true, juce::dontSendNotification);
        const auto tick = boundsOfInk (paintToggle (*style), tickColour);
        EXPECT_FALSE (tick.isEmpty());
        // One rectangle serves both styles: columns 4 to 21 and rows 1 to 19 hold the first box (4
        // to 21.6, 1.2 to 18.8) as well as the smaller second one.
        EXPECT_TRUE (juce::Rectangle<int> (4, 1, 18, 19).contains (tick));
    }

    text.setToggleState (true, juce::dontSendNotification);
    const auto tick = boundsOfInk (paint (second, text, {}, Parts::background), tickColour);
    EXPECT_FALSE (tick.isEmpty());
    // At a height of 20 the text button's box has side 18 and starts at (1, 1), so the tick must
    // stay within it.
    EXPECT_TRUE (juce::Rectangle<int> (1, 1, 18, 18).contains (tick));
}

TEST_F (TickBoxStyles, highlightThickensTheOutlineAndNothingElseChangesTheLook)
{
    QmCLAF_TickButton first;
    QmCLAF_TickButton2 second;

    // The second style's box starts at x = 4: a 1.0 outline covers half of column 4, a 2.3 one all of it.
    EXPECT_NEAR (coverage (paintToggle (second), 4, 10), 0.5f, 0.05f);
    EXPECT_NEAR (coverage (paintToggle (second, true), 4, 10), 1.0f, 0.02f);

    for (auto* style : { (juce::LookAndFeel*) &first, (juce::LookAndFeel*) &second })
    {
        for (const auto ticked : { false, true })
        {
            // The previous round leaves the toggle disabled, so it must be enabled again before
            // the reference picture is painted.
            toggle.setEnabled (true);
            toggle.setToggleState (ticked, juce::dontSendNotification);
            const auto enabled = paintToggle (*style);
            EXPECT_TRUE (same (paintToggle (*style, false, true), enabled)); // pressing
            toggle.setEnabled (false);
            EXPECT_TRUE (same (paintToggle (*style), enabled));
        }
    }

    text.setToggleState (true, juce::dontSendNotification);
    const auto enabled = paint (second, text);
    text.setEnabled (false);
    EXPECT_TRUE (same (paint (second, text), enabled));
    EXPECT_TRUE (same (paint (second, text, { false, true }), enabled));
    EXPECT_FALSE (same (paint (second, text, { true, false }), enabled));
}

TEST_F (TickBoxStyles, textButtonTakesTheLeftSquareForItsBoxAndCaptionsAfterIt)
{
    QmCLAF_TickButton2 style;

    // Wider than high: a square box of side height - 2 at (1, 1), the caption half a height after it.
    const auto wide = paint (style, text);
    // The outline straddles the edge of the box at 1 to 19 and so touches the pixels around it,
    // which makes the ink span 0 to 20.
    EXPECT_EQ (boundsOfInk (wide, boxColour), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_GE (boundsOfInk (wide, captionColour).getX(), 30);
    EXPECT_LE (boundsOfInk (wide, captionColour).getX(), 33);
    // The caption is painted together with the background, so the text part by itself leaves
    // nothing.
    EXPECT_TRUE (isBlank (paint (style, text, {}, Parts::text)));

    // Higher than wide: the box spans the width less 2 and the height less 2; no caption.
    sized (text, 12, 30);
    const auto tall = paint (style, text);
    EXPECT_EQ (boundsOfInk (tall, boxColour), juce::Rectangle<int> (0, 0, 12, 30));
    EXPECT_TRUE (boundsOfInk (tall, captionColour).isEmpty());
}

TEST_F (TickBoxStyles, fittingTheWidthToTheTextAddsTheBoxAndMargins)
{
    QmCLAF_TickButton first;
    QmCLAF_TickButton2 second;

    struct Case
    {
        int height;
        float fontHeight;
        int added;
    };

    // 0.9 x the height, at most 15; box 1.1 x that, rounded half to even; 14 more.
    const Case cases[] = { { 10, 9.0f, 24 }, { 17, 15.0f, 30 }, { 40, 15.0f, 30 }, { 14, 12.6f, 28 } };

    for (auto* style : { (juce::LookAndFeel*) &first, (juce::LookAndFeel*) &second })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.height);
            // The smallest addition is 24, so a width left at 5 cannot pass for a fitted one.
            toggle.setSize (5, c.height);
            style->changeToggleButtonWidthToFitText (toggle);
            EXPECT_EQ (toggle.getWidth(), juce::Font (c.fontHeight).getStringWidth (toggle.getButtonText()) + c.added);
            EXPECT_EQ (toggle.getHeight(), c.height);
        }
}
} // namespace
