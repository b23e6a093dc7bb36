/*
 * Checks the paths LfoWavePath hands out, in three ways: by their exact points and bounds, by
 * filling them and reading pixels or testing single points, and by drawing them on a contact sheet
 * compared with a reference. Three getters are covered: two return fixed pictures by index, and
 * the third builds a filled shape from an index, a value and a cell. Every test reaches the object
 * through a juce::SharedResourcePointer.
 */
#include <gtest/gtest.h>

#include "ContactSheet.h"
#include "ImageProbe.h"
#include "SheetThemes.h"

#include "gui/icons/LfoWavePath.h"

#include <cmath>

namespace
{
// Keeps the start points and line ends and skips curves and closing elements, so it describes a
// path fully only when that path is an open run of straight lines.
std::vector<juce::Point<float>> pointsOf (const juce::Path& p)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (p);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

bool hasCurves (const juce::Path& p)
{
    juce::Path::Iterator it (p);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::quadraticTo || it.elementType == juce::Path::Iterator::cubicTo)
            return true;
    return false;
}

juce::Image fill (const juce::Path& p, int width, int height)
{
    return qmtest::paintToImage ({ width, height }, 1.0f, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (p);
    });
}
} // namespace

TEST (LfoWavePath, pictureGeometry)
{
    juce::SharedResourcePointer<LfoWavePath> waves;

    // The swing from 16.5 to 89.5 is 73 units, the same height as the rise from 93 to 20 checked
    // below.
    const std::vector<juce::Point<float>> triRev { { 0, 16.5f }, { 50, 89.5f }, { 100, 16.5f } };
    EXPECT_EQ (pointsOf (waves->getSLfoWavePath (3)), triRev);

    const auto arch = waves->getWavePath (0).getBounds();
    EXPECT_FLOAT_EQ (arch.getX(), -11.0f);
    EXPECT_NEAR (arch.getRight(), 109.78f, 0.001f);
    EXPECT_NEAR (arch.getY(), 0.0f, 0.001f);
    EXPECT_FLOAT_EQ (arch.getBottom(), 93.0f);

    // The two picture lists number the same drawings differently: 6 in the step list is 3 in the
    // other.
    EXPECT_TRUE (waves->getSLfoWavePath (0) == waves->getWavePath (0));
    EXPECT_TRUE (waves->getSLfoWavePath (6) == waves->getWavePath (3));

    // The eased rise: one unit apart, meeting the middle of the swing at x = 50.
    const auto eased = pointsOf (waves->getWavePath (3));
    ASSERT_EQ (eased.size(), 100u);
    EXPECT_EQ (eased.front(), juce::Point<float> (0, 93));
    EXPECT_FLOAT_EQ (eased[50].y, 93.0f - 73.0f * 0.5f);
    // The curve is 2^1.5 * t^2.5, whose factor makes it exactly 0.5 at t = 0.5. At t = 0.25 it
    // gives 0.0884, so y is 93 - 6.45 = 86.55.
    EXPECT_NEAR (eased[25].y, 93.0 - 73.0 * 2.8284271247461903 * std::pow (0.25, 2.5), 1.0e-4);
    // With 100 points one unit apart from x = 0, the last one stands at 99, not 100.
    EXPECT_FLOAT_EQ (eased.back().x, 99.0f);

    // Three equal rises of 73 / 3 = 24.3333 lead from 93 to 20; the tolerance below absorbs the
    // rounding to four decimals.
    const std::vector<juce::Point<float>> staircase { { 0, 93 }, { 25, 93 }, { 25, 68.6666f }, { 50, 68.6666f },
                                                      { 50, 44.3333f }, { 75, 44.3333f }, { 75, 20 }, { 100, 20 } };
    const auto rnd = pointsOf (waves->getWavePath (7));
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ (rnd.size(), staircase.size());
    for (size_t i = 0; i < rnd.size(); ++i)
        EXPECT_LT (rnd[i].getDistanceFrom (staircase[i]), 1.0e-3f);
}

TEST (LfoWavePath, stepShapes)
{
    juce::SharedResourcePointer<LfoWavePath> waves;
    juce::Rectangle<float> cell (0, 0, 40, 20);

    // The sine step's crest lies at the value level: the middle column fills from row 10 down.
    const auto sine = fill (waves->getPathForWaveSlider (0, 0.5f, cell), 40, 20);
    // Stays -1 when the column is empty, which fails the check instead of passing as row 0. The
    // expected row is 20 * (1 - 0.5) = 10.
    int top = -1;
    for (int y = 0; y < 20 && top < 0; ++y)
        if (sine.getPixelAt (20, y).getAlpha() > 0)
            top = y;
    EXPECT_EQ (top, 10);

    // At full value the shape covers the cell's height and reaches one unit past it on both sides,
    // from x = -1 to 41.
    EXPECT_EQ (waves->getPathForWaveSlider (12, 1.0f, cell).getBounds(), juce::Rectangle<float> (-1, 0, 42, 20));
    // Value 0 collapses the shape to no height, and filling such a path must still work.
    const auto flat = waves->getPathForWaveSlider (12, 0.0f, cell);
    EXPECT_EQ (flat.getBounds().getHeight(), 0.0f);
    EXPECT_TRUE (fill (flat, 40, 20).isValid());

    for (int index = 0; index < LfoWavePath::numStepWaves; ++index)
    {
        SCOPED_TRACE (index);
        const auto shape = waves->getPathForWaveSlider (index, 0.7f, cell);
        EXPECT_FALSE (shape.isEmpty());
        // Only the sine shapes, the eased curves and the rounded zigzags bend.
        EXPECT_EQ (hasCurves (shape), index <= 1 || (index >= 6 && index <= 9));
    }

    // The zigzags lose their sharp corners: just under the raw peak lies outside the rounded one.
    juce::Path sharp;
    sharp.addTriangle (0, 20, 14, 7, 26, 13);
    // 0.3 below the raw peak at (14, 7), where the sharp triangle is still about 0.9 wide. Shape 9
    // is probed at the mirrored x, 40 - 14 = 26.
    const juce::Point<float> underPeak (14.0f, 7.3f);
    ASSERT_TRUE (sharp.contains (underPeak));
    EXPECT_FALSE (waves->getPathForWaveSlider (8, 1.0f, cell).contains (underPeak));
    EXPECT_FALSE (waves->getPathForWaveSlider (9, 1.0f, cell).contains (40.0f - underPeak.x, underPeak.y));
}

