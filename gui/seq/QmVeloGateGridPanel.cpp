/*
 * Carries the number rows, light strip and ground common to two step editors. calcGuiBaseStuff
 * computes the frame that shareColumns then hands to the rows, so it has to run first after a size
 * change. The mode setter only switches rows between enabled and disabled; their bindings stay as
 * they are.
 */
#include "gui/seq/QmVeloGateGridPanel.h"

QmVeloGateGridPanel::QmVeloGateGridPanel (int mode) : QmStepGridPanel (mode), probRow (mode) {}

QmVeloGateGridPanel::~QmVeloGateGridPanel() = default;

void QmVeloGateGridPanel::setVeloGateGlobalStepMode (int which, int mode)
{
    if (which == 0)
        veloRow.setEnabled (mode == 1);
    else if (which == 1)
        gateRow.setEnabled (mode == 1);
}

void QmVeloGateGridPanel::bindNumberRows (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    octRow.setAttachments (state, prefix + "oct", 0.0);
    veloRow.setAttachments (state, prefix + "velo", 0.625);
    gateRow.setAttachments (state, prefix + "gate", 0.5);
    probRow.setAttachments (state, prefix + "prob", 1.0);
}

void QmVeloGateGridPanel::shiftNumberRows (int direction)
{
    // The probability row is left out, so its values stay on their steps while the other three
    // move.
    for (auto* row : { &octRow, &veloRow, &gateRow })
        row->stepShift (direction);
}

void QmVeloGateGridPanel::colourChildren (std::initializer_list<QmPelorin2_GuiBase*> children)
{
    for (auto* child : children)
    {
        // colorMapping takes no argument, so the index must be in the child before the call.
        child->colorIndex = colorIndex;
        child->colorMapping();
    }

    baseColor = theme->stepBg[colorIndex];
    repaint();
}

QmVeloGateGridPanel::TopRows QmVeloGateGridPanel::takeTopRows (juce::Rectangle<int>& rest, double pitchShare,
                                                                double boxShare, int gap)
{
    TopRows rows;
    rows.pitch = takeRow (rest, (int) (pitchShare * rest.getHeight()), 0);
    // Computed once, before the three boxes shrink rest, so they come out equally high: with 400
    // high, shares 0.5 and 0.2, the pitch row gets 200 and each box 40.
    const int boxHeight = (int) (boxShare * rest.getHeight());
    rows.oct = takeRow (rest, boxHeight, gap);
    rows.velo = takeRow (rest, boxHeight, gap);
    rows.gate = takeRow (rest, boxHeight, gap);
    return rows;
}

void QmVeloGateGridPanel::shareColumns (std::initializer_list<QmStepRowBase*> rows)
{
    for (auto* row : rows)
        row->setBaseBoundsList (frame.columns);

    // The light strip gets its own list, built from the strip's position instead of the rows' one.
    lightRow().setBaseBoundsList (columnsFor (frame, frame.lights.getPosition()));
}

void QmVeloGateGridPanel::visibilityChanged()
{
    // This runs on hiding as well as on showing; neither call depends on which it was.
    probRow.setPopupDispState (true);
    // A step that stopped while the editor was hidden must not stay lit.
    lightRow().showCurrentStep();
}

void QmVeloGateGridPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmVeloGateGridPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    frame = layoutFrame (getLocalBounds(), 0.053);
}
