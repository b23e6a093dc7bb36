#pragma once

#include <functional>

namespace qmtest
{
// Runs the message loop of the test process for a while: posted messages, asynchronous
// updates, timers and (with a display) window events. For tests of what the framework does
// later: call-out boxes closing, menus appearing and closing.
void pumpMessages (int milliseconds);

// The same until the condition holds (or three seconds have passed); returns the condition.
// Check state that events set (a button's state, a flag of the component): asking the window
// system itself from inside the condition can read events into the framework's queue without
// waking its loop.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 3000);
} // namespace qmtest
