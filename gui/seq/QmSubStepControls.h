#pragma once

#include "gui/seq/QmSubStepBars.h"
#include "gui/widgets/QmComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

// The controls of one "M5816" step's sub-steps and their attachments: the count choice box
// ("m5816_scountN"), four on/off toggles ("m5816_stepN_subonoff1..4") and three connect
// toggles ("m5816_stepN_subconnect1..3"). The sub-step cell keeps them hidden as carriers of
// the values; the step-action window shows its own set.
//
// Message thread only.
class QmSubStepControls
{
public:
    QmSubStepControls();
    ~QmSubStepControls();

    // Step 0..15; replaces earlier attachments.
    void bind (juce::AudioProcessorValueTreeState& state, int step);
    void release();

    QmSubStepBars::State read() const;
    // Writes through the attachments at once, so the parameters follow within the call.
    void write (const QmSubStepBars::State& s);

    // Called on every change of any control, whoever makes it (click, host, undo).
    void onChange (std::function<void()> callback);

    QmComboBox countBox;
    std::array<juce::TextButton, 4> onOff;
    std::array<juce::TextButton, 3> connect;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> countAttachment;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 4> onOffAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3> connectAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmSubStepControls)
};
