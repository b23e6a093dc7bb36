#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

// The probability LFO page's live trace: every 40 ms while it shows, one point at the unit's
// latest output level, sweeping left to right over 66 points (2.64 s) and then starting again
// at the left. While hidden it stands still and goes on where it stopped.
class QmProbLFO_WaveDispPanel : public QmPelorin2_GuiBase
{
public:
    // value shares the level the processor publishes for the unit (0..1).
    explicit QmProbLFO_WaveDispPanel (const juce::Value& value);
    ~QmProbLFO_WaveDispPanel() override;

    // The background becomes the colour brightened by 0.1.
    void setBaseColor (juce::Colour& colour) override;
    // Adds the point for the level and rebuilds the drawn trace.
    void createImg (float value);

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int lastPointIndex = 65;

    const juce::Path& getTrace() const noexcept { return trace; }
    int getPointIndex() const noexcept { return pointIndex; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }

private:
    juce::Point<float> pointFor (int index, float value) const;

    juce::Value displayValue;
    juce::Rectangle<float> plotArea;
    float strokeThickness = 1.0f;
    juce::Path trace, roundedTrace;
    int pointIndex = 0;
    bool restartPending = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmProbLFO_WaveDispPanel)
};
