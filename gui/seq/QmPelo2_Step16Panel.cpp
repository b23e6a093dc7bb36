#include "gui/seq/QmPelo2_Step16Panel.h"

QmPelo2_Step16Panel::QmPelo2_Step16Panel (const juce::Value& currentStep) : QmStepGridPanel (3), stepLights (currentStep)
{
    for (juce::Component* c : { static_cast<juce::Component*> (&pitchRow), static_cast<juce::Component*> (&octRow),
                                static_cast<juce::Component*> (&veloRow), static_cast<juce::Component*> (&gateRow),
                                static_cast<juce::Component*> (&stepActRow), static_cast<juce::Component*> (&lockRow),
                                static_cast<juce::Component*> (&probRow), static_cast<juce::Component*> (&stepLights),
                                static_cast<juce::Component*> (&rndPanel) })
        addAndMakeVisible (c);
}

QmPelo2_Step16Panel::~QmPelo2_Step16Panel() = default;

void QmPelo2_Step16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    pitchRow.setAttachments (state);
    rndPanel.setAttachments (state);
    lockRow.setAttachments (state, "step16_lock");
    octRow.setAttachments (state, "step16_oct", 0.0);
    veloRow.setAttachments (state, "step16_velo", 0.625);
    gateRow.setAttachments (state, "step16_gate", 0.5);
    probRow.setAttachments (state, "step16_prob", 1.0);
    stepActRow.setAttachments (state);
}

void QmPelo2_Step16Panel::stepShift (int direction)
{
    const juce::ScopedLock sl (panelLock);
    pitchRow.stepShift (direction);

    for (auto* row : { &octRow, &veloRow, &gateRow })
        row->stepShift (direction);

    stepActRow.stepShift (direction);
    lockRow.stepShift (direction);
    probRow.stepShift (direction);
}

void QmPelo2_Step16Panel::scaleIsUpdated()
{
    pitchRow.scaleIsUpdated();
}

void QmPelo2_Step16Panel::setVeloGateGlobalStepMode (int which, int mode)
{
    if (which == 0)
        veloRow.setEnabled (mode == 1);
    else if (which == 1)
        gateRow.setEnabled (mode == 1);
}

void QmPelo2_Step16Panel::colorMapping()
{
    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (&stepLights), static_cast<QmPelorin2_GuiBase*> (&rndPanel),
                                       static_cast<QmPelorin2_GuiBase*> (&pitchRow), static_cast<QmPelorin2_GuiBase*> (&lockRow),
                                       static_cast<QmPelorin2_GuiBase*> (&octRow), static_cast<QmPelorin2_GuiBase*> (&veloRow),
                                       static_cast<QmPelorin2_GuiBase*> (&gateRow), static_cast<QmPelorin2_GuiBase*> (&stepActRow),
                                       static_cast<QmPelorin2_GuiBase*> (&probRow) })
    {
        child->colorIndex = colorIndex;
        child->colorMapping();
    }

    baseColor = theme->stepBg[colorIndex];
    repaint();
}

void QmPelo2_Step16Panel::visibilityChanged()
{
    probRow.setPopupDispState (true);
    // A step that stopped while the editor was hidden must not stay lit.
    stepLights.showCurrentStep();
}

void QmPelo2_Step16Panel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_Step16Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    frame = layoutFrame (getLocalBounds(), 0.053);
}

void QmPelo2_Step16Panel::resized()
{
    calcGuiBaseStuff();

    auto rest = frame.rows;
    const int gap = juce::jmax (2, (int) (0.014 * getHeight()));

    const auto pitch = takeRow (rest, (int) (0.37 * rest.getHeight()), 0);
    const int boxHeight = (int) (0.125 * rest.getHeight());
    const auto oct = takeRow (rest, boxHeight, gap);
    const auto velo = takeRow (rest, boxHeight, gap);
    const auto gate = takeRow (rest, boxHeight, gap);
    const auto actions = takeRow (rest, (int) (0.79 * rest.getHeight()), gap);
    const auto prob = takeRow (rest, juce::roundToInt (0.6 * oct.getHeight()), gap);
    // The lock row reaches down to one unit above the panel's bottom edge.
    rest.setBottom (juce::jmax (rest.getY(), getHeight() - 1));
    const auto lock = takeRow (rest, rest.getHeight(), gap);

    for (QmStepRowBase* row : { static_cast<QmStepRowBase*> (&pitchRow), static_cast<QmStepRowBase*> (&octRow),
                                static_cast<QmStepRowBase*> (&veloRow), static_cast<QmStepRowBase*> (&gateRow),
                                static_cast<QmStepRowBase*> (&stepActRow), static_cast<QmStepRowBase*> (&probRow),
                                static_cast<QmStepRowBase*> (&lockRow) })
        row->setBaseBoundsList (frame.columns);

    stepLights.setBaseBoundsList (columnsFor (frame, frame.lights.getPosition()));

    stepLights.setBounds (frame.lights);
    rndPanel.setBounds (frame.randomise);
    pitchRow.setBounds (pitch);
    octRow.setBounds (oct);
    veloRow.setBounds (velo);
    gateRow.setBounds (gate);
    stepActRow.setBounds (actions);
    probRow.setBounds (prob);
    lockRow.setBounds (lock);
}
