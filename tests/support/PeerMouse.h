#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qmtest
{
// Mouse events sent to a window on the desktop as its native peer receives them from the X
// server, so the framework's own mouse source drives them (a drag-and-drop needs one). The
// real pointer is not moved.
class PeerMouse
{
public:
    // Shows the window at topLeft (away from the middle of the screen, where an untouched
    // pointer rests) and lets it appear. Needs a display.
    explicit PeerMouse (juce::Component& windowToDrive, juce::Point<int> topLeft = { 20, 20 }) : window (windowToDrive)
    {
        window.setTopLeftPosition (topLeft);
        window.addToDesktop (0);
        window.setVisible (true);
        pumpMessages (150);
    }

    // A drag image fades or snaps back on the desktop after a release; it must be gone before
    // the framework shuts down.
    ~PeerMouse()
    {
        for (int i = 0; i < 100 && juce::Desktop::getInstance().getAnimator().isAnimating(); ++i)
            pumpMessages (20);
    }

    // The pointer at a point of a component inside the window, the left button held or not;
    // each event 20 ms after the last.
    bool send (juce::Component& over, juce::Point<int> local, bool buttonDown)
    {
        auto* peer = window.getPeer();

        if (peer == nullptr)
            return false;

        const auto inWindow = window.getLocalPoint (&over, local).toFloat();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow,
                                buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
        pumpMessages (20);
        return true;
    }

private:
    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace qmtest
