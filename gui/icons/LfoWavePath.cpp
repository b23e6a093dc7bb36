/*
 * Builds wave outlines in two ways. The constructor fills a table of step-shape builders and then
 * draws the fixed pictures into two arrays, from which the getters return copies by index. Step
 * shapes are not stored: each request looks up its builder and traces a new outline for the given
 * value and bounds. Picture points are mostly fractions of the box, and since y grows downwards a
 * smaller y is higher on screen.
 */
#include "gui/icons/LfoWavePath.h"

#include "params/QmParamLabels.h"

#include <cmath>
#include <utility>

namespace
{
// The design box's two recurring levels: low near the bottom, high near the top.
constexpr float lowLevel = 0.93f;
constexpr float highLevel = 0.2f;

// Ease-in-out of power 2.5; both halves meet at 0.5.
double ease (double t)
{
    constexpr double k = 2.8284271247461903; // 2^1.5
    // t = 0.25 gives 2.828 · 0.03125, about 0.088, and t = 0.75 mirrors that to about 0.912.
    return t < 0.5 ? k * std::pow (t, 2.5) : 1.0 - k * std::pow (1.0 - t, 2.5);
}

// Joins points given as fractions of the box: { 0.5, 0.2 } in a 100 x 100 box lands on (50, 20).
// Clearing first means that drawing again replaces the outline instead of adding a second one.
void polyline (juce::Path& p, std::initializer_list<std::pair<float, float>> points, juce::Rectangle<float> box)
{
    p.clear();
    bool first = true;
    for (const auto& [x, y] : points)
    {
        const juce::Point<float> at (box.getX() + x * box.getWidth(), box.getY() + y * box.getHeight());
        if (first)
            p.startNewSubPath (at);
        else
            p.lineTo (at);
        first = false;
    }
}

// The eased rise (or fall): start point, then the points i = 1 to 99, one unit apart.
void easedCurve (juce::Path& p, juce::Rectangle<float> box, bool rising)
{
    p.clear();
    const float swing = (lowLevel - highLevel) * box.getHeight();
    const float low = box.getY() + lowLevel * box.getHeight();
    p.startNewSubPath (box.getX(), rising ? low : box.getY() + highLevel * box.getHeight());

    for (int i = 1; i < 100; ++i)
    {
        const double e = ease (i / 100.0);
        // In the 100-unit box a rising curve climbs from y = 93 towards 20; at i = 50 both
        // directions pass 93 - 36.5 = 56.5.
        p.lineTo (box.getX() + (float) i * box.getWidth() / 100.0f, low - swing * (float) (rising ? e : 1.0 - e));
    }
}

// The sine pictures run from 11 units left of the box to 11 units right of it.
float sineX (juce::Rectangle<float> box, int i)
{
    // In a box 100 wide, i = 0 gives -11, i = 50 the centre at 50 and i = 100 gives 111.
    return box.getX() + (-11.0f + 1.22f * (float) i) * box.getWidth() / 100.0f;
}
} // namespace

LfoWavePath::LfoWavePath()
{
    // The keys follow the slots of stepWavePaths, so one index picks the picture and the slider
    // shape of the same wave. Reordering one list means reordering the other.
    static constexpr std::pair<int, ShapeBuilder> builders[] {
        { 0, makeSinSlider },     { 1, makeSinRevSlider },  { 2, makeTriSlider },      { 3, makeTriRevSlider },
        { 4, makeUpSlider },      { 5, makeDownSlider },    { 6, makeUpC3Slider },     { 7, makeDownC3Slider },
        { 8, makeUpDownSlider },  { 9, makeDownUpSlider },  { 10, makeRectUpSlider },  { 11, makeRectDownSlider },
        { 12, makeBiasSlider },
    };
    for (const auto& [index, builder] : builders)
        shapeBuilders[index] = builder;

    createWaveformPath();
}

const juce::StringArray& LfoWavePath::waveNames()
{
    return QmParamLabels::lfoWaves();
}

const juce::StringArray& LfoWavePath::stepWaveNames()
{
    return QmParamLabels::stepWaves();
}

