#pragma once

#include "gui/base/QmStandInPanel.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/midimap/QmPelo2_MidiTrigMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/QmPelo2_ModMainPanel.h"
#include "gui/seq/QmPelo2_AcidPanel.h"
#include "gui/seq/QmPelo2_M5816Panel.h"
#include "gui/seq/QmPelo2_Step16Panel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class EuclidSeqData;
class ModSigState;
template <typename T> class LfoData;
template <typename T> class ProbLfoData;
template <typename T> class StepLfoData;
template <typename T> class MpeData;
template <typename T> class SahData;

// Stand-in for the sequencer frame in the main panel's sequencer area. It takes what the
// frame needs, fills its bounds with the mode's panel colour and shows nothing else. Through
// it the editor and the main panel reach the mode editors and the pages the frame hosts; a
// page that does not exist reads as null.
class QmPelo2_SeqModeMainPanel : public QmStandInPanel
{
public:
    template <typename Data>
    using PerUnit = std::array<Data, 4>;

    QmPelo2_SeqModeMainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree uiState, int colorIndex,
                              const juce::Value& currentStep, const juce::Value& snapshot, EuclidSeqData&,
                              PerUnit<LfoData<float>>&, PerUnit<ProbLfoData<float>>&, PerUnit<StepLfoData<float>>&,
                              PerUnit<MpeData<float>>&, PerUnit<SahData<float>>&, ModSigState&,
                              juce::ValueTree midiMapState);
    ~QmPelo2_SeqModeMainPanel() override;

    // Removes the floating modulation window from the editor when it is shown.
    void closeModFloatWndw();
    // After a full initialise: refreshes the floating window and the mode editors' velocity
    // and gate states.
    void initButtonClicked() { record ("initButtonClicked"); }
    // The mode editor on show rewrites its pitch names.
    void scaleIsUpdated() { record ("scaleIsUpdated"); }

    QmPelo2_AcidPanel* getAcidPanel() noexcept { return &acidPanel; }
    QmPelo2_M5816Panel* getM5816Panel() noexcept { return &m5816Panel; }
    QmPelo2_Step16Panel* getStep16Panel() noexcept { return &step16Panel; }
    QmPelo2_ModMainPanel* getModMainPanel() noexcept { return &modMainPanel; }
    ModFloatingWndw* getModFloatingWndw() noexcept { return &modFloatingWndw; }
    QmPelo2_MidiTrigMainPanel* getMidiTrigMainPanel() noexcept { return &midiTrigMainPanel; }
    QmPelo2_MidiMapMainPanel* getMidiMapMainPanel() noexcept { return &midiMapMainPanel; }

private:
    QmPelo2_AcidPanel acidPanel;
    QmPelo2_M5816Panel m5816Panel;
    QmPelo2_Step16Panel step16Panel;
    QmPelo2_ModMainPanel modMainPanel;
    ModFloatingWndw modFloatingWndw;
    QmPelo2_MidiTrigMainPanel midiTrigMainPanel;
    QmPelo2_MidiMapMainPanel midiMapMainPanel;
};
