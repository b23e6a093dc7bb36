/*
 * Keeps the control panels of all sequencer modes behind one tab component and builds each on
 * demand. A mode change runs through getPanel, which creates, binds and colours the panel and puts
 * it into its tab before that tab is selected. The remembered state and colour index let a panel
 * built late catch up with calls made before it existed.
 */
#include "gui/seq/CtrlPanel.h"

#include "gui/base/QmTabSlot.h"
#include "gui/seq/QmSeqFrameHooks.h"

namespace
{
const char* const tabNames[] = { "Acid Ctrl", "Dark Ctrl", "M5816 Ctrl", "Step16 Ctrl", "Hexa Ctrl", "Euclid Ctrl" };
} // namespace

CtrlPanel::CtrlPanel()
{
    // Each tab gets its panel when the panel is built.
    for (const auto* name : tabNames)
        tabs.addTab (name, juce::Colour (tabColour), nullptr, false);

    tabs.setOutline (0);
    addAndMakeVisible (tabs);
}

CtrlPanel::~CtrlPanel()
{
    // The array owns the panels, so the tabs drop them here while they still exist.
    tabs.clearTabs();
}

SeqCtrlPanelBase& CtrlPanel::getPanel (int mode)
{
    mode = juce::jlimit (0, 5, mode);
    auto& slot = panels[(size_t) mode];

    if (slot != nullptr)
        return *slot;

    // The case numbers must match the order of tabNames and the numbers in the typed getters,
    // whose static_cast is unchecked.
    switch (mode)
    {
        case 0:  slot = std::make_unique<AcidSeq_CtrlPanel>(); break;
        case 1:  slot = std::make_unique<DarkSeq_CtrlPanel>(); break;
        case 2:  slot = std::make_unique<M5816Seq_CtrlPanel>(); break;
        case 3:  slot = std::make_unique<Step16Seq_CtrlPanel>(); break;
        case 4:  slot = std::make_unique<HexaSeq_CtrlPanel>(); break;
        default: slot = std::make_unique<EuclidSeq_CtrlPanel>(); break;
    }

    if (boundState != nullptr)
        slot->setAttachments (*boundState);

    slot->colorIndex = colorIndex;
    slot->colorMapping();

    QmTabSlot::fill (tabs, mode, tabNames[mode], juce::Colour (tabColour), slot.get());
    return *slot;
}

void CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    boundState = &state;

    for (auto& panel : panels)
        if (panel != nullptr)
            panel->setAttachments (state);
}

void CtrlPanel::seqModeIsChanged()
{
    auto* frame = findParentComponentOfClass<QmSeqFrameHooks>();
    const int mode = frame != nullptr ? juce::jlimit (0, 5, frame->getCurSeqMode()) : 0;
    // The tabs start without content, so the panel must be in place before its tab is selected.
    getPanel (mode);
    tabs.setCurrentTabIndex (mode, true);
}

void CtrlPanel::colorMapping()
{
    for (auto& panel : panels)
    {
        if (panel != nullptr)
        {
            panel->colorIndex = colorIndex;
            panel->colorMapping();
        }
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
