#include "params/QmMessageThreadHold.h"

#include <utility>

QmMessageThreadHold::QmMessageThreadHold()
{
    hold();
}

QmMessageThreadHold::~QmMessageThreadHold()
{
    release();
}

void QmMessageThreadHold::hold()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();

    if (held || mm == nullptr || mm->isThisTheMessageThread() || mm->hasStopMessageBeenSent())
        return;

    // Waits until the message thread has finished whatever it is running.
    lock.enter();
    held = true;
}

void QmMessageThreadHold::release() noexcept
{
    if (std::exchange (held, false))
        lock.exit();
}
