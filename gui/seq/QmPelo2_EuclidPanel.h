#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/EuclidSeq_RhythmDispPanel.h"
#include "gui/seq/EuclidSeq_TrkCtrlPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class EuclidSeqData;

// The "Euclid" step editor, the sixth mode tab of the sequencer frame: the four track strips
// stacked at the left and the ring display, nearly square, at the right.
//
// Message thread only.
class QmPelo2_EuclidPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numTracks = 4;

    QmPelo2_EuclidPanel (EuclidSeqData& data, const juce::Value& currentStep);

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void scaleIsUpdated();
    // which 0 velocity, 1 gate; mode 1 enables the per-track knobs, 0 greys them out.
    void setVeloGateGlobalStepMode (int which, int mode);
    void initButtonClicked() {}

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

    EuclidSeq_RhythmDispPanel& getDisplay() { return display; }
    EuclidSeq_TrkCtrlPanel& getTrack (int track) { return tracks[(size_t) track]; }

    EuclidSeqData& euclidData;

private:
    EuclidSeq_RhythmDispPanel display;
    std::array<EuclidSeq_TrkCtrlPanel, numTracks> tracks { EuclidSeq_TrkCtrlPanel (0), EuclidSeq_TrkCtrlPanel (1),
                                                           EuclidSeq_TrkCtrlPanel (2), EuclidSeq_TrkCtrlPanel (3) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_EuclidPanel)
};
