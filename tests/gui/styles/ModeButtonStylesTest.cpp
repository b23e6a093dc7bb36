#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_DirButton.h"
#include "gui/styles/QmCLAF_MwSnapButton.h"
#include "gui/styles/QmCLAF_ReButton.h"
#include "gui/styles/QmCLAF_SeqDirButton.h"
#include "gui/styles/QmCLAF_SeqModeButton.h"
#include "gui/styles/QmCLAF_SeqModeButton2.h"
#include "gui/styles/QmCLAF_SeqModeButton3.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
const juce::Colour ground (0xff202020);

class ModeButtonStyles : public ButtonStyleTest
{
protected:
    // The height of the caption's ink in a text colour.
    static int inkHeight (const juce::Image& image, juce::Colour c) { return boundsOfInk (image, c).getHeight(); }
};

TEST_F (ModeButtonStyles, heldDirectionButtonLightsButRestartButtonWaitsForItsToggle)
{
    QmCLAF_SeqDirButton seqDir;
    QmCLAF_ReButton re;
    sized (button, 60, 24).setButtonText ("R1");
    button.setState (juce::Button::buttonDown); // what the framework does while the mouse is held

    const auto held = paint (seqDir, button, { false, true });
    EXPECT_EQ (held.getPixelAt (30, 3), onColour);
    EXPECT_FALSE (boundsOfInk (held, textOnColour).isEmpty());
    EXPECT_TRUE (boundsOfInk (held, textOffColour).isEmpty());

    const auto waiting = paint (re, button, { false, true });
    EXPECT_EQ (waiting.getPixelAt (30, 3), offColour);
    EXPECT_FALSE (boundsOfInk (waiting, textOffColour).isEmpty());
    EXPECT_TRUE (boundsOfInk (waiting, textOnColour).isEmpty());

    button.setState (juce::Button::buttonNormal);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (re, button).getPixelAt (30, 3), onColour);
}

TEST_F (ModeButtonStyles, onlyTheSingleArrowTextsShowArrowsFittedIntoTheInsetArea)
{
    QmCLAF_SeqDirButton style;
    sized (button, 60, 30);
    const juce::Rectangle<float> inset (9.0f, 9.0f, 42.0f, 12.0f); // 0.31 x 30 = 9.3, whole pixels

    struct Case
    {
        const char* text;
        const QmIcon* arrow;
    };

    const Case cases[] = {
        { ">", &QmVorlun4Icons::arrowRightSvgData },
        { "<", &QmVorlun4Icons::arrowLeftSvgData },
        { "<<", nullptr },
        { " <", nullptr },
        { "><1", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        button.setButtonText (c.text);
        const auto text = paint (style, button, {}, Parts::text);

        if (c.arrow != nullptr)
        {
            EXPECT_TRUE (same (text, iconImage (*c.arrow, inset, textOffColour, { 60, 30 })));
            EXPECT_TRUE (inset.toNearestInt().contains (drawnBounds (text)));
        }
        else
        {
            EXPECT_FALSE (boundsOfInk (text, textOffColour).isEmpty());
            EXPECT_FALSE (same (text, iconImage (QmVorlun4Icons::arrowLeftSvgData, inset, textOffColour, { 60, 30 })));
        }
    }
}

TEST_F (ModeButtonStyles, directionOutlineRoundsOnlyCornersWithoutNeighbours)
{
    QmCLAF_SeqDirButton style;
    sized (button, 40, 20).setToggleState (true, juce::dontSendNotification);

    struct Case
    {
        int edges;
        bool squareLeft, squareRight;
    };

    const Case cases[] = {
        { 0, false, false },
        { juce::Button::ConnectedOnLeft, true, false },
        { juce::Button::ConnectedOnRight, false, true },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.edges);
        button.setConnectedEdges (c.edges);
        const auto image = paint (style, button, {}, Parts::background);

        // A square corner reaches into the corner pixel; a rounded one (radius 4) leaves it ground.
        for (const auto y : { 0, 19 })
        {
            EXPECT_EQ (image.getPixelAt (0, y) != offColour, c.squareLeft);
            EXPECT_EQ (image.getPixelAt (39, y) != offColour, c.squareRight);
        }
    }

    // No inside: the ground alone, in every state.
    sized (button, 1, 20).setConnectedEdges (0);
    EXPECT_TRUE (everyPixelIs (paint (style, button, { true, true }, Parts::background), offColour));
    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (everyPixelIs (paint (style, button, { true, false }, Parts::background), offColour));
}

