#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_WaveformButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The LFO page's wave selector: eight radio buttons in two joined rows ("Sin" .. "Up" over
// "UpC1" .. "Rnd") and a hidden slider that carries "_lfo_wave". A click sets the slider; a
// parameter change from elsewhere lights its button on the next message-loop turn. Either way
// the page redraws its wave picture 10 ms later.
class LFO_WaveformButton : public QmPelorin2_GuiBase
{
public:
    explicit LFO_WaveformButton (int unitIndex);
    ~LFO_WaveformButton() override;

    // Binds the hidden slider (replacing an earlier binding); the buttons get the identifier as
    // their component ID.
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void calcGuiBaseStuff();

    int getCurrentIndex() const noexcept { return currentIndex; }
    juce::TextButton& getButton (int i) { return buttons[(size_t) juce::jlimit (0, 7, i)]; }
    juce::Slider& getWaveSlider() noexcept { return waveSlider; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void updateCompColor() override;
    void handleAsyncUpdate() override;

private:
    void askForRedraw();

    juce::SharedResourcePointer<QmCLAF_WaveformButton> waveStyle;
    int currentIndex = 0;
    const int unitIndex;
    std::array<juce::TextButton, 8> buttons;
    QmSlider waveSlider;
    std::unique_ptr<QmChoiceAttachment> attachment;
    std::array<juce::Rectangle<int>, 8> buttonRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFO_WaveformButton)
};
