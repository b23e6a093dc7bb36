/*
 * Paints labels through fourteen caption look-and-feels and checks what comes out: typeface, size,
 * colour, position, squeezing and background. A test builds a Caption with a style from the
 * fixture, paints it with qmtest::recordPaint, and compares the recorded glyphs and the image with
 * expected values. The captions are locals that refer to styles held by the fixture, so they are
 * gone before the styles are released. The last test draws the whole set in two colour modes onto
 * a contact sheet and compares that with a reference.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_ButtonModLabel.h"
#include "gui/styles/QmCLAF_EuclidModRangeLabel.h"
#include "gui/styles/QmCLAF_FxUnitLabel.h"
#include "gui/styles/QmCLAF_MacroButtonLabel.h"
#include "gui/styles/QmCLAF_MidiTrigLabel.h"
#include "gui/styles/QmCLAF_NumbLabel.h"
#include "gui/styles/QmCLAF_ParamLabel.h"
#include "gui/styles/QmCLAF_SecLabel3.h"
#include "gui/styles/QmCLAF_SeqPitchLabel.h"
#include "gui/styles/QmCLAF_SliderLabel.h"
#include "gui/styles/QmCLAF_SnapButtonLabel.h"
#include "gui/styles/QmCLAF_StepLabel.h"
#include "gui/styles/QmCLAF_TooltipLabel.h"
#include "gui/styles/QmCLAF_TwoLinesLabel.h"

#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledControls.h"

#include <gtest/gtest.h>

namespace
{
// Both colours are opaque and lie far apart (0x20 against 0xe0 in red), so a probe with a
// tolerance of 60 still tells text from background.
const juce::Colour background (0xff202830), textColour (0xffe0e0e0);

// A label drawn by one style, in the test's colours.
struct Caption : qmtest::StyledLabel
{
    Caption (juce::LookAndFeel& style, const juce::String& text, int w, int h,
             juce::Justification justification = juce::Justification::centredLeft)
        : StyledLabel (style, text, w, h, background, textColour, justification) {}
};

// Holds one instance of every caption style for the test's life.
struct CaptionStyles
{
    // A SharedResourcePointer shares one object per type across the process: the first pointer
    // creates it and the last one deletes it. Holding them here keeps the styles alive between the
    // captions of a test.
    juce::SharedResourcePointer<QmCLAF_ButtonModLabel> buttonMod;
    juce::SharedResourcePointer<QmCLAF_NumbLabel> numb;
    juce::SharedResourcePointer<QmCLAF_TwoLinesLabel> twoLines;
    juce::SharedResourcePointer<QmCLAF_MacroButtonLabel> macroButton;
    juce::SharedResourcePointer<QmCLAF_SnapButtonLabel> snapButton;
    juce::SharedResourcePointer<QmCLAF_MidiTrigLabel> midiTrig;
    juce::SharedResourcePointer<QmCLAF_FxUnitLabel> fxUnit;
    juce::SharedResourcePointer<QmCLAF_SliderLabel> slider;
    juce::SharedResourcePointer<QmCLAF_EuclidModRangeLabel> euclidModRange;
    juce::SharedResourcePointer<QmCLAF_ParamLabel> param;
    juce::SharedResourcePointer<QmCLAF_StepLabel> step;
    juce::SharedResourcePointer<QmCLAF_SecLabel3> secLabel3;
    juce::SharedResourcePointer<QmCLAF_SeqPitchLabel> seqPitch;
    juce::SharedResourcePointer<QmCLAF_TooltipLabel> tooltip;

    // Pairs a name with a borrowed pointer, which is valid while this struct lives. The names and
    // their order become the cells of the contact sheet, so a change here changes the sheet.
    std::vector<std::pair<const char*, juce::LookAndFeel*>> all()
    {
        return { { "ButtonModLabel", &*buttonMod }, { "NumbLabel", &*numb },         { "TwoLinesLabel", &*twoLines },
                 { "MacroButtonLabel", &*macroButton }, { "SnapButtonLabel", &*snapButton }, { "MidiTrigLabel", &*midiTrig },
                 { "FxUnitLabel", &*fxUnit },       { "SliderLabel", &*slider },     { "EuclidModRangeLabel", &*euclidModRange },
                 { "ParamLabel", &*param },         { "StepLabel", &*step },         { "SecLabel3", &*secLabel3 },
                 { "SeqPitchLabel", &*seqPitch },   { "TooltipLabel", &*tooltip } };
    }
};

class QmCaptionLabelStylesTest : public ::testing::Test
{
protected:
    // Members are built in order of declaration and destroyed in reverse, so the default look
    // exists before the styles and outlasts them.
    QmDefaultLookAndFeelHolder defaultLook;
    CaptionStyles styles;
};

TEST_F (QmCaptionLabelStylesTest, eachCaptionHasItsTypefaceAndSize)
{
    // Tells which font measure a row's size is in. JUCE's font height and its height in points
    // differ by a factor that depends on the typeface, so the same number means different sizes in
    // the two.
    enum Size { height, points };

    struct Case
    {
        juce::LookAndFeel& style;
        const char* face;
        Size kind;
        // For example, the macro button's 14.0 is 0.7 of 20, the ratio the margin test below uses
        // too, and the tooltip's 14.4 is 0.8 of the 18 pixels its inset leaves.
        float size; // at H = 20
    };

    // The base text routine sizes by height; the tooltip's area is inset by a pixel each side.
    const std::pair<const char*, Case> cases[] = {
        { "ButtonModLabel", { *styles.buttonMod, "SemiBold", height, 16.6f } },
        { "NumbLabel", { *styles.numb, "SemiBold", height, 12.4f } },
        { "TwoLinesLabel", { *styles.twoLines, "SemiBold", height, 9.8f } },
        { "MacroButtonLabel", { *styles.macroButton, "SemiBold", points, 14.0f } },
        { "SnapButtonLabel", { *styles.snapButton, "Medium", points, 14.0f } },
        { "MidiTrigLabel", { *styles.midiTrig, "Regular", points, 17.0f } },
        { "FxUnitLabel", { *styles.fxUnit, juce::Font::getDefaultSansSerifFontName().toRawUTF8(), height, 16.0f } },
        { "SliderLabel", { *styles.slider, "SemiBold", height, 21.0f } },
        { "EuclidModRangeLabel", { *styles.euclidModRange, "SemiBold", points, 15.6f } },
        { "ParamLabel", { *styles.param, "SemiBold", height, 19.0f } },
        { "StepLabel", { *styles.step, "SemiBold", height, 19.0f } },
        { "SecLabel3", { *styles.secLabel3, "SemiBold", height, 16.0f } },
        { "SeqPitchLabel", { *styles.seqPitch, "SemiBold", height, 19.0f } },
        { "TooltipLabel", { *styles.tooltip, "Medium", height, 14.4f } },
    };

    for (const auto& [name, c] : cases)
    {
        Caption label (c.style, "C#3", 200, 20);
        label.getTextValue() = "C#3"; // the tooltip line shows the text value
        const auto drawn = qmtest::recordPaint (label);

        // "C#3" gives three glyphs. The Euclid label draws "Mod Range" instead, whose nine
        // characters give eight because the space leaves none. Wrapping the name in a juce::String
        // compares the text, not the pointers. The assertion also guards the front() call below
        // against an empty list.
        ASSERT_EQ (drawn.glyphs.size(), name == juce::String ("EuclidModRangeLabel") ? 8u : 3u) << name;
        EXPECT_EQ (drawn.font().getTypefaceName(), c.face) << name;
        EXPECT_NEAR (c.kind == height ? drawn.font().getHeight() : drawn.font().getHeightInPoints(), c.size, 0.01f) << name;
        EXPECT_EQ (drawn.glyphs.front().colour, textColour) << name;
        // The pitch label has a frame in the text colour at 0.3 alpha, which covers the corner. In
        // red that is 32 + 0.3 x 192, about 90, and the tolerance of 1 below absorbs the rounding.
        const auto corner = name == juce::String ("SeqPitchLabel") ? background.overlaidWith (textColour.withAlpha (0.3f)) : background;
        EXPECT_TRUE (qmtest::near (drawn.image.getPixelAt (199, 0), corner, 1)) << name;
    }
}

TEST_F (QmCaptionLabelStylesTest, macroButtonCaptionsKeepAMarginFromTheirNeighbours)
{
    // As the modulation strip places them at 1x and 2x: the caption leaves a fifth of the
    // label free; a wide label keeps the full size.
    for (const auto [w, h] : { std::pair { 45, 16 }, std::pair { 90, 32 } })
    {
        Caption label (*styles.macroButton, "Macro5", w, h, juce::Justification::centred);
        const auto drawn = qmtest::recordPaint (label);
        // The tolerance takes in antialiased edge pixels near the text colour, so the box found is
        // the visible ink and not the advance width of the glyphs.
        const auto ink = qmtest::boundsOfColour (drawn.image, textColour, 60);

        // The extra pixel allows for an edge that falls between two pixels.
        EXPECT_LE (ink.getWidth(), (int) (QmCLAF_MacroButtonLabel::maxTextWidth * (float) w) + 1) << w;
        // Centring would leave about a tenth on the left, 4.5 pixels of 45. The bound is a little
        // looser: 0.08 x 45 = 3.6, cut to 3.
        EXPECT_GE (ink.getX(), (int) (0.08f * (float) w)) << w;
        // The caption fits by getting smaller, not just narrower: at a height of 16 the full size
        // would be 11.2 points.
        EXPECT_LT (drawn.font().getHeightInPoints(), 0.7f * (float) h) << w;
    }

    Caption wide (*styles.macroButton, "Macro5", 200, 16, juce::Justification::centred);
    EXPECT_NEAR (qmtest::recordPaint (wide).font().getHeightInPoints(), 0.7f * 16.0f, 0.01f);
}

TEST_F (QmCaptionLabelStylesTest, paramAndStepLabelsDrawAlike)
{
    // The short text fits in 60 pixels and the long one does not, so both normal and squeezed
    // drawing are compared.
    for (const auto* text : { "Gate", "Swing amount of every second step" })
    {
        Caption param (*styles.param, text, 60, 14), step (*styles.step, text, 60, 14);
        const auto a = qmtest::recordPaint (param).image, b = qmtest::recordPaint (step).image;

        // The match is exact, without tolerance. The assertion ends the test at the first
        // differing pixel, which avoids up to 840 failure messages for one text.
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << text << " at " << x << "," << y;
    }
}

TEST_F (QmCaptionLabelStylesTest, sliderLabelCentresWhateverTheJustificationAndDimsWhenDisabled)
{
    // The origins of a centred label serve as the expected result, so no pixel position has to be
    // written down.
    Caption reference (*styles.slider, "Rate", 80, 16, juce::Justification::centred);
    const auto centred = qmtest::recordPaint (reference).originBounds();

    for (const auto justification : { juce::Justification::centredLeft, juce::Justification::centredRight })
    {
        Caption label (*styles.slider, "Rate", 80, 16, justification);
        EXPECT_EQ (qmtest::recordPaint (label).originBounds(), centred);
    }

    Caption label (*styles.slider, "Rate", 80, 16);
    // The half-transparent text colour must come out opaque while the label is enabled: the style
    // sets the alpha itself, 1.0 here and 0.35 when disabled.
    label.setColour (juce::Label::textColourId, textColour.withAlpha (0.5f));
    EXPECT_FLOAT_EQ (qmtest::recordPaint (label).glyphs.front().colour.getFloatAlpha(), 1.0f);

    label.setEnabled (false);
    const auto disabled = qmtest::recordPaint (label);
    EXPECT_NEAR (disabled.glyphs.front().colour.getFloatAlpha(), 0.35f, 0.005f);
    // Disabling dims the text and leaves the background at full strength.
    EXPECT_EQ (disabled.image.getPixelAt (0, 0), background);
}

TEST_F (QmCaptionLabelStylesTest, euclidModRangeLabelShowsItsFixedWordsLeftAligned)
{
    // Both the text and the right justification are there to be ignored by the style.
    Caption label (*styles.euclidModRange, "anything", 120, 20, juce::Justification::centredRight);
    const auto drawn = qmtest::recordPaint (label);

    // Glyph numbers belong to a typeface, so the expected ones are looked up in the font that was
    // really used for drawing.
    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "Mod Range"));
    EXPECT_NEAR (drawn.originBounds().getX(), 0.0f, 0.5f);
}

TEST_F (QmCaptionLabelStylesTest, seqPitchLabelWithoutTextShowsBackgroundAndFaintFrame)
{
    Caption label (*styles.seqPitch, {}, 30, 16);
    const auto drawn = qmtest::recordPaint (label);

    EXPECT_TRUE (drawn.glyphs.empty());
    const auto frame = background.overlaidWith (textColour.withAlpha (0.3f));
    // Points on the border of the 30 x 16 label: two corners, the right edge and the bottom edge.
    // The centre, checked afterwards, shows that the tint is a frame and not a fill.
    for (const auto& at : { juce::Point<int> (0, 0), { 29, 8 }, { 15, 15 }, { 0, 15 } })
        EXPECT_TRUE (qmtest::near (drawn.image.getPixelAt (at.x, at.y), frame, 1)) << at.toString();
    EXPECT_EQ (drawn.image.getPixelAt (15, 8), background);
}

TEST_F (QmCaptionLabelStylesTest, tooltipLineShowsItsTextValueInsetAndNothingWhenTooLow)
{
    // The label starts with one text and gets another through its text value, so the glyphs show
    // which of the two is painted.
    Caption line (*styles.tooltip, "not this", 300, 20);
    line.getTextValue() = "Sync Rate : 1/16";
    auto drawn = qmtest::recordPaint (line);

    EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), "Sync Rate : 1/16"));
    EXPECT_GE (drawn.originBounds().getX(), 1.0f);
    EXPECT_LT (drawn.originBounds().getX(), 2.0f);
    // When asked for a font, the style hands back the label's own.
    EXPECT_EQ (styles.tooltip->getLabelFont (line), line.getFont());

    // One pixel of inset at top and bottom leaves no height for text out of 2, yet the background
    // is still filled.
    line.setSize (300, 2);
    drawn = qmtest::recordPaint (line);
    EXPECT_TRUE (drawn.glyphs.empty());
    EXPECT_EQ (drawn.image.getPixelAt (150, 1), background);
}

TEST_F (QmCaptionLabelStylesTest, longCaptionStaysOnOneLineSqueezedToAtMostHalf)
{
    Caption label (*styles.numb, "Velocity of every echo repeat", 40, 12);
    const auto drawn = qmtest::recordPaint (label);

    ASSERT_FALSE (drawn.glyphs.empty());
    // Glyph origins lie on the baseline, so a height of zero means that they share one line.
    EXPECT_EQ (drawn.originBounds().getHeight(), 0.0f);
    // The text is far too long for 40 pixels, so the squeeze runs down to its limit of half the
    // normal width.
    EXPECT_NEAR (drawn.font().getHorizontalScale(), 0.5f, 0.01f);
}

TEST_F (QmCaptionLabelStylesTest, contactSheet)
{
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    qmtest::ContactSheet sheet ("caption-labels");

    // The mode is an index into the theme's names and colour arrays alike.
    for (const auto mode : { 1, 3 })
    {
        sheet.section (juce::String (theme->modeNames[(size_t) mode]) + ": short, over-long, disabled", theme->panelBg[mode]);

        for (const auto& [name, style] : styles.all())
        {
            for (const auto* text : { "Gate", "Probability of the second note" })
            {
                Caption label (*style, text, 70, 16, juce::Justification::centred);
                label.getTextValue() = text;
                label.setColour (juce::Label::backgroundColourId, theme->pitchLabelBg[mode]);
                label.setColour (juce::Label::textColourId, theme->stepLabelText[mode]);
                // The suffix depends on the first letter, the G of "Gate", so replacing either
                // text means adapting this test too.
                sheet.add (juce::String (name) + (text[0] == 'G' ? "" : " long"), label);
            }
        }

        // These two cells differ in the enabled state alone, which is what the final differs check
        // relies on. Their names must match the ones used there.
        for (const bool enabled : { true, false })
        {
            Caption label (*styles.slider, "Depth", 70, 16);
            label.setColour (juce::Label::backgroundColourId, theme->pitchLabelBg[mode]);
            label.setColour (juce::Label::textColourId, theme->stepLabelText[mode]);
            label.setEnabled (enabled);
            sheet.add (enabled ? "SliderLabel on" : "SliderLabel off", label);
        }
    }

    // The sheet is written before the checks, so the image exists even when one of them fails.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("SliderLabel on", "SliderLabel off"));
}
} // namespace
