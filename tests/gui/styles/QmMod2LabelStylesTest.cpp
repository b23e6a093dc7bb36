/*
 * Paints the modulation labels' styles into images and compares the results with fonts, colours
 * and pixels worked out beforehand. The fixture holds the shared styles; a test wraps one in a
 * Caption of known size and colours, and recordPaint returns the glyphs and the picture drawn.
 * Fonts are judged from the glyphs, the frame and the lamp from single pixels, and waveform
 * captions against a picture that the test strokes itself from LfoWavePath.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/icons/LfoWavePath.h"
#include "gui/styles/QmMod2_CLAF_DescriptLabel.h"
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"
#include "gui/styles/QmMod2_CLAF_SectionLabel.h"
#include "gui/styles/QmMod2_CLAF_StepLedLabel.h"
#include "gui/styles/QmMod2_CLAF_WaveformLabel.h"

#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "StyledControls.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour background (0xff202020), textColour (0xff00a1e9);

struct Caption : qmtest::StyledLabel
{
    Caption (juce::LookAndFeel& style, const juce::String& text, int w, int h)
        : StyledLabel (style, text, w, h, background, textColour, juce::Justification::centred) {}
};

// The loops run over a's size, so the caller has to pass two pictures of the same size.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

class QmMod2LabelStylesTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmMod2_CLAF_ParamLabel> param;
    juce::SharedResourcePointer<QmMod2_CLAF_DescriptLabel> descript;
    juce::SharedResourcePointer<QmMod2_CLAF_SectionLabel> section;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLedLabel> lamp;
    juce::SharedResourcePointer<QmMod2_CLAF_WaveformLabel> waveform;
};

TEST_F (QmMod2LabelStylesTest, textLabelsUseSemiBoldAtTheirShareOfTheHeight)
{
    // The captions below are 10 pixels high, so the expected heights are ten times each style's
    // share: 1.05, 0.55 and 0.7 of the label.
    const std::tuple<const char*, juce::LookAndFeel*, float> cases[] = {
        { "param", &*param, 10.5f }, { "description", &*descript, 5.5f }, { "section", &*section, 7.0f } };

    for (const auto& [name, style, height] : cases)
    {
        Caption label (*style, "Rate", 80, 10);
        const auto drawn = qmtest::recordPaint (label);
        EXPECT_EQ (drawn.font().getTypefaceName(), "SemiBold") << name;
        EXPECT_NEAR (drawn.font().getHeight(), height, 0.001f) << name;
        EXPECT_EQ (drawn.glyphs.front().colour, textColour) << name;
    }

    // A long caption stays on one line, squeezed to at most half its width.
    Caption label (*param, "Smoothing of the held value", 40, 10);
    // The origins are the glyphs' baseline points, so bounds of zero height mean that no glyph
    // moved to a second line.
    const auto drawn = qmtest::recordPaint (label);
    EXPECT_EQ (drawn.originBounds().getHeight(), 0.0f);
    EXPECT_NEAR (drawn.font().getHorizontalScale(), 0.5f, 0.01f);
}

TEST_F (QmMod2LabelStylesTest, sectionFrameShowsWithoutTextAndTheLampNeverShowsText)
{
    // With an empty text only the frame is left: the corner pixel is the text colour at half
    // strength over the background, and the middle stays plain.
    Caption title (*section, {}, 60, 16);
    auto image = qmtest::recordPaint (title).image;
    EXPECT_TRUE (qmtest::near (image.getPixelAt (0, 0), background.overlaidWith (textColour.withAlpha (0.5f)), 1));
    EXPECT_EQ (image.getPixelAt (30, 8), background);

    Caption led (*lamp, "12", 12, 8);
    const auto drawn = qmtest::recordPaint (led);
    EXPECT_TRUE (drawn.glyphs.empty());
    EXPECT_EQ (drawn.image.getPixelAt (0, 0), textColour);
    EXPECT_EQ (drawn.image.getPixelAt (6, 4), background);
}

TEST_F (QmMod2LabelStylesTest, waveformCaptionInsetsAndStrokesItsPictureByItsHeight)
{
    juce::SharedResourcePointer<LfoWavePath> waves;

    // The picture inset by the whole part of 0.2 H, stroked max (1, 0.12 x its height), in a frame.
    auto expected = [&] (int index, int w, int h, float inset, float stroke) {
        return qmtest::paintToImage ({ w, h }, 1.0f, [&] (juce::Graphics& g) {
            g.fillAll (background);
            auto p = waves->getWavePath (index);
            p.scaleToFit (inset, inset, (float) w - 2.0f * inset, (float) h - 2.0f * inset, true);
            g.setColour (textColour);
            g.strokePath (p, juce::PathStrokeType (stroke));
            g.setColour (textColour.withAlpha (0.8f));
            g.drawRect (0, 0, w, h, 1);
        });
    };

    // Height 20: the inset is 0.2 x 20 = 4, which leaves a picture 20 - 8 = 12 high and a stroke
    // of 0.12 x 12 = 1.44.
    Caption tall (*waveform, "Tri", 40, 20);
    EXPECT_TRUE (sameImage (qmtest::recordPaint (tall).image, expected (1, 40, 20, 4.0f, 1.44f)));

    // Height 8: 0.2 x 8 = 1.6 is cut to 1, and 0.12 x 6 = 0.72 is raised to the least stroke of 1.
    Caption low (*waveform, "Rnd", 30, 8);
    EXPECT_TRUE (sameImage (qmtest::recordPaint (low).image, expected (7, 30, 8, 1.0f, 1.0f)));

    // Texts outside the list, "tri" included, show the first picture.
    Caption sine (*waveform, "Sin", 40, 20);
    const auto sineImage = qmtest::recordPaint (sine).image;
    for (const auto* other : { "Noise", "tri", "" })
    {
        Caption label (*waveform, other, 40, 20);
        EXPECT_TRUE (sameImage (qmtest::recordPaint (label).image, sineImage)) << other;
    }
    // Without this check the fallback comparison above would also pass for a style that drew one
    // picture for every text.
    EXPECT_FALSE (sameImage (qmtest::recordPaint (tall).image, sineImage));
}
} // namespace
