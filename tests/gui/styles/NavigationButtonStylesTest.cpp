#include "gui/base/QmReadableColour.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmCLAF_ArrowButton.h"
#include "gui/styles/QmCLAF_FxArrowButton.h"
#include "gui/styles/QmCLAF_PageButton.h"
#include "gui/styles/QmCLAF_PresetButton2.h"
#include "gui/styles/QmCLAF_ShowHideArrowButton.h"
#include "gui/styles/QmCLAF_UpDownButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
const juce::Colour presetGround (0xff202020);
const juce::Colour svgOnDefault (0xff616263);

class NavigationButtonStyles : public ButtonStyleTest
{
protected:
    static int maxAlpha (const juce::Image& image)
    {
        int most = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());
        return most;
    }
};

TEST_F (NavigationButtonStyles, menuBarIconsFillABandOfTheHeightAcrossTheWholeWidth)
{
    QmCLAF_PresetButton2 style;

    struct Case
    {
        const char* text;
        int height;
        const QmIcon& icon;
        int top, bottom; // the band: whole pixels off the top and the bottom
    };

    const Case cases[] = {
        { "<", 24, QmVorlun4Icons::arrowLeftSvgData, 6, 18 },
        { "Undo", 24, QmVorlun4Icons::undoSvgData, 3, 21 },
        { "<", 18, QmVorlun4Icons::arrowLeftSvgData, 4, 14 },
        { ">", 27, QmVorlun4Icons::arrowRightSvgData, 6, 21 },
        { "Redo", 18, QmVorlun4Icons::redoSvgData, 2, 16 },
        { "Menu", 18, QmVorlun4Icons::menuSvgData, 4, 14 },
        { "Bottom", 27, QmVorlun4Icons::svgBottom, 5, 22 },
        { "StepRec", 18, QmVorlun4Icons::svgStepRec, 2, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " at " + juce::String (c.height));
        sized (button, 48, c.height).setButtonText (c.text);
        const juce::Rectangle<float> band (0.0f, (float) c.top, 48.0f, (float) (c.bottom - c.top));

        const auto text = paint (style, button, {}, Parts::text);
        EXPECT_TRUE (same (text, iconImage (c.icon, band, textOffColour, { 48, c.height })));
        EXPECT_TRUE (band.toNearestInt().contains (drawnBounds (text)));
    }
}

TEST_F (NavigationButtonStyles, menuBarCaptionsTakeTheIconColourWhileToggledAndFadeWhenDisabled)
{
    QmCLAF_PresetButton2 style;
    sized (button, 60, 24).setButtonText ("Thru");
    // A light on tile and an on text that reads on the off tile: the colours as given.
    const juce::Colour lightTile (0xffe8e8e8), heldText (0xfff0b0e0);
    colour (button, offColour, lightTile, textOffColour, heldText);

    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).isEmpty());

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), svgOnDefault).isEmpty());
    EXPECT_TRUE (boundsOfInk (paint (style, button, {}, Parts::text), heldText).isEmpty());

    button.getProperties().set ("svgoncolor", "ff3060ff");
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), juce::Colour (0xff3060ff)).isEmpty());

    // An icon colour too close to the tile is drawn darker, just enough to read.
    button.getProperties().set ("svgoncolor", "ffc0c0c0");
    const auto faint = paint (style, button, {}, Parts::text);
    EXPECT_TRUE (boundsOfInk (faint, juce::Colour (0xffc0c0c0)).isEmpty());
    EXPECT_FALSE (boundsOfInk (faint, QmReadableColour::readableOn (juce::Colour (0xffc0c0c0), lightTile)).isEmpty());

    // Held but not toggled: the on text colour.
    button.setToggleState (false, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), heldText).isEmpty());
    button.setState (juce::Button::buttonNormal);

    // Disabled and untoggled: caption and icons at alpha 0.3 over a tile that does not fade.
    const auto enabledTile = paint (style, button, {}, Parts::background);
    button.setEnabled (false);
    EXPECT_TRUE (same (paint (style, button, {}, Parts::background), enabledTile));

    for (const auto* text : { "Thru", "Undo" })
    {
        SCOPED_TRACE (text);
        button.setButtonText (text);
        EXPECT_NEAR (maxAlpha (paint (style, button, {}, Parts::text)), 77, 2);
    }

    // Toggled, the icon colour carries its own alpha.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (maxAlpha (paint (style, button, {}, Parts::text)), 255);
}

