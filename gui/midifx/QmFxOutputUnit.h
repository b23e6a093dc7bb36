#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A controller output as the CC slots and the MIDI controller units show it: a modulatable
// value knob whose pop-up text is the value sent (0..127, or the signed pitch bend), a
// range box "RNG" and, where the output has a floor, a minimum box "Min".
//
// Message thread only.
class QmFxOutputUnit : public QmPelorin2_GuiBase
{
public:
    enum class Kind
    {
        controller,   // 0..127 between "Min" and "Min" + "RNG"
        pitchBend     // -8192..+8192 scaled by "RNG"; no minimum box
    };

    explicit QmFxOutputUnit (Kind kind);
    ~QmFxOutputUnit() override;

    // Binds the knob to id, the range box to id + "max" and the minimum box to id + "min",
    // then installs the texts (after binding, which installs its own).
    void attachOutput (juce::AudioProcessorValueTreeState& state, const juce::String& id);
    // Knob at 0 without sources, range 1, minimum 0.
    void initialiseOutput();
    // The knob's and boxes' colours of the current colour mode.
    void colourOutput();

    void paint (juce::Graphics&) override;

    const Kind kind;
    QmModulatableKnob knob;
    FxKnob rangeBox, minBox;

protected:
    bool hasMinimum() const noexcept { return kind == Kind::controller; }

private:
    void setUpBox (FxKnob& box, const juce::String& name, const juce::String& tooltip);

    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> boxStyle;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> boxAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmFxOutputUnit)
};
