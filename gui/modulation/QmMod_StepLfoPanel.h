#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_PresetMenuHandler.h"
#include "gui/modulation/QmStepLfo_WaveSelectPanel2.h"
#include "params/QmParamRandomizer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

template <typename T> class StepLfoData;

// The "SLFO" page of a modulation unit: the 16-step LFO editor. From top to bottom the wave
// selector, the step bars (level and wave), the lock row, the on/off row, the rate row and
// the control strip. It carries out what acts on several rows at once, always inside the
// window the strip's start and size choose (wrapping past step 16): randomise and clear of a
// row, which leave locked steps alone; shifting every row one step; dimming the steps
// outside the window (60 ms after the last start or size change). Its menu holds the step
// LFO presets and the clipboard.
//
// Message thread only.
class QmMod_StepLfoPanel : public QmStepLfo_PresetMenuHandler,
                           public QmPelorin2_GuiBase,
                           public QmStepLfo_EditorHooks
{
public:
    static constexpr int dimTimer = 0;
    static constexpr int dimDelayMs = 60;
    static constexpr int numSteps = 16;

    QmMod_StepLfoPanel (StepLfoData<float>& data, int unitIndex);
    ~QmMod_StepLfoPanel() override;

    // Binds every row to the parameters of unit unitIndex + 1.
    void setAttachments (juce::AudioProcessorValueTreeState& state, int unitIndex);

    QmStepLfo_WaveSelectPanel2& getWaveSelector() noexcept { return waveSelect; }

    // The editor's hooks for its rows.
    juce::RectangleList<int> getBaseRectList() const override { return stepPanel.getStepRects(); }
    void stepLockChanged() override;
    void stepRateModeChanged() override;
    void trigRdnRst (int row, bool randomise, float amount) override;
    void rotStepVals (int direction) override;
    void openPopupMenu() override;
    void seqStrtSizeChanged (int start, int size) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void calloutBoxButtonIsClicked (int buttonId) override;
    void updateCompColor() override;
    void resize_guiBounds() override;
    void handleAsyncUpdate() override;

private:
    void dimOutsideWindow();

    QmStepLfo_WaveSelectPanel2 waveSelect;
    const int unitIndex;
    std::array<bool, numSteps> lockCopy {};
    juce::Random random;
    QmParamRandomizer randomizer { random };
    StepLfoData<float>& data;

    struct Layout
    {
        juce::Rectangle<int> waves, steps, locks, onOff, rates, strip;
    };

    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod_StepLfoPanel)
};
