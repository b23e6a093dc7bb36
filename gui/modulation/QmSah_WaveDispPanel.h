#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

#include <deque>

template <typename T> class SahData;

// The sample-and-hold page's live trace of the unit's held and smoothed output: every 40 ms
// it adds the two samples the engine published, sweeping left to right over 130 points and
// then starting again at the left (also at the first point after a resize).
class QmSah_WaveDispPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmSah_WaveDispPanel (SahData<float>& data);
    ~QmSah_WaveDispPanel() override;

    // The background becomes the colour brightened by 0.1.
    void setBaseColor (juce::Colour& colour) override;
    // Adds the queued samples to the trace.
    void handleWaveDisp();

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr juce::uint32 lastPointIndex = 129;

    const juce::Path& getTrace() const noexcept { return trace; }
    juce::uint32 getPointCounter() const noexcept { return pointCounter; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }

private:
    SahData<float>& data;
    std::deque<float> pointQueue;
    juce::Path trace;
    juce::uint32 pointCounter = 0;
    bool newSubPath = true;
    bool restart = false;
    juce::Rectangle<float> plotArea;
    juce::Rectangle<int> repaintArea;
    juce::PathStrokeType stroke { 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmSah_WaveDispPanel)
};
