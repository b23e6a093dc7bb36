#include "gui/base/QmDeferredCall.h"

#include <utility>

QmDeferredCall::~QmDeferredCall()
{
    stopTimer();
}

void QmDeferredCall::start (int delayMs, std::function<void()> function)
{
    pending = std::move (function);
    startTimer (juce::jmax (1, delayMs));
}

void QmDeferredCall::cancel()
{
    stopTimer();
    pending = nullptr;
}

void QmDeferredCall::timerCallback()
{
    stopTimer();

    // Moved out first: the function may start the call again, or delete the owner.
    if (auto function = std::exchange (pending, nullptr))
        function();
}
