/*
 * Extends a slider with a right-click menu, centre snapping and a stepped mode. A mouse press
 * reaches the slider only when the menu helper has not handled it. snapValue either pulls values
 * near 0.5 to the centre or, in stepped mode with no mouse button down, replaces the attempted
 * value with the next step.
 */
#include "gui/widgets/FxKnob.h"

#include "gui/widgets/QmMidiLearnMenu.h"

#include <cmath>

FxKnob::FxKnob() = default;

void FxKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::handleRightClick (*this, e, paramId))
        juce::Slider::mouseDown (e);
}

double FxKnob::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (! wheelStepMode || juce::Component::isMouseButtonDownAnywhere())
    {
        const bool snaps = fxUnitShared->centreSnapNames.contains (getName());
        return snaps && attemptedValue > (double) 0.49f && attemptedValue < (double) 0.51f ? 0.5 : attemptedValue;
    }

    // Only the direction of the attempt matters, not its size; anything not above lastStepValue
    // steps down.
    lastStepValue = nextStep (attemptedValue > lastStepValue);
    return lastStepValue;
}

double FxKnob::nextStep (bool up) const
{
    const double direction = up ? 1.0 : -1.0;

    switch (stepKind)
    {
        case fractionSteps:
        {
            const double x = lastStepValue * stepCount;
            // Rounds to the nearest step, halves away from zero, so a value between steps joins
            // the grid. With 12 steps of 1/12, 0.3 gives x = 3.6 and n = 4, and a step up returns
            // 5/12.
            const double n = x >= 0.0 ? std::floor (x + 0.5) : std::floor (x - 0.5);
            const double top = std::max (0.0, stepCount * stepSize);
            return juce::jlimit (0.0, top, (n + direction) * stepSize);
        }
        case midiNoteSteps: return juce::jlimit (0.0, 127.0, lastStepValue + direction);
        case semitoneSteps: return juce::jlimit (-60.0, 60.0, lastStepValue + direction);
        default: return 0.0;
    }
}

void FxKnob::valueChanged (juce::Value&)
{
    repaint();
}
