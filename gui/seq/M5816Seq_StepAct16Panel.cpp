/*
 * Owns one cell per step and passes each its parameters, colours and place in the row. A shift
 * moves values, not cells: states are read from some cells and written to others, so every cell
 * keeps its position and its binding.
 */
#include "gui/seq/M5816Seq_StepAct16Panel.h"

M5816Seq_StepAct16Panel::M5816Seq_StepAct16Panel()
{
    for (int j = 0; j < numSteps; ++j)
    {
        units[(size_t) j] = std::make_unique<M5816Seq_StepActUnit> (j);
        addAndMakeVisible (*units[(size_t) j]);
    }
}

M5816Seq_StepAct16Panel::~M5816Seq_StepAct16Panel() = default;

void M5816Seq_StepAct16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (int j = 0; j < numSteps; ++j)
        units[(size_t) j]->setAttachments (state, j);
}

void M5816Seq_StepAct16Panel::stepShift (int direction)
{
    using State = M5816Seq_StepActUnit::SubStepState;
    // The helper reaches the cells through these two functions only; setAllStates also lays the
    // written cell out at once.
    QmStepCells::shiftSteps<State> (
        direction,
        [this] (int j)
        {
            State s;
            units[(size_t) j]->getAllStates (s);
            return s;
        },
        [this] (int j, const State& s) { units[(size_t) j]->setAllStates (s); });
}

void M5816Seq_StepAct16Panel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto& u : units)
    {
        // Must be set first, because the cell's colorMapping picks its colours by it.
        u->colorIndex = colorIndex;
        u->colorMapping();
    }

    repaint();
}

void M5816Seq_StepAct16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    units[(size_t) step]->setBounds (column.getX() + 1, column.getY(), juce::jmax (0, column.getWidth() - 2), column.getHeight());
}
