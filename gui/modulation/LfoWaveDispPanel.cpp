/*
 * Builds the wave picture as a path and strokes it inside an inset area. Control changes reach
 * updatePath from the owner, size changes through resize_guiBounds; either way the current
 * settings are pulled from the owner, so its controls must exist by then. The stored path holds
 * finished pixel positions, so paint only strokes it and a new size needs a new path.
 */
#include "gui/modulation/LfoWaveDispPanel.h"

#include "gui/modulation/LfoUnitPanel.h"

#include <cmath>

LfoWaveDispPanel::LfoWaveDispPanel (LfoUnitPanel& ownerPanel, juce::Colour colour) : owner (ownerPanel)
{
    overlay.markerColour = colour.brighter (0.7f);
    addAndMakeVisible (overlay);
}

LfoWaveDispPanel::~LfoWaveDispPanel()
{
    cancelPendingUpdate();
}

juce::Path LfoWaveDispPanel::buildWavePath (const LfoSharedTable& table, const LfoPathParams& p,
                                            juce::Rectangle<float> area)
{
    juce::Path path;

    if (! (area.getWidth() > 0.0f))
        return path;

    const float offset = (p.offset - 0.5f) * 2.0f;
    // Keeps a narrowed wave in the middle: width 0.5 at offset 0.5 fills 0.25 to 0.75, while
    // offset 0.75 adds 0.5 and what then lies above 1 is cut flat.
    const float centre = (1.0f - p.width) * 0.5f;

    for (int j = 0; j < 128; ++j)
    {
        // The last point lies a hair before the cycle's end, as the table's step does.
        const float u = juce::jmin (1.0f, (float) j * 0.007874f);
        // Phase shifts only the table position, not x: phase 0.75 at u 0.5 reads the table at
        // 0.25.
        const float t = std::fmod (p.phase + u, 1.0f);
        float v = table.read (p.wave, t);

        // The order matters: 0.2 inverted and then squared gives 0.64, squared first it would give
        // 0.96.
        if (p.invert)
            v = 1.0f - v;
        if (p.square)
            v = v * v;
        // As the engine saturates, so the picture shows what the unit plays.
        if (p.saturate)
            v = juce::dsp::FastMathApproximations::tanh (2.0f * v);

        const float y = juce::jlimit (0.0f, 1.0f, v * p.width + offset + centre);
        const juce::Point<float> point { area.getX() + area.getWidth() * u, area.getY() + area.getHeight() * (1.0f - y) };

        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

void LfoWaveDispPanel::drawWavePath()
{
    auto path = buildWavePath (*table, owner.getPramStatesForDrawPath(), waveArea);
    ++pathBuilds;

    // A display too narrow for its insets keeps the picture it has.
    if (! path.isEmpty())
        wavePath.swapWithPath (path);
}

void LfoWaveDispPanel::updatePath()
{
    drawWavePath();
    repaint();
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);

    if (! wavePath.isEmpty())
    {
        g.setColour (theme->modPanelBg);
        g.strokePath (wavePath, juce::PathStrokeType (1.5f));
    }

    g.setColour (baseColor.darker (0.3f));
    g.drawRect (getLocalBounds(), 1);
}

void LfoWaveDispPanel::resized()
{
    resize_guiBounds();
    overlay.setBounds (overlayBounds);
}

void LfoWaveDispPanel::updateCompColor()
{
    // markerColour keeps the shade the constructor gave it.
    overlay.setBaseColor (baseColor);
}

void LfoWaveDispPanel::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float w = (float) getWidth(), h = (float) getHeight();
    const float px = 0.02f * w > 1.0f ? 0.02f * w : 1.0f;
    const float py = 0.08f * h > 1.0f ? 0.08f * h : 1.0f;
    waveArea = { px, py, juce::jmax (0.0f, w - 2.0f * px), juce::jmax (0.0f, h - 2.0f * py) };
    // Takes waveArea's left edge and width, in whole pixels, so the overlay can scale a phase by
    // its own width.
    overlayBounds = { juce::roundToInt (waveArea.getX()), 0, juce::roundToInt (waveArea.getWidth()), getHeight() };
    updatePath();
}
