#include "gui/seq/CtrlPanel.h"

#include "gui/seq/QmSeqFrameHooks.h"

CtrlPanel::CtrlPanel()
{
    const std::pair<const char*, juce::Component*> pages[] {
        { "Acid Ctrl", &acidPanel },     { "Dark Ctrl", &darkPanel }, { "M5816 Ctrl", &m5816Panel },
        { "Step16 Ctrl", &step16Panel }, { "Hexa Ctrl", &hexaPanel }, { "Euclid Ctrl", &euclidPanel },
    };

    for (const auto& [name, page] : pages)
        tabs.addTab (name, juce::Colour (tabColour), page, false);

    tabs.setOutline (0);
    addAndMakeVisible (tabs);
}

CtrlPanel::~CtrlPanel()
{
    tabs.clearTabs();
}

SeqCtrlPanelBase& CtrlPanel::getPanel (int mode)
{
    SeqCtrlPanelBase* panels[] { &acidPanel, &darkPanel, &m5816Panel, &step16Panel, &hexaPanel, &euclidPanel };
    return *panels[juce::jlimit (0, 5, mode)];
}

void CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (int mode = 0; mode < 6; ++mode)
        getPanel (mode).setAttachments (state);
}

void CtrlPanel::seqModeIsChanged()
{
    auto* frame = findParentComponentOfClass<QmSeqFrameHooks>();
    tabs.setCurrentTabIndex (frame != nullptr ? juce::jlimit (0, 5, frame->getCurSeqMode()) : 0, true);
}

int CtrlPanel::getVeloGateGlobalLocalState (int kind) const
{
    return m5816Panel.getVeloGateGlobalLocalState (kind);
}

void CtrlPanel::colorMapping()
{
    for (int mode = 0; mode < 6; ++mode)
    {
        auto& panel = getPanel (mode);
        panel.colorIndex = colorIndex;
        panel.colorMapping();
    }

    repaint();
}

void CtrlPanel::resized()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    tabs.setTabBarDepth (0);
    tabs.setBounds (getLocalBounds().reduced (1));
}
