/*
 * Paints buttons through a range of icon look-and-feels and checks the pixels, either against a
 * reference image built here or by probing for a known colour. A test sets properties, text or
 * toggle state on a button, paints a chosen part of it, and draws the expected icon itself from
 * the same icon set with a computed area and colour. Settings stay on the button from one step to
 * the next, so the order of steps inside a test matters. GoogleTest builds a new fixture for each
 * test, so nothing carries over between tests.
 */
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_FulMinButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MenuButton.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"
#include "gui/styles/QmCLAF_StepActButton.h"
#include "gui/styles/QmCLAF_SvgIconButton.h"
#include "gui/styles/QmCLAF_TranspButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
// Owns one square 30 x 30 button. The expected areas in the tests are worked out from that size,
// so changing it means recomputing them.
class IconButtonStyles : public ::testing::Test
{
protected:
    juce::TextButton button;

    void SetUp() override
    {
        colour (button);
        button.setSize (30, 30);
    }
};

// The icon area starts as the button less one pixel on every side, 28 x 28. The property then
// takes its fraction of that height off each side: 0.2 x 28 = 5.6, so the area begins at 1 + 5.6 =
// 6.6 and is 28 - 11.2 = 16.8 wide. Text that gives no usable number leaves the full 28 x 28.
TEST_F (IconButtonStyles, reduceAddsAMarginOfAFractionOfTheIconAreasHeight)
{
    QmCLAF_LockButton2 lockButton;
    QmCLAF_MidiCtrlButton midiCtrlButton;

    struct Case
    {
        const char* reduce; // nullptr: no property
        juce::Rectangle<float> area;
    };

    const Case cases[] = {
        { "0.2", { 6.6f, 6.6f, 16.8f, 16.8f } },
        { nullptr, { 1.0f, 1.0f, 28.0f, 28.0f } },
        { "abc", { 1.0f, 1.0f, 28.0f, 28.0f } }, // not a number: reads 0
        { "nan", { 1.0f, 1.0f, 28.0f, 28.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reduce == nullptr ? "none" : c.reduce);
        // The button is shared by all cases, so the previous value has to go first; otherwise the
        // case without a property would still be drawn with "0.2".
        button.getProperties().remove ("reduce");
        if (c.reduce != nullptr)
            button.getProperties().set ("reduce", c.reduce);

        for (const bool on : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            const auto colour = on ? textOnColour : textOffColour;
            // The padlock changes its picture with the toggle, while the key below stays the same
            // and changes colour alone.
            const auto& lock = on ? QmVorlun4Icons::lockCloseSvg : QmVorlun4Icons::lockOpenSvg;

            const auto padlock = paint (lockButton, button, {}, Parts::text);
            EXPECT_TRUE (same (padlock, iconImage (lock, c.area, colour, { 30, 30 })));
            // Guards against an icon spilling out of its area: for 6.6 to 23.4 the drawn pixels
            // must lie within 6 to 24.
            EXPECT_TRUE (c.area.getSmallestIntegerContainer().contains (drawnBounds (padlock)));
            EXPECT_TRUE (same (paint (midiCtrlButton, button, {}, Parts::text), iconImage (QmVorlun4Icons::svgKey, c.area, colour, { 30, 30 })));
        }
    }
}

TEST_F (IconButtonStyles, iconIndexPicksTheIconAndItsAbsenceLeavesOnlyTheFace)
{
    QmCLAF_SvgIconButton style;
    // Painted before "iconindex" is ever set, so this is the face without an icon that later
    // images are compared with.
    const auto face = paint (style, button, {}, Parts::background);
    EXPECT_EQ (boundsOf (face, offColour, 0), face.getBounds()) << "the flat face, no icon";

    // Leaves the index set on the button after painting. Later paints in this test therefore use
    // the index of the last call.
    const auto iconFor = [&] (const juce::var& index) {
        button.getProperties().set ("iconindex", index);
        return paint (style, button);
    };

    const auto zero = iconFor ("0");
    EXPECT_FALSE (same (zero, face));

    // Numbers out of range, below zero or not numeric fall back to icon 0, and the index may be an
    // integer or a string.
    for (const auto& other : { juce::var ("7"), juce::var (7), juce::var ("-1"), juce::var ("wave") })
        EXPECT_TRUE (same (iconFor (other), zero)) << other.toString();

    // "3" comes last on purpose for what follows: the checks below paint with that index still set
    // and expect the key icon.
    const auto camera = iconFor ("1"), stopwatch = iconFor (2), keys = iconFor ("3");
    EXPECT_FALSE (same (camera, zero));
    EXPECT_FALSE (same (camera, stopwatch));
    EXPECT_FALSE (same (stopwatch, keys));

    // Margin 7 % of the height (2.1), at least one pixel.
    const auto expectedArea = juce::Rectangle<float> (30.0f, 30.0f).reduced (2.1f);
    // The icon belongs to the background part in this style, so the expected image is the bare
    // face with the key drawn on top.
    EXPECT_TRUE (same (paint (style, button, {}, Parts::background),
                       [&] {
                           auto image = face.createCopy();
                           juce::Graphics g (image);
                           QmVorlun4Icons::svgKey.draw (g, expectedArea, textOffColour);
                           return image;
                       }()));

    // The hover frame runs round the inset area.
    const auto hovered = paint (style, button, { true });
    // The frame starts at about 2.1, so it covers pixel 2 partly and blends with the face; hence
    // the wide tolerance. Pixel 0 lies outside the inset and keeps the face colour.
    EXPECT_TRUE (near (hovered.getPixelAt (2, 15), juce::Colour (0xffdddddd), 60));
    EXPECT_EQ (hovered.getPixelAt (0, 15), offColour);
}

// The text is matched with its case: "onoff" gives the power symbol in both toggle states, whereas
// "OnOff" and an empty text count as a plug. For the plug, on means joined and off means parted;
// the toggle also picks the colour.
TEST_F (IconButtonStyles, plugCellShowsThePowerSymbolForOnoffAndTheJoinedOrPartedPlugOtherwise)
{
    QmCLAF_StepActButton style;
    const auto area = juce::Rectangle<float> (1.0f, 1.0f, 28.0f, 28.0f);

    struct Case
    {
        const char* text;
        bool on;
        const QmIcon& icon;
    };

    const Case cases[] = {
        { "onoff", false, QmVorlun4Icons::onoffSvgData },
        { "onoff", true, QmVorlun4Icons::onoffSvgData },
        { "connect", true, QmVorlun4Icons::svgConnect },
        { "connect", false, QmVorlun4Icons::svgConnect2 },
        { "", true, QmVorlun4Icons::svgConnect },
        { "OnOff", false, QmVorlun4Icons::svgConnect2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.on ? " on" : " off"));
        button.setButtonText (c.text);
        button.setToggleState (c.on, juce::dontSendNotification);
        EXPECT_TRUE (same (paint (style, button, {}, Parts::text), iconImage (c.icon, area, c.on ? textOnColour : textOffColour, { 30, 30 })));
    }
}

