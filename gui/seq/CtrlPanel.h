#pragma once

#include "gui/seq/AcidSeq_CtrlPanel.h"
#include "gui/seq/DarkSeq_CtrlPanel.h"
#include "gui/seq/EuclidSeq_CtrlPanel.h"
#include "gui/seq/HexaSeq_CtrlPanel.h"
#include "gui/seq/M5816Seq_CtrlPanel.h"
#include "gui/seq/Step16Seq_CtrlPanel.h"

// The six mode control panels as the tabs of a tab component without a tab bar; the one on
// show is the frame's current mode. All six stay built and bound while hidden, so every panel
// follows every parameter.
//
// Message thread only.
class CtrlPanel : public QmPelorin2_GuiBase
{
public:
    CtrlPanel();
    ~CtrlPanel() override;

    // Binds the six panels (the frame calls it once).
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Shows the panel of the frame's current mode; the first without a frame above.
    void seqModeIsChanged();
    // The M5816 panel's velocity (0) or gate (1) choice.
    int getVeloGateGlobalLocalState (int kind) const;

    void colorMapping() override;
    void resized() override;

    int getCurrentTabIndex() const { return tabs.getCurrentTabIndex(); }
    SeqCtrlPanelBase& getPanel (int mode);

    AcidSeq_CtrlPanel acidPanel;
    DarkSeq_CtrlPanel darkPanel;
    M5816Seq_CtrlPanel m5816Panel;
    Step16Seq_CtrlPanel step16Panel;
    HexaSeq_CtrlPanel hexaPanel;
    EuclidSeq_CtrlPanel euclidPanel;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };

    // The colour behind the shown panel's 1-unit margin, the same in every colour mode.
    static constexpr juce::uint32 tabColour = 0xff202020;
};
