/*
 * Offers three clock types as choices laid side by side in equal cells.
 */
#include "gui/seq/ClockTypeButton.h"

#include "params/QmParamLabels.h"

ClockTypeButton::ClockTypeButton()
    : ParamChoiceButton (QmParamLabels::clockTypes(), "ClockType", 3)
{
    setTexts (texts, { "The clock becomes normal notes", "The clock becomes triplet notes",
                       "The clock becomes dotted notes" });
}

void ClockTypeButton::resize_guiBounds()
{
    const auto inner = innerArea();
    const int cw = (int) (0.33 * inner.getWidth());
    // Three cells of 33 in a width of 103 leave 4 pixels; half of them go to the left, which
    // centres the row.
    const int x0 = inner.getX() + (inner.getWidth() - 3 * cw) / 2;

    for (size_t i = 0; i < cellBounds.size(); ++i)
        cellBounds[i] = { x0 + (int) i * cw, inner.getY(), cw, inner.getHeight() };
}
