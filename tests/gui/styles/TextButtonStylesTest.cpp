/*
 * Draws the fixture's button with a range of text button styles and checks fills, frames and
 * captions at chosen pixels. The pointer and the mouse button can reach a style in two ways: as
 * the flags passed to paint, highlighted first and down second, or as the button's own state set
 * with setState. Which one counts differs between styles and even between the fill and the caption
 * of one style, so a test has to set the right one. Toggle, text and properties stay on the button
 * until changed, which makes the order of steps matter.
 */
#include "gui/styles/QmCLAF_FlatButton.h"
#include "gui/styles/QmCLAF_MacroButton.h"
#include "gui/styles/QmCLAF_MidiMapButton.h"
#include "gui/styles/QmCLAF_ModTypeButton.h"
#include "gui/styles/QmCLAF_ModUnitButton.h"
#include "gui/styles/QmCLAF_PitchRelativeButton.h"
#include "gui/styles/QmCLAF_RootShiftButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

using namespace buttonkit;
using qmtest::near;

namespace
{
using TextButtonStyles = ButtonStyleTest;

TEST_F (TextButtonStyles, relativeToggleReadsRelativeWhateverItsText)
{
    QmCLAF_PitchRelativeButton style;
    sized (button, 90, 20);
    // An off text that reads on the faint plate, so it is drawn as given.
    const auto textOffColour = juce::Colours::white;
    // The local white hides the kit's off text colour of the same name, so the ink checks below
    // look for the colour that is set here.
    colour (button, offColour, onColour, textOffColour);

    for (const auto on : { false, true })
    {
        SCOPED_TRACE (on);
        button.setToggleState (on, juce::dontSendNotification);
        button.setButtonText ("Relative Mode");
        const auto named = paint (style, button);
        button.setButtonText ("X");
        EXPECT_TRUE (same (named, paint (style, button)));
        // 5 % of 90 is 4.5, so the caption may span 4.5 to 85.5; in whole pixels that is 4 to 86,
        // the 82-wide rectangle below.
        EXPECT_FALSE (boundsOfInk (named, on ? textOnColour : textOffColour).isEmpty());

        // The caption keeps 5 % of the width clear on each side; the height is its own.
        EXPECT_TRUE (juce::Rectangle<int> (4, 0, 82, 20).contains (boundsOfInk (named, on ? textOnColour : textOffColour)));
    }

    // The plate: solid on, faint off; framed while highlighted.
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (45, 10), onColour);
    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (near (paint (style, button, {}, Parts::background).getPixelAt (45, 10), offColour.interpolatedWith (onColour, 0.3f), 2));
    EXPECT_TRUE (near (paint (style, button, { true, false }, Parts::background).getPixelAt (45, 0), onColour, 40));
}

TEST_F (TextButtonStyles, selectorStripCellsFillOnlyWhenSelectedExceptTheUnitsFaintFill)
{
    QmCLAF_ModTypeButton type;
    QmCLAF_ModUnitButton unit;
    sized (button, 40, 20).setButtonText ("LFO");

    // Off and not held: the type cell is its ground inside a translucent outline...
    const auto typeOff = paint (type, button, {}, Parts::background);
    EXPECT_EQ (typeOff.getPixelAt (20, 10), offColour);
    EXPECT_TRUE (near (typeOff.getPixelAt (20, 0), offColour.interpolatedWith (onColour, 0.5f), 4));

    // ...while the unit cell adds a faint fill.
    const auto faint = offColour.interpolatedWith (onColour.darker (0.1f), 0.1f);
    EXPECT_TRUE (near (paint (unit, button, {}, Parts::background).getPixelAt (20, 10), faint, 2));

    // Selected or held, both fill.
    for (const auto held : { false, true })
    {
        SCOPED_TRACE (held);
        // The two rounds are toggled on but released, then toggled off but pressed, so either
        // condition is shown to fill the cell without the other. The down flag isn't passed: these
        // styles read the press from the button itself.
        button.setToggleState (! held, juce::dontSendNotification);
        button.setState (held ? juce::Button::buttonDown : juce::Button::buttonNormal);
        EXPECT_TRUE (near (paint (type, button, {}, Parts::background).getPixelAt (20, 10),
                           offColour.interpolatedWith (onColour.brighter (0.1f), 0.8f), 2));
        EXPECT_TRUE (near (paint (unit, button, {}, Parts::background).getPixelAt (20, 10),
                           offColour.interpolatedWith (onColour.brighter (0.1f), 0.9f), 2));
    }

    // The caption colour follows the toggle, not the mouse button.
    EXPECT_FALSE (boundsOfInk (paint (unit, button, {}, Parts::text), textOffColour).isEmpty());
    // Until here the button was off yet still pressed from the last round, and its caption kept
    // the off colour.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (boundsOfInk (paint (type, button, {}, Parts::text), textOnColour).isEmpty());
}

