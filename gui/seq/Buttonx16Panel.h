#pragma once

#include "gui/seq/QmStepRowBase.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/widgets/MappableButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A row of 16 step toggles bound to one boolean parameter family (prefix + step number): a
// press flips a toggle, a drag paints the state of that press onto every toggle the pointer
// passes (by column, even when it strays above or below the row), a right press opens the
// toggle's MIDI-learn menu. The button text picks the style's icon ("OnOff", "Acc", "Slide",
// "Skip", "Lock"); a "Lock" row reports every state, whoever changes it, to its grid editor.
//
//   Buttonx16Panel accents (0, "Acc", "Set the step accent on/off");
//   accents.setBaseBoundsList (columns);        // before the row's bounds
//   accents.setAttachments (state, "seq_acc");  // "seq_acc1".."seq_acc16"
//
// Message thread only.
class Buttonx16Panel : public QmStepRowBase,
                       public juce::SettableTooltipClient
{
public:
    Buttonx16Panel (int modeIndex, const juce::String& text, const juce::String& tooltip);
    ~Buttonx16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    // 0 moves every state one step to the left, any other direction to the right.
    void stepShift (int direction);

    void colorMapping() override;
    // The first toggle, in step order, whose bounds contain p; null between or beside them.
    MappableButton* getButtonAtLocation (juce::Point<int> p);
    MappableButton& getButton (int step) { return buttons[(size_t) step]; }
    bool isLockRow() const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    const int modeIndex;

private:
    void placeStep (int step, juce::Rectangle<int> column) override;
    void reportLock (int step);
    void hover (const juce::MouseEvent& e);
    void settleCurrent();

    juce::SharedResourcePointer<QmCLAF_StepButton> buttonStyle;
    std::array<MappableButton, numSteps> buttons;
    MappableButton* currentButton = nullptr;
    bool paintValue = false;
    int dragLine = 0;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Buttonx16Panel)
};