void LfoWavePath::createWaveformPath()
{
    const juce::Rectangle<float> box (0.0f, 0.0f, 100.0f, 100.0f);

    // The slots follow the order of waveNames(); a picture in another slot would appear under the
    // wrong name.
    drawSinPath (wavePaths[0], box);
    drawTriPath (wavePaths[1], box);
    drawUpPath (wavePaths[2], box);
    drawUpCurve1Path (wavePaths[3], box);
    drawUpDownLin (wavePaths[4], box);
    drawRectUpPath (wavePaths[5], box);
    draw3StepsPath (wavePaths[6], box);
    draw4StepsPath (wavePaths[7], box);

    // Shared pictures sit at other indices here, the triangle at 2 instead of 1, so an index for
    // one array does not fit the other.
    drawSinPath (stepWavePaths[0], box);
    drawSinRevPath (stepWavePaths[1], box);
    drawTriPath (stepWavePaths[2], box);
    drawTriRevPath (stepWavePaths[3], box);
    drawUpPath (stepWavePaths[4], box);
    drawDownPath (stepWavePaths[5], box);
    drawUpCurve1Path (stepWavePaths[6], box);
    drawDownCurve1Path (stepWavePaths[7], box);
    drawUpDownLin (stepWavePaths[8], box);
    drawDownUpLin (stepWavePaths[9], box);
    drawRectUpPath (stepWavePaths[10], box);
    drawRectDownPath (stepWavePaths[11], box);
    drawBiasPath (stepWavePaths[12], box);
}

juce::Path LfoWavePath::getWavePath (int index) const
{
    // The range is tested on the signed index, before the cast would turn -1 into a huge size_t.
    return juce::isPositiveAndBelow (index, numWaves) ? wavePaths[(size_t) index] : juce::Path();
}

juce::Path LfoWavePath::getSLfoWavePath (int index) const
{
    return juce::isPositiveAndBelow (index, numStepWaves) ? stepWavePaths[(size_t) index] : juce::Path();
}

juce::Path LfoWavePath::getPathForWaveSlider (int waveIndex, float value, juce::Rectangle<float>& bounds) const
{
    juce::Path p;
    // An index without a builder leaves the path empty. The builders append without clearing, so
    // they need the fresh path made here.
    if (const auto found = shapeBuilders.find (waveIndex); found != shapeBuilders.end())
        found->second (p, value, bounds);
    return p;
}

// ---- pictures in the design box -------------------------------------------------------------

void LfoWavePath::drawSinPath (juce::Path& p, juce::Rectangle<float> box)
{
    // The first point is drawn twice (start, then i = 0): the arch keeps its sampling.
    p.clear();
    // In the 100-unit box y starts at 93, reaches the box top at i = 50 and is back at about 90 at
    // the last point, i = 99.
    const float low = lowLevel * box.getHeight();
    p.startNewSubPath (sineX (box, 0), box.getY() + low);
    for (int i = 0; i < 100; ++i)
        p.lineTo (sineX (box, i), box.getY() + low * (1.0f - std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f)));
}

void LfoWavePath::drawSinRevPath (juce::Path& p, juce::Rectangle<float> box)
{
    p.clear();
    // The arch hangs from the box top: y is 0 at both ends and 93 in the middle, at i = 50.
    const float low = lowLevel * box.getHeight();
    p.startNewSubPath (sineX (box, 0), box.getY());
    for (int i = 1; i <= 100; ++i)
        p.lineTo (sineX (box, i), box.getY() + low * std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f));
}

void LfoWavePath::drawTriPath (juce::Path& p, juce::Rectangle<float> box)
{
    polyline (p, { { 0.0f, lowLevel }, { 0.5f, highLevel }, { 1.0f, lowLevel } }, box);
}

void LfoWavePath::drawTriRevPath (juce::Path& p, juce::Rectangle<float> box)
{
    juce::Path tri;
    drawTriPath (tri, box);
    p.clear();
    p = tri;
    // The flip maps y to 1.5 · 73 - y = 109.5 - y, so the ends move from 93 to 16.5 and the tip
    // from 20 to 89.5. It counts from y = 0, not from the box's top, which fits the box that
    // createWaveformPath passes.
    p.applyTransform (juce::AffineTransform::verticalFlip (1.5f * tri.getBounds().getHeight()));
}

void LfoWavePath::drawUpPath (juce::Path& p, juce::Rectangle<float> box)
{
    polyline (p, { { 0.0f, lowLevel }, { 1.0f, highLevel } }, box);
}