// A look-and-feel is shared by buttons of different sizes, so it must not keep an area from one
// paint to the next. Painting large, small, large, small through one instance must give the same
// images as a new instance per button.
TEST_F (IconButtonStyles, menuButtonsDrawTheirBarsIntoTheirOwnAreaWhateverWasPaintedBefore)
{
    juce::TextButton small, large;
    colour (small);
    colour (large);
    small.setSize (20, 20);
    large.setSize (90, 36);

    // A new style object for each paint gives a reference that no earlier paint can have
    // influenced.
    const auto alone = [] (juce::TextButton& b) {
        QmCLAF_MenuButton fresh;
        return paint (fresh, b);
    };

    const auto smallAlone = alone (small), largeAlone = alone (large);

    QmCLAF_MenuButton shared;
    paint (shared, large);
    EXPECT_TRUE (same (paint (shared, small), smallAlone));
    EXPECT_TRUE (same (paint (shared, large), largeAlone));
    EXPECT_TRUE (same (paint (shared, small), smallAlone));

    // A 20-high button: margin 1.6, then 6 % of the remaining 16.8 round the bars.
    const auto bars = juce::Rectangle<float> (20.0f, 20.0f).reduced (1.6f).reduced (0.06f * 16.8f);
    EXPECT_TRUE (same (paint (shared, small, {}, Parts::text), iconImage (QmVorlun4Icons::menuSvgData, bars, textOffColour, { 20, 20 })));
}

