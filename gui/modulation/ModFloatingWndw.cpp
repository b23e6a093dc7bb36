/*
 * Holds one panel per modulation unit in a tab component and shows the chosen one. The units array
 * owns the panels and the tabs only display them, which fixes the order of teardown. Attachments,
 * preset changes and init clicks are passed on to every unit, preset changes after a delay.
 */
#include "gui/modulation/ModFloatingWndw.h"

#include "modulation/LfoData.h"
#include "modulation/MpeData.h"
#include "modulation/ProbLfoData.h"
#include "modulation/SahData.h"
#include "modulation/StepLfoData.h"

ModFloatingWndw::ModFloatingWndw (PerUnit<LfoData<float>>& lfo, PerUnit<ProbLfoData<float>>& probLfo,
                                  PerUnit<StepLfoData<float>>& stepLfo, PerUnit<MpeData<float>>& mpe,
                                  PerUnit<SahData<float>>& sah)
{
    // A depth of 0 leaves no tab buttons to click, so units change through setModUnitIndex.
    tabs.setTabBarDepth (0);
    tabs.setOutline (0);
    addAndMakeVisible (tabs);

    for (int u = 0; u < numUnits; ++u)
    {
        const auto i = (size_t) u;
        auto* unit = units.add (new QmModUnitPanel (u, lfo[i], probLfo[i], stepLfo[i], mpe[i], sah[i]));
        unit->setVisible (false);
        tabs.addTab (juce::String (u + 1), juce::Colours::black, unit, false);
    }

    // The first tab added showed its unit; none shows until a unit is chosen.
    for (auto* unit : units)
        unit->setVisible (false);
}

ModFloatingWndw::~ModFloatingWndw()
{
    stopTimer (refreshTimer);
    // The tabs hold pointers to the units, so they let go before the units are deleted.
    tabs.clearTabs();

    for (int u = units.size(); --u >= 0;)
        units.remove (u);
}

void ModFloatingWndw::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (auto* unit : units)
        unit->setAttachments (state);
}

void ModFloatingWndw::setModUnitIndex (int unit)
{
    unitIndex = juce::jlimit (0, numUnits - 1, unit);
    tabs.setCurrentTabIndex (unitIndex, true);

    for (int j = 0; j < numUnits; ++j)
    {
        // Choosing unit 0 first changes no tab, since tab 0 is already current; this line is what
        // shows it.
        units[j]->setVisible (j == unitIndex);
        units[j]->updateLfoDisp();
    }

    repaint();
}

void ModFloatingWndw::presetChanged()
{
    // Each call restarts the wait, so a burst of changes refreshes the units once.
    startTimer (refreshTimer, refreshDelayMs);
}

void ModFloatingWndw::timerCallback (int timerId)
{
    if (timerId != refreshTimer)
        return;

    stopTimer (refreshTimer);

    for (auto* unit : units)
        unit->presetChanged();
}

void ModFloatingWndw::initButtonClicked()
{
    for (auto* unit : units)
        unit->initButtonClicked();
}

void ModFloatingWndw::paint (juce::Graphics& g)
{
    const auto colour = theme->modUnitColour[unitIndex];
    g.fillAll (colour);
    juce::Path frame;
    frame.addRectangle (getLocalBounds().toFloat());
    g.setColour (colour.darker (0.8f));
    // Half the 4-pixel stroke falls outside the bounds; the 2 pixels inside match the margin left
    // round the tabs.
    g.strokePath (frame, juce::PathStrokeType (4.0f));
}

void ModFloatingWndw::resized()
{
    tabs.setBounds (getLocalBounds().reduced (2));
}
