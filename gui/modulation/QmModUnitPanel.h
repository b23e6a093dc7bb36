#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/ModTabComp.h"
#include "gui/modulation/QmMod2_MpePanel.h"
#include "gui/modulation/QmMod_ProbLfoPanel.h"
#include "gui/modulation/QmMod_SahPanel.h"
#include "gui/modulation/QmMod_StepLfoPanel.h"
#include "gui/styles/QmCLAF_TabbedComp.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

template <typename T> class LfoData;
template <typename T> class ProbLfoData;
template <typename T> class StepLfoData;
template <typename T> class MpeData;
template <typename T> class SahData;

// The editor of one modulation unit in the floating modulation window: type tabs "LFO",
// "PLFO", "SLFO", "MPE" and "S&H" over the page of the current type. The current tab is the
// unit's type ("mod_unit" N "_type"): choosing a tab sets the type, and a type set from
// elsewhere (host, preset, undo) chooses the tab. Only the current type's page is visible
// and enabled, so only its display timers run.
//
// Message thread only.
class QmModUnitPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numTypes = 5;

    QmModUnitPanel (int unitIndex, LfoData<float>&, ProbLfoData<float>&, StepLfoData<float>&, MpeData<float>&,
                    SahData<float>&);
    ~QmModUnitPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Shows the current tab's page and writes its index into the type parameter.
    void updateModTypeDisp();
    void presetChanged();
    void initButtonClicked();
    void updateLfoDisp();

    int getUnitIndex() const noexcept { return unitIndex; }
    ModTabComp& getTabs() noexcept { return tabs; }
    juce::Component& getTypePanel (int type);
    LfoUnitPanel& getLfoPanel() noexcept { return lfoPanel; }
    QmMod_ProbLfoPanel& getProbLfoPanel() noexcept { return probLfoPanel; }
    QmMod_StepLfoPanel& getStepLfoPanel() noexcept { return stepLfoPanel; }
    QmMod2_MpePanel& getMpePanel() noexcept { return mpePanel; }
    QmMod_SahPanel& getSahPanel() noexcept { return sahPanel; }

    static const juce::StringArray& typeNames();

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void resize_guiBounds() override;

private:
    QmCLAF_TabbedComp tabStyle;
    const int unitIndex;
    LfoUnitPanel lfoPanel;
    QmMod_ProbLfoPanel probLfoPanel;
    QmMod_StepLfoPanel stepLfoPanel;
    QmMod2_MpePanel mpePanel;
    QmMod_SahPanel sahPanel;
    ModTabComp tabs;
    QmSlider typeSlider;
    std::unique_ptr<QmChoiceAttachment> typeAttachment;
    int tabDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModUnitPanel)
};
