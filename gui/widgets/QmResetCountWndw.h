#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class ResetKnob;

// The entry window of the reset count: a prompt over a text field. Return sets the typed count
// on the knob (if the knob still exists) and closes the call-out box around the window; Return
// on an empty field only closes it. Other typed entries (the recorder's length) reuse it with
// their own knob and reading.
//
// Message thread only.
class QmResetCountWndw : public juce::Component
{
public:
    QmResetCountWndw (const juce::String& message, juce::Colour background, juce::Colour text, ResetKnob& knob);

    // The typed text goes to apply while target still exists.
    QmResetCountWndw (const juce::String& message, juce::Colour background, juce::Colour text,
                      juce::Component& target, std::function<void (const juce::String&)> apply);

    // A typed number: nothing for empty text; text that is no finite number reads 0; the
    // result is limited to 0..maxValue.
    static std::optional<double> readTypedNumber (const juce::String& text, double maxValue);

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
    juce::Component::SafePointer<juce::Component> target;
    std::function<void (const juce::String&)> applyTyped;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmResetCountWndw)
};