TEST_F (ModeButtonStyles, directionOutlineIsFaintWhenOffRingedWhenHighlightedAndDarkWhenDisabled)
{
    QmCLAF_SeqDirButton style;
    sized (button, 40, 20);

    const auto off = paint (style, button, {}, Parts::background);
    EXPECT_EQ (off.getPixelAt (20, 10), offColour);
    EXPECT_TRUE (near (off.getPixelAt (20, 0), offColour.interpolatedWith (onColour, 0.2f), 4));

    // The ring sits inside the outline: 0.93 of its size about its centre.
    const auto ringed = paint (style, button, { true, false }, Parts::background);
    EXPECT_TRUE (near (ringed.getPixelAt (20, 1), onColour.brighter (0.1f), 40));
    EXPECT_EQ (ringed.getPixelAt (20, 10), offColour);

    button.setEnabled (false);
    button.setToggleState (true, juce::dontSendNotification);
    const auto disabled = paint (style, button, { true, true }, Parts::background);
    EXPECT_EQ (disabled.getPixelAt (20, 10), offColour);
    EXPECT_EQ (disabled.getPixelAt (20, 0), onColour.darker (0.7f));
    EXPECT_TRUE (same (disabled, paint (style, button, {}, Parts::background)));
}

TEST_F (ModeButtonStyles, captionHeightFollowsTheFontSizeFactor)
{
    QmCLAF_SeqDirButton style;
    sized (button, 80, 20).setButtonText ("R1");
    const auto atDefault = inkHeight (paint (style, button, {}, Parts::text), textOffColour);
    ASSERT_GT (atDefault, 5);

    struct Case
    {
        juce::var factor;
        float ratio; // to the default 0.6; 0 = no caption
    };

    const Case cases[] = {
        { "0.77", 0.77f / 0.6f },
        { 0.3, 0.5f },
        { "nan", 1.0f }, // read as missing
        { "abc", 0.0f }, // not a number: height 0
        { "-1", 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.factor.toString());
        button.getProperties().set ("fontsizefactor", c.factor);
        const auto height = inkHeight (paint (style, button, {}, Parts::text), textOffColour);

        if (c.ratio == 0.0f)
            EXPECT_EQ (height, 0);
        else
            EXPECT_NEAR ((float) height / (float) atDefault, c.ratio, 0.15f);
    }
}

TEST_F (ModeButtonStyles, modeSelectorsPaintTheirGroundAndLightTheSelectedFace)
{
    QmCLAF_SeqModeButton pill;
    QmCLAF_SeqModeButton2 gradient;
    QmCLAF_SeqModeButton3 tile;
    sized (button, 100, 40).setButtonText ("ACID");

    // The pill leaves 0.15 x 40 = 6 rows of ground above and below and 5.2 columns each side.
    const auto pillOff = paint (pill, button, {}, Parts::background);
    EXPECT_EQ (qmtest::boundsWhere (pillOff, [] (juce::Colour c) { return c != ground; }), juce::Rectangle<int> (5, 6, 90, 28));
    EXPECT_EQ (pillOff.getPixelAt (50, 20), offColour);

    // At rest, neither selected nor under the pointer, the third style is ground and caption.
    EXPECT_TRUE (everyPixelIs (paint (tile, button, {}, Parts::background), ground));
    EXPECT_FALSE (boundsOfInk (paint (tile, button), textOffColour).isEmpty());

    // The second style's face runs from a lighter top to a darker bottom.
    const auto shaded = paint (gradient, button, {}, Parts::background);
    EXPECT_GT (shaded.getPixelAt (50, 5).getBrightness(), shaded.getPixelAt (50, 35).getBrightness());

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (pill, button, {}, Parts::background).getPixelAt (50, 20), onColour);
    EXPECT_EQ (paint (tile, button, {}, Parts::background).getPixelAt (50, 20), onColour);
    EXPECT_GT (paint (gradient, button, {}, Parts::background).getPixelAt (50, 20).getHue(), 0.08f); // the on colour's hue
    EXPECT_FALSE (boundsOfInk (paint (tile, button), textOnColour).isEmpty());

    // A ground without hexadecimal digits is transparent.
    button.setToggleState (false, juce::dontSendNotification);
    button.getProperties().set ("bgcolor", "none");
    EXPECT_TRUE (isBlank (paint (tile, button, {}, Parts::background)));
    button.getProperties().set ("bgcolor", "ff3080c0");
    EXPECT_TRUE (everyPixelIs (paint (tile, button, {}, Parts::background), juce::Colour (0xff3080c0)));
}