void LfoWavePath::drawDownPath (juce::Path& p, juce::Rectangle<float> box)
{
    polyline (p, { { 0.0f, highLevel }, { 1.0f, lowLevel } }, box);
}

void LfoWavePath::drawUpCurve1Path (juce::Path& p, juce::Rectangle<float> box) { easedCurve (p, box, true); }

void LfoWavePath::drawDownCurve1Path (juce::Path& p, juce::Rectangle<float> box) { easedCurve (p, box, false); }

void LfoWavePath::drawUpDownLin (juce::Path& p, juce::Rectangle<float> box)
{
    polyline (p, { { 0.0f, lowLevel }, { 0.25f, 0.37f }, { 0.75f, 0.76f }, { 1.0f, highLevel } }, box);
}

void LfoWavePath::drawDownUpLin (juce::Path& p, juce::Rectangle<float> box)
{
    // These are the points of drawUpDownLin with x turned into 1 - x: { 0.25, 0.37 } there is {
    // 0.75, 0.37 } here.
    polyline (p, { { 0.0f, highLevel }, { 0.25f, 0.76f }, { 0.75f, 0.37f }, { 1.0f, lowLevel } }, box);
}

void LfoWavePath::drawRectUpPath (juce::Path& p, juce::Rectangle<float> box)
{
    // Two points sharing x = 0.5 make the vertical edge. This picture leaves a tenth of the width
    // free on each side, while drawRectDownPath spans the whole box, so the two are not mirror
    // images.
    polyline (p, { { 0.1f, 0.85f }, { 0.5f, 0.85f }, { 0.5f, 0.25f }, { 0.9f, 0.25f } }, box);
}

void LfoWavePath::drawRectDownPath (juce::Path& p, juce::Rectangle<float> box)
{
    polyline (p, { { 0.0f, highLevel }, { 0.5f, highLevel }, { 0.5f, lowLevel }, { 1.0f, lowLevel } }, box);
}

void LfoWavePath::draw3StepsPath (juce::Path& p, juce::Rectangle<float> box)
{
    // The levels divide the 0.73 between low and high into two equal rises of 0.365.
    polyline (p, { { 0.0f, 0.93f }, { 0.333333f, 0.93f }, { 0.333333f, 0.565f }, { 0.666666f, 0.565f },
                   { 0.666666f, 0.2f }, { 1.0f, 0.2f } }, box);
}

void LfoWavePath::draw4StepsPath (juce::Path& p, juce::Rectangle<float> box)
{
    // Three equal rises of 0.73 / 3 = 0.243333 lead from 0.93 to 0.2.
    polyline (p, { { 0.0f, 0.93f }, { 0.25f, 0.93f }, { 0.25f, 0.686666f }, { 0.5f, 0.686666f },
                   { 0.5f, 0.443333f }, { 0.75f, 0.443333f }, { 0.75f, 0.2f }, { 1.0f, 0.2f } }, box);
}

void LfoWavePath::drawBiasPath (juce::Path& p, juce::Rectangle<float> box)
{
    p.clear();
    const float y = box.getY() + 0.5f * box.getHeight();
    // Unlike the open lines of the other pictures, this is a closed bar from 35 to 65 in the
    // 100-unit box. Its thickness of 1 does not scale with the box.
    p.addLineSegment ({ box.getX() + 0.35f * box.getWidth(), y, box.getX() + 0.65f * box.getWidth(), y }, 1.0f);
}

// ---- step shapes in a slider's bounds ---------------------------------------------------------
// T = (1 - v) h is the value level, h the bottom edge; several outlines reach one unit past the
// left or right edge so the fill meets the neighbouring step without a seam. Each outline is
// left open: filling closes it.

void LfoWavePath::makeSinSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    // Only the width and height of b are read, here and in the other step builders, so an outline
    // is placed relative to (0, 0) and ignores the position of b.
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (0.0f, h);
    // A quadratic curve passes halfway between its control point and the middle of its ends, so
    // the control point sits twice as high as the value. With h = 100 and v = 0.5 it lies at 0 and
    // the peak at 50, which is T.
    p.quadraticTo (0.5f * w, (1.0f - 2.0f * v) * h, w, h);
}

