#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qmtest
{
// A mouse event on c with one button (or none), for calling a component's mouse handlers
// directly. Each event is a millisecond after the last: the framework drops a wheel event
// that has the time of the one before.
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::ModifierKeys::Flags buttons,
                                    juce::Point<float> at = { 3.0f, 3.0f })
{
    static juce::int64 clock = juce::Time::currentTimeMillis();
    const juce::Time now (++clock);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (buttons), 1.0f,
                             0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at, now, 1, false);
}
} // namespace qmtest
