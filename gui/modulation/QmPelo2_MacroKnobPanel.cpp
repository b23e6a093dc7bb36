/*
 * Holds four knob units side by side and passes attachments, colours and bounds on to each of
 * them. A resize computes the unit rectangles and the frame path from the current size, then
 * places the units. The frame ignores the mouse, so it takes no clicks meant for the knobs.
 */
#include "gui/modulation/QmPelo2_MacroKnobPanel.h"

#include "gui/modulation/QmMacroRowLayout.h"

QmPelo2_MacroKnobPanel::QmPelo2_MacroKnobPanel()
{
    addAndMakeVisible (frame);
    frame.setFill (juce::Colours::white.withAlpha (0.15f));
    frame.setInterceptsMouseClicks (false, false);

    for (int i = 0; i < 4; ++i)
    {
        units[(size_t) i] = std::make_unique<QmPelo2_MacroKnobUnit> (i);
        addAndMakeVisible (*units[(size_t) i]);
    }
}

QmPelo2_MacroKnobPanel::~QmPelo2_MacroKnobPanel() = default;

void QmPelo2_MacroKnobPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (auto& u : units)
        u->setAttachments (state);
}

void QmPelo2_MacroKnobPanel::colorMapping()
{
    for (auto& u : units)
    {
        // Set first, because the unit's colorMapping() looks up its background with its own
        // colorIndex.
        u->colorIndex = colorIndex;
        u->colorMapping();
    }

    repaint();
}

void QmPelo2_MacroKnobPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    unitRects = QmMacroRowLayout::unitBounds (getWidth(), getHeight(), true);
}

void QmPelo2_MacroKnobPanel::updaatePath()
{
    frame.setPath (QmMacroRowLayout::framePath (getWidth(), getHeight()));
}

void QmPelo2_MacroKnobPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_MacroKnobPanel::resized()
{
    // Has to run before the loop below, which reads unitRects.
    calcGuiBaseStuff();
    updaatePath();

    for (size_t i = 0; i < units.size(); ++i)
        units[i]->setBounds (unitRects[i]);
}
