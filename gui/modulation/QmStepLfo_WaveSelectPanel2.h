#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/WaveSelButton.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton2.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The wave selector at the top of the step LFO editor: 13 wave buttons, "Sin" to "Bias" (the
// step wave indices 0 to 12), one of them highlighted. Clicking one only remembers that wave
// (in a hidden slider attached to the unit's "_slfo_wave"); no step changes. The highlight
// follows the parameter, whoever changes it (a state load, undo, the host). A wave reaches
// a step by dragging its button onto the value row: the selector is the drag container.
//
// Message thread only.
class QmStepLfo_WaveSelectPanel2 : public QmPelorin2_GuiBase,
                                   public juce::DragAndDropContainer
{
public:
    static constexpr int numWaves = 13;

    // unitIndex 0..3 picks the buttons' colour, which stays for the selector's life.
    explicit QmStepLfo_WaveSelectPanel2 (int unitIndex);
    ~QmStepLfo_WaveSelectPanel2() override;

    // Attaches the remembered wave ("mod1_slfo_wave", 0..13) and highlights its button
    // (13 counts as 12, "Bias"); every button gets the ID as its component ID.
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& id);

    WaveSelButton& getButton (int index) { return buttons[(size_t) index]; }
    int getActiveIndex() const noexcept { return activeIndex; }
    const juce::Slider& getWaveSlider() const noexcept { return waveSlider; }

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void resize_guiBounds() override;

private:
    // Lights the button of a remembered wave (13 counts as 12) without a click.
    void highlight (double rememberedWave);

    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton2> buttonStyle;
    std::array<WaveSelButton, numWaves> buttons;
    int activeIndex = 0;
    QmSlider waveSlider;   // never shown
    juce::OwnedArray<QmChoiceAttachment> attachments;
    std::array<juce::Rectangle<int>, numWaves> buttonRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_WaveSelectPanel2)
};
