/*
 * Samples a shared value on a timer and draws it as a rounded line. Each tick passes the value to
 * createImg(), which extends the raw trace or starts it anew and then derives the rounded path
 * that paint() strokes.
 */
#include "gui/modulation/QmProbLFO_WaveDispPanel.h"

#include <cmath>

QmProbLFO_WaveDispPanel::QmProbLFO_WaveDispPanel (const juce::Value& value)
{
    displayValue.referTo (value);
    trace.clear();
    startTimer (0, 40);
}

QmProbLFO_WaveDispPanel::~QmProbLFO_WaveDispPanel()
{
    stopTimer (0);
}

void QmProbLFO_WaveDispPanel::setBaseColor (juce::Colour& colour)
{
    baseColor = colour.brighter (0.1f);
    repaint();
}

juce::Point<float> QmProbLFO_WaveDispPanel::pointFor (int index, float value) const
{
    float fall = 1.0f - value;

    // A NaN would put invalid coordinates into the path, so it is drawn at the top edge, like the
    // value 1.
    if (std::isnan (fall))
        fall = 0.0f;

    // Steps are 1/64 of the plot width, so index 64 lies on its right edge and index 65 one step
    // beyond, within the component's margin: at w = 100 that is x = 95 and about 96.4.
    return { plotArea.getX() + (float) index * (1.0f / 64.0f) * plotArea.getWidth(),
             plotArea.getY() + fall * plotArea.getHeight() };
}

void QmProbLFO_WaveDispPanel::createImg (float value)
{
    ++pointIndex;

    if (pointIndex > lastPointIndex || restartPending)
    {
        restartPending = false;
        pointIndex = 0;
        trace.clear();
        trace.startNewSubPath (pointFor (0, value));
    }
    else
    {
        trace.lineTo (pointFor (pointIndex, value));
    }

    // Kept apart from trace, so each rounding starts from the raw points and not from corners
    // already rounded.
    roundedTrace = trace.createPathWithRoundedCorners (256.0f);
}

void QmProbLFO_WaveDispPanel::timerCallback (int)
{
    if (! isShowing())
        return;

    createImg ((float) displayValue.getValue().toString().getFloatValue());
    repaint();
}

void QmProbLFO_WaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);

    // Stroked here rather than kept as a picture, so the trace stays sharp at every editor scale.
    if (! roundedTrace.isEmpty())
    {
        g.setColour (theme->modPanelBg);
        g.strokePath (roundedTrace, juce::PathStrokeType (strokeThickness));
    }

    g.setColour (baseColor.darker (0.3f));
    g.drawRect (getLocalBounds(), 1);
}

void QmProbLFO_WaveDispPanel::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    plotArea = { 0.05f * w, 0.11f * h, juce::jmax (0.0f, w - 2.0f * 0.05f * w), juce::jmax (0.0f, h - 2.0f * 0.11f * h) };
    strokeThickness = juce::jmax (0.023f * h, 1.0f);
}
