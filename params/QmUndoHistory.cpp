#include "params/QmUndoHistory.h"

namespace
{
bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

// The message thread, or a thread that holds its lock in its stead. On Linux the framework's
// VST3 wrapper builds and deletes the editor on the host's thread under that lock, before the
// host's run loop has made that thread the message thread (until then a thread of the
// plug-in's own serves the messages).
bool mayUseTheDesktop()
{
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->currentThreadHasLockedMessageManager();
}
} // namespace

QmUndoHistory::QmUndoHistory (int maxUnitsToKeep, int minTransactionsToKeep)
    : juce::UndoManager (maxUnitsToKeep, minTransactionsToKeep)
{
}

QmUndoHistory::~QmUndoHistory()
{
    // Editors stop following before their processor goes.
    jassert (followers == 0);
    cancelPendingUpdate();
}

void QmUndoHistory::followPointer (bool follow)
{
    if (! mayUseTheDesktop())
        return;

    if (follow)
    {
        if (followers++ == 0)
            juce::Desktop::getInstance().addGlobalMouseListener (this);

        return;
    }

    if (followers == 0 || --followers > 0)
        return;

    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    pressOpen = false;
    gestures.clear();
    closeIfIdle();
}

bool QmUndoHistory::pointerHeld() const
{
    return followers > 0 && juce::Desktop::getInstance().getNumDraggingMouseSources() > 0;
}

int QmUndoHistory::pressCount() const
{
    return followers > 0 ? juce::Desktop::getInstance().getMouseButtonClickCounter() : -1;
}

bool QmUndoHistory::beginAction()
{
    if (! onMessageThread() || isPerformingUndoRedo())
        return false;

    ++openScopes;
    openStep();
    return true;
}

void QmUndoHistory::endAction()
{
    if (openScopes > 0)
        --openScopes;

    closeIfIdle();
}

void QmUndoHistory::gestureChanged (int paramIndex, bool starting)
{
    if (! onMessageThread() || isPerformingUndoRedo())
        return;

    if (starting)
    {
        gestures.addIfNotAlreadyThere (paramIndex);
        openStep();
    }
    else if (gestures.contains (paramIndex))
    {
        gestures.removeFirstMatchingValue (paramIndex);
        closeIfIdle();
    }
}

bool QmUndoHistory::isRecording() const
{
    return onMessageThread() && ! isPerformingUndoRedo();
}

bool QmUndoHistory::actionRunning() const
{
    return openScopes > 0 || ! gestures.isEmpty() || pointerHeld() || pressOpen;
}

bool QmUndoHistory::record (std::unique_ptr<juce::UndoableAction> change, bool byCode)
{
    if (change == nullptr || ! isRecording() || (! byCode && ! actionRunning()))
        return false;

    openStep();

    // Outside a scope, a gesture and a held button, the step ends with this message: a write
    // from code of no action, or a change made by the handlers of a release (whose global release, should it
    // never come, is then taken as given).
    if (openScopes == 0 && gestures.isEmpty() && ! pointerHeld())
        triggerAsyncUpdate();

    return perform (change.release());
}

void QmUndoHistory::openStep()
{
    const int press = pointerHeld() || pressOpen ? pressCount() : -1;

    // A step that belongs to a press ends when another press (or no press) acts, even if the
    // first press's release never reached the history.
    if (stepOpen && stepPress >= 0 && press != stepPress)
        closeStep();

    if (! stepOpen)
    {
        beginNewTransaction();
        stepOpen = true;
        stepPress = press;
    }
}

void QmUndoHistory::closeStep()
{
    stepOpen = false;
    stepPress = -1;
    beginNewTransaction();
}

void QmUndoHistory::closeIfIdle()
{
    if (stepOpen && ! actionRunning())
        closeStep();
}

void QmUndoHistory::handleAsyncUpdate()
{
    // By the time a message posted during a press runs, a release that the mouse source has
    // seen has been handled.
    if (! pointerHeld())
        pressOpen = false;

    closeIfIdle();
}

bool QmUndoHistory::undoStep()
{
    if (! onMessageThread())
        return false;

    closeStep();
    return undo();
}

bool QmUndoHistory::redoStep()
{
    if (! onMessageThread())
        return false;

    closeStep();
    return redo();
}

void QmUndoHistory::mouseDown (const juce::MouseEvent&)
{
    pressOpen = true;
}

void QmUndoHistory::mouseUp (const juce::MouseEvent&)
{
    // Every control has ended its gesture in its own release by now; one still open belongs
    // to a control that went away during the press.
    gestures.clear();
    pressOpen = false;
    closeIfIdle();
}