TEST_F (IconButtonStyles, pressedIconsTakeTheOnTextColour)
{
    QmCLAF_CloseButton closeButton;
    QmCLAF_MenuButton menuButton;
    QmCLAF_ModPanelPopupButton popupButton;

    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &closeButton, &menuButton, &popupButton })
    {
        // The previous style left the button down, so it has to be reset before the picture at
        // rest is taken.
        button.setState (juce::Button::buttonNormal);
        const auto atRest = paint (*style, button);
        button.setState (juce::Button::buttonDown);
        // The button's own state and the flags passed to the paint agree here, so the check holds
        // whichever of the two a style reads.
        const auto pressed = paint (*style, button, { true, true });

        // Zero tolerance looks for the exact colour. Each state must contain its own text colour
        // and no pixel of the other one.
        EXPECT_FALSE (boundsOf (atRest, textOffColour, 0).isEmpty());
        EXPECT_TRUE (boundsOf (atRest, textOnColour, 0).isEmpty());
        EXPECT_FALSE (boundsOf (pressed, textOnColour, 0).isEmpty());
        EXPECT_TRUE (boundsOf (pressed, textOffColour, 0).isEmpty());
    }
}

TEST_F (IconButtonStyles, flatFacesAndTheirFrames)
{
    QmCLAF_StepActButton framedFlat;
    QmCLAF_EuclidPowerButton powerButton;
    QmCLAF_ModPanelPopupButton popupButton;
    QmCLAF_TranspButton invisible;

    // Reads the middle of the left edge, where a frame shows up if there is one and the face
    // colour if not.
    const auto edge = [] (const juce::Image& image) { return image.getPixelAt (0, 15); };

    EXPECT_EQ (edge (paint (framedFlat, button, {}, Parts::background)), offColour);
    EXPECT_EQ (edge (paint (framedFlat, button, { true }, Parts::background)), onColour);
    EXPECT_EQ (edge (paint (powerButton, button, { true }, Parts::background)), textOnColour);
    EXPECT_TRUE (isBlank (paint (popupButton, button, {}, Parts::background)));
    // The popup button has no face at rest; on hover it gets a see-through fill, which is why the
    // centre is compared with an alpha of 0.4.
    EXPECT_TRUE (near (paint (popupButton, button, { true }, Parts::background).getPixelAt (15, 15), onColour.withAlpha (0.4f), 3));

    for (const auto flags : { Flags {}, Flags { true }, Flags { true, true } })
        EXPECT_TRUE (isBlank (paint (invisible, button, flags)));
}

// Frame and arrows are both drawn in the text part. Off shows the enlarging arrows and on the
// shrinking ones, and the toggle does not affect the colours; highlighting does, by brightening
// the frame by 0.9 and the icon by 0.5.
TEST_F (IconButtonStyles, enlargeShrinkButtonSwapsItsArrowsAndLightsUpWhenHighlighted)
{
    QmCLAF_FulMinButton style;
    const auto frame = juce::Rectangle<float> (30.0f, 30.0f).reduced (1.0f);
    // The frame runs from 1 to 29, so the arrows start at 3.8 and are 22.4 wide.
    const auto arrows = frame.reduced (2.8f);

    for (const bool on : { false, true })
        for (const bool highlighted : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            const auto icon = highlighted ? textOnColour.brighter (0.5f) : textOnColour;

            const auto expected = qmtest::paintToImage ({ 30, 30 }, 1.0f, [&] (juce::Graphics& g) {
                g.setColour (highlighted ? juce::Colour (0xff585858).brighter (0.9f) : juce::Colour (0xff585858));
                g.drawRoundedRectangle (frame, 4.0f, 1.0f);
                (on ? QmVorlun4Icons::svgMin : QmVorlun4Icons::svgFul).draw (g, arrows, icon);
            });

            EXPECT_TRUE (same (paint (style, button, { highlighted }, Parts::text), expected)) << on << highlighted;
        }
}
} // namespace
