#include "gui/styles/QmCLAF_ScaleKeyButton.h"
#include "gui/styles/QmCLAF_ScaleNoteButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
using ScaleKeyButtonStyles = ButtonStyleTest;

TEST_F (ScaleKeyButtonStyles, noteCellHeldLooksSelectedAndDisabledLosesItsName)
{
    QmCLAF_ScaleNoteButton style;
    sized (button, 30, 30).setButtonText ("C#");

    const auto off = paint (style, button);
    EXPECT_EQ (off.getPixelAt (15, 2).getAlpha(), 0); // only the outline, no fill
    EXPECT_FALSE (boundsOfInk (off, textOffColour).isEmpty());

    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paint (style, button);
    EXPECT_EQ (on.getPixelAt (15, 2), onColour);
    EXPECT_FALSE (boundsOfInk (on, textOnColour).isEmpty());

    button.setToggleState (false, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (same (paint (style, button, { false, true }), on));
    button.setState (juce::Button::buttonNormal);

    // Disabled, the cell stays and its name goes.
    for (const auto selected : { false, true })
    {
        button.setToggleState (selected, juce::dontSendNotification);
        button.setEnabled (true);
        button.setButtonText ({});
        const auto nameless = paint (style, button);
        button.setButtonText ("C#");
        button.setEnabled (false);
        EXPECT_TRUE (same (paint (style, button), nameless));
    }

    // Highlighted: a lighter ring over the cell.
    button.setEnabled (true);
    EXPECT_TRUE (near (paint (style, button, { true, false }).getPixelAt (15, 0), onColour.brighter (0.5f), 80));
}

TEST_F (ScaleKeyButtonStyles, keyCellTakesGroundAndCaptionFromItsPropertiesWithDefaults)
{
    QmCLAF_ScaleKeyButton style;
    sized (button, 20, 60);

    // Without properties: a black ground and "-" in the square at the bottom of the key (the
    // key is 18 x 58 at (1, 1), the square 18 x 18 from y = 41).
    const auto plain = paint (style, button);
    EXPECT_EQ (plain.getPixelAt (0, 0), juce::Colours::black);
    button.getProperties().set ("dispnote", "");
    const auto dash = qmtest::differingArea (plain, paint (style, button));
    EXPECT_FALSE (dash.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (1, 41, 18, 18).contains (dash)) << dash.toString();
    button.getProperties().set ("dispnote", "-");
    EXPECT_TRUE (same (paint (style, button), plain));
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));

    // The default size is 0.68 of the key's width.
    button.getProperties().set ("fontsize", "0.68");
    EXPECT_TRUE (same (paint (style, button), plain));

    button.getProperties().set ("dispnote", "W");
    button.getProperties().set ("bgcolor", "ff3080c0");
    const auto named = paint (style, button);
    EXPECT_EQ (named.getPixelAt (0, 0), juce::Colour (0xff3080c0));
    const auto letter = boundsOfInk (named, textOffColour);
    EXPECT_TRUE (juce::Rectangle<int> (1, 41, 18, 18).contains (letter)) << letter.toString();
    EXPECT_GT (letter.getHeight(), 3);

    button.getProperties().set ("fontsize", "none");
    EXPECT_TRUE (boundsOfInk (paint (style, button), textOffColour).isEmpty());

    // A wide key captions across the whole key, in a height taken from the key's height.
    button.getProperties().remove ("fontsize");
    sized (button, 60, 20);
    const auto wide = boundsOfInk (paint (style, button), textOffColour);
    EXPECT_FALSE (wide.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (1, 1, 58, 18).contains (wide));
}

TEST_F (ScaleKeyButtonStyles, keyCellFaceFollowsToggleAndHighlightAndGoesDarkWhenDisabled)
{
    QmCLAF_ScaleKeyButton style;
    sized (button, 20, 60);
    button.getProperties().set ("dispnote", "W");

    const auto face = paint (style, button, {}, Parts::background);
    EXPECT_TRUE (near (face.getPixelAt (10, 20), juce::Colours::black.interpolatedWith (offColour, 0.8f), 2));
    // The key's edge straddles rows 0 and 1: highlighted, it takes the on colour.
    const auto edgeAtRest = face.getPixelAt (10, 1), edgeLit = paint (style, button, { true, false }).getPixelAt (10, 1);
    EXPECT_NE (edgeAtRest, edgeLit);
    EXPECT_TRUE (near (edgeLit, juce::Colours::black.interpolatedWith (offColour, 0.8f).interpolatedWith (onColour, 0.5f), 6));

    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paint (style, button);
    EXPECT_EQ (on.getPixelAt (10, 20), onColour);
    EXPECT_FALSE (boundsOfInk (on, textOnColour).isEmpty());

    // Disabled: the dark grey outline over the ground only; no face, no fill, no caption.
    button.setEnabled (false);
    const auto disabled = paint (style, button, { true, true });
    EXPECT_EQ (disabled.getPixelAt (10, 20), juce::Colours::black);
    EXPECT_TRUE (near (disabled.getPixelAt (10, 1), juce::Colour (0xff303030), 30));
    EXPECT_TRUE (boundsOfInk (disabled, textOnColour).isEmpty());
    EXPECT_TRUE (boundsOfInk (disabled, textOffColour).isEmpty());

    // A ground without hexadecimal digits is transparent: the first fill leaves the image as it was.
    button.getProperties().set ("bgcolor", "none");
    EXPECT_EQ (paint (style, button).getPixelAt (10, 20).getAlpha(), 0);
}
} // namespace
