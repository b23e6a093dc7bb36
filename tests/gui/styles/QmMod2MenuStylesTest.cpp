/*
 * Checks how the two flat menu styles draw pop-up items and closed combo boxes, by calling their
 * drawing methods directly. The fixture first puts known colours into both shared styles, and its
 * item() paints one menu row into an image with a glyph record. Positions and colours are then
 * read back from the pixels, and fonts from the glyphs. The combo box tests pass the box only as a
 * source of colours, while the size and button area come from the call's arguments.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"

#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

namespace
{
// The three colours differ clearly from one another, so a pixel or glyph tells which table entry
// the style used.
const juce::Colour itemText (0xffc8c8c8), highlightFill (0xff0073a8), highlightText (0xffffffff);

class QmMod2MenuStylesTest : public ::testing::Test
{
protected:
    // The styles are shared objects that may outlive a test. GoogleTest builds a new fixture for
    // each test, so the colours are set again before each one.
    QmMod2MenuStylesTest()
    {
        // The modulation panels colour the lists through the styles' own colour tables.
        for (juce::LookAndFeel* style : { (juce::LookAndFeel*) &*flat, (juce::LookAndFeel*) &*stepLfo })
        {
            style->setColour (juce::PopupMenu::textColourId, itemText);
            style->setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightFill);
            style->setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
        }
    }

    // Paints one item into a transparent image that reaches 10 pixels past the area's right and
    // bottom edges, so that ink outside the item can be seen too.
    qmtest::RecordedPaint item (juce::LookAndFeel& style, juce::Rectangle<int> area, bool separator, bool active, bool highlighted,
                                bool ticked, const juce::String& text = "Triangle", bool subMenu = false,
                                const juce::String& shortcut = {}, const juce::Colour* colour = nullptr)
    {
        return qmtest::recordPaint ({ area.getRight() + 10, area.getBottom() + 10 }, [&] (juce::Graphics& g) {
            style.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, subMenu, text, shortcut, nullptr, colour);
        });
    }

    // Declared before the styles, so it is constructed first and destroyed last.
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> flat;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> stepLfo;
};

// The images start out transparent, so any pixel with some alpha was drawn by the style.
juce::Rectangle<int> inked (const juce::Image& image)
{
    return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
}

TEST_F (QmMod2MenuStylesTest, aSeparatorIsOneFaintLineHalfWayDownInsetFivePixels)
{
    for (auto* style : { (juce::LookAndFeel*) &*flat, (juce::LookAndFeel*) &*stepLfo })
    {
        // The area starts at (10, 20) to show that the item's offset is respected: x runs from 10
        // + 5 = 15 for 100 - 10 = 90 pixels, and the line lies at 20 + 9 / 2 = 24 in whole
        // numbers.
        const auto drawn = item (*style, { 10, 20, 100, 9 }, true, true, false, false);
        EXPECT_EQ (inked (drawn.image), juce::Rectangle<int> (15, 24, 90, 1));
        EXPECT_TRUE (qmtest::near (drawn.image.getPixelAt (50, 24), itemText.withAlpha (0.3f), 4));
        EXPECT_TRUE (drawn.glyphs.empty());
    }
}

TEST_F (QmMod2MenuStylesTest, aTwentyPixelItemUsesMediumFifteenAfterAFifteenPixelTickColumn)
{
    // At 20 pixels both limits on the font agree: 0.75 x 20 = 15, and the inner height of 18 / 1.2
    // = 15.
    const auto drawn = item (*flat, { 0, 0, 200, 20 }, false, true, false, true);

    ASSERT_FALSE (drawn.glyphs.empty());
    EXPECT_EQ (drawn.font().getTypefaceName(), "Medium");
    EXPECT_FLOAT_EQ (drawn.font().getHeight(), 15.0f);
    EXPECT_EQ (drawn.glyphs.front().colour, itemText);

    // r = (1, 1, 198, 18) less 5 each side; the tick column is the next 15 pixels.
    EXPECT_NEAR (drawn.originBounds().getX(), 21.0f, 1.0f);

    // The tick is what differs from the same item unticked; a fifth of the column stays free
    // on each side.
    const auto plain = item (*flat, { 0, 0, 200, 20 }, false, true, false, false).image;
    // The tick column runs from 6 to 21. A fifth of its 15 pixels is 3, so the tick has to lie
    // between 9 and 18.
    const auto tick = qmtest::differingArea (drawn.image, plain);
    EXPECT_FALSE (tick.isEmpty());
    EXPECT_GE (tick.getX(), 9);
    EXPECT_LE (tick.getRight(), 18);
}

TEST_F (QmMod2MenuStylesTest, onlyAnActiveItemGetsTheHighlightAndAnInactiveOneIsHalfTransparent)
{
    // Highlighted but not active: the fill must be missing altogether, and the text takes half of
    // its normal alpha instead of the highlight colour.
    const auto inactive = item (*stepLfo, { 0, 0, 120, 20 }, false, false, true, false);
    EXPECT_TRUE (qmtest::boundsOfColour (inactive.image, highlightFill, 0).isEmpty());
    EXPECT_EQ (inactive.glyphs.front().colour, itemText.withMultipliedAlpha (0.5f));

    // The fill leaves one pixel free on each side, so a 120 x 20 item gives (1, 1, 118, 18).
    const auto active = item (*stepLfo, { 0, 0, 120, 20 }, false, true, true, false);
    EXPECT_EQ (qmtest::boundsOfColour (active.image, highlightFill, 0), juce::Rectangle<int> (1, 1, 118, 18));
    EXPECT_EQ (active.glyphs.front().colour, highlightText);

    // A colour passed with the item takes the place of the table's text colour.
    const juce::Colour own (0xffe74236);
    EXPECT_EQ (item (*flat, { 0, 0, 120, 20 }, false, true, false, false, "Macro 1", false, {}, &own).glyphs.front().colour, own);
}

TEST_F (QmMod2MenuStylesTest, itemFontShrinksToTheItemAndTheSubMenuChevronKeepsTheMenuFontsSize)
{
    // 40 high: 0.75 x 40 = 30 fits under 38 / 1.2; 12 high: 9 is cut to 10 / 1.2.
    EXPECT_FLOAT_EQ (item (*flat, { 0, 0, 200, 40 }, false, true, false, false).font().getHeight(), 30.0f);
    // The result is a fraction, 10 / 1.2 = 8.33, so the height is not rounded to a whole pixel.
    EXPECT_NEAR (item (*flat, { 0, 0, 200, 12 }, false, true, false, false).font().getHeight(), 10.0f / 1.2f, 0.001f);

    // The chevron at the right is sized by the framework's menu font, whatever the item size.
    auto chevronWidth = [&] (int h) {
        // The probe starts at x = 150, well clear of the short text "x" at the left, and takes in
        // the 10 spare pixels at the right.
        const auto drawn = item (*flat, { 0, 0, 200, h }, false, true, false, false, "x", true);
        return qmtest::boundsWhere (drawn.image, { 150, 0, 60, h }, [] (juce::Colour c) { return c.getAlpha() > 0; }).getWidth();
    };
    EXPECT_EQ (chevronWidth (20), chevronWidth (40));
    EXPECT_GT (chevronWidth (20), 4);
}

TEST_F (QmMod2MenuStylesTest, aShortcutIsRightAlignedSmallerAndSqueezed)
{
    const auto drawn = item (*flat, { 0, 0, 200, 20 }, false, true, false, false, "Copy", false, "Ctrl+C");

    // Counts the glyphs of the item's own text. More glyphs than that in the record means that the
    // shortcut was drawn as well, and the last one then belongs to it.
    const auto text = qmtest::glyphNumbersOf (drawn.glyphs.front().font, "Copy");
    ASSERT_GT (drawn.glyphs.size(), text.size());
    const auto& shortcut = drawn.glyphs.back();
    EXPECT_NEAR (shortcut.font.getHeight(), 0.75f * 15.0f, 0.001f);
    EXPECT_FLOAT_EQ (shortcut.font.getHorizontalScale(), 0.95f);
    EXPECT_GT (shortcut.origin.x, 170.0f);
}

TEST_F (QmMod2MenuStylesTest, theFlatBoxIsOutlinedWithArrowsAtTheRightAndPressingChangesNothing)
{
    juce::ComboBox box;
    // The style is only lent to the box, so it is taken away again at the end of the test, before
    // the box is destroyed.
    box.setLookAndFeel (&*flat);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff202020));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff606060));
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setSize (80, 20);

    auto paint = [&] (bool down) {
        // The button area passed in is (65, 0, 15, 20), the right end of the 80 pixel box.
        return qmtest::paintToImage ({ 80, 20 }, 1.0f, [&] (juce::Graphics& g) { flat->drawComboBox (g, 80, 20, down, 65, 0, 15, 20, box); });
    };

    const auto image = paint (false);
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colour (0xff606060));
    EXPECT_EQ (image.getPixelAt (40, 10), juce::Colour (0xff202020));

    // The arrows lie in the button area, one above and one below the middle.
    const auto arrows = qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getRed() > 0x80; });
    EXPECT_TRUE (juce::Rectangle<int> (65, 4, 15, 12).contains (arrows)) << arrows.toString();
    EXPECT_EQ (image.getPixelAt (72, 10), juce::Colour (0xff202020)); // the gap between them

    // The pressed box is compared pixel by pixel, so even a slight change of shade would fail.
    const auto pressed = paint (true);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ (pressed.getPixelAt (x, y), image.getPixelAt (x, y));

    box.setLookAndFeel (nullptr);
}

TEST_F (QmMod2MenuStylesTest, stepRateBoxesShowTheTagStretchedToEachBoxWhatWasDrawnBefore)
{
    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::white);

    // A box without area first: the next boxes keep their tags.
    for (const auto& [w, h] : { std::pair { 0, 0 }, std::pair { 40, 20 }, std::pair { 20, 40 } })
    {
        // An image needs at least one pixel in each direction, hence jmax, while the style still
        // gets the true size of zero. The bindings w and h are copied by name because C++17 does
        // not let a lambda capture structured bindings directly.
        const auto image = qmtest::paintToImage ({ juce::jmax (1, w), juce::jmax (1, h) }, 1.0f,
                                                 [&, w = w, h = h] (juce::Graphics& g) { stepLfo->drawComboBox (g, w, h, false, 0, 0, w, h, box); });
        if (w == 0)
            continue;

        // The outline colour has to reach all four sides. A tag still stretched to an earlier box,
        // say 40 x 20 in the 20 x 40 one, would give other bounds.
        EXPECT_EQ (qmtest::boundsOfColour (image, juce::Colours::white, 3), juce::Rectangle<int> (0, 0, w, h))
            << w << "x" << h;
        // The cut corner: a fifth of the width and of the height.
        EXPECT_EQ (image.getPixelAt (w - 1, h - 1), juce::Colours::black) << w << "x" << h;
        // These two points lie just before the cut. For 40 x 20 they are (30, 19) on the bottom
        // edge and (39, 14) on the right edge.
        EXPECT_TRUE (qmtest::near (image.getPixelAt (w - w / 5 - 2, h - 1), juce::Colours::white, 3)) << w << "x" << h;
        EXPECT_TRUE (qmtest::near (image.getPixelAt (w - 1, h - h / 5 - 2), juce::Colours::white, 3)) << w << "x" << h;
    }
}
} // namespace