TEST_F (NavigationButtonStyles, menuBarTilesJoinAcrossConnectedSides)
{
    QmCLAF_PresetButton2 style;
    sized (button, 40, 18);
    button.getProperties().set ("bgcolor", "00000000"); // leaves only the tile on the image
    const int mid = 9;

    // Joined on both sides: square corners and a tile reaching to a quarter pixel of each edge:
    // the fill covers 3/4 of the edge column and the rim, centred on the tile's edge, another
    // 3/4 over it (1 - 1/4 x 1/4). Not joined, the rim covers the edge column whole.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    const auto joined = paint (style, button, {}, Parts::background);

    for (const auto x : { 0, 39 })
    {
        EXPECT_NEAR (coverage (joined, x, mid), 0.9375f, 0.02f);
        EXPECT_GT (coverage (joined, x, 0), 0.4f);
        EXPECT_GT (coverage (joined, x, 17), 0.4f);
    }

    // Joined on the left only: the right corners round with radius 4.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto leftOnly = paint (style, button, {}, Parts::background);
    EXPECT_NEAR (coverage (leftOnly, 0, mid), 1.0f, 0.02f);
    EXPECT_GT (coverage (leftOnly, 0, 0), 0.4f);
    EXPECT_LT (coverage (leftOnly, 39, 0), 0.05f);
    EXPECT_LT (coverage (leftOnly, 39, 17), 0.05f);
    EXPECT_NEAR (coverage (leftOnly, 39, 5), 1.0f, 0.02f);  // the straight edge below the arc
    EXPECT_NEAR (coverage (leftOnly, 35, 0), 1.0f, 0.02f);  // and beside it
    EXPECT_LT (coverage (leftOnly, 38, 1), 0.9f);           // the arc cuts the corner

    // The tile: the off colour with a rim darkened by 1.8; toggled, the on colour.
    EXPECT_EQ (leftOnly.getPixelAt (20, mid), offColour);
    EXPECT_EQ (leftOnly.getPixelAt (20, 0).withAlpha (1.0f), offColour.darker (1.8f));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (20, mid), onColour);
    button.setEnabled (false);
    EXPECT_EQ (paint (style, button, { true, false }, Parts::background).getPixelAt (20, mid), onColour.darker (0.38f));

    // One pixel wide: the ground alone.
    button.getProperties().remove ("bgcolor");
    sized (button, 1, 18);
    EXPECT_TRUE (qmtest::boundsWhere (paint (style, button, {}, Parts::background), [] (juce::Colour c) { return c != presetGround; }).isEmpty());
}

TEST_F (NavigationButtonStyles, pageTilesDarkenOffAndRingWhenHighlighted)
{
    QmCLAF_PageButton style;
    sized (button, 40, 20).setButtonText ("1-8");

    const auto atRest = paint (style, button, {}, Parts::background);
    EXPECT_EQ (atRest.getPixelAt (0, 0), offColour);
    EXPECT_EQ (atRest.getPixelAt (20, 10), offColour.darker (1.2f));

    const auto hovered = paint (style, button, { true, false }, Parts::background);
    EXPECT_EQ (hovered.getPixelAt (20, 10), offColour.darker (0.55f));
    EXPECT_TRUE (near (hovered.getPixelAt (20, 0), onColour, 60));

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (20, 10), onColour);
    EXPECT_EQ (paint (style, button, { true, false }, Parts::background).getPixelAt (20, 10), onColour.darker (0.2f));
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), textOnColour).isEmpty());

    // Disabled: a dimmed on tile, no hover ring, and the off caption colour.
    button.setEnabled (false);
    EXPECT_EQ (paint (style, button, { true, false }, Parts::background).getPixelAt (20, 10), onColour.darker (0.38f));
    EXPECT_TRUE (same (paint (style, button, { true, false }, Parts::background), paint (style, button, {}, Parts::background)));
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).isEmpty());
}

