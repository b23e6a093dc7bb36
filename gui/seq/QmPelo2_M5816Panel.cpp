/*
 * Arranges the step lights, the randomise column and ten rows of per-step controls on shared
 * columns. Some of the rows and the helpers that bind, shift, colour and cut them come from
 * QmVeloGateGridPanel; this class adds its own rows and their proportions. Parameters are bound by
 * prefix, and a step shift is passed to the rows one by one, so a new row must be added to the
 * constructor, setAttachments, stepShift, colorMapping and resized alike.
 */
#include "gui/seq/QmPelo2_M5816Panel.h"

QmPelo2_M5816Panel::QmPelo2_M5816Panel (const juce::Value& currentStep) : QmVeloGateGridPanel (2), stepLights (currentStep)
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
    bindNumberRows (state, "m5816_");
    subStepRow.setAttachments (state);
}

void QmPelo2_M5816Panel::stepShift (int direction)
{
    pitchRow.stepShift (direction);
    shiftNumberRows (direction);
    subStepRow.stepShift (direction);

    for (auto* row : { &skipRow, &slideRow, &onOffRow, &lockRow })
        row->stepShift (direction);

    // The probabilities must move in the same direction as the rest, or they would end up beside
    // another step's pitch and switches.
    probRow.stepShift (direction);
}

void QmPelo2_M5816Panel::scaleIsUpdated()
{
    pitchRow.scaleIsUpdated();
}

void QmPelo2_M5816Panel::colorMapping()
{
    colourChildren ({ &stepLights, &rndPanel, &pitchRow, &skipRow, &slideRow, &onOffRow, &lockRow, &octRow, &veloRow,
                      &gateRow, &subStepRow, &probRow });
}

void QmPelo2_M5816Panel::resized()
{
    calcGuiBaseStuff();

    // A copy, because the calls below cut rows off it from the top down; their order is the order
    // on screen.
    auto rest = frame.rows;
    const int gap = juce::jmax (2, (int) (0.017 * getHeight()));

    const auto top = takeTopRows (rest, 0.32, 0.11, gap);
    // The sub-step row is 1.76 box rows high, without a gap.
    auto subSteps = takeRow (rest, (int) (1.76 * (top.oct.getHeight() + gap)), 0);
    // With boxes 30 high and a gap of 5, the sub-step strip is (int) (1.76 * 35) = 61 high, and
    // trimming 5 at top and bottom leaves 51.
    subSteps = subSteps.reduced (0, (int) (0.09 * subSteps.getHeight()));
    // Measured once, before the three cuts, so that slide, skip and on/off ask for the same
    // height; computed anew each time, it would shrink as rest does.
    const int toggleHeight = (int) (0.23 * rest.getHeight());
    const auto slide = takeRow (rest, toggleHeight, gap);
    const auto skip = takeRow (rest, toggleHeight, gap);
    const auto onOff = takeRow (rest, toggleHeight, gap);
    const auto prob = takeRow (rest, (int) (0.69 * onOff.getHeight()), gap);
    auto lock = takeRow (rest, rest.getHeight(), gap);
    // Trims one pixel at top and bottom, but nothing from a height of 0 or 1, which would
    // otherwise turn negative.
    lock = lock.reduced (0, juce::jmin (1, lock.getHeight() / 2));

    // Comes before the setBounds calls because a size change runs a row's resized at once.
    shareColumns ({ &pitchRow, &octRow, &veloRow, &gateRow, &subStepRow, &slideRow, &skipRow, &onOffRow, &probRow, &lockRow });

    stepLights.setBounds (frame.lights);
    rndPanel.setBounds (frame.randomise);
    pitchRow.setBounds (top.pitch);
    octRow.setBounds (top.oct);
    veloRow.setBounds (top.velo);
    gateRow.setBounds (top.gate);
    subStepRow.setBounds (subSteps);
    slideRow.setBounds (slide);
    skipRow.setBounds (skip);
    onOffRow.setBounds (onOff);
    probRow.setBounds (prob);
    lockRow.setBounds (lock);
}
