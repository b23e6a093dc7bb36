#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// What both macro rows of the strip share: four units side by side, 1 unit apart and centred,
// over a faint frame around the row; the colour index and the bindings pass to every unit.
// The knob row's units start one unit lower (knobRow).
template <typename Unit, bool knobRow>
class QmMacroRow : public QmPelorin2_GuiBase
{
public:
    QmMacroRow()
    {
        addAndMakeVisible (frame);
        frame.setFill (juce::Colours::white.withAlpha (0.15f));
        frame.setInterceptsMouseClicks (false, false);

        for (int i = 0; i < 4; ++i)
        {
            units[(size_t) i] = std::make_unique<Unit> (i);
            addAndMakeVisible (*units[(size_t) i]);
        }
    }

    void setAttachments (juce::AudioProcessorValueTreeState& state)
    {
        for (auto& u : units)
            u->setAttachments (state);
    }

    // Gives each unit the row's colour index and re-colours it.
    void colorMapping() override
    {
        for (auto& u : units)
        {
            u->colorIndex = colorIndex;
            u->colorMapping();
        }

        repaint();
    }

    void calcGuiBaseStuff()
    {
        guiBounds = getLocalBounds();
        guiBoundsD = guiBounds.toDouble();

        const int w = getWidth(), h = getHeight();
        const int wi = juce::jmax (0, w - 2);
        const int m = juce::jmax (1, (int) (0.07 * h));
        const int i = juce::jmax (0, h - 2 * m);
        const int m2 = juce::jmin (i, juce::jmax (1, (int) (0.07 * i)));
        int top = m + m2, height = i - m2;

        if (knobRow)
        {
            const int e = i - m2 > 0 ? 1 : i - m2;
            top += e;
            height -= e;
        }

        const int u = (int) (0.23 * wi);
        const int x0 = 1 + (int) ((wi - 4 * u - 3) * 0.5);

        for (int k = 0; k < 4; ++k)
            unitRects[(size_t) k] = { x0 + k * (u + 1), top, juce::jmax (0, u), juce::jmax (0, height) };
    }

    // The frame: the outline of a rounded rectangle (corner 2) over the row, 2 wide.
    void updaatePath()
    {
        juce::Path box, outline;
        box.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 2.0f);
        juce::PathStrokeType (2.0f).createStrokedPath (outline, box);
        frame.setPath (outline);
    }

    void paint (juce::Graphics& g) override { g.fillAll (theme->panelBg[colorIndex]); }

    void resized() override
    {
        calcGuiBaseStuff();
        updaatePath();

        for (size_t k = 0; k < units.size(); ++k)
            units[k]->setBounds (unitRects[k]);
    }

    Unit& getUnit (int i) { return *units[(size_t) juce::jlimit (0, 3, i)]; }

protected:
    juce::DrawablePath frame;
    std::array<std::unique_ptr<Unit>, 4> units;
    std::array<juce::Rectangle<int>, 4> unitRects;
};