TEST (LfoWavePath, indicesOutsideTheListsGiveEmptyPaths)
{
    juce::SharedResourcePointer<LfoWavePath> waves;
    juce::Rectangle<float> cell (0, 0, 40, 20);

    // One below the first index, the first past the 13 step shapes, and one far beyond.
    for (const int index : { -1, 13, 99 })
    {
        EXPECT_TRUE (waves->getSLfoWavePath (index).isEmpty());
        EXPECT_TRUE (waves->getPathForWaveSlider (index, 0.5f, cell).isEmpty());
        EXPECT_TRUE (waves->getWavePath (index).isEmpty());
    }
    // This list ends sooner: 7 is its last index, while the step list runs to 12.
    EXPECT_TRUE (waves->getWavePath (8).isEmpty());
    EXPECT_FALSE (waves->getWavePath (7).isEmpty());
    EXPECT_FALSE (waves->getSLfoWavePath (12).isEmpty());
}

TEST (LfoWavePath, holdersShareOneInstance)
{
    juce::SharedResourcePointer<LfoWavePath> first;
    // Created while the first holder is alive; the shared object is deleted once its last holder
    // goes.
    juce::SharedResourcePointer<LfoWavePath> second;
    EXPECT_EQ (&first.get(), &second.get());
}

// The 21 pictures stroked into 40 x 20 cells as the waveform buttons draw them, and the 13 step
// shapes at 0, 0.25, 0.5 and 1 in 20 x 60 slider cells, in both themes.
TEST (LfoWavePath, contactSheet)
{
    juce::SharedResourcePointer<LfoWavePath> waves;
    const juce::StringArray lfoNames { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    const juce::StringArray stepNames { "Sin", "SinRev", "Tri", "TriRev", "Up", "Down", "UpC1",
                                        "DownC1", "UpC2", "DownC2", "RectUp", "RectDown", "Bias" };

    // As a waveform button: inset by a fifth of the height, stroke 0.06 of the height (at least 1).
    const auto button = [] (juce::Path picture, juce::Colour ink)
    {
        // Mutable because scaleToFit changes the captured copy of the picture; the shared original
        // stays as it was.
        return [picture, ink] (juce::Graphics& g) mutable
        {
            const juce::Rectangle<int> bounds (0, 0, 40, 20);
            // 0.2 * 20 gives 4 units off every side, leaving 32 x 12. The stroke below is 0.06 *
            // 20 = 1.2, so the minimum of 1 does not apply here.
            const auto area = bounds.reduced ((int) (0.2f * 20.0f)).toFloat();
            picture.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
            g.setColour (ink);
            g.strokePath (picture, juce::PathStrokeType (juce::jmax (1.0f, 0.06f * 20.0f)));
        };
    };

    qmtest::ContactSheet sheet ("wave-pictures");
    for (const auto& [theme, backdrop, ink] : sheetThemes)
    {
        sheet.section (juce::String ("LFO pictures, ") + theme, backdrop);
        for (int i = 0; i < LfoWavePath::numWaves; ++i)
            sheet.add (lfoNames[i], { 40, 20 }, button (waves->getWavePath (i), ink));

        sheet.section (juce::String ("Step-LFO pictures, ") + theme, backdrop);
        for (int i = 0; i < LfoWavePath::numStepWaves; ++i)
            sheet.add (stepNames[i], { 40, 20 }, button (waves->getSLfoWavePath (i), ink));

        sheet.section (juce::String ("Step shapes at 0, 0.25, 0.5 and 1, ") + theme, backdrop);
        // Four cells of 20 with three gaps of 4 make 92 units; x moves on by 24, so the last cell
        // runs from 72 to 92.
        for (int i = 0; i < LfoWavePath::numStepWaves; ++i)
            sheet.add (stepNames[i], { 4 * 20 + 3 * 4, 60 }, [&waves, i, ink] (juce::Graphics& g)
            {
                int x = 0;
                for (const float value : { 0.0f, 0.25f, 0.5f, 1.0f })
                {
                    // Restores origin and clip after each value. Without it the offsets would add
                    // up and the first cell's clip would cut off the later ones.
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (x, 0);
                    g.reduceClipRegion (0, 0, 20, 60);
                    g.setColour (ink.withAlpha (0.25f));
                    g.drawRect (0, 0, 20, 60);
                    juce::Rectangle<float> bounds (0, 0, 20, 60);
                    g.setColour (ink);
                    g.fillPath (waves->getPathForWaveSlider (i, value, bounds));
                    x += 24;
                }
            });
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
}
