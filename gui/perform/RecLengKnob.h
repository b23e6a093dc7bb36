#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The recorder's take-length box: its value is typed, not turned. A press (not a right click)
// opens a small entry window in a call-out box over the editor; dragging changes nothing,
// while the wheel and a double click keep the slider's own behaviour. Closing the knob (or
// the editor with it) dismisses an open box, so a late Return writes nothing.
//
// Message thread only.
class RecLengKnob : public QmSlider,
                    public juce::Timer
{
public:
    static constexpr double maxLength = 128.0;

    RecLengKnob();
    ~RecLengKnob() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void timerCallback() override;

    // Opens the entry window; nothing outside an editor.
    void openResetCountWndw();

    // The knob's value, limited to 0..128, with notification (so the attachment writes it).
    void setResultOfTextEditor (float value);

    // Typed text: empty changes nothing (false); text that is no finite number reads 0.
    bool applyTypedLength (const juce::String& text);

    // The call-out box now open, or null.
    juce::CallOutBox* getOpenBox() const noexcept { return openBox.getComponent(); }

    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;

private:
    juce::Component::SafePointer<juce::CallOutBox> openBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecLengKnob)
};
