#pragma once

#include "gui/seq/AcidSeq_CtrlPanel.h"
#include "gui/seq/DarkSeq_CtrlPanel.h"
#include "gui/seq/EuclidSeq_CtrlPanel.h"
#include "gui/seq/HexaSeq_CtrlPanel.h"
#include "gui/seq/M5816Seq_CtrlPanel.h"
#include "gui/seq/Step16Seq_CtrlPanel.h"

#include <array>
#include <memory>

// The six mode control panels as the tabs of a tab component without a tab bar; the one on
// show is the frame's current mode. Each panel is built, bound and coloured when its mode is
// first shown or the panel is asked for, so it shows the parameters as they are then.
//
// Message thread only.
class CtrlPanel : public QmPelorin2_GuiBase
{
public:
    CtrlPanel();
    ~CtrlPanel() override;

    // Binds the panels built and those built later (the frame calls it once).
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Shows the panel of the frame's current mode; the first without a frame above.
    void seqModeIsChanged();

    void colorMapping() override;
    void resized() override;

    int getCurrentTabIndex() const { return tabs.getCurrentTabIndex(); }
    // The panel of mode 0..5 (clamped), built on the first request.
    SeqCtrlPanelBase& getPanel (int mode);
    AcidSeq_CtrlPanel& getAcidPanel() { return typed<AcidSeq_CtrlPanel> (0); }
    DarkSeq_CtrlPanel& getDarkPanel() { return typed<DarkSeq_CtrlPanel> (1); }
    M5816Seq_CtrlPanel& getM5816Panel() { return typed<M5816Seq_CtrlPanel> (2); }
    Step16Seq_CtrlPanel& getStep16Panel() { return typed<Step16Seq_CtrlPanel> (3); }
    HexaSeq_CtrlPanel& getHexaPanel() { return typed<HexaSeq_CtrlPanel> (4); }
    EuclidSeq_CtrlPanel& getEuclidPanel() { return typed<EuclidSeq_CtrlPanel> (5); }

    // The colour behind the shown panel's 1-unit margin, the same in every colour mode.
    static constexpr juce::uint32 tabColour = 0xff202020;

private:
    template <typename Panel>
    Panel& typed (int mode)
    {
        return static_cast<Panel&> (getPanel (mode));
    }

    std::array<std::unique_ptr<SeqCtrlPanelBase>, 6> panels;
    juce::AudioProcessorValueTreeState* boundState = nullptr;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
};
