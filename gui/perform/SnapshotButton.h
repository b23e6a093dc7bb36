#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/SnapButtonBase.h"
#include "gui/styles/QmCLAF_SeqDirButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The row of twelve snapshot buttons, one lit: the selected snapshot ("snapshot_snap"). A
// click (or the Return key) selects through a hidden slider bound to the parameter, as one
// gesture, so the host and the undo history see the user's change however it was made;
// changes of the parameter from elsewhere (host, MIDI notes, chainer) light their button
// within 100 ms without writing anything back.
//
// Message thread only.
class SnapshotButton : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSnapshots = 12;
    static constexpr int followTimer = 0;

    SnapshotButton();
    ~SnapshotButton() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters, const juce::String& paramId);
    // Switches on the button of int(value), limited to 0..11, with notification.
    void setValue (float value);

    void resized() override;
    void resize_guiBounds() override;
    void colorMapping() override;
    void timerCallback (int timerId) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    SnapButtonBase& getButton (int index) { return *snapButtons[(size_t) juce::jlimit (0, numSnapshots - 1, index)]; }
    int getCurIndex() const noexcept { return curIndex; }

    QmSlider snapSlider;

private:
    juce::SharedResourcePointer<QmCLAF_SeqDirButton> buttonStyle;
    int curIndex = 0;
    std::array<std::unique_ptr<SnapButtonBase>, numSnapshots> snapButtons;
    std::unique_ptr<QmChoiceAttachment> snapAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotButton)
};
