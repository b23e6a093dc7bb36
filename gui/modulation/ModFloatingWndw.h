#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

template <typename T> class LfoData;
template <typename T> class ProbLfoData;
template <typename T> class StepLfoData;
template <typename T> class MpeData;
template <typename T> class SahData;

// Stand-in for the content of the floating modulation window: the editor of one modulation
// unit at a time, shown by the sequencer frame over the editor.
class ModFloatingWndw : public QmStandInPanel
{
public:
    template <typename Data>
    using PerUnit = std::array<Data, 4>;

    ModFloatingWndw (PerUnit<LfoData<float>>&, PerUnit<ProbLfoData<float>>&, PerUnit<StepLfoData<float>>&,
                     PerUnit<MpeData<float>>&, PerUnit<SahData<float>>&)
        : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg)
    {
    }

    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }
    // Shows the editor of unit 0..3.
    void setModUnitIndex (int unit)
    {
        unitIndex = unit;
        record ("setModUnitIndex " + juce::String (unit));
    }
    int getModUnitIndex() const noexcept { return unitIndex; }
    // After a full initialise: every unit clears its envelope points.
    void initButtonClicked() { record ("initButtonClicked"); }
    // Refreshes every unit panel shortly after a plug-in state load.
    void presetChanged() { record ("presetChanged"); }

private:
    int unitIndex = 0;
};
