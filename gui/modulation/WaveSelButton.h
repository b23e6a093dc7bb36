#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One wave button of the step LFO's wave selector. Dragging it starts a drag described
// "steplfo" + its wave index from the nearest drag-and-drop container above it (the
// selector), which the value row accepts as a wave for the step it is dropped on.
class WaveSelButton : public juce::TextButton,
                      public juce::DragAndDropContainer
{
public:
    WaveSelButton() = default;

    void mouseDrag (const juce::MouseEvent&) override;

    // "steplfo" + index: what a drop onto the value row reads.
    static juce::String dragDescription (int waveIndex);

    int index = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveSelButton)
};
