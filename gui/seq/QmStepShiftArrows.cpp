/*
 * Sets up two arrow buttons that share one style and report their direction to a single callback.
 */
#include "gui/seq/QmStepShiftArrows.h"

QmStepShiftArrows::~QmStepShiftArrows()
{
    left.setLookAndFeel (nullptr);
    right.setLookAndFeel (nullptr);
}

void QmStepShiftArrows::addTo (juce::Component& parent, std::function<void (int)> shift)
{
    for (auto* arrow : { &left, &right })
    {
        parent.addAndMakeVisible (arrow);
        arrow->setLookAndFeel (&style.get());
    }

    left.setTooltip ("Shifts the step values left");
    right.setTooltip ("Shifts the step values right");
    left.paramId = "steparrow1";
    right.paramId = "steparrow2";
    // Each button keeps its own copy of the callback, so whatever it captures must outlive the
    // buttons' clicks.
    left.onClick = [shift] { shift (0); };
    right.onClick = [shift] { shift (1); };
}
