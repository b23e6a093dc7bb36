#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ResetKnob;

// The entry window of the reset count: a prompt over a text field. Return sets the typed count
// on the knob (if the knob still exists) and closes the call-out box around the window; Return
// on an empty field only closes it.
//
// Message thread only.
class QmResetCountWndw : public juce::Component
{
public:
    QmResetCountWndw (const juce::String& message, juce::Colour background, juce::Colour text, ResetKnob& knob);

    void paint (juce::Graphics&) override;
    void resized() override;

    // What Return does.
    void returnPressed();

    juce::TextEditor& getEditor() noexcept { return editor; }
    juce::Rectangle<int> getMessageArea() const noexcept { return messageArea; }
    juce::Rectangle<int> getEditorArea() const noexcept { return editorArea; }

private:
    juce::Rectangle<int> messageArea, editorArea;
    juce::String message;
    juce::Colour backgroundColour, textColour;
    juce::TextEditor editor;
    juce::Component::SafePointer<ResetKnob> knob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmResetCountWndw)
};