TEST_F (TextButtonStyles, selectorStripJoinsItsCellsAndANarrowCellIsGroundOnly)
{
    QmCLAF_ModTypeButton style;
    sized (button, 30, 20);

    struct Case
    {
        int edges;
        bool roundLeft, roundRight;
    };

    // The strip: the first cell joined on its right, the middle ones on both sides, the last on its left.
    const Case cases[] = {
        { 0, true, true },
        { juce::Button::ConnectedOnRight, true, false },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, false, false },
        { juce::Button::ConnectedOnLeft, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.edges);
        button.setConnectedEdges (c.edges);
        const auto image = paint (style, button, {}, Parts::background);

        for (const auto y : { 0, 19 })
        {
            // A rounded corner leaves the ground colour in the corner pixel, while at a joined
            // side the cell's outline runs through it. With a width of 30 the right column is 29.
            EXPECT_EQ (image.getPixelAt (0, y) == offColour, c.roundLeft);
            EXPECT_EQ (image.getPixelAt (29, y) == offColour, c.roundRight);
        }
    }

    for (const auto size : { juce::Point<int> (1, 20), juce::Point<int> (30, 1) })
    {
        // On, highlighted and held are combined here, and still only the ground appears when the
        // cell is one pixel wide or high.
        sized (button, size.x, size.y).setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (qmtest::boundsWhere (paint (style, button, { true, true }, Parts::background),
                                          [] (juce::Colour c) { return c != offColour; }).isEmpty());
    }
}

TEST_F (TextButtonStyles, macroButtonNeverDrawsItsTextAndFramesItselfInTheOnTextColour)
{
    QmCLAF_MacroButton style;
    sized (button, 40, 20).setButtonText ("Macro 1");

    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));
    // This compares the whole button, so the text can't show up as part of the background either.
    const auto withText = paint (style, button);
    button.setButtonText ({});
    EXPECT_TRUE (same (withText, paint (style, button)));

    EXPECT_EQ (withText.getPixelAt (20, 10), offColour);
    EXPECT_EQ (paint (style, button, { true, false }).getPixelAt (0, 10), textOnColour);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (style, button).getPixelAt (20, 10), onColour);
}

TEST_F (TextButtonStyles, flatButtonFillsByTheDownFlagDarkensUnderThePointerAndLightsItsCaptionWhileHeld)
{
    QmCLAF_FlatButton style;
    sized (button, 75, 33).setButtonText ("Overwrite");

    // The corner pixel is probed because this fill is neither rounded nor inset. The two flags
    // give four results: the off or the on colour, and either of them darkened by 0.3 under the
    // pointer.
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (0, 0), offColour);
    EXPECT_EQ (paint (style, button, { true, false }, Parts::background).getPixelAt (0, 0), offColour.darker (0.3f));
    EXPECT_EQ (paint (style, button, { false, true }, Parts::background).getPixelAt (0, 0), onColour);
    EXPECT_EQ (paint (style, button, { true, true }, Parts::background).getPixelAt (0, 0), onColour.darker (0.3f));

    // The toggle state plays no part.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (0, 0), offColour);
    EXPECT_FALSE (boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).isEmpty());

    // The caption goes by the button's own state, not by the down flag that drives the fill, so
    // setState is needed here.
    button.setState (juce::Button::buttonDown);
    const auto held = paint (style, button, {}, Parts::text);
    EXPECT_FALSE (boundsOfInk (held, textOnColour).isEmpty());

    // A margin of a tenth of the height (3 here) keeps the caption off the edges; below
    // 10 pixels there is none.
    EXPECT_TRUE (juce::Rectangle<int> (3, 3, 69, 27).contains (drawnBounds (held)));
    // In whole numbers 33 / 10 gives a margin of 3, which leaves 75 - 6 = 69 by 33 - 6 = 27 above;
    // 9 / 10 gives 0, so a button 9 high keeps its full area for the caption.
    sized (button, 75, 9);
    EXPECT_FALSE (isBlank (paint (style, button, {}, Parts::text)));
}

