/*
 * Holds one action cell per step and passes binding, colours and positions on to them. A shift
 * goes through QmStepCells, which reads and writes whole cell states by index.
 */
#include "gui/seq/Step16Seq_StepAct16Panel.h"

Step16Seq_StepAct16Panel::Step16Seq_StepAct16Panel()
{
    for (auto& u : units)
        addAndMakeVisible (u);
}

Step16Seq_StepAct16Panel::~Step16Seq_StepAct16Panel() = default;

void Step16Seq_StepAct16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (int j = 0; j < numSteps; ++j)
        units[(size_t) j].setAttachments (state, j);
}

void Step16Seq_StepAct16Panel::stepShift (int direction)
{
    using State = Step16Seq_StepActUnit::State;
    QmStepCells::shiftSteps<State> (
        direction, [this] (int j) { return units[(size_t) j].getState(); },
        [this] (int j, const State& s) { units[(size_t) j].setState (s); });
}

void Step16Seq_StepAct16Panel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto& u : units)
    {
        // The cell reads its own colorIndex in colorMapping(), so the index must be handed over
        // first.
        u.colorIndex = colorIndex;
        u.colorMapping();
    }

    repaint();
}

void Step16Seq_StepAct16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    // A column 30 wide gives a cell of 28, and one narrower than 2 gives a width of 0.
    units[(size_t) step].setBounds (column.getX() + 1, column.getY(), juce::jmax (0, column.getWidth() - 2), column.getHeight());
}
