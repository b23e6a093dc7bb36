/*
 * Draws combo boxes and tab bars through their look-and-feels and checks where fill, outline,
 * arrows and text land. Box and TabBar are real components that carry the colours, properties and
 * layout, while the tests often call the drawing methods directly on an image, passing in size and
 * hover state. Text is checked through recorded glyphs or through the combo box's label. Both
 * components take their style in the constructor and drop it in the destructor, so they must not
 * outlive it. The last test collects the variants in two colour modes on a contact sheet and
 * compares it with a reference.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_CcMenu.h"
#include "gui/styles/QmCLAF_CornerFlatMenu.h"
#include "gui/styles/QmCLAF_SeqStepMenu.h"
#include "gui/styles/QmCLAF_TabbedComp.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"

#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

namespace
{
// Four opaque colours far from one another, so that a pixel's colour alone tells which part of the
// control drew it.
const juce::Colour fill (0xff303030), outline (0xffffffff), arrow (0xffff0000), text (0xff00ff00);

// Finds the label that the combo box keeps as a child for its text. It throws when there is none,
// which GoogleTest reports as a failure, so callers need no null check. The reference lasts as
// long as that label: JUCE replaces it when the box's look-and-feel changes.
juce::Label& textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;

    throw std::runtime_error ("a combo box without its label");
}

struct Box : juce::ComboBox
{
    Box (juce::LookAndFeel& style, int w, int h)
    {
        // The style comes first because a combo box has its text label made by its look-and-feel,
        // and setting a new one rebuilds the label.
        setLookAndFeel (&style);
        setColour (backgroundColourId, fill);
        setColour (outlineColourId, outline);
        setColour (arrowColourId, arrow);
        setColour (textColourId, text);
        // Item ids run from 1 to 3, as JUCE reserves 0 for no selection. Id 2 below therefore
        // shows "1/8".
        addItemList ({ "1/16", "1/8", "1/4" }, 1);
        setSelectedId (2, juce::dontSendNotification);
        // Sizing makes the box lay itself out, which lets the style place the label and choose its
        // font. Tests can read both right after construction.
        setSize (w, h);
    }

    // JUCE expects components to let go of a look-and-feel before it is destroyed.
    ~Box() override { setLookAndFeel (nullptr); }
};

class QmComboTabStylesTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmCLAF_SeqStepMenu> seqStep;
    juce::SharedResourcePointer<QmCLAF_CcMenu> cc;
    juce::SharedResourcePointer<QmCLAF_CornerFlatMenu> cornerFlat;
    juce::SharedResourcePointer<QmCLAF_TabbedComp> tabs;
};

// Draws the box without its child label, so no text covers the probed pixels. The button area runs
// from the label's right edge to the end of the box, as in ComboBox::paint: a label ending at 40
// in a box 50 wide leaves 10 pixels for the arrows. The image is at least one pixel in each
// direction, while the style gets width and height unchanged.
juce::Image paintBox (juce::LookAndFeel& style, Box& box, int width, int height)
{
    return qmtest::paintToImage ({ juce::jmax (1, width), juce::jmax (1, height) }, 1.0f, [&] (juce::Graphics& g) {
        const auto labelRight = textLabelOf (box).getRight();
        style.drawComboBox (g, width, height, false, labelRight, 0, box.getWidth() - labelRight, box.getHeight(), box);
    });
}

TEST_F (QmComboTabStylesTest, cornerFlatMenuRoundsTheCornersOfSidesNotSquaredByItsProperties)
{
    Box box (*cornerFlat, 60, 20);
    box.getProperties().set ("bgcolor", "ff404040"); // a fill set by the panel, so the black default shows below

    struct Case
    {
        // Names of the properties to switch on, searched as plain text, so the separator does not
        // matter.
        const char* squared;
        bool topLeft, topRight, bottomLeft, bottomRight; // rounded?
    };

    // A property squares both corners of its side. In the second row, right and top together
    // square three corners and leave just the bottom left one round.
    const Case cases[] = {
        { "", true, true, true, true },
        { "corner_r corner_t", false, false, true, false },
        { "corner_l", false, true, false, true },
        { "corner_b", true, true, false, false },
    };

    for (const auto& c : cases)
    {
        // The box is shared by the cases, so all four properties are written each time, with 0 for
        // those not named. Otherwise the sides squared by one case would stay square in the next.
        for (auto* key : { "corner_l", "corner_r", "corner_t", "corner_b" })
            box.getProperties().set (key, juce::String (c.squared).contains (key) ? 1 : 0);

        const auto image = paintBox (*cornerFlat, box, 60, 20);
        const std::pair<juce::Point<int>, bool> corners[] = {
            { { 0, 0 }, c.topLeft }, { { 59, 0 }, c.topRight }, { { 0, 19 }, c.bottomLeft }, { { 59, 19 }, c.bottomRight } };

        // A square corner has the outline in its outermost pixel. A round one curves inside it,
        // which leaves that pixel far from white.
        for (const auto& [at, rounded] : corners)
            EXPECT_EQ (! qmtest::near (image.getPixelAt (at.x, at.y), outline, 60), rounded)
                << "squared: '" << c.squared << "' corner " << at.x << "," << at.y;
    }
}

TEST_F (QmComboTabStylesTest, cornerFlatMenuWithoutPropertiesIsBlackWithSemiBoldTextAtSixTenthsOfItsHeight)
{
    Box box (*cornerFlat, 60, 20);
    const auto image = paintBox (*cornerFlat, box, 60, 20);
    // With no "bgcolor" property the fill is black, even though the box has a background colour of
    // its own: this style does not take its fill from that colour.
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colours::black);

    const auto font = cornerFlat->getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    EXPECT_NEAR (font.getHeightInPoints(), 12.0f, 0.01f);

    // Its text is drawn in that font.
    const auto drawn = qmtest::recordPaint (box);
    // Unlike paintBox, recordPaint on the box includes the child label, so these glyphs are the
    // item text as it appears on screen.
    ASSERT_FALSE (drawn.glyphs.empty());
    EXPECT_EQ (drawn.font().getTypefaceName(), "SemiBold");
    EXPECT_NEAR (drawn.font().getHeightInPoints(), 12.0f, 0.01f);

    box.getProperties().set ("fontface", "Medium");
    // The size is a fraction of the box height, given as text: 0.8 x 20 = 16 points, where the
    // default above is 0.6 x 20 = 12. The properties are read when the font is asked for, so the
    // box needs no refresh.
    box.getProperties().set ("fontsize", "0.8");
    EXPECT_EQ (cornerFlat->getComboBoxFont (box).getTypefaceName(), "Medium");
    EXPECT_NEAR (cornerFlat->getComboBoxFont (box).getHeightInPoints(), 16.0f, 0.01f);
}

TEST_F (QmComboTabStylesTest, cornerFlatMenuWithoutAreaKeepsFillAndArrowsButDrawsNoOutline)
{
    Box box (*cornerFlat, 40, 20);

    // One dimension is zero at a time, so either alone must be enough to suppress the outline.
    for (const auto& [w, h] : { std::pair { 0, 20 }, std::pair { 40, 0 } })
    {
        // The box reports no size; the arrows still go into the button area passed in.
        const auto image = qmtest::paintToImage ({ 40, 20 }, 1.0f, [&] (juce::Graphics& g) {
            cornerFlat->drawComboBox (g, w, h, false, 20, 0, 20, 20, box);
        });
        EXPECT_TRUE (qmtest::boundsOfColour (image, outline, 60).isEmpty());
        EXPECT_FALSE (qmtest::boundsOfColour (image, arrow, 10).isEmpty());
        // This pixel lies outside the empty size passed in and is black all the same, so the fill
        // does not depend on that size.
        EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::black);
    }
}

TEST_F (QmComboTabStylesTest, arrowsFadeWhenTheBoxIsDisabledAndTheCcFillDarkens)
{
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> flat;

    struct Case
    {
        const char* style;
        juce::LookAndFeel& lf;
        // The styles take their arrow colour from different ids, so the row names the one to look
        // for.
        int arrowColourId;
        float enabledAlpha, disabledAlpha;
    };

    const Case cases[] = {
        { "SeqStepMenu", *seqStep, juce::ComboBox::textColourId, 0.6f, 0.3f },
        { "CcMenu", *cc, juce::ComboBox::textColourId, 0.8f, 0.3f },
        { "CornerFlatMenu", *cornerFlat, juce::ComboBox::arrowColourId, 1.0f, 0.4f },
        { "Mod2 FlatMenu", *flat, juce::ComboBox::textColourId, 0.6f, 0.3f },
    };

    for (const auto& c : cases)
    {
        Box box (c.lf, 80, 40);
        // With nothing behind the arrows, a pixel's alpha in the image is the alpha of the arrow
        // itself.
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        // CornerFlatMenu takes its fill from this property and would otherwise paint opaque black
        // behind the arrows.
        box.getProperties().set ("bgcolor", "00000000");
        const auto arrowColour = box.findColour (c.arrowColourId);

        for (const auto enabled : { true, false })
        {
            box.setEnabled (enabled);
            const auto image = paintBox (c.lf, box, 80, 40);

            // The most opaque arrow pixel is fully covered (the outline lies outside the probed area).
            int maxAlpha = 0;
            // The scan stays one pixel inside the top, bottom and right edges and starts past the
            // label, which keeps the outline out of the result.
            for (int y = 1; y < 39; ++y)
                for (int x = textLabelOf (box).getRight() + 1; x < 79; ++x)
                    if (const auto p = image.getPixelAt (x, y); qmtest::near (p.withAlpha (1.0f), arrowColour, 8))
                        maxAlpha = juce::jmax (maxAlpha, (int) p.getAlpha());

            // For example, 0.6 means 153 of 255 and 0.3 means 76.5. Antialiased edges are fainter,
            // which is why the maximum counts.
            EXPECT_NEAR (maxAlpha, 255.0f * (enabled ? c.enabledAlpha : c.disabledAlpha), 2.0f) << c.style << " enabled " << enabled;
        }
    }

    Box box (*cc, 80, 40);
    box.setEnabled (false);
    // The pixel at (3, 3) is inside the outline and left of the arrows. JUCE's darker divides the
    // channels by 1 + amount, so 48 becomes about 35.
    EXPECT_TRUE (qmtest::near (paintBox (*cc, box, 80, 40).getPixelAt (3, 3), fill.darker (0.35f), 1));
    // Enabling the same box again must bring the original fill back.
    box.setEnabled (true);
    EXPECT_TRUE (qmtest::near (paintBox (*cc, box, 80, 40).getPixelAt (3, 3), fill, 1));
}

TEST_F (QmComboTabStylesTest, textLabelsArePlacedAndFontedByEachStyle)
{
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> flat;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> stepLfo;

    struct Case
    {
        const char* style;
        juce::LookAndFeel& lf;
        int w, h;
        juce::Rectangle<int> bounds;
        const char* face;
        float points;
        juce::Justification justification;
    };

    // Proportions are rounded to the nearest pixel: 0.2 x 33 = 6.6 keeps 7 for the arrows.
    const Case cases[] = {
        { "SeqStepMenu", *seqStep, 33, 20, { 2, 0, 26, 20 }, "SemiBold", 12.0f, juce::Justification::centred },
        { "CcMenu", *cc, 60, 22, { 2, 0, 48, 22 }, "SemiBold", 16.0f, juce::Justification::centred },
        { "CornerFlatMenu", *cornerFlat, 50, 20, { 2, 0, 38, 20 }, "SemiBold", 12.0f, juce::Justification::centred },
        { "Mod2 FlatMenu", *flat, 80, 34, { 1, 1, 64, 33 }, "SemiBold", 21.0f, juce::Justification::centredLeft },
        { "StepLfoFlatMenu", *stepLfo, 30, 14, { 1, 1, 28, 12 }, "SemiBold", 9.0f, juce::Justification::centred },
    };

    for (const auto& c : cases)
    {
        Box box (c.lf, c.w, c.h);
        // Nothing is painted here: the Box constructor has already had the style create, place and
        // font the label.
        auto& label = textLabelOf (box);
        EXPECT_EQ (label.getBounds(), c.bounds) << c.style;
        EXPECT_EQ (label.getFont().getTypefaceName(), c.face) << c.style;
        EXPECT_NEAR (label.getFont().getHeightInPoints(), c.points, 0.01f) << c.style;
        EXPECT_EQ (label.getJustificationType(), c.justification) << c.style;
        // A long item may be squeezed to a tenth of its normal width before the label has to
        // shorten it.
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f) << c.style;
    }
}

struct TabBar : juce::TabbedButtonBar
{
    TabBar (juce::LookAndFeel& style, Orientation o, juce::StringArray names)
        : juce::TabbedButtonBar (o)
    {
        setLookAndFeel (&style);
        setColour (tabOutlineColourId, outline);
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
        // An index of -1 appends the tab, so the tabs keep the order of the names.
        for (const auto& name : names)
            addTab (name, juce::Colour (0xff2a83f7), -1);
        // Makes the first tab the front one, without a change message. The tests rely on this:
        // index 0 is drawn as the front tab and higher indices as back tabs.
        setCurrentTabIndex (0, false);
        setSize (200, 24);
    }

    ~TabBar() override { setLookAndFeel (nullptr); }
};

TEST_F (QmComboTabStylesTest, tabBestWidthIsTheTextLessTwoWithinThreeToTenDepths)
{
    // The three names cover the lower limit, the text width itself and the upper limit.
    TabBar bar (*tabs, juce::TabbedButtonBar::TabsAtTop,
                { " ", "Sample and hold", juce::String::repeatedString ("Very long tab name ", 10) }); // a blank name trims to nothing

    EXPECT_EQ (tabs->getTabButtonOverlap (20), -1);
    EXPECT_EQ (tabs->getTabButtonSpaceAroundImage(), 0);
    // A depth of 20 gives a range of 3 x 20 = 60 to 10 x 20 = 200. The blank name falls below it
    // and the repeated one above.
    EXPECT_EQ (tabs->getTabButtonBestWidth (*bar.getTabButton (0), 20), 60);
    EXPECT_EQ (tabs->getTabButtonBestWidth (*bar.getTabButton (2), 20), 200);

    const auto middle = tabs->getTabButtonBestWidth (*bar.getTabButton (1), 20);
    // The width is measured in the default typeface at a height of 12, which is 0.6 of the depth,
    // although the names are drawn in Medium. The measured width is therefore an estimate of the
    // drawn one.
    EXPECT_EQ (middle, juce::Font (12.0f).getStringWidth ("Sample and hold") - 2);
}

TEST_F (QmComboTabStylesTest, hoverDarkensTheFrontTabAndBrightensABackTab)
{
    TabBar bar (*tabs, juce::TabbedButtonBar::TabsAtTop, { "LFO 1", "LFO 2" });

    // Hover is passed as an argument, so no mouse has to be simulated, and the same button can be
    // drawn in both states.
    auto centreOf = [&] (int index, bool over) {
        auto& button = *bar.getTabButton (index);
        const auto image = qmtest::paintToImage ({ button.getWidth(), button.getHeight() }, 1.0f,
                                                 [&] (juce::Graphics& g) { tabs->drawTabButton (button, g, over, false); });
        return image.getPixelAt (3, button.getHeight() / 2); // left of the text, inside the outline
    };

    // The front tab shows the background colour given to addTab, while a back tab shows the bar's
    // button colour.
    EXPECT_EQ (centreOf (0, false), juce::Colour (0xff2a83f7));
    EXPECT_TRUE (qmtest::near (centreOf (0, true), juce::Colour (0xff2a83f7).darker (0.15f), 1));
    EXPECT_EQ (centreOf (1, false), juce::Colour (0xff505050));
    EXPECT_TRUE (qmtest::near (centreOf (1, true), juce::Colour (0xff505050).brighter (0.15f), 1));
}

TEST_F (QmComboTabStylesTest, tabEdgesSkipTheSideFacingTheContentAndTheBarLineLiesAgainstIt)
{
    using O = juce::TabbedButtonBar::Orientation;

    struct Case
    {
        O orientation;
        // Where the bar's line must lie in a 200 x 24 image. With the tabs at the top the content
        // is below, so the line takes the last row, y = 23; with the tabs at the left it takes the
        // last column, x = 199.
        juce::Rectangle<int> line;
        bool top, bottom, left, right; // tab edges drawn
    };

    const Case cases[] = {
        { O::TabsAtTop, { 0, 23, 200, 1 }, true, false, true, true },
        { O::TabsAtBottom, { 0, 0, 200, 1 }, false, true, true, true },
        { O::TabsAtRight, { 0, 0, 1, 24 }, true, true, false, true },
        { O::TabsAtLeft, { 199, 0, 1, 24 }, true, true, true, false },
    };

    for (const auto& c : cases)
    {
        TabBar bar (*tabs, c.orientation, { "Page 1", "Page 2" });
        // A vertical bar stacks its tabs along its height, so it needs the long side upright to
        // give them room.
        if (bar.isVertical())
            bar.setSize (24, 200);

        // The size is an argument here as well, so all four orientations use a 200 x 24 image,
        // even though the vertical bars themselves measure 24 x 200.
        const auto behind = qmtest::paintToImage ({ 200, 24 }, 1.0f,
                                                  [&] (juce::Graphics& g) { tabs->drawTabAreaBehindFrontButton (bar, g, 200, 24); });
        EXPECT_EQ (qmtest::boundsOfColour (behind, outline, 0), c.line) << (int) c.orientation;

        // The second tab is at the back, since the constructor selects the first.
        auto& button = *bar.getTabButton (1);
        const auto area = button.getActiveArea();
        const auto image = qmtest::paintToImage ({ button.getWidth(), button.getHeight() }, 1.0f,
                                                 [&] (juce::Graphics& g) { tabs->drawTabButton (button, g, false, false); });
        // Each edge is probed at its middle, away from the corners. The bottom and right of a
        // rectangle lie just outside it, hence the - 1 below.
        const auto mid = area.getCentre();
        EXPECT_EQ (image.getPixelAt (mid.x, area.getY()) == outline, c.top) << (int) c.orientation;
        EXPECT_EQ (image.getPixelAt (mid.x, area.getBottom() - 1) == outline, c.bottom) << (int) c.orientation;
        EXPECT_EQ (image.getPixelAt (area.getX(), mid.y) == outline, c.left) << (int) c.orientation;
        EXPECT_EQ (image.getPixelAt (area.getRight() - 1, mid.y) == outline, c.right) << (int) c.orientation;
    }
}

TEST_F (QmComboTabStylesTest, tabNamesAreMediumAtThreeQuartersOfTheDepthInTheBarsTextColours)
{
    TabBar bar (*tabs, juce::TabbedButtonBar::TabsAtTop, { "Rnd", "Macro" });
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffeeeeee));
    bar.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xff999999));
    // A dark face behind the tabs at the back, on which their grey reads as it is.
    bar.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));

    for (int index : { 0, 1 })
    {
        auto& button = *bar.getTabButton (index);
        const auto drawn = qmtest::recordPaint ({ button.getWidth(), button.getHeight() },
                                                [&] (juce::Graphics& g) { tabs->drawTabButton (button, g, false, false); });
        // Stops before font() and front() are used on an empty recording.
        ASSERT_FALSE (drawn.glyphs.empty());
        EXPECT_EQ (drawn.font().getTypefaceName(), "Medium");
        // The depth is taken from the button's text area, so the check follows the layout instead
        // of assuming the bar's height of 24.
        EXPECT_NEAR (drawn.font().getHeight(), 0.75f * (float) button.getTextArea().getHeight(), 0.01f);
        EXPECT_EQ (drawn.glyphs.front().colour, juce::Colour (index == 0 ? 0xffeeeeee : 0xff999999));
    }

    // A name longer than its tab is squeezed onto one line, not wrapped.
    TabBar crowded (*tabs, juce::TabbedButtonBar::TabsAtTop, { "LFO", "Probability LFO with a long name" });
    // With 160 pixels for both tabs, the long name cannot have its full width.
    crowded.setSize (160, 22);
    auto& longTab = *crowded.getTabButton (1);
    const auto squeezed = qmtest::recordPaint ({ longTab.getWidth(), longTab.getHeight() },
                                               [&] (juce::Graphics& g) { tabs->drawTabButton (longTab, g, false, false); });
    // A height of zero across the glyph origins means one baseline, so the name has not wrapped.
    // The next two checks show that it was narrowed and that its glyphs start within the tab.
    EXPECT_EQ (squeezed.originBounds().getHeight(), 0.0f);
    EXPECT_LT (squeezed.font().getHorizontalScale(), 1.0f);
    EXPECT_LE (squeezed.originBounds().getRight(), (float) longTab.getWidth());

    // Tabs at the right read downwards: the glyphs run along the height.
    TabBar side (*tabs, juce::TabbedButtonBar::TabsAtRight, { "Macro" });
    side.setSize (24, 200);
    auto& button = *side.getTabButton (0);
    const auto drawn = qmtest::recordPaint ({ button.getWidth(), button.getHeight() },
                                            [&] (juce::Graphics& g) { tabs->drawTabButton (button, g, false, false); });
    // With the text turned, the baseline is vertical: the origins spread along y and hardly move
    // in x.
    EXPECT_GT (drawn.originBounds().getHeight(), 10.0f);
    EXPECT_LT (drawn.originBounds().getWidth(), 1.0f);
}

TEST_F (QmComboTabStylesTest, contactSheet)
{
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    qmtest::ContactSheet sheet ("combo-boxes-and-tabs");

    for (const auto mode : { 1, 3 })
    {
        const juce::String name (theme->modeNames[(size_t) mode]);
        sheet.section (name + ": stepper combo boxes (enabled, disabled, long item)", theme->panelBg[mode]);

        const std::pair<const char*, juce::LookAndFeel*> styles[] = {
            { "SeqStepMenu", &*seqStep }, { "CcMenu", &*cc }, { "CornerFlatMenu", &*cornerFlat } };

        for (const auto& [label, lf] : styles)
        {
            // A new box for each style and mode, so that no selection or disabled state carries
            // over.
            Box box (*lf, 60, 20);
            box.setColour (juce::ComboBox::backgroundColourId, theme->fxNumberBoxBg[mode]);
            box.setColour (juce::ComboBox::textColourId, theme->stepLabelText[mode]);
            box.setColour (juce::ComboBox::outlineColourId, theme->ctrlModOutline[mode]);
            box.setColour (juce::ComboBox::arrowColourId, theme->stepLabelText[mode]);
            // The fill is given twice, as a colour and as this property, because CornerFlatMenu
            // reads the property. The string form of a colour is the hex text it expects.
            box.getProperties().set ("bgcolor", theme->fxNumberBoxBg[mode].toString());
            // Id 9 stays clear of the ids 1 to 3 that the constructor has used.
            box.addItem ("Harmonic minor (Aeolian #7)", 9);

            // One box serves three cells and changes between them, so the order of the calls
            // matters: enabled, then disabled, then enabled again with the long item selected.
            sheet.add (label, box);
            box.setEnabled (false);
            sheet.add (juce::String (label) + " off", box);
            box.setEnabled (true);
            box.setSelectedId (9, juce::dontSendNotification);
            sheet.add (juce::String (label) + " long", box);
        }

        Box corner (*cornerFlat, 60, 20);
        corner.getProperties().set ("bgcolor", theme->scalePanelFill.toString());
        corner.setColour (juce::ComboBox::textColourId, theme->stepLabelText[mode]);
        corner.setColour (juce::ComboBox::outlineColourId, theme->stepLabelText[mode]);
        corner.setColour (juce::ComboBox::arrowColourId, theme->stepLabelText[mode]);
        // Squares the right and top sides, which leaves the bottom left corner round, as in the
        // corner test above.
        corner.getProperties().set ("corner_r", 1);
        corner.getProperties().set ("corner_t", 1);
        sheet.add ("corner r+t", corner);

        sheet.section (name + ": tabs at top and bottom (hover on tab 2)", theme->panelBg[mode]);
        for (const auto o : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtBottom })
        {
            TabBar bar (*tabs, o, { "LFO", "Macro", "S&H", "Prob LFO with a long name" });
            bar.setColour (juce::TextButton::buttonColourId, theme->panelBg[mode]);
            bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, theme->ctrlModOutline[mode]);
            bar.setColour (juce::TabbedButtonBar::frontTextColourId, theme->modUnitColour[0].brighter (0.6f));
            bar.setColour (juce::TabbedButtonBar::tabTextColourId, theme->stepLabelText[mode]);
            // Recolours the first tab, which is at the front. The others keep the bar's button
            // colour.
            bar.setTabBackgroundColour (0, theme->modPanelBg);
            bar.setSize (320, 22);

            // The bar is put together by hand from the style's drawing methods, because this
            // allows one tab to be shown hovered without a mouse.
            sheet.add (o == juce::TabbedButtonBar::TabsAtTop ? "tabs at top" : "tabs at bottom", { 320, 22 }, [&] (juce::Graphics& g) {
                tabs->drawTabAreaBehindFrontButton (bar, g, 320, 22);
                for (int i = 0; i < bar.getNumTabs(); ++i)
                {
                    auto& button = *bar.getTabButton (i);
                    // Restores the origin after each tab. Without it the offsets would add up and
                    // push later tabs too far along.
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (button.getPosition());
                    // Index 1 is the tab drawn as hovered, the "tab 2" of the section title.
                    tabs->drawTabButton (button, g, i == 1, false);
                }
            });
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The suffixes must match those used when the cells were added. These checks show that the
    // disabled state and the long item each change the drawing, which a match with the reference
    // alone would not prove.
    for (const auto* name : { "SeqStepMenu", "CcMenu", "CornerFlatMenu" })
    {
        EXPECT_TRUE (sheet.differs (name, juce::String (name) + " off"));
        EXPECT_TRUE (sheet.differs (name, juce::String (name) + " long"));
    }
    EXPECT_TRUE (sheet.differs ("CornerFlatMenu", "corner r+t"));
    EXPECT_TRUE (sheet.differs ("tabs at top", "tabs at bottom"));
}
} // namespace
