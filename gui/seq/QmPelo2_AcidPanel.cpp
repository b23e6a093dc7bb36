/*
 * Assembles the step rows into one grid and passes binding, shift, scale and colour calls down to
 * them. Each resize computes one frame, whose column list goes to all the rows, so that a step's
 * controls line up from top to bottom. The panel itself holds only layout and colour state.
 */
#include "gui/seq/QmPelo2_AcidPanel.h"

QmPelo2_AcidPanel::QmPelo2_AcidPanel (const juce::Value& currentStep) : QmStepGridPanel (0), stepLights (currentStep)
{
    for (juce::Component* c : { static_cast<juce::Component*> (&pitchRow), static_cast<juce::Component*> (&accentRow),
                                static_cast<juce::Component*> (&slideRow), static_cast<juce::Component*> (&onOffRow),
                                static_cast<juce::Component*> (&lockRow), static_cast<juce::Component*> (&probRow),
                                static_cast<juce::Component*> (&modRow), static_cast<juce::Component*> (&stepLights),
                                static_cast<juce::Component*> (&rndPanel) })
        addAndMakeVisible (c);

    // Sent behind the rows, so that wherever the two overlap the row is drawn on top and gets the
    // mouse first.
    stepLights.toBack();
}

QmPelo2_AcidPanel::~QmPelo2_AcidPanel() = default;

void QmPelo2_AcidPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    pitchRow.setAttachments (state);
    rndPanel.setAttachments (state);
    accentRow.setAttachments (state, "seq_acc");
    slideRow.setAttachments (state, "seq_sld");
    onOffRow.setAttachments (state, "seq_on");
    lockRow.setAttachments (state, "seq_lock");
    probRow.setAttachments (state, "seq_prob", 1.0);

    for (int j = 0; j < numSteps; ++j)
        modRow.getUnit (j).setAttachments (state, j);
}

void QmPelo2_AcidPanel::stepShift (int direction)
{
    pitchRow.stepShift (direction);

    // The lock moves too, so it keeps guarding the same step content after a shift.
    for (auto* row : { &accentRow, &slideRow, &onOffRow, &lockRow })
        row->stepShift (direction);

    probRow.stepShift (direction);
}

void QmPelo2_AcidPanel::scaleIsUpdated()
{
    pitchRow.scaleIsUpdated();
}

void QmPelo2_AcidPanel::colorMapping()
{
    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (&stepLights), static_cast<QmPelorin2_GuiBase*> (&rndPanel),
                                       static_cast<QmPelorin2_GuiBase*> (&pitchRow), static_cast<QmPelorin2_GuiBase*> (&accentRow),
                                       static_cast<QmPelorin2_GuiBase*> (&slideRow), static_cast<QmPelorin2_GuiBase*> (&onOffRow),
                                       static_cast<QmPelorin2_GuiBase*> (&probRow), static_cast<QmPelorin2_GuiBase*> (&lockRow),
                                       static_cast<QmPelorin2_GuiBase*> (&modRow) })
    {
        // The index has to be set first, because colorMapping picks its colours by it, as this
        // panel does below.
        child->colorIndex = colorIndex;
        child->colorMapping();
    }

    baseColor = theme->stepBg[colorIndex];
    repaint();
}

void QmPelo2_AcidPanel::visibilityChanged()
{
    probRow.setPopupDispState (true);
    // A step that stopped while the editor was hidden must not stay lit.
    stepLights.showCurrentStep();
}

void QmPelo2_AcidPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_AcidPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    frame = layoutFrame (getLocalBounds(), 0.059);
}

void QmPelo2_AcidPanel::resized()
{
    calcGuiBaseStuff();

    auto rest = frame.rows;
    // Scales with the height but never drops under 2 pixels: a height of 600 gives 9, a height of
    // 100 gives 2.
    const int gap = juce::jmax (2, (int) (0.016 * getHeight()));

    // The rows are cut from the top down, and each fraction applies to the height still left in
    // rest, so changing the order changes the sizes.
    const auto pitch = takeRow (rest, (int) (0.41 * rest.getHeight()), 0);
    // Computed once, so the three button rows are equally tall: with 600 left after the pitch row
    // each gets 79, and the probability row 53.
    const int toggleHeight = (int) (0.133 * rest.getHeight());
    const auto accent = takeRow (rest, toggleHeight, gap);
    const auto slide = takeRow (rest, toggleHeight, gap);
    const auto onOff = takeRow (rest, toggleHeight, gap);
    const auto prob = takeRow (rest, (int) (0.68 * toggleHeight), gap);
    const auto mod = takeRow (rest, (int) (0.835 * rest.getHeight()), 2);
    // The last row takes all the height that is left, including what the integer casts above cut
    // off.
    const auto lock = takeRow (rest, rest.getHeight(), 1);

    // Columns go in before the bounds, so a row that places its steps when resized already has the
    // new ones.
    pitchRow.setBaseBoundsList (frame.columns);
    accentRow.setBaseBoundsList (frame.columns);
    slideRow.setBaseBoundsList (frame.columns);
    onOffRow.setBaseBoundsList (frame.columns);
    probRow.setBaseBoundsList (frame.columns);
    modRow.setBaseBoundsList (frame.columns);
    lockRow.setBaseBoundsList (frame.columns);
    // The lights get columns worked out from their own area's position instead of the list the
    // rows share.
    stepLights.setBaseBoundsList (columnsFor (frame, frame.lights.getPosition()));

    stepLights.setBounds (frame.lights);
    rndPanel.setBounds (frame.randomise);
    pitchRow.setBounds (pitch);
    accentRow.setBounds (accent);
    slideRow.setBounds (slide);
    onOffRow.setBounds (onOff);
    probRow.setBounds (prob);
    modRow.setBounds (mod);
    lockRow.setBounds (lock);
}