TEST_F (TextButtonStyles, midiMapButtonReadsItsFaceAndSizeAndFillsWhileHeld)
{
    QmCLAF_MidiMapButton style;
    sized (button, 80, 24).setButtonText ("Save");

    const auto atDefault = paint (style, button, {}, Parts::text);
    const auto defaultHeight = boundsOfInk (atDefault, textOffColour).getHeight();
    // The height check further down expects half of this within 2 pixels, which needs a caption
    // clearly taller than that tolerance.
    ASSERT_GT (defaultHeight, 8);

    button.getProperties().set ("fontface", "Medium");
    // Setting face and size by hand to these values must change nothing, which pins the defaults
    // to Medium and 0.75.
    button.getProperties().set ("fontsize", 0.75);
    EXPECT_TRUE (same (paint (style, button, {}, Parts::text), atDefault));

    button.getProperties().set ("fontface", "Bold");
    EXPECT_FALSE (same (paint (style, button, {}, Parts::text), atDefault));

    // Half of 0.75, given as text: a numeric string works like a number, and the ink comes out
    // about half as high.
    button.getProperties().set ("fontsize", "0.375");
    EXPECT_NEAR ((float) boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).getHeight(), 0.5f * (float) defaultHeight, 2.0f);

    // A size that isn't a number leaves the caption out instead of falling back to the default
    // size.
    button.getProperties().set ("fontsize", "big");
    EXPECT_TRUE (isBlank (paint (style, button, {}, Parts::text)));

    // The outline is translucent and thickens under the pointer; held, the fill covers it.
    const auto rim = offColour.interpolatedWith (onColour, 0.7f);
    // At rest the line reaches half a pixel into the button, so row 0 is an even blend of ground
    // and rim and row 1 is bare. Under the pointer it reaches one and a half pixels: row 0 is full
    // rim, row 1 the even blend.
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (40, 12), offColour);
    EXPECT_TRUE (near (paint (style, button, {}, Parts::background).getPixelAt (40, 0), offColour.interpolatedWith (rim, 0.5f), 4));
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (40, 1), offColour);
    EXPECT_TRUE (near (paint (style, button, { true, false }, Parts::background).getPixelAt (40, 0), rim, 4));
    EXPECT_TRUE (near (paint (style, button, { true, false }, Parts::background).getPixelAt (40, 1), offColour.interpolatedWith (rim, 0.5f), 4));
    button.setState (juce::Button::buttonDown);
    EXPECT_EQ (paint (style, button, {}, Parts::background).getPixelAt (40, 12), onColour);
    EXPECT_TRUE (near (paint (style, button, {}, Parts::background).getPixelAt (40, 1), onColour, 2));
}

TEST_F (TextButtonStyles, rootShiftCaptionBreaksIntoTwoLinesAndItsFrameMatchesTheOnFill)
{
    QmCLAF_RootShiftButton style;
    // A caption that would need squeezing below 0.3 of its width wraps instead.
    sized (button, 40, 40).setButtonText ("Root");
    // The short caption fits on one line; its ink height is the yardstick for the wrapped one,
    // which must be more than one and a half times as high.
    const auto oneLine = boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).getHeight();

    button.setButtonText ("Shift the root of the scale");
    const auto twoLines = boundsOfInk (paint (style, button, {}, Parts::text), textOffColour).getHeight();
    EXPECT_GT (twoLines, oneLine * 3 / 2);

    sized (button, 60, 40);

    button.setToggleState (true, juce::dontSendNotification);
    const auto framed = paint (style, button, { true, false }, Parts::background);
    // Frame and fill share the on colour, so with the toggle on the frame can't be told from the
    // fill anywhere. The off case below makes it visible at the left edge.
    EXPECT_TRUE (qmtest::boundsWhere (framed, [] (juce::Colour c) { return c != onColour; }).isEmpty());

    button.setToggleState (false, juce::dontSendNotification);
    const auto offFramed = paint (style, button, { true, false }, Parts::background);
    EXPECT_EQ (offFramed.getPixelAt (0, 20), onColour);
    EXPECT_EQ (offFramed.getPixelAt (30, 20), offColour);
}
} // namespace
