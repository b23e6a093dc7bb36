#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/LFO_WaveformButton.h"
#include "gui/modulation/LfoPathParams.h"
#include "gui/modulation/LfoWaveDispPanel.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HoriSlider.h"
#include "gui/styles/QmCLAF_LfoButton.h"
#include "gui/styles/QmCLAF_SliderLabel.h"
#include "gui/styles/QmCLAF_SmthSlider.h"
#include "gui/widgets/FxKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

template <typename T> class LfoData;

// The modulator window's LFO page of one unit: the wave picture with its running-phase line,
// the wave selector, the Rate, Offset, Phase and Jitter knobs under the Sync, Phi (invert),
// Exp (square) and Sat switches, the Width slider and the smoothing box. The controls edit
// "modN_lfo_*" through attachments and are learnable under their identifiers. The picture is
// rebuilt 10 ms after the last change that shapes it; the line follows the phase the
// processor publishes, polled every 60 ms while the page is in use.
class LfoUnitPanel : public QmPelorin2_GuiBase
{
public:
    LfoUnitPanel (LfoData<float>& data, int unitIndex);
    ~LfoUnitPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // Redraws the wave picture 10 ms from now (each call restarts the wait).
    void updateWaveDisp();
    // The phase line's 60 ms poll on or off; the unit panel turns it on while the LFO tab shows.
    void controlPhasePosUpdateTimer (bool on);
    LfoPathParams getPramStatesForDrawPath() const;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void resize_guiBounds() override;

    enum KnobIndex { rateKnob, phaseKnob, offsetKnob, jitterKnob, widthSlider, smoothBox };
    enum SwitchIndex { syncSwitch, phiSwitch, expSwitch, satSwitch };

    FxKnob& getKnob (int i) { return knobs[(size_t) juce::jlimit (0, 5, i)]; }
    juce::TextButton& getSwitch (int i) { return switches[(size_t) juce::jlimit (0, 3, i)]; }
    LFO_WaveformButton& getWaveSelector() noexcept { return waveSelector; }
    LfoWaveDispPanel& getWaveDisplay() noexcept { return waveDisplay; }
    juce::Label& getWidthCaption() noexcept { return widthCaption; }

private:
    juce::SharedResourcePointer<QmCLAF_FlatKnob> knobStyle;
    juce::SharedResourcePointer<QmCLAF_LfoButton> switchStyle;
    juce::SharedResourcePointer<QmCLAF_SliderLabel> captionStyle;
    juce::SharedResourcePointer<QmCLAF_SmthSlider> smoothStyle;
    juce::SharedResourcePointer<QmCLAF_HoriSlider> widthStyle;

    juce::Rectangle<int> selectorRect, displayRect, widthRect, captionRect, smoothRect;
    std::array<juce::Rectangle<int>, 4> knobRects, switchRects;

    LFO_WaveformButton waveSelector;
    std::array<FxKnob, 6> knobs;
    std::array<juce::TextButton, 4> switches;
    juce::Label widthCaption;
    juce::Colour unitColour;
    int unitIndex;
    LfoWaveDispPanel waveDisplay;

    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    LfoData<float>& data;
    juce::Value phaseValue;
    float lastPhase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoUnitPanel)
};
