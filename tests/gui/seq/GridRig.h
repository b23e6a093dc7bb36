#pragma once

#include "../base/EditorRig.h"
#include "MouseEvents.h"
#include "gui/seq/QmStepGridPanel.h"

namespace qmtest
{
// A small grid editor standing in for the owner of rows under test: it records the
// randomise and shift requests its rows send, supplies lock flags, and lives inside a real
// editor so that learn menus, pop-ups and the processor can be reached.
class StandInGrid : public QmStepGridPanel
{
public:
    explicit StandInGrid (int mode) : QmStepGridPanel (mode) {}

    void stepShift (int direction) override { calls.add ("stepShift " + juce::String (direction)); }
    void trigRndRst (int group, int reset) override
    {
        calls.add ("trigRndRst " + juce::String (group) + " " + juce::String (reset));
    }

    std::array<bool, numSteps>& flags() { return lockFlags; }

    juce::StringArray calls;
};

// 16 cells 20 wide, one unit apart, in a row 340 x 30.
inline juce::RectangleList<int> testCells()
{
    juce::RectangleList<int> cells;

    for (int j = 0; j < 16; ++j)
        cells.add ({ j * 21, 0, 20, 30 });

    return cells;
}

// Centre of step j (0..15) in a row laid out on testCells, at height y.
inline juce::Point<float> stepPoint (int j, float y = 15.0f)
{
    return { (float) (j * 21 + 10), y };
}

// An editor, a stand-in grid of a mode inside it and the processor's parameters.
struct GridRig
{
    explicit GridRig (int mode = 0) : grid (mode)
    {
        rig.open();
        rig.mainPanel().addAndMakeVisible (grid);
        grid.setBounds (0, 0, 400, 300);
    }

    ~GridRig() { rig.mainPanel().removeChildComponent (&grid); }

    juce::AudioProcessorValueTreeState& state() { return rig.processor.getValueTreeState(); }
    float param (const juce::String& id) { return state().getParameter (id)->convertFrom0to1 (state().getParameter (id)->getValue()); }
    void setParam (const juce::String& id, float v)
    {
        auto* p = state().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    // Places a row on the test cells inside the grid.
    void place (juce::Component& row, int height = 30)
    {
        grid.addAndMakeVisible (row);
        row.setBounds (10, 10, 340, height);
    }

    EditorRig rig;
    StandInGrid grid;
};
} // namespace qmtest
