#pragma once

#include "gui/seq/QmStepRowBase.h"
#include "gui/widgets/QmModulatableNumbBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

// A row of 16 number boxes with one modulation slot each, bound to a numeric step parameter
// family (prefix + step number). Group edit: while shift is held, what one box's drag changes
// is added to every other step that its grid editor has not locked, 100 ms after the drag
// pauses and at the latest when the drag ends, clamped to the parameter's range. Only changes made between that box's drag start
// and drag end count, so a shift, a randomise, automation or undo while shift happens to be
// held move nothing else.
//
//   NumbBox16Panel velocity ("Velo", "Set the step velocity value");
//   velocity.setBaseBoundsList (columns);
//   velocity.setAttachments (state, "m5816_velo", 0.625);
//
// Message thread only.
class NumbBox16Panel : public QmStepRowBase
{
public:
    static constexpr int groupEditDelayMs = 100;
    static constexpr int groupEditTimer = 0;

    NumbBox16Panel (const juce::String& label, const juce::String& tooltip);
    ~NumbBox16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix, double defaultValue);
    // 0 moves every step (value and slot) one place to the left, any other direction right.
    void stepShift (int direction);

    void colorMapping() override;
    void timerCallback (int timerId) override;

    QmModulatableNumbBox& getBox (int step) { return *boxes[step]; }
    double getDefaultValue() const noexcept { return defaultValue; }

    const juce::String label;

private:
    void placeStep (int step, juce::Rectangle<int> column) override;
    void dragStarted (int step);
    void dragEnded();
    void recordChange (int step);
    void applyGroupEdit();

    juce::OwnedArray<QmModulatableNumbBox> boxes;
    double defaultValue = 0.0;
    int draggedIndex = 0;
    bool dragging = false;
    double lastValue = 0.0;
    std::vector<double> pendingChanges;
    double rangeLow = 0.0, rangeHigh = 1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumbBox16Panel)
};