void LfoWavePath::makeSinRevSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (-1.0f, (1.0f + v) * h);
    p.lineTo (-1.0f, t);
    // The control point lies v · h below the bottom edge so that the dip just touches that edge:
    // with h = 100 and v = 0.5 the ends are at 50, the control point at 150 and the dip at 100.
    p.quadraticTo (0.5f * w, (1.0f + v) * h, w + 1.0f, t);
    p.lineTo (w + 1.0f, (1.0f + v) * h);
}

void LfoWavePath::makeTriSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (0.0f, h);
    p.lineTo (0.5f * w, (1.0f - v) * h);
    p.lineTo (w, h);
}

void LfoWavePath::makeTriRevSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (-1.0f, h);
    p.lineTo (-1.0f, t);
    // The notch reaches the bottom edge at any value; only the outer corners move, and at v = 0
    // nothing is left to fill.
    p.lineTo (0.5f * w, h);
    p.lineTo (w + 1.0f, t);
    p.lineTo (w + 1.0f, h);
}

void LfoWavePath::makeUpSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (0.0f, h);
    // Only the high side reaches past the edge; on the left the ramp starts at the bottom, where
    // there is no fill to join.
    p.lineTo (w + 1.0f, (1.0f - v) * h);
    p.lineTo (w + 1.0f, h);
}

void LfoWavePath::makeDownSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (-1.0f, h);
    p.lineTo (-1.0f, (1.0f - v) * h);
    p.lineTo (w, h);
}

void LfoWavePath::makeUpC3Slider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (0.0f, h);
    // Each control point has the height of its own end, so the curve leaves the bottom and arrives
    // at T horizontally, as an S.
    p.cubicTo (0.6f * w, h, 0.4f * w, t, w + 1.0f, t);
    p.lineTo (w + 1.0f, h);
}

void LfoWavePath::makeDownC3Slider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (w, h);
    // The mirror of makeUpC3Slider, traced from right to left, which is why 0.4 and 0.6 change
    // places.
    p.cubicTo (0.4f * w, h, 0.6f * w, t, -1.0f, t);
    p.lineTo (-1.0f, h);
}

void LfoWavePath::makeUpDownSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (0.0f, h);
    // The bends stand at 65 and then 35 percent of the value: with h = 100 and v = 1, y goes 100,
    // 35, 65, 0.
    p.lineTo (0.35f * w, (1.0f - 0.65f * v) * h);
    p.lineTo (0.65f * w, (1.0f - 0.35f * v) * h);
    p.lineTo (w + 1.0f, (1.0f - v) * h);
    p.lineTo (w + 1.0f, h);
    // The rounding returns a new path made from all of p, so anything already in p would be
    // rounded too.
    p = p.createPathWithRoundedCorners (2.0f);
}

void LfoWavePath::makeDownUpSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (w, h);
    p.lineTo (0.65f * w, (1.0f - 0.65f * v) * h);
    p.lineTo (0.35f * w, (1.0f - 0.35f * v) * h);
    p.lineTo (-1.0f, (1.0f - v) * h);
    p.lineTo (-1.0f, h);
    p = p.createPathWithRoundedCorners (2.0f);
}

void LfoWavePath::makeRectUpSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    // The base lies one unit above the bottom edge, and the closing edge runs back along it, so
    // only the right half has any fill. At v = 0, T is h, which still leaves a strip one unit high
    // there.
    p.startNewSubPath (-1.0f, h - 1.0f);
    p.lineTo (0.5f * w, h - 1.0f);
    p.lineTo (0.5f * w, t);
    p.lineTo (w + 1.0f, t);
    p.lineTo (w + 1.0f, h - 1.0f);
}

void LfoWavePath::makeRectDownSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (-1.0f, h - 1.0f);
    p.lineTo (-1.0f, t);
    // Here the left half carries the fill; the right half is only a line that the closing edge
    // retraces.
    p.lineTo (0.5f * w, t);
    p.lineTo (0.5f * w, h - 1.0f);
    p.lineTo (w + 1.0f, h - 1.0f);
}

void LfoWavePath::makeBiasSlider (juce::Path& p, const float& v, juce::Rectangle<float>& b)
{
    // A plain block from T down to the bottom edge: h = 40 and v = 0.25 give T = 30, a block 10
    // units high.
    const float w = b.getWidth(), h = b.getHeight(), t = (1.0f - v) * h;
    p.startNewSubPath (-1.0f, h);
    p.lineTo (-1.0f, t);
    p.lineTo (w + 1.0f, t);
    p.lineTo (w + 1.0f, h);
}
