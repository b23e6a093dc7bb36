/*
 * Draws the Euclid patterns as concentric rings and marks the playing step on them. Patterns
 * arrive through setTrkPattern or the polling timer, steps through the listened-to Value, and both
 * end in a repaint. Two pictures are kept: base holds the rings, and marked is a copy of it with
 * the marks of markedStep. Whatever changes the look of the rings has to invalidate base and drop
 * marked, or paint would go on showing the old picture.
 */
#include "gui/seq/EuclidSeq_RhythmDispPanel.h"

#include "gui/base/QmPanelVisibility.h"
#include "seqmodes/EuclidSeqData.h"

EuclidSeq_RhythmDispPanel::EuclidSeq_RhythmDispPanel (EuclidSeqData& data, const juce::Value& currentStep)
    : euclidData (data), base ([this] (juce::Graphics& g, float s) { renderRings (g, s); })
{
    for (auto& p : patterns)
        for (int k = 0; k < EuclidPattern::maxSteps; ++k)
            p.append (true);

    setInterceptsMouseClicks (false, false);
    // referTo makes stepValue share the source behind currentStep, so a step written there by its
    // owner arrives in valueChanged.
    stepValue.referTo (currentStep);
    stepValue.addListener (this);
    startTimer (pollTimer, pollIntervalMs);
}

EuclidSeq_RhythmDispPanel::~EuclidSeq_RhythmDispPanel()
{
    stopTimer (pollTimer);
    stepValue.removeListener (this);
}

void EuclidSeq_RhythmDispPanel::patternsChanged()
{
    // A new picture has no mark until the next step.
    base.invalidate();
    marked = {};
    markedStep = -1;
    repaint();
}

void EuclidSeq_RhythmDispPanel::setTrkPattern (int track, const EuclidPattern& pattern)
{
    if (track < 0 || track >= numTracks || pattern.length <= 0)
        return;

    patterns[(size_t) track] = pattern;
    patternsChanged();
}

void EuclidSeq_RhythmDispPanel::setTrkOnOffState (int track, bool on)
{
    if (track < 0 || track >= numTracks)
        return;

    onOff[(size_t) track] = on;
    patternsChanged();
}

// The visibility test comes before hasNewPatterns and acquirePublishedPatterns, so a hidden
// display takes nothing from the engine and picks up the published patterns on its first tick
// after it shows again.
void EuclidSeq_RhythmDispPanel::timerCallback (int timerId)
{
    // While another mode shows, the engine's patterns wait for the display to show again.
    if (timerId != pollTimer || ! QmPanelVisibility::isShownInItsWindow (*this) || ! euclidData.hasNewPatterns())
        return;

    const auto& published = euclidData.acquirePublishedPatterns();

    // A track published with length 0 or less keeps the pattern it already had.
    for (int t = 0; t < numTracks; ++t)
        if (published[(size_t) t].length > 0)
            patterns[(size_t) t] = published[(size_t) t];

    patternsChanged();
}

void EuclidSeq_RhythmDispPanel::valueChanged (juce::Value&)
{
    // Reading through a string accepts a Value that holds either a number or text. Text without a
    // leading number reads as 0 and so marks step 0.
    const int step = stepValue.getValue().toString().getIntValue();

    // A stopped sequencer (-1) leaves the last mark in place.
    if (step < 0)
        return;

    // While another mode shows, only the step is kept: the marks are drawn when the rings paint.
    if (! QmPanelVisibility::isShownInItsWindow (*this))
    {
        // Dropping the copy makes the next paint rebuild it from markedStep, so hidden steps cost
        // no drawing.
        markedStep = step;
        marked = {};
        return;
    }

    // There is no graphics context here to ask for the pixel scale, so the scale of the last base
    // picture is reused, or 1 before there is one.
    createMarkedPicture (step, base.isValid() ? base.getScale() : 1.0f);
    repaint();
}

void EuclidSeq_RhythmDispPanel::createMarkedPicture (int step, float s)
{
    markedStep = step;
    base.prepare (getLocalBounds(), s);
    // A juce::Image is a shared handle. Without createCopy the marks would be drawn into the base
    // picture itself and pile up step after step.
    marked = base.getImage().createCopy();
    juce::Graphics g (marked);
    renderMarks (g, base.getScale(), step);
}

void EuclidSeq_RhythmDispPanel::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    background = c == 0 ? bg.darker (1.1f) : bg;

    switch (c)
    {
        case 0: ringAlpha = 1.0f; pointFactor = 0.0238f; break;
        case 1:
        case 4: ringAlpha = 0.09f; pointFactor = 0.021f; break;
        case 2: ringAlpha = 1.0f; pointFactor = 0.02f; break;
        case 3: ringAlpha = 0.9f; pointFactor = 0.021f; break;
        case 6: ringAlpha = 1.0f; pointFactor = 0.0225f; break;
        case 7: ringAlpha = 0.89f; pointFactor = 0.021f; break;
        case 11: ringAlpha = 1.0f; pointFactor = 0.022f; break;
        default: ringAlpha = 0.15f; pointFactor = 0.021f; break;
    }

    base.invalidate();
    marked = {};
    repaint();
}

