#pragma once

#include "params/QmUndoHistory.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_CornerFlatMenu.h"
#include "gui/styles/QmCLAF_DirButton.h"
#include "gui/styles/QmCLAF_ScaleNoteButton.h"
#include "gui/widgets/QmComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class MidiFxScale2Data;

// The body of the second scale panel: a one-octave keyboard of twelve key switches, the
// root chooser, "Root Shift", and the preset controls (Preset, Menu, "<", ">"). Keys are
// shown by pitch class and stored in the shared "scale2" tree by interval above the root, so
// a root change moves the same pattern; what the keys show is the effect's own key table,
// so the keyboard always shows what plays. The root key cannot be switched.
//
// Message thread only.
class ScaleType1Panel : public QmPelorin2_GuiBase,
                        private juce::ValueTree::Listener
{
public:
    static constexpr int rootTimer = 0;
    static constexpr int keysTimer = 2;
    static constexpr const char* presetNameProperty = "sc_presetname";

    ScaleType1Panel (MidiFxScale2Data& data, juce::ValueTree scale2Tree, QmUndoHistory& undoManager);
    ~ScaleType1Panel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;

    void setAttachment (juce::AudioProcessorValueTreeState& state);
    // Every key on, "Preset", root C, shift off.
    void initialize();
    // The keys of an effect tree (a key it lacks counts as on) and the preset name; root and
    // shift stay.
    void updateFxStateFromVt (const juce::ValueTree& effectTree, const juce::String& presetName);
    // Writes the key switches into the tree by interval (no undo).
    void updateVtFromButtons();
    // Keys placed and switched from the effect's key table; the frame while enabled.
    void updateDrawable();
    // The root key disabled and greyed, the others enabled.
    void updateRootNote();
    void updatePresetButtonText();
    void updateScaleTableForStepDisp();
    void setColorMode (int mode);

    // The chooser's root, C when nothing is chosen.
    int rootIndex() const;

    std::array<juce::TextButton, 12> keys;
    juce::TextButton menuButton { "Menu" };
    QmComboBox rootChooser { "Selects the scale key" };
    juce::TextButton rootShiftButton { "Root Shift" };
    juce::TextButton presetButton { "Preset" };
    juce::TextButton previousButton { "<" }, nextButton { ">" };

    static constexpr juce::uint32 rootKeyColour = 0xffd0d0d0;
    static juce::Colour keyColour() { return juce::Colour (0xfffff352).darker (0.2f); }

private:
    void keyClicked();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::SharedResourcePointer<QmCLAF_CornerFlatMenu> menuStyle;
    juce::SharedResourcePointer<QmCLAF_DirButton> dirStyle;
    juce::SharedResourcePointer<QmCLAF_ScaleNoteButton> noteStyle;

    juce::Rectangle<float> outline, keyArea;
    juce::Colour dark;
    MidiFxScale2Data& scale2Data;
    juce::ValueTree scale2Tree;
    QmUndoHistory& undoManager;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> shiftAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rootAttachment;
    bool writing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};
