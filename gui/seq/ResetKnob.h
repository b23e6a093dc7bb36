#pragma once

#include "gui/widgets/QmModulatableKnob.h"

class QmResetCountWndw;

// The reset-count knob of the control panels: a modulatable knob whose value is typed, not
// turned. A left press on the value area opens a small entry window in a call-out box over the
// editor; the modulation slots work as on any modulatable knob. Closing the knob (or the editor
// with it) dismisses an open box, so a late Return writes nothing.
//
// Message thread only.
class ResetKnob : public QmModulatableKnob,
                  public juce::SettableTooltipClient
{
public:
    ResetKnob();
    ~ResetKnob() override;

    // Opens the entry window beside the knob; nothing without a frame and an editor above it.
    void openResetCountWndw();

    // Sets the count from typed text: empty text changes nothing (false); anything else is read
    // as a number, with text that is not one (also "nan", "inf") read as 0, limited to 0..1024.
    bool applyTypedCount (const juce::String& text);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The call-out box now open, or null.
    juce::CallOutBox* getOpenBox() const noexcept { return openBox.getComponent(); }

    static constexpr double maxCount = 1024.0;

private:
    juce::Component::SafePointer<juce::CallOutBox> openBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResetKnob)
};
