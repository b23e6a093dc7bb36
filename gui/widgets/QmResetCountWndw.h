#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The entry window of a typed count (the reset count, the recorder's length): a prompt over a
// text field. Return hands the typed text to the knob's reading (if the knob still exists) and
// closes the call-out box around the window; Return on an empty field only closes it.
//
// Message thread only.
class QmResetCountWndw : public juce::Component
{
public:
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
