#pragma once

namespace qmtest
{
// Runs the message loop of the test process for a while: posted messages, asynchronous
// updates, timers and (with a display) window events. For tests of what the framework does
// later: call-out boxes closing, menus appearing and closing.
void pumpMessages (int milliseconds);
} // namespace qmtest
