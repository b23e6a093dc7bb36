#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midimap/QmMapKeyboard.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_MapKeyBox.h"
#include "gui/widgets/QmComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <optional>

// The content of the "Midi Input Map" window: a 128-key keyboard with the transpose range,
// the snapshot range and the trigger key marked under it, the three boxes that choose them
// (written into the settings' note map tree, which the processor takes them from), the
// Global/Local switch of the trigger key and the local-note box.
//
// "----" in a box stores 128, which is no key. The panel has fixed colours of its own.
//
// Message thread only.
class QmZLV2_MidiMapPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int noKeyItemId = 129;
    static constexpr juce::uint32 fillColourValue = 0xff2e3d4a;
    static constexpr const char* footnote = "*Please don't assign multiple functions to the keys.  It won't work.";

    explicit QmZLV2_MidiMapPanel (juce::ValueTree midiMapTree);
    ~QmZLV2_MidiMapPanel() override;

    // Binds the switch to "miditrig_glblcl" and the local-note box to "miditrig_localnote"
    // (a second call replaces the bindings), then shows the box the switch asks for.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // A map box's new choice into the tree, then the processor takes the keys.
    void MapMenuIsChanged (QmComboBox* box);

    void paint (juce::Graphics&) override;
    void resized() override;

    const juce::ValueTree& getMidiMapState() const noexcept { return midiMapTree; }
    // Where the picture's marks lie (panel coordinates); none for a key that is no key.
    struct Marks
    {
        std::optional<juce::Rectangle<float>> transpose, snapshot, trigger;
        // A trigger key from 64 up leads its caption to the left.
        bool triggerLeadsLeft = false;
    };
    Marks getMarks() const;

    QmMapKeyboard keyboard;
    std::array<juce::Label, 3> captions;
    std::array<QmComboBox, 3> mapBoxes;
    juce::TextButton trigModeButton { "TrigNoteMode" };
    QmComboBox localNoteBox;

private:
    void applySwitchState();
    int storedKey (size_t box) const;
    // The key the trigger mark points at: the local note in local mode, else the global key.
    int markedTriggerKey() const;

    juce::SharedResourcePointer<QmCLAF_ChoiseButton> choiceStyle;
    juce::SharedResourcePointer<QmCLAF_MapKeyBox> boxStyle;
    const std::array<juce::Identifier, 3> mapKeys { "midimap_tp", "midimap_snap", "midimap_trig" };
    const juce::Colour fillColour { fillColourValue };
    juce::ValueTree midiMapTree;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> glblclAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> localNoteAttachment;

    juce::Rectangle<int> upperArea, lowerArea;
    juce::Rectangle<float> labelRow;
    float keyWidth = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmZLV2_MidiMapPanel)
};
