#pragma once

#include "gui/styles/QmCLAF_FxArrowButton.h"
#include "gui/widgets/MappableButton.h"

#include <functional>

// The "<" and ">" buttons of a randomise column that shift an editor's steps left and right:
// one style, tooltips and learnable names for every step editor that shows them.
class QmStepShiftArrows
{
public:
    QmStepShiftArrows() = default;
    ~QmStepShiftArrows();

    // Adds both buttons to the parent; a click calls shift with 0 (left) or 1 (right).
    void addTo (juce::Component& parent, std::function<void (int)> shift);

    MappableButton left { "<" }, right { ">" };

private:
    juce::SharedResourcePointer<QmCLAF_FxArrowButton> style;

    JUCE_DECLARE_NON_COPYABLE (QmStepShiftArrows)
};
