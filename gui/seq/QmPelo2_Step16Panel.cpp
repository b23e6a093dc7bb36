/*
 * Arranges the step lights, the randomise column and seven rows of per-step controls on shared
 * columns. Binding, shifting and colouring are passed on to the rows, partly through helpers of
 * QmVeloGateGridPanel, which also supplies the number rows. In resized the rows are cut from one
 * shrinking rectangle, so each height depends on the cuts before it.
 */
#include "gui/seq/QmPelo2_Step16Panel.h"

QmPelo2_Step16Panel::QmPelo2_Step16Panel (const juce::Value& currentStep) : QmVeloGateGridPanel (3), stepLights (currentStep)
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
    bindNumberRows (state, "step16_");
    stepActRow.setAttachments (state);
}

void QmPelo2_Step16Panel::stepShift (int direction)
{
    // Each row shifts only its own values, so all calls need the same direction to keep a step's
    // pitch, numbers, action, lock and probability together.
    pitchRow.stepShift (direction);
    shiftNumberRows (direction);
    stepActRow.stepShift (direction);
    lockRow.stepShift (direction);
    probRow.stepShift (direction);
}

void QmPelo2_Step16Panel::scaleIsUpdated()
{
    pitchRow.scaleIsUpdated();
}

void QmPelo2_Step16Panel::colorMapping()
{
    colourChildren ({ &stepLights, &rndPanel, &pitchRow, &lockRow, &octRow, &veloRow, &gateRow, &stepActRow, &probRow });
}

void QmPelo2_Step16Panel::resized()
{
    calcGuiBaseStuff();

    auto rest = frame.rows;
    const int gap = juce::jmax (2, (int) (0.014 * getHeight()));

    const auto top = takeTopRows (rest, 0.37, 0.125, gap);
    // The action row takes 79 % of what the top rows left, for example 158 of 200. The probability
    // row follows the number boxes instead: a box height of 30 asks for 18, however much is left.
    const auto actions = takeRow (rest, (int) (0.79 * rest.getHeight()), gap);
    const auto prob = takeRow (rest, juce::roundToInt (0.6 * top.oct.getHeight()), gap);
    // The lock row reaches down to one unit above the panel's bottom edge.
    rest.setBottom (juce::jmax (rest.getY(), getHeight() - 1));
    const auto lock = takeRow (rest, rest.getHeight(), gap);

    shareColumns ({ &pitchRow, &octRow, &veloRow, &gateRow, &stepActRow, &probRow, &lockRow });

    stepLights.setBounds (frame.lights);
    rndPanel.setBounds (frame.randomise);
    pitchRow.setBounds (top.pitch);
    octRow.setBounds (top.oct);
    veloRow.setBounds (top.velo);
    gateRow.setBounds (top.gate);
    stepActRow.setBounds (actions);
    probRow.setBounds (prob);
    lockRow.setBounds (lock);
}
