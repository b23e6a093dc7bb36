/*
 * Sets up the on/off cells and turns a pointer position during a drag into a point on the row, so
 * that the drag's height does not matter.
 */
#include "gui/modulation/QmStepLfo_StepOnOffPanel.h"

QmStepLfo_StepOnOffPanel::QmStepLfo_StepOnOffPanel()
    : QmStepLfo_ToggleRow ({ "steponoff", "onoff_step", true, true },
                           "Step On/Off :If this is inactive, that step will not generate any of Mod signal")
{
    setCellStyle (&cellStyle.get());
    forgetsCellInGaps = false;
    updateCompColor();
}

QmStepLfo_StepOnOffPanel::~QmStepLfo_StepOnOffPanel()
{
    setCellStyle (nullptr);
}

juce::Point<int> QmStepLfo_StepOnOffPanel::dragLookupPoint (const juce::MouseEvent& e) const
{
    // Without cells there are no edges to limit the position to.
    if (cellRects.isEmpty())
        return { e.getPosition().x, 0 };

    const auto first = cellRects.getRectangle (0);
    const auto last = cellRects.getRectangle (cellRects.getNumRectangles() - 1);
    // The right edge lies just outside the cell: if the last cell ends at 330, a pointer at 400 is
    // looked up at 329. The inner jmax keeps the upper limit from falling below the lower one.
    return { juce::jlimit (first.getX(), juce::jmax (first.getX(), last.getRight() - 1), e.getPosition().x),
             first.getY() + first.getHeight() / 2 };
}

void QmStepLfo_StepOnOffPanel::mouseEnter (const juce::MouseEvent&)
{
    currentCell = nullptr;
}

void QmStepLfo_StepOnOffPanel::mouseExit (const juce::MouseEvent&)
{
    // Clears the look of the cell last in use before it is forgotten.
    if (currentCell != nullptr)
        currentCell->setState (juce::Button::buttonNormal);

    currentCell = nullptr;
}

void QmStepLfo_StepOnOffPanel::updateCompColor()
{
    setCellColours (theme->modPanelBg, baseColor, baseColor.withAlpha (0.5f), baseColor.brighter (0.5f));
}
