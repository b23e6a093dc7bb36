/*
 * Paints tool button styles into images and checks them by pixel colour, ink bounds or comparison
 * with a second image. The fixture supplies one coloured 30 x 30 button. A test creates its own
 * style, sets the button's size, text or state, then paints, so the image reflects whatever was
 * set last. Expected coordinates are worked out from the button's size, so changing a size means
 * recalculating them.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_PowerButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_RecButton.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_SyncButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
// GoogleTest builds a new fixture for each test, so a toggle state, text or size set in one test
// does not reach the next. Members are destroyed in reverse order, so defaultLook outlives the
// button.
class FramedToolButtonStyles : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook; // captions resolve their faces through it
    juce::TextButton button;

    void SetUp() override
    {
        colour (button);
        button.setSize (30, 30);
    }
};

TEST_F (FramedToolButtonStyles, recordDotIsFilledWhileOnAndARingWhileOff)
{
    QmCLAF_RecButton style;

    // Frame (1, 1, 28, 28); the dot 17.92 across, centred on (15, 15): 6.04 to 23.96.
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paint (style, button);
    // The clip leaves out the frame, whose ink would otherwise widen the bounds. Clipped
    // coordinates start at zero, hence the shift back by 3. A dot from 6.04 to 23.96 touches
    // pixels 6 to 23, which makes 18.
    EXPECT_EQ (boundsOfInk (on.getClippedImage ({ 3, 3, 24, 24 }), textOnColour).translated (3, 3),
               juce::Rectangle<int> (6, 6, 18, 18)) << "the dot inside the frame";
    EXPECT_EQ (on.getPixelAt (15, 15), textOnColour);

    button.setToggleState (false, juce::dontSendNotification);
    const auto off = paint (style, button);
    // Along row 15, going outwards, the samples are the hollow centre, the ring at 6, the gap at 4
    // and the frame at 1.
    EXPECT_EQ (off.getPixelAt (15, 15), offColour);
    EXPECT_FALSE (near (off.getPixelAt (6, 15), offColour, 30)) << "the ring";
    EXPECT_EQ (off.getPixelAt (4, 15), offColour);
    EXPECT_FALSE (near (off.getPixelAt (1, 15), offColour, 30)) << "the frame";

    // Highlighted, the frame doubles its width.
    EXPECT_FALSE (same (paint (style, button, { true }), off));
}

TEST_F (FramedToolButtonStyles, stepRecordButtonFramesItsMessageBelowTheCaption)
{
    QmCLAF_StepRecButton style;
    sized (button, 100, 60).setButtonText ("Step Rec");
    colour (button, juce::Colours::white, juce::Colours::white);

    // Frame (2, 22, 96, 36): its one-pixel outline straddles those edges.
    const auto frameOnly = [&] {
        // With no text and the toggle off, neither caption nor message adds ink to the outline
        // being measured.
        juce::TextButton bare;
        bare.setSize (100, 60);
        colour (bare, juce::Colours::white);
        return paint (style, bare);
    }();

    // A line centred on x = 2 runs from 1.5 to 2.5, so it covers half of column 1 and half of
    // column 2. The other three edges split the same way.
    for (const auto& [x, y] : { std::pair { 1, 40 }, { 2, 40 }, { 97, 40 }, { 98, 40 }, { 50, 21 }, { 50, 22 }, { 50, 57 }, { 50, 58 } })
        EXPECT_NEAR (coverage (frameOnly, x, y), 0.5f, 0.05f) << x << ", " << y;
    // The next pixels out and in must stay empty, which rules out a thicker line or a filled
    // frame.
    for (const auto& [x, y] : { std::pair { 0, 40 }, { 3, 40 }, { 96, 40 }, { 99, 40 }, { 50, 20 }, { 50, 23 }, { 50, 56 }, { 50, 59 } })
        EXPECT_EQ (coverage (frameOnly, x, y), 0.0f) << x << ", " << y;

    // The inside rectangle spans columns 3 to 96 and rows 23 to 56, just clear of the half-covered
    // outline pixels.
    const juce::Rectangle<int> captionBand (1, 1, 98, 21), inside (3, 23, 94, 34);

    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        button.setToggleState (on, juce::dontSendNotification);
        // A ground behind the caption on which its colour reads as given.
        button.getProperties().set ("bgcolor", on ? "ffffffff" : "ff000000");
        const auto image = paint (style, button);
        const auto ink = on ? textOnColour : textOffColour;

        const auto caption = boundsOfInk (image.getClippedImage ({ 0, 0, 100, 22 }), ink);
        EXPECT_FALSE (caption.isEmpty());
        EXPECT_TRUE (captionBand.contains (caption)) << caption.toString();

        const auto message = boundsOfInk (image.getClippedImage (inside), ink);
        // The message appears while the button is on, whereas the caption is expected in both
        // states.
        EXPECT_EQ (message.isEmpty(), ! on) << message.toString();
    }
}

TEST_F (FramedToolButtonStyles, randomiseButtonShowsTheDieForROnlyAndLightsWhilePressed)
{
    QmCLAF_RcButton2 style;

    // Inset 2.4, then 1.26 more, rounded to whole pixels: (4, 4, 23, 23).
    const auto iconOnly = [&] (const juce::String& text) {
        button.setButtonText (text);
        auto image = paint (style, button);
        return boundsOfInk (image, button.isDown() ? textOnColour : textOffColour);
    };

    // The insets add up to 3.66, which rounds to 4; the remaining 30 - 7.32 = 22.68 rounds to 23.
    EXPECT_EQ (iconOnly ("R"), juce::Rectangle<int> (4, 4, 23, 23));

    // The image for "C" is the reference: empty text and a lower-case "r" must match it, so the
    // test for "R" is case-sensitive.
    button.setButtonText ("C");
    const auto eraser = paint (style, button);
    button.setButtonText ({});
    EXPECT_TRUE (same (paint (style, button), eraser));
    button.setButtonText ("r");
    EXPECT_TRUE (same (paint (style, button), eraser));
    button.setButtonText ("R");
    EXPECT_FALSE (same (paint (style, button), eraser));

    button.setState (juce::Button::buttonDown);
    EXPECT_FALSE (iconOnly ("R").isEmpty());
}

TEST_F (FramedToolButtonStyles, insetAreaKeepsAOnePixelMinimum)
{
    QmCLAF_PowerButton2 style;
    sized (button, 10, 10);

    // 3 % of 10 is below a pixel: the inset is 1.0, then 1.0 more for the icon.
    const auto expected = qmtest::paintToImage ({ 10, 10 }, 1.0f, [] (juce::Graphics& g) {
        QmVorlun4Icons::onoffSvgData.draw (g, { 2.0f, 2.0f, 6.0f, 6.0f }, textOffColour);
    });
    // Comparing whole images also shows that nothing but the icon is painted. Its side is 10 - 2 x
    // 2 = 6.
    EXPECT_TRUE (same (paint (style, button), expected));

    // No face at all; highlighted, a grey frame along the edge.
    const auto framed = paint (style, button, { true });
    EXPECT_EQ (framed.getPixelAt (0, 5), juce::Colour (0xffaaaaaa));
    EXPECT_EQ (framed.getPixelAt (1, 1).getAlpha(), 0);
}

TEST_F (FramedToolButtonStyles, rowLockLightsAPlateUnderADarkClosedPadlock)
{
    QmCLAF_HoriLockButton style;
    sized (button, 40, 20);

    const auto off = paint (style, button);
    EXPECT_FALSE (boundsOfInk (off, textOffColour).isEmpty());
    EXPECT_EQ (off.getPixelAt (1, 10).getAlpha(), 0) << "no plate while off";

    button.setToggleState (true, juce::dontSendNotification);
    // Painted both on and highlighted, so one image shows plate, padlock and frame.
    const auto on = paint (style, button, { true });
    EXPECT_EQ (on.getPixelAt (3, 10), textOnColour) << "the plate";
    EXPECT_FALSE (boundsOfInk (on, juce::Colours::black, 0).isEmpty()) << "the padlock";
    EXPECT_EQ (on.getPixelAt (0, 10), juce::Colour (0xffaaaaaa)) << "the frame round the full bounds";
    EXPECT_EQ (on.getPixelAt (20, 0), juce::Colour (0xffaaaaaa));
}

TEST_F (FramedToolButtonStyles, bevelledPowerPlateShowsItsLightEdgeOnTopAndLeft)
{
    QmCLAF_PowerButton style;

    // Rim to 4 (8 % of 50), the lighter plate's edge in row and column 4, the face inside.
    sized (button, 50, 50);

    // The rim keeps its colour in both states, while the face and the light edge derived from it
    // follow the toggle.
    for (const bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (style, button);
        const auto face = on ? onColour : offColour;

        EXPECT_EQ (image.getPixelAt (2, 25), juce::Colour (0xff050505));
        EXPECT_EQ (image.getPixelAt (4, 25), face.brighter (0.1f));
        EXPECT_EQ (image.getPixelAt (25, 4), face.brighter (0.1f));
        EXPECT_EQ (image.getPixelAt (6, 25), face);
        // The right rim starts at 50 - 4 = 46, so column 45 is the last one inside it, opposite
        // the light edge in column 4.
        EXPECT_EQ (image.getPixelAt (45, 25), face) << "no light edge on the right";
        EXPECT_EQ (image.getPixelAt (47, 25), juce::Colour (0xff050505));
    }
}
} // namespace
