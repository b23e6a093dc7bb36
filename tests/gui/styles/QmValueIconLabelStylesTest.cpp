/*
 * Paints labels through the label styles off screen and checks what comes out: the glyphs and
 * fonts used, the pixels covered and their colours. Each label is a Caption bound to one shared
 * style. A test sets its text, properties, colours or enabled state first and then calls
 * recordPaint, because a recording shows only the state at the moment of the call. The last test
 * instead gathers many labels in two theme modes on one contact sheet, which it writes and
 * compares with a reference.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_HexaMsliderLabel.h"
#include "gui/styles/QmCLAF_HexaStepLedLabel.h"
#include "gui/styles/QmCLAF_InfoSvgLabel.h"
#include "gui/styles/QmCLAF_Label2.h"
#include "gui/styles/QmCLAF_MenuLabel.h"
#include "gui/styles/QmCLAF_MultilineLabel.h"
#include "gui/styles/QmCLAF_OctLabel.h"
#include "gui/styles/QmCLAF_SecLabel4.h"
#include "gui/styles/QmCLAF_StepLabel2.h"
#include "gui/styles/QmCLAF_StepRecLabel.h"
#include "gui/styles/QmCLAF_TpLabel.h"
#include "gui/styles/QmCLAF_VerticalLabel.h"

#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledControls.h"

#include <gtest/gtest.h>


namespace
{
// Both colours are opaque and far apart in brightness, about 0.25 against 0.94, so a threshold of
// 0.5 separates ink from ground. Tests that measure ink by its alpha have to make the background
// transparent first.
const juce::Colour background (0xff2a3040), textColour (0xffd0e0f0);

// A label with the two fixed colours above already set, so a test names only the style, the text
// and the size. Text is centred unless a test passes another justification.
struct Caption : qmtest::StyledLabel
{
    Caption (juce::LookAndFeel& style, const juce::String& text, int w, int h,
             juce::Justification justification = juce::Justification::centred)
        : StyledLabel (style, text, w, h, background, textColour, justification) {}
};

class QmValueIconLabelStylesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for every test, so the holder exists before a test body
    // starts and is destroyed only after the body's labels and style pointers are gone.
    QmDefaultLookAndFeelHolder defaultLook;
};

TEST_F (QmValueIconLabelStylesTest, valueLabelsShowTheirTextValueWithSignAndUnit)
{
    // The pointer keeps the shared style alive for as long as it exists. Captions take the style
    // by reference, so the pointers are declared before the labels and outlive them; keep that
    // order in new tests.
    juce::SharedResourcePointer<QmCLAF_OctLabel> oct;
    juce::SharedResourcePointer<QmCLAF_TpLabel> tp;

    // The -0.5 row pins the rounding: it has to give -1, so neither cutting off the fraction nor
    // rounding halves to the even number would pass. Positive values carry an explicit plus sign.
    const std::tuple<juce::LookAndFeel*, double, const char*> cases[] = {
        { &*oct, 2.0, "+2 oct" }, { &*oct, -0.5, "-1 oct" }, { &*tp, 7.0, "+7 st" }, { &*tp, -12.0, "-12 st" } };

    for (const auto& [style, value, expected] : cases)
    {
        // The initial text is a decoy: if the style drew it instead of the bound value, the glyph
        // comparison below would fail.
        Caption label (*style, "ignored", 80, 20);
        juce::Value sliderValue (value); // the effect panel makes the label refer to its slider's value
        // (the texts themselves are tested with the other value texts)
        label.getTextValue().referTo (sliderValue);

        const auto drawn = qmtest::recordPaint (label);
        // The expected glyph numbers are looked up in the font that was really drawn, since glyph
        // numbers only mean something within one typeface.
        EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), expected)) << expected;
        EXPECT_EQ (drawn.font().getTypefaceName(), "SemiBold");
        // At a height of 20 pixels, 12.4 is a ratio of 0.62.
        EXPECT_NEAR (drawn.font().getHeight(), 12.4f, 0.01f);
    }
}

TEST_F (QmValueIconLabelStylesTest, propertyCaptionsTakeFaceSizeAndColoursFromTheirProperties)
{
    juce::SharedResourcePointer<QmCLAF_Label2> label2;
    juce::SharedResourcePointer<QmCLAF_SecLabel4> secLabel4;
    juce::SharedResourcePointer<QmCLAF_StepLabel2> stepLabel2;
    juce::SharedResourcePointer<QmCLAF_StepRecLabel> stepRec;

    // Label2 without properties: opaque black whatever its own background, "Medium" at 0.6 H.
    Caption plain (*label2, "Ionian", 60, 20);
    auto drawn = qmtest::recordPaint (plain);
    EXPECT_EQ (drawn.image.getPixelAt (1, 1), juce::Colours::black);
    EXPECT_EQ (drawn.font().getTypefaceName(), "Medium");
    EXPECT_NEAR (drawn.font().getHeight(), 12.0f, 0.01f);

    // The two colours are written differently on purpose, one as bare hex digits and one with a 0x
    // prefix, and both forms have to be understood.
    plain.getProperties().set ("bgcolor", "ff102030");
    plain.getProperties().set ("bglayercolor", "0x80ffffff");
    plain.getProperties().set ("fontface", "Bold");
    plain.getProperties().set ("fontsize", 0.5);
    drawn = qmtest::recordPaint (plain);
    // The layer colour is blended over bgcolor instead of replacing it. Half-transparent white
    // over (16, 32, 48) gives about (136, 144, 152); the tolerance of 1 leaves room for rounding
    // in the blend.
    EXPECT_TRUE (qmtest::near (drawn.image.getPixelAt (1, 1), juce::Colour (0xff102030).overlaidWith (juce::Colour (0x80ffffff)), 1));
    EXPECT_EQ (drawn.font().getTypefaceName(), "Bold");
    // The fontsize property is a fraction of the label's height, not a pixel size: 0.5 x 20 gives
    // 10.
    EXPECT_NEAR (drawn.font().getHeight(), 10.0f, 0.01f);

    // SecLabel4 paints no background: the panel shows through.
    Caption section (*secLabel4, "Track", 60, 20);
    drawn = qmtest::recordPaint (section);
    // The caption's own background is opaque, so an alpha of 0 here shows that the style left it
    // out.
    EXPECT_EQ (drawn.image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (drawn.font().getTypefaceName(), "Medium");
    EXPECT_NEAR (drawn.font().getHeight(), 16.0f, 0.01f);

    Caption step (*stepLabel2, "12", 30, 20);
    // With no fontsize property the size is 0.9 of the height, 18 of 20 pixels.
    EXPECT_NEAR (qmtest::recordPaint (step).font().getHeight(), 18.0f, 0.01f);
    // Here the ratio arrives as text, unlike the number given to Label2 above, and has to work the
    // same way.
    step.getProperties().set ("fontsize", "0.5");
    EXPECT_NEAR (qmtest::recordPaint (step).font().getHeight(), 10.0f, 0.01f);
    // Text that parses to no usable number has to bring back the default 18 pixels and not reach
    // the font as a size.
    step.getProperties().set ("fontsize", "nan");
    EXPECT_NEAR (qmtest::recordPaint (step).font().getHeight(), 18.0f, 0.01f);

    Caption rec (*stepRec, "Rest", 60, 20);
    drawn = qmtest::recordPaint (rec);
    EXPECT_EQ (drawn.font().getTypefaceName(), "Regular");
    // This size is checked in points, while the other tests compare pixel heights; the two units
    // differ for the same font, so the getters are not interchangeable.
    EXPECT_NEAR (drawn.font().getHeightInPoints(), 10.0f, 0.01f);
}

TEST_F (QmValueIconLabelStylesTest, menuLabelShowsBgcolorOverTheWholeRectangleWhenItsOwnBackgroundIsClear)
{
    juce::SharedResourcePointer<QmCLAF_MenuLabel> menuLabel;
    Caption label (*menuLabel, "Acid Lines", 100, 20);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // The void entry stands for a label without the property and expects the default grey. It has
    // to come first, because both rounds use the same label and a property once set stays on it.
    for (const auto& [property, expected] : { std::pair<juce::var, juce::Colour> { {}, juce::Colour (0xff202020) },
                                              std::pair<juce::var, juce::Colour> { "ff464b58", juce::Colour (0xff464b58) } })
    {
        if (! property.isVoid())
            label.getProperties().set ("bgcolor", property);

        const auto drawn = qmtest::recordPaint (label);
        // The four corner pixels of the 100 x 20 label would reveal rounded corners or an inset;
        // the fifth point lies inside, near the left edge.
        for (const auto& at : { juce::Point<int> (0, 0), { 99, 0 }, { 0, 19 }, { 99, 19 }, { 3, 10 } })
            EXPECT_EQ (drawn.image.getPixelAt (at.x, at.y), expected) << at.toString();
        EXPECT_EQ (drawn.font().getTypefaceName(), "Medium");
        EXPECT_NEAR (drawn.font().getHeight(), 18.0f, 0.01f);
    }
}

TEST_F (QmValueIconLabelStylesTest, multilineLabelWrapsAtWordsWithItsFirstBaselineAtAThirdOfTheHeight)
{
    juce::SharedResourcePointer<QmCLAF_MultilineLabel> multiline;
    Caption label (*multiline, "Play a key to enter a step, or rest to skip one", 120, 40, juce::Justification::centred);
    label.getProperties().set ("fontsize", 0.3);

    const auto drawn = qmtest::recordPaint (label);
    // Glyphs of one line share a baseline, so the number of distinct y values is the number of
    // lines, and the smallest is the first line.
    std::set<float> baselines;
    for (const auto& glyph : drawn.glyphs)
        baselines.insert (glyph.origin.y);

    // This has to be an ASSERT: with an empty set the test must stop before begin() is
    // dereferenced below.
    ASSERT_GE (baselines.size(), 2u);
    EXPECT_FLOAT_EQ (*baselines.begin(), 12.0f); // the whole part of 0.31 x 40
    // The lines start at the left edge although the caption asks for centred text, and the scale
    // of 1 below shows that long text is wrapped and not squeezed.
    EXPECT_NEAR (drawn.originBounds().getX(), 0.0f, 0.5f);
    EXPECT_EQ (drawn.font().getHorizontalScale(), 1.0f);
}

TEST_F (QmValueIconLabelStylesTest, hexaStepLedIsAnEllipseInsetByASeventhOfTheHeight)
{
    juce::SharedResourcePointer<QmCLAF_HexaStepLedLabel> led;
    Caption label (*led, "7", 40, 20);

    const auto drawn = qmtest::recordPaint (label);
    EXPECT_TRUE (drawn.glyphs.empty());
    // A seventh of 20 is about 2.86, which rounds to 3 on every side: 40 - 6 = 34 wide and 20 - 6
    // = 14 high. Pixels outside stay transparent, so the label's opaque background is not painted
    // either.
    EXPECT_EQ (qmtest::boundsWhere (drawn.image, [] (juce::Colour c) { return c.getAlpha() > 0; }),
               juce::Rectangle<int> (3, 3, 34, 14));
    // The lamp takes its colour from the label's text colour, which is how a caller switches it on
    // or off.
    EXPECT_EQ (drawn.image.getPixelAt (20, 10), textColour);
}

TEST_F (QmValueIconLabelStylesTest, hexaMsliderLabelShowsIconsOnlyForItsFiveTextsWhenAskedTo)
{
    juce::SharedResourcePointer<QmCLAF_HexaMsliderLabel> mslider;
    Caption label (*mslider, "C", 40, 40);

    // Without "SVG": the text.
    auto drawn = qmtest::recordPaint (label);
    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "C"));

    label.getProperties().set ("SVG", juce::var()); // only the key's presence counts
    // Each number is the space above and below the icon in the 40 pixel square; the space at the
    // sides is 6 throughout. For "=" that leaves a box 28 wide and 20 high.
    const std::tuple<const char*, int> insets[] = { { "C", 6 }, { ">", 8 }, { "<", 8 }, { "?", 8 }, { "=", 10 } };

    for (const auto& [text, inset] : insets)
    {
        label.setText (text, juce::dontSendNotification);
        drawn = qmtest::recordPaint (label);
        EXPECT_TRUE (drawn.glyphs.empty()) << text;

        const auto icon = qmtest::boundsWhere (drawn.image, [] (juce::Colour c) { return c.getBrightness() > 0.5f; });
        EXPECT_FALSE (icon.isEmpty()) << text;
        // The box is widened by one pixel on each side to allow for soft edges. For "=" the icon
        // may thus cover rows 9 to 30.
        EXPECT_TRUE (juce::Rectangle<int> (6, inset, 28, 40 - 2 * inset).expanded (1).contains (icon)) << text << " " << icon.toString();
    }

    label.setText ("x", juce::dontSendNotification);
    drawn = qmtest::recordPaint (label);
    // With the key still set, a text outside the five gives neither an icon nor letters. Comparing
    // every pixel with the background catches both at once.
    EXPECT_TRUE (qmtest::boundsWhere (drawn.image, [] (juce::Colour c) { return c != background; }).isEmpty());
}

TEST_F (QmValueIconLabelStylesTest, infoLabelShowsTheIconAtNineTenthsAlphaAndNoText)
{
    juce::SharedResourcePointer<QmCLAF_InfoSvgLabel> info;
    Caption label (*info, "i", 20, 20);
    // With a clear background, any alpha in the image comes from the icon alone.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    const auto drawn = qmtest::recordPaint (label);
    EXPECT_TRUE (drawn.glyphs.empty());

    const auto icon = qmtest::boundsWhere (drawn.image, [] (juce::Colour c) { return c.getAlpha() > 0; });
    EXPECT_TRUE (juce::Rectangle<int> (1, 1, 18, 18).contains (icon));
    // Together with the 18 pixel box above, this lower limit makes the icon fill its space; a tiny
    // icon would pass the box check by itself.
    EXPECT_GE (icon.getWidth(), 17);

    int maxAlpha = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            maxAlpha = juce::jmax (maxAlpha, (int) drawn.image.getPixelAt (x, y).getAlpha());
    // 0.9 x 255 is 229.5, so a strongest pixel of 229 or 230 passes.
    EXPECT_NEAR (maxAlpha, 0.9f * 255.0f, 1.0f);
}

TEST_F (QmValueIconLabelStylesTest, verticalLabelReadsUpwardsSizedByItsWidthAndDimsWhenDisabled)
{
    juce::SharedResourcePointer<QmCLAF_VerticalLabel> vertical;
    Caption label (*vertical, "Wi", 20, 100);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // Finds the strongest alpha in the image. The label's background is clear, so this is the
    // opacity of the text: 255 when enabled.
    auto maxAlpha = [] (const juce::Image& image) {
        int most = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());
        return most;
    };

    auto inkBounds = [] (const juce::Image& image) {
        return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
    };

    // The single letter is measured first, as the position that the longer text is compared with.
    label.setText ("W", juce::dontSendNotification);
    const auto alone = inkBounds (qmtest::recordPaint (label).image);

    label.setText ("Wiiii", juce::dontSendNotification);
    const auto image = qmtest::recordPaint (label).image;
    const auto text = inkBounds (image);
    EXPECT_GT (text.getHeight(), text.getWidth());
    EXPECT_LE (text.getWidth(), 13); // a font of 0.6 x 20 pixels runs across the width
    EXPECT_EQ (maxAlpha (image), 255);

    // The text reads upwards: letters after the "W" go above it, pushing it down.
    EXPECT_GT (text.getBottom(), alone.getBottom() + 4);

    label.setEnabled (false);
    // 0.38 x 255 is 96.9, so 96 or 97 passes.
    EXPECT_NEAR (maxAlpha (qmtest::recordPaint (label).image), 0.38f * 255.0f, 1.0f);
}

TEST_F (QmValueIconLabelStylesTest, contactSheet)
{
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::SharedResourcePointer<QmCLAF_StepLabel2> stepLabel2;
    juce::SharedResourcePointer<QmCLAF_StepRecLabel> stepRec;
    juce::SharedResourcePointer<QmCLAF_SecLabel4> secLabel4;
    juce::SharedResourcePointer<QmCLAF_Label2> label2;
    juce::SharedResourcePointer<QmCLAF_MenuLabel> menuLabel;
    juce::SharedResourcePointer<QmCLAF_MultilineLabel> multiline;
    juce::SharedResourcePointer<QmCLAF_OctLabel> oct;
    juce::SharedResourcePointer<QmCLAF_TpLabel> tp;
    juce::SharedResourcePointer<QmCLAF_HexaMsliderLabel> mslider;
    juce::SharedResourcePointer<QmCLAF_InfoSvgLabel> info;
    juce::SharedResourcePointer<QmCLAF_HexaStepLedLabel> led;
    juce::SharedResourcePointer<QmCLAF_VerticalLabel> vertical;

    qmtest::ContactSheet sheet ("property-value-icon-labels");

    for (const auto mode : { 1, 3 })
    {
        const juce::String modeName (theme->modeNames[(size_t) mode]);
        // Replaces both of the Caption's fixed colours. A later call wins, which the menu label
        // below relies on to override the colours set for all captions.
        auto colour = [&] (Caption& label, juce::Colour bg, juce::Colour fg) {
            label.setColour (juce::Label::backgroundColourId, bg);
            label.setColour (juce::Label::textColourId, fg);
        };

        sheet.section (modeName + ": property captions, short and over-long", theme->panelBg[mode]);
        const std::pair<const char*, juce::LookAndFeel*> captions[] = {
            { "StepLabel2", &*stepLabel2 }, { "StepRecLabel", &*stepRec }, { "SecLabel4", &*secLabel4 }, { "Label2", &*label2 },
            { "MenuLabel", &*menuLabel } };

        for (const auto& [name, style] : captions)
        {
            for (const auto* text : { "Dorian", "Harmonic minor from the third degree" })
            {
                Caption label (*style, text, 80, 18);
                colour (label, theme->pitchLabelBg[mode], theme->stepLabelText[mode]);
                // Styles are told apart by address, which works because the table holds pointers
                // to these same shared objects. The menu label needs its own background clear for
                // bgcolor to show.
                if (style == &*menuLabel)
                {
                    // The menu bar's label text of the two modes.
                    colour (label, juce::Colours::transparentBlack, mode == 3 ? theme->base[3].darker (1.5f) : juce::Colour (0xffbfbfbf));
                    label.getProperties().set ("bgcolor", theme->base[mode].toString());
                }
                // Without this property Label2 would paint an opaque black background.
                if (style == &*label2)
                    label.getProperties().set ("bgcolor", theme->scalePanelFill.toString());
                // Only "Dorian" starts with a D, so the first letter decides which cell gets the "
                // long" suffix. A new sample text has to keep the names distinct.
                sheet.add (juce::String (name) + (text[0] == 'D' ? "" : " long"), label);
            }
        }

        Caption help (*multiline, "Play a key to enter the step; rest leaves a gap. Tie holds the last note over the next step.", 160, 48);
        help.getProperties().set ("fontsize", 0.27);
        colour (help, theme->panelBg[mode], theme->stepLabelText[mode]);
        sheet.add ("MultilineLabel", help);

        sheet.section (modeName + ": values and pictures", theme->fxPanelBg[mode]);
        for (const auto& [name, style, value] : { std::tuple<const char*, juce::LookAndFeel*, double> { "OctLabel +2", &*oct, 2.0 },
                                                  { "OctLabel -3", &*oct, -3.0 }, { "TpLabel +7", &*tp, 7.0 },
                                                  { "TpLabel -12", &*tp, -12.0 } })
        {
            Caption label (*style, {}, 44, 18);
            // Assigning to the text value stores the number itself, which the style then formats;
            // there is no slider to refer to here.
            label.getTextValue() = value;
            colour (label, theme->fxPanelBg[mode].brighter (0.1f), theme->fxAccent[mode].brighter (1.2f));
            sheet.add (name, label);
        }

        for (const auto* text : { ">", "<", "=", "?", "C", "Oct" })
        {
            Caption label (*mslider, text, 24, 20);
            // "Oct" is left without the key, so the sheet also shows this style drawing plain
            // text.
            if (juce::String (text) != "Oct")
                label.getProperties().set ("SVG", 1);
            colour (label, theme->hexaCellEdge[mode], theme->hexaSliderText[mode].brighter (0.6f));
            sheet.add (juce::String ("Mslider ") + text, label);
        }

        Caption infoIcon (*info, {}, 18, 18);
        colour (infoIcon, theme->base[mode], juce::Colour (mode == 3 ? 0xff303030 : 0xffdddddd)); // the bottom strip's icon colours
        sheet.add ("InfoSvgLabel", infoIcon);

        for (const auto lit : { true, false })
        {
            Caption lamp (*led, {}, 24, 14);
            // On and off differ only in the text colour, since the lamp is filled with it.
            colour (lamp, juce::Colours::transparentBlack, lit ? theme->accentAcid[mode] : theme->stepLedOff[mode]);
            sheet.add (lit ? "HexaStepLed on" : "HexaStepLed off", lamp);
        }

        for (const auto enabled : { true, false })
        {
            Caption turned (*vertical, "Track 1 Recording", 18, 90);
            colour (turned, theme->panelBg[mode].brighter (0.1f), theme->stepLabelText[mode]);
            turned.setEnabled (enabled);
            sheet.add (enabled ? "VerticalLabel" : "VerticalLabel off", turned);
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // These names have to match the ones given to add above. The two checks make sure that a
    // lamp's state and a disabled label can be told apart by eye.
    EXPECT_TRUE (sheet.differs ("HexaStepLed off", "HexaStepLed on"));
    EXPECT_TRUE (sheet.differs ("VerticalLabel", "VerticalLabel off"));
}
} // namespace
