#pragma once

#include <juce_events/juce_events.h>

// Keeps this module's message thread still while held: it dispatches nothing (no timer, no
// posted call, no asynchronous update), so an object that another thread builds or tears down
// is never seen half made. A host may create and delete the processor on a thread of its own
// while the plug-in's message thread runs; the framework's plug-in wrapper takes the same lock
// around such work. Held by the thread that called hold, and released by it.
//
// On the message thread itself, without a message manager, or once the message loop has been
// told to stop (it would never answer), holding does nothing.
class QmMessageThreadHold
{
public:
    // Held from construction until release().
    QmMessageThreadHold();
    ~QmMessageThreadHold();

    void hold();
    void release() noexcept;

private:
    juce::MessageManager::Lock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (QmMessageThreadHold)
};