TEST_F (NavigationButtonStyles, arrowButtonsPickTheirChevronByTextAndLightItWhileHeld)
{
    QmCLAF_ArrowButton arrow;
    QmCLAF_FxArrowButton fxArrow;

    struct Case
    {
        const char* text;
        int height;
        const QmIcon& tall;
        const QmIcon& bold;
        float margin; // of the step-shift arrow: 0.08 x height, at least 1
    };

    const Case cases[] = {
        { "<", 20, QmVorlun4Icons::svgLeftArrow, QmVorlun4Icons::arrowLeftSvgData, 1.6f },
        { ">", 20, QmVorlun4Icons::svgRightArrow, QmVorlun4Icons::arrowRightSvgData, 1.6f },
        { "", 10, QmVorlun4Icons::svgRightArrow, QmVorlun4Icons::arrowRightSvgData, 1.0f },
        { "<<", 30, QmVorlun4Icons::svgRightArrow, QmVorlun4Icons::arrowRightSvgData, 2.4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " at " + juce::String (c.height));
        sized (button, 24, c.height).setButtonText (c.text);
        const auto bounds = button.getLocalBounds().toFloat();

        EXPECT_TRUE (same (paint (arrow, button, {}, Parts::text),
                           iconImage (c.tall, bounds.reduced (0.12f * bounds.getHeight()), textOffColour, { 24, c.height })));

        const auto a1 = bounds.reduced (c.margin);
        const auto a2 = a1.reduced (0.05f * a1.getHeight());
        const auto a3 = a2.reduced (0.0f, 0.15f * a2.getHeight());
        EXPECT_TRUE (same (paint (fxArrow, button, {}, Parts::background), iconImage (c.bold, a3, textOffColour, { 24, c.height })));
        EXPECT_TRUE (isBlank (paint (fxArrow, button, {}, Parts::text)));
    }

    // The flat arrow frames its edge only while highlighted; the step-shift arrow draws a grey
    // frame over the parent's background and has no ground of its own.
    sized (button, 24, 20).setButtonText ("<");
    EXPECT_EQ (paint (arrow, button, {}, Parts::background).getPixelAt (0, 10), offColour);
    EXPECT_EQ (paint (arrow, button, { true, false }, Parts::background).getPixelAt (0, 10), onColour);
    EXPECT_EQ (paint (fxArrow, button).getPixelAt (0, 10).getAlpha(), 0);
    EXPECT_EQ (paint (fxArrow, button, { true, false }).getPixelAt (0, 10).withAlpha (1.0f), juce::Colour (0xffaaaaaa));

    button.setState (juce::Button::buttonDown);
    EXPECT_FALSE (boundsOfInk (paint (arrow, button, {}, Parts::text), textOnColour).isEmpty());
    EXPECT_FALSE (boundsOfInk (paint (fxArrow, button), textOnColour).isEmpty());
}

TEST_F (NavigationButtonStyles, foldAndDragButtonsShowTheirIconsOnAFlatGround)
{
    QmCLAF_ShowHideArrowButton fold;
    QmCLAF_UpDownButton drag;
    sized (button, 20, 20);
    const auto inner = juce::Rectangle<float> (1.0f, 1.0f, 18.0f, 18.0f);

    EXPECT_TRUE (same (paint (fold, button, {}, Parts::text), iconImage (QmVorlun4Icons::panelHideSvgData, inner, textOffColour, { 20, 20 })));
    EXPECT_TRUE (same (paint (drag, button, {}, Parts::text), iconImage (QmVorlun4Icons::ddArrowSvgData, inner, textOffColour, { 20, 20 })));

    // Toggled: shown, the triangle points down. Held or toggled, the colour stays: only the
    // pointer lights these two.
    button.setToggleState (true, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (same (paint (fold, button, { true, true }, Parts::text), iconImage (QmVorlun4Icons::panelShowSvgData, inner, textOffColour, { 20, 20 })));
    EXPECT_TRUE (same (paint (drag, button, { true, true }, Parts::text), iconImage (QmVorlun4Icons::ddArrowSvgData, inner, textOffColour, { 20, 20 })));

    for (auto* style : { (juce::LookAndFeel*) &fold, (juce::LookAndFeel*) &drag })
        EXPECT_TRUE (qmtest::boundsWhere (paint (*style, button, { true, true }, Parts::background),
                                  [] (juce::Colour c) { return c != offColour; }).isEmpty());
}
} // namespace
