/*
 * Polls two published samples on a timer and draws them as a sweeping line. timerCallback() queues
 * the samples, handleWaveDisp() empties the queue into the trace, and paint() strokes it. The
 * timer goes on sampling while the panel is hidden.
 */
#include "gui/modulation/QmSah_WaveDispPanel.h"

#include "modulation/SahData.h"

#include <cmath>

QmSah_WaveDispPanel::QmSah_WaveDispPanel (SahData<float>& sahData) : data (sahData)
{
    trace.clear();
    startTimer (0, 40);
}

QmSah_WaveDispPanel::~QmSah_WaveDispPanel()
{
    stopTimer (0);
}

void QmSah_WaveDispPanel::setBaseColor (juce::Colour& colour)
{
    baseColor = colour.brighter (0.1f);
    repaint();
}

void QmSah_WaveDispPanel::timerCallback (int timerId)
{
    if (timerId != 0)
        return;

    // Relaxed loads are enough, since each value is only drawn and no other data depends on their
    // order. Two points per 40 ms tick make a full sweep last 2.6 s.
    pointQueue.push_back (data.display1.load (std::memory_order_relaxed));
    pointQueue.push_back (data.display2.load (std::memory_order_relaxed));
    handleWaveDisp();
    repaint (repaintArea);
}

void QmSah_WaveDispPanel::handleWaveDisp()
{
    // The swap leaves the member queue empty, so no sample is drawn twice.
    std::deque<float> queued;
    queued.swap (pointQueue);

    for (const float v : queued)
    {
        ++pointCounter;

        if (pointCounter > lastPointIndex || restart)
        {
            restart = false;
            pointCounter = 0;
            trace.clear();
            newSubPath = true;
        }

        float fall = 1.0f - v;

        // Keeps NaN coordinates out of the path by drawing such a sample at the top edge.
        if (std::isnan (fall))
            fall = 0.0f;

        // Index 128 falls on the right edge of the plot area and index 129 one step past it.
        const juce::Point<float> point { (float) pointCounter * (1.0f / 128.0f) * plotArea.getWidth() + plotArea.getX(),
                                         fall * plotArea.getHeight() + plotArea.getY() };

        if (newSubPath)
        {
            newSubPath = false;
            trace.startNewSubPath (point);
        }
        else
        {
            trace.lineTo (point);
        }
    }

    // Rounded on every run, so corners rounded before stay curves and new ones are rounded.
    trace = trace.createPathWithRoundedCorners (16.0f);
}

void QmSah_WaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
    g.setColour (theme->modPanelBg);
    g.strokePath (trace, stroke);
    g.setColour (baseColor.darker (0.3f));
    g.drawRect (guiBounds, 1);
}

void QmSah_WaveDispPanel::resized()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float w = (float) getWidth(), h = (float) getHeight();
    const float dx = 0.03f * w, dy = 0.041f * h;
    plotArea = { dx, dy, juce::jmax (0.0f, w - 2.0f * dx), juce::jmax (0.0f, h - 2.0f * dy) };
    stroke = juce::PathStrokeType (juce::jmax (0.019f * h, 1.0f), juce::PathStrokeType::curved,
                                   juce::PathStrokeType::rounded);
    // The points already in the trace were placed for the old plot area, so the next sample starts
    // a new sweep.
    restart = true;
    // Timer repaints leave out the outer two pixels, where the one pixel border does not change.
    repaintArea = getLocalBounds().reduced (2);
}