// Starts from the ring's top point and turns it clockwise about the centre by k / n of a full
// turn. For a 200 by 200 area at scale 1, ring 1 has inset 20 and ht 160, so its top is (100, 28);
// k = 4 of n = 16 is a quarter turn and gives (172, 100). With n = 0 the angle stays 0, which
// avoids a division by zero.
juce::Point<float> EuclidSeq_RhythmDispPanel::pointPosition (int ring, int k, int n, float s) const
{
    const float Wd = (float) getWidth() * s, Hd = (float) getHeight() * s;
    const float inset = (float) ring * 0.1f * Hd;
    const float wt = juce::jmax (0.0f, Wd - 2.0f * inset), ht = juce::jmax (0.0f, Hd - 2.0f * inset);
    const juce::Point<float> centre (Wd / 2.0f, Hd / 2.0f);
    const juce::Point<float> top (inset + wt / 2.0f, inset + 0.05f * ht);
    const float angle = n > 0 ? (float) k * juce::MathConstants<float>::twoPi / (float) n : 0.0f;
    return top.transformedBy (juce::AffineTransform::rotation (angle, centre.x, centre.y));
}

void EuclidSeq_RhythmDispPanel::renderRings (juce::Graphics& g, float s) const
{
    const float Wd = (float) getWidth() * s, Hd = (float) getHeight() * s;
    g.fillAll (background);

    // D is a diameter in picture pixels and never falls below 2. With pointFactor 0.021 and a
    // picture height of 200 it is 8.4.
    const float D = pointFactor * Hd > 1.0f ? 2.0f * pointFactor * Hd : 2.0f;

    for (int t = 0; t < numTracks; ++t)
    {
        if (! onOff[(size_t) t])
            continue;

        const auto colour = theme->euclidTrack[(size_t) t][colorIndex];
        const float inset = (float) t * 0.1f * Hd;
        const float wt = juce::jmax (0.0f, Wd - 2.0f * inset), ht = juce::jmax (0.0f, Hd - 2.0f * inset);
        const float r = 0.052f * ht;
        g.setColour (colour.withMultipliedAlpha (ringAlpha));
        g.drawEllipse (inset + r, inset + r, juce::jmax (0.0f, wt - 2.0f * r), juce::jmax (0.0f, ht - 2.0f * r), D);

        const auto& pattern = patterns[(size_t) t];
        const auto rest = colour.darker (colorIndex == 2 ? 0.8f : (colorIndex == 3 ? 0.9f : 0.5f));

        for (int k = 0; k < pattern.length; ++k)
        {
            const auto at = pointPosition (t, k, pattern.length, s);

            if (pattern.isPulse (k))
            {
                const juce::Rectangle<float> dot (at.x - D / 2.0f, at.y - D / 2.0f, D, D);
                // The background fill hides the ring line behind the trigger, so that the circle
                // looks open.
                g.setColour (background);
                g.fillEllipse (dot);
                g.setColour (colour);
                g.drawEllipse (dot, juce::jmax (1.0f, s));
            }
            else
            {
                g.setColour (rest);
                g.fillEllipse (at.x - D / 4.0f, at.y - D / 4.0f, D / 2.0f, D / 2.0f);
            }
        }
    }
}

void EuclidSeq_RhythmDispPanel::renderMarks (juce::Graphics& g, float s, int step) const
{
    if (step < 0)
        return;

    const float Hd = (float) getHeight() * s;
    const float D = 0.021f * Hd > 1.0f ? 2.0f * 0.021f * Hd : 2.0f;
    const bool bright = colorIndex == 0 || colorIndex == 2 || colorIndex == 3;
    g.setColour (juce::Colours::white.withAlpha (bright ? 1.0f : 0.5f));

    for (int t = 0; t < numTracks; ++t)
    {
        const auto& pattern = patterns[(size_t) t];

        if (! onOff[(size_t) t] || pattern.length <= 0)
            continue;

        // Each ring wraps at its own length: at step 14 a track of 16 marks point 14 and a track
        // of 12 marks point 2. The length test above keeps this modulo from dividing by zero.
        const int l = step % pattern.length;
        const auto at = pointPosition (t, l, pattern.length, s);
        const juce::Rectangle<float> dot (at.x - D / 2.0f, at.y - D / 2.0f, D, D);
        // A rest gets a mark of 0.6 D, since reduced takes 0.2 D off every side.
        g.fillEllipse (pattern.isPulse (l) ? dot : dot.reduced (0.2f * D));
    }
}

void EuclidSeq_RhythmDispPanel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();
    const float s = QmPictureCache::pixelScaleOf (g);

    // prepare stands first in the condition so that it runs on every paint, even without a marked
    // step; the blit below may need the base picture.
    if ((base.prepare (area, s) || ! marked.isValid()) && markedStep >= 0)
        createMarkedPicture (markedStep, s);

    QmPictureCache::blit (g, markedStep >= 0 && marked.isValid() ? marked : base.getImage(), area);
}

void EuclidSeq_RhythmDispPanel::resized()
{
    base.invalidate();
    marked = {};
}