TEST_F (ModeButtonStyles, scaleEditorButtonsShowIconsByTextAndFlagOrTheCaption)
{
    QmCLAF_DirButton style;
    sized (button, 60, 30);
    // Inset 0.08 x 30 = 2 whole pixels, then the middle half on each axis.
    const juce::Rectangle<float> middle (16.0f, 8.5f, 28.0f, 13.0f);

    struct Case
    {
        const char* text;
        const char* svgflag; // nullptr: no property
        const QmIcon* icon;  // nullptr with caption false: an empty face
        bool caption;
    };

    const Case cases[] = {
        { "Menu", "1", &QmVorlun4Icons::menuSvgData, false },
        { "Menu", "0", nullptr, true },
        { "Menu", nullptr, nullptr, true },
        { "Menu", "abc", nullptr, true }, // not a number: 0
        { "EDIT", "1", nullptr, false },
        { "<", nullptr, &QmVorlun4Icons::arrowLeftSvgData, false },
        { ">", "0", &QmVorlun4Icons::arrowRightSvgData, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " / " + (c.svgflag == nullptr ? "none" : c.svgflag));
        button.setButtonText (c.text);
        button.getProperties().remove ("svgflag");
        if (c.svgflag != nullptr)
            button.getProperties().set ("svgflag", c.svgflag);

        const auto text = paint (style, button, {}, Parts::text);

        if (c.icon != nullptr)
            EXPECT_TRUE (same (text, iconImage (*c.icon, middle, textOffColour, { 60, 30 })));
        else if (c.caption)
            EXPECT_TRUE (juce::Rectangle<int> (2, 2, 56, 26).contains (boundsOfInk (text, textOffColour)));
        else
            EXPECT_TRUE (isBlank (text));

        if (c.caption)
            EXPECT_FALSE (boundsOfInk (text, textOffColour).isEmpty());
    }

    // A caption size that is not a number: no caption at all.
    button.setButtonText ("EDIT");
    button.getProperties().remove ("svgflag");
    button.getProperties().set ("fontsize", "abc");
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));
    button.getProperties().set ("fontsize", 0.3);
    EXPECT_FALSE (isBlank (paint (style, button, {}, Parts::text)));

    // Disabled with the default rim (transparent): nothing but the black ground.
    button.setButtonText ("Menu");
    button.setEnabled (false);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (everyPixelIs (paint (style, button, { true, true }), juce::Colours::black));
}

TEST_F (ModeButtonStyles, scaleEditorTilesLayerTheirGroundAndRingWiderForTheSnapButton)
{
    QmCLAF_DirButton dir;
    QmCLAF_MwSnapButton snap;
    sized (button, 60, 30).setButtonText ("Snap");
    button.setToggleState (true, juce::dontSendNotification);

    // Toggled with the default rim: an on-coloured tile and no visible rim.
    for (auto* style : { (juce::LookAndFeel*) &dir, (juce::LookAndFeel*) &snap })
    {
        const auto tile = paint (*style, button, {}, Parts::background);
        EXPECT_EQ (tile.getPixelAt (30, 15), onColour);
        EXPECT_EQ (tile.getPixelAt (30, 1), onColour);
        EXPECT_EQ (tile.getPixelAt (0, 0), juce::Colours::black);
    }

    // The hover ring: 1.0 wide for the direction buttons, 1.5 for the snap button, so only the
    // snap button's ring reaches into the second row.
    const auto ringColour = onColour.brighter (0.1f);
    EXPECT_EQ (paint (dir, button, { true, false }, Parts::background).getPixelAt (30, 0), ringColour);
    EXPECT_EQ (paint (dir, button, { true, false }, Parts::background).getPixelAt (30, 1), onColour);
    EXPECT_EQ (paint (snap, button, { true, false }, Parts::background).getPixelAt (30, 0), ringColour);
    EXPECT_NE (paint (snap, button, { true, false }, Parts::background).getPixelAt (30, 1), onColour);

    // Only the direction buttons lay "bglayercolor" over the ground; both read "bgcolor" and the rim.
    button.getProperties().set ("bglayercolor", "80ffffff");
    EXPECT_TRUE (near (paint (dir, button, {}, Parts::background).getPixelAt (0, 0), juce::Colour (0xff808080), 2));
    EXPECT_EQ (paint (snap, button, {}, Parts::background).getPixelAt (0, 0), juce::Colours::black);
    button.getProperties().set ("outlinecolor", "ff00ff00");
    const auto layered = paint (dir, button, {}, Parts::background);
    EXPECT_GT (layered.getPixelAt (30, 0).getGreen(), 200); // the 0.8-wide rim over the tile's edge

    // Disabled: no fill, the rim darkened by 0.3, and no text at all.
    button.setEnabled (false);
    const auto disabled = paint (snap, button);
    EXPECT_EQ (disabled.getPixelAt (30, 15), juce::Colours::black);
    EXPECT_TRUE (near (disabled.getPixelAt (30, 0), juce::Colours::black.interpolatedWith (juce::Colour (0xff00ff00).darker (0.3f), 0.8f), 8));
    EXPECT_TRUE (boundsOfInk (disabled, textOffColour).isEmpty());
    EXPECT_TRUE (boundsOfInk (disabled, textOnColour).isEmpty());
}
} // namespace
