#include <gtest/gtest.h>

#include "gui/icons/LfoWavePath.h"

#include <cmath>

namespace
{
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
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (p);
    return image;
}
} // namespace

TEST (LfoWavePath, pictureGeometry)
{
    juce::SharedResourcePointer<LfoWavePath> waves;

    const std::vector<juce::Point<float>> triRev { { 0, 16.5f }, { 50, 89.5f }, { 100, 16.5f } };
    EXPECT_EQ (pointsOf (waves->getSLfoWavePath (3)), triRev);

    const auto arch = waves->getWavePath (0).getBounds();
    EXPECT_FLOAT_EQ (arch.getX(), -11.0f);
    EXPECT_NEAR (arch.getRight(), 109.78f, 0.001f);
    EXPECT_NEAR (arch.getY(), 0.0f, 0.001f);
    EXPECT_FLOAT_EQ (arch.getBottom(), 93.0f);

    EXPECT_TRUE (waves->getSLfoWavePath (0) == waves->getWavePath (0));
    EXPECT_TRUE (waves->getSLfoWavePath (6) == waves->getWavePath (3));

    // The eased rise: one unit apart, meeting the middle of the swing at x = 50.
    const auto eased = pointsOf (waves->getWavePath (3));
    ASSERT_EQ (eased.size(), 100u);
    EXPECT_EQ (eased.front(), juce::Point<float> (0, 93));
    EXPECT_FLOAT_EQ (eased[50].y, 93.0f - 73.0f * 0.5f);
    EXPECT_NEAR (eased[25].y, 93.0 - 73.0 * 2.8284271247461903 * std::pow (0.25, 2.5), 1.0e-4);
    EXPECT_FLOAT_EQ (eased.back().x, 99.0f);

    const std::vector<juce::Point<float>> staircase { { 0, 93 }, { 25, 93 }, { 25, 68.6666f }, { 50, 68.6666f },
                                                      { 50, 44.3333f }, { 75, 44.3333f }, { 75, 20 }, { 100, 20 } };
    const auto rnd = pointsOf (waves->getWavePath (7));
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
    int top = -1;
    for (int y = 0; y < 20 && top < 0; ++y)
        if (sine.getPixelAt (20, y).getAlpha() > 0)
            top = y;
    EXPECT_EQ (top, 10);

    EXPECT_EQ (waves->getPathForWaveSlider (12, 1.0f, cell).getBounds(), juce::Rectangle<float> (-1, 0, 42, 20));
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
    const juce::Point<float> underPeak (14.0f, 7.3f);
    ASSERT_TRUE (sharp.contains (underPeak));
    EXPECT_FALSE (waves->getPathForWaveSlider (8, 1.0f, cell).contains (underPeak));
    EXPECT_FALSE (waves->getPathForWaveSlider (9, 1.0f, cell).contains (40.0f - underPeak.x, underPeak.y));
}

TEST (LfoWavePath, indicesOutsideTheListsGiveEmptyPaths)
{
    juce::SharedResourcePointer<LfoWavePath> waves;
    juce::Rectangle<float> cell (0, 0, 40, 20);

    for (const int index : { -1, 13, 99 })
    {
        EXPECT_TRUE (waves->getSLfoWavePath (index).isEmpty());
        EXPECT_TRUE (waves->getPathForWaveSlider (index, 0.5f, cell).isEmpty());
        EXPECT_TRUE (waves->getWavePath (index).isEmpty());
    }
    EXPECT_TRUE (waves->getWavePath (8).isEmpty());
    EXPECT_FALSE (waves->getWavePath (7).isEmpty());
    EXPECT_FALSE (waves->getSLfoWavePath (12).isEmpty());
}

TEST (LfoWavePath, holdersShareOneInstance)
{
    juce::SharedResourcePointer<LfoWavePath> first;
    juce::SharedResourcePointer<LfoWavePath> second;
    EXPECT_EQ (&first.get(), &second.get());
}
