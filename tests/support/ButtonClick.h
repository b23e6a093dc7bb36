#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qmtest
{
// A click as the button delivers it: posted, then handled. Waits for the handling itself,
// which a loaded machine can deliver later than any fixed pause (a disabled button never
// handles it: the wait gives up after two seconds), then lets what the click posted run.
inline void clickAndSettle (juce::Button& button, int settleMilliseconds)
{
    struct Seen final : juce::Button::Listener
    {
        bool clicked = false;
        void buttonClicked (juce::Button*) override { clicked = true; }
    } seen;

    juce::Component::SafePointer<juce::Button> safe (&button);
    button.addListener (&seen);
    button.triggerClick();
    pumpMessagesUntil ([&] { return seen.clicked || safe == nullptr; }, 2000);

    if (safe != nullptr)
        safe->removeListener (&seen);

    pumpMessages (settleMilliseconds);
}
} // namespace qmtest
