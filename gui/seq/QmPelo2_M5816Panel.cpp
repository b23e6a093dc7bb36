#include "gui/seq/QmPelo2_M5816Panel.h"

QmPelo2_M5816Panel::QmPelo2_M5816Panel (const juce::Value& currentStep) : QmStepGridPanel (2), stepLights (currentStep)
{
    for (juce::Component* c : { static_cast<juce::Component*> (&pitchRow), static_cast<juce::Component*> (&octRow),
                                static_cast<juce::Component*> (&skipRow), static_cast<juce::Component*> (&veloRow),
                                static_cast<juce::Component*> (&gateRow), static_cast<juce::Component*> (&subStepRow),
                                static_cast<juce::Component*> (&slideRow), static_cast<juce::Component*> (&onOffRow),
                                static_cast<juce::Component*> (&lockRow), static_cast<juce::Component*> (&stepLights),
                                static_cast<juce::Component*> (&rndPanel), static_cast<juce::Component*> (&probRow) })
        addAndMakeVisible (c);
}

QmPelo2_M5816Panel::~QmPelo2_M5816Panel() = default;

void QmPelo2_M5816Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    pitchRow.setAttachments (state);
    rndPanel.setAttachments (state);
    slideRow.setAttachments (state, "m5816_sld");
    skipRow.setAttachments (state, "m5816_skip");
    onOffRow.setAttachments (state, "m5816_on");
    lockRow.setAttachments (state, "m5816_lock");
    octRow.setAttachments (state, "m5816_oct", 0.0);
    veloRow.setAttachments (state, "m5816_velo", 0.625);
    gateRow.setAttachments (state, "m5816_gate", 0.5);
    probRow.setAttachments (state, "m5816_prob", 1.0);
    subStepRow.setAttachments (state);
}

void QmPelo2_M5816Panel::stepShift (int direction)
{
    const juce::ScopedLock sl (panelLock);
    pitchRow.stepShift (direction);

    for (auto* row : { &octRow, &veloRow, &gateRow })
        row->stepShift (direction);

    subStepRow.stepShift (direction);

    for (auto* row : { &skipRow, &slideRow, &onOffRow, &lockRow })
        row->stepShift (direction);

    probRow.stepShift (direction);
}

void QmPelo2_M5816Panel::scaleIsUpdated()
{
    pitchRow.scaleIsUpdated();
}

void QmPelo2_M5816Panel::setVeloGateGlobalStepMode (int which, int mode)
{
    if (which == 0)
        veloRow.setEnabled (mode == 1);
    else if (which == 1)
        gateRow.setEnabled (mode == 1);
}

void QmPelo2_M5816Panel::colorMapping()
{
    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (&stepLights), static_cast<QmPelorin2_GuiBase*> (&rndPanel),
                                       static_cast<QmPelorin2_GuiBase*> (&pitchRow), static_cast<QmPelorin2_GuiBase*> (&skipRow),
                                       static_cast<QmPelorin2_GuiBase*> (&slideRow), static_cast<QmPelorin2_GuiBase*> (&onOffRow),
                                       static_cast<QmPelorin2_GuiBase*> (&lockRow), static_cast<QmPelorin2_GuiBase*> (&octRow),
                                       static_cast<QmPelorin2_GuiBase*> (&veloRow), static_cast<QmPelorin2_GuiBase*> (&gateRow),
                                       static_cast<QmPelorin2_GuiBase*> (&subStepRow), static_cast<QmPelorin2_GuiBase*> (&probRow) })
    {
        child->colorIndex = colorIndex;
        child->colorMapping();
    }

    baseColor = theme->stepBg[colorIndex];
    repaint();
}

void QmPelo2_M5816Panel::visibilityChanged()
{
    probRow.setPopupDispState (true);
    // A step that stopped while the editor was hidden must not stay lit.
    stepLights.showCurrentStep();
}

void QmPelo2_M5816Panel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_M5816Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    frame = layoutFrame (getLocalBounds(), 0.053);
}

void QmPelo2_M5816Panel::resized()
{
    calcGuiBaseStuff();

    auto rest = frame.rows;
    const int gap = juce::jmax (2, (int) (0.017 * getHeight()));

    const auto pitch = takeRow (rest, (int) (0.32 * rest.getHeight()), 0);
    const int boxHeight = (int) (0.11 * rest.getHeight());
    const auto oct = takeRow (rest, boxHeight, gap);
    const auto velo = takeRow (rest, boxHeight, gap);
    const auto gate = takeRow (rest, boxHeight, gap);
    auto subSteps = takeRow (rest, (int) (1.76 * boxHeight), 0);
    const int subInset = (int) (0.09 * subSteps.getHeight());
    subSteps = subSteps.reduced (0, subInset);
    const int toggleHeight = (int) (0.23 * rest.getHeight());
    const auto slide = takeRow (rest, toggleHeight, gap);
    const auto skip = takeRow (rest, toggleHeight, gap);
    const auto onOff = takeRow (rest, toggleHeight, gap);
    const auto prob = takeRow (rest, (int) (0.69 * onOff.getHeight()), gap);
    auto lock = takeRow (rest, rest.getHeight(), gap);
    lock = lock.reduced (0, juce::jmin (1, lock.getHeight() / 2));

    for (QmStepRowBase* row : { static_cast<QmStepRowBase*> (&pitchRow), static_cast<QmStepRowBase*> (&octRow),
                                static_cast<QmStepRowBase*> (&veloRow), static_cast<QmStepRowBase*> (&gateRow),
                                static_cast<QmStepRowBase*> (&subStepRow), static_cast<QmStepRowBase*> (&slideRow),
                                static_cast<QmStepRowBase*> (&skipRow), static_cast<QmStepRowBase*> (&onOffRow),
                                static_cast<QmStepRowBase*> (&probRow), static_cast<QmStepRowBase*> (&lockRow) })
        row->setBaseBoundsList (frame.columns);

    stepLights.setBaseBoundsList (columnsFor (frame, frame.lights.getPosition()));

    stepLights.setBounds (frame.lights);
    rndPanel.setBounds (frame.randomise);
    pitchRow.setBounds (pitch);
    octRow.setBounds (oct);
    veloRow.setBounds (velo);
    gateRow.setBounds (gate);
    subStepRow.setBounds (subSteps);
    slideRow.setBounds (slide);
    skipRow.setBounds (skip);
    onOffRow.setBounds (onOff);
    probRow.setBounds (prob);
    lockRow.setBounds (lock);
}
