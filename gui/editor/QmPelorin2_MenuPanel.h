#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MenuLabel.h"
#include "gui/styles/QmCLAF_PresetButton2.h"

#include <array>
#include <utility>

class Qmpelorin2AudioProcessorEditor;

// The bar across the top of the editor: product and maker names, the version, the plug-in
// menu, the current preset's name with its arrows, save and save-as, undo and redo, and the
// StepRec, Bottom and Thru switches. It does no work of its own: every button hands its click
// to the editor or to the main panel among its ancestors, and does nothing without one.
// Laid out at 1140 x 23 design units (bottom pages shown) or 1140 x 33 (hidden).
//
// Message thread only.
class QmPelorin2_MenuPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmPelorin2_MenuPanel (juce::ValueTree uiStateTree);
    ~QmPelorin2_MenuPanel() override;

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;
    void calloutBoxButtonIsClicked (int buttonId) override;
    void colorMapping() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

    // (can undo, can redo) from the editor's undo timer; an unchanged pair changes nothing.
    void setUndoRedoStates (std::pair<bool, bool>& states);
    // Shows the preset name of this value from now on (an empty name never blanks the button).
    void setPresetNameSrc (const juce::Value& name);
    // The step-input panel's own close button: StepRec goes off as if clicked.
    void stepRecCloseButtonClicked();
    // The overwrite question at the Save button: "Overwrite" saves over the current preset.
    void openOverWritePresetWndw();
    // The overwrite question at the Save as button, for a save-as whose archive exists:
    // "Overwrite" writes that save-as, "Save as new" opens the chooser again.
    void openSaveAsOverwriteQuestion();
    // "Preset folder not found" at the Menu button.
    void OpenPresetFolderNotFoundWndw();

    // Slots of the buttons in the button area, left to right: version, a gap, Menu, Preset,
    // "<", ">", Save, Save as, Undo, Redo.
    enum Slot
    {
        versionSlot,
        gapSlot,
        menuSlot,
        presetSlot,
        previousSlot,
        nextSlot,
        saveSlot,
        saveAsSlot,
        undoSlot,
        redoSlot,
        numSlots
    };

    // The styles, before the children that use them.
    juce::SharedResourcePointer<QmCLAF_PresetButton2> buttonStyle;
    juce::SharedResourcePointer<QmCLAF_MenuLabel> labelStyle;

    juce::TextButton versionButton, menuButton, presetButton, previousButton, nextButton, saveButton, saveAsButton,
        undoButton, redoButton, bottomButton, thruButton, stepRecButton;
    juce::Label productLabel, makerLabel;

    static constexpr const char* thruTooltip =
        "Midi thru button. The midi input data will be passed to the output. If not necessary, should be turned off";

private:
    // Every button, in the order they are added.
    std::array<juce::TextButton*, 12> allButtons() noexcept;
    Qmpelorin2AudioProcessorEditor* findEditor() const;
    void setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& id,
                      const juce::String& tooltip, int connectedEdges);

    juce::RectangleList<int> slots;
    juce::Rectangle<int> productArea, makerArea;
    juce::Value presetName;
    juce::ValueTree uiState;
    bool undoEnabled = false, redoEnabled = false;
    // Which question the open overwrite window asks (each opening sets it).
    bool questionIsForSaveAs = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_MenuPanel)
};
