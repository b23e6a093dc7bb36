#include "gui/modulation/QmPelo2_MacroButtonPanel.h"

#include "gui/modulation/QmMacroRowLayout.h"

QmPelo2_MacroButtonPanel::QmPelo2_MacroButtonPanel (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    addAndMakeVisible (frame);
    frame.setFill (juce::Colours::white.withAlpha (0.15f));
    frame.setInterceptsMouseClicks (false, false);

    for (int i = 0; i < 4; ++i)
    {
        units[(size_t) i] = std::make_unique<QmPelo2_MacroButtonUnit> (i);
        addAndMakeVisible (*units[(size_t) i]);
    }

    presetChanged();
}

QmPelo2_MacroButtonPanel::~QmPelo2_MacroButtonPanel() = default;

void QmPelo2_MacroButtonPanel::setAttachments (juce::AudioProcessorValueTreeState& apvts)
{
    for (auto& u : units)
        u->setAttachments (apvts);
}

void QmPelo2_MacroButtonPanel::colorMapping()
{
    for (auto& u : units)
    {
        u->colorIndex = colorIndex;
        u->colorMapping();
    }

    repaint();
}

void QmPelo2_MacroButtonPanel::presetChanged()
{
    if (! state.isValid())
        return;

    for (int n = 1; n <= 4; ++n)
    {
        // Stored text that is not a number reads 0, so an unusable mode comes back momentary.
        const int mode = state.getProperty ("macrobutton_mode" + juce::String (n), 0).toString().getIntValue();
        units[(size_t) n - 1]->button.momentary = mode == 0;
    }
}

void QmPelo2_MacroButtonPanel::setButtonMode (int buttonIndex, bool momentary)
{
    if (state.isValid())
        state.setProperty ("macrobutton_mode" + juce::String (buttonIndex + 1), momentary ? 0 : 1, nullptr);
}

void QmPelo2_MacroButtonPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    unitRects = QmMacroRowLayout::unitBounds (getWidth(), getHeight(), false);
}

void QmPelo2_MacroButtonPanel::updaatePath()
{
    frame.setPath (QmMacroRowLayout::framePath (getWidth(), getHeight()));
}

void QmPelo2_MacroButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_MacroButtonPanel::resized()
{
    calcGuiBaseStuff();
    updaatePath();

    for (size_t i = 0; i < units.size(); ++i)
        units[i]->setBounds (unitRects[i]);
}
