/*
 * Passes one colour mode on to the sixteen step units and sets a unit's bounds to the column given
 * for its step.
 */
#include "gui/seq/AcidSeq_ButtonModx16Panel.h"

AcidSeq_ButtonModx16Panel::AcidSeq_ButtonModx16Panel()
{
    for (auto& unit : units)
        addAndMakeVisible (unit);
}

AcidSeq_ButtonModx16Panel::~AcidSeq_ButtonModx16Panel() = default;

void AcidSeq_ButtonModx16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    units[(size_t) step].setBounds (column);
}

void AcidSeq_ButtonModx16Panel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto& unit : units)
    {
        // The index goes first, since colorMapping takes no argument that could carry it.
        unit.colorIndex = colorIndex;
        unit.colorMapping();
    }

    repaint();
}
