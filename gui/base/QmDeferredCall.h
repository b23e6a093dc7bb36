#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// A call that a component leaves for later and owns: it runs once on the message thread after
// its delay, unless its owner goes first (destroying it cancels the call) or starts it again
// (the delay begins anew and the newer function replaces the older). A member of the owner, so
// the function may use the owner freely and nothing is left pending once the owner has gone.
class QmDeferredCall : private juce::Timer
{
public:
    QmDeferredCall() = default;
    ~QmDeferredCall() override;

    void start (int delayMs, std::function<void()> function);
    void cancel();
    bool isPending() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> pending;

    JUCE_DECLARE_NON_COPYABLE (QmDeferredCall)
};
