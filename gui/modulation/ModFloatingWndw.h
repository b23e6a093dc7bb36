#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmModUnitPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

template <typename T> class LfoData;
template <typename T> class ProbLfoData;
template <typename T> class StepLfoData;
template <typename T> class MpeData;
template <typename T> class SahData;

// The content of the floating modulation window that the sequencer frame shows over the
// editor: the editors of the four modulation units, one shown at a time, on the shown
// unit's colour. Closing the window keeps every unit editor as it was.
//
// Message thread only.
class ModFloatingWndw : public QmPelorin2_GuiBase
{
public:
    template <typename Data>
    using PerUnit = std::array<Data, 4>;

    static constexpr int numUnits = 4;
    static constexpr int refreshTimer = 0;
    static constexpr int refreshDelayMs = 30;

    ModFloatingWndw (PerUnit<LfoData<float>>&, PerUnit<ProbLfoData<float>>&, PerUnit<StepLfoData<float>>&,
                     PerUnit<MpeData<float>>&, PerUnit<SahData<float>>&);
    ~ModFloatingWndw() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Shows the editor of unit 0..3.
    void setModUnitIndex (int unit);
    int getModUnitIndex() const noexcept { return unitIndex; }
    // After a plug-in state load: the envelopes reload from their trees, once for a burst of
    // loads (30 ms after the last).
    void presetChanged();
    // After a full initialise: every unit clears its envelope points.
    void initButtonClicked();

    QmModUnitPanel& getUnitPanel (int unit) { return *units[juce::jlimit (0, numUnits - 1, unit)]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    int unitIndex = 0;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<QmModUnitPanel> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModFloatingWndw)
};
