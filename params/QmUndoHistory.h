#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The undo history, kept in the user's actions: everything one action changes is one undo
// step, however long the action lasts and whatever else changes meanwhile.
//
// An action is a press of the pointer (from the button going down until the handlers of its
// release have run: a click, a whole drag, whatever it moves), a parameter's gesture (from its
// begin to its end, typed values included), or a scope that code opens around a command (a menu
// command, a randomise). A step begins with the first change while an action runs and ends as
// soon as no action runs any more. A write from code outside any action is a step of its own,
// shared with the other such writes of the same message. Changes on other threads (a host's
// automation), changes that reach a parameter directly outside any action (a host's edit on
// the message thread), changes made without undo (a MIDI controller, a snapshot recall, a
// state load) and the changes an undo or redo makes are never recorded, so they neither split
// nor join a step.
//
// The pointer is followed through the framework's mouse sources while an editor is open
// (followPointer): the history then listens to every press and release of the desktop.
//
// Message thread only: calls from any other thread change nothing (followPointer also takes a
// thread that holds the message manager's lock).
class QmUndoHistory : public juce::UndoManager,
                      public juce::MouseListener,
                      private juce::AsyncUpdater
{
public:
    QmUndoHistory (int maxUnitsToKeep, int minTransactionsToKeep);
    ~QmUndoHistory() override;

    // A command's scope: a step of its own, or a part of the action in progress. False (and
    // no scope to end) off the message thread and while an undo or redo runs.
    bool beginAction();
    void endAction();

    class ScopedAction
    {
    public:
        explicit ScopedAction (QmUndoHistory& h) : history (h), counted (h.beginAction()) {}
        ~ScopedAction()
        {
            if (counted)
                history.endAction();
        }

    private:
        QmUndoHistory& history;
        const bool counted;

        JUCE_DECLARE_NON_COPYABLE (ScopedAction)
    };

    // A parameter's gesture began or ended (the framework's begin and end of a change).
    void gestureChanged (int paramIndex, bool starting);

    // Whether a change made now is recorded: on the message thread, outside an undo or redo.
    bool isRecording() const;

    // Adds a change that has already happened to the current step; false (and nothing kept)
    // off the message thread, while an undo or redo runs, or when no action runs and the change
    // is not a write from code (byCode).
    bool record (std::unique_ptr<juce::UndoableAction> change, bool byCode);

    // Ends the current step now: the next change begins another.
    void closeStep();

    // Undo and redo of whole steps: a step still open is closed first.
    bool undoStep();
    bool redoStep();

    // Starts or stops following the pointer. The editor follows it while it is open; each
    // call with true needs one with false (message thread, or a thread holding its lock, as
    // a plug-in wrapper builds and deletes an editor there).
    void followPointer (bool follow);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void handleAsyncUpdate() override;
    void openStep();
    bool actionRunning() const;
    void closeIfIdle();
    bool pointerHeld() const;
    int pressCount() const;

    int followers = 0;
    int openScopes = 0;
    juce::Array<int> gestures;
    // From a press's global mouse-down to its global mouse-up, the release's own handlers
    // included (the pointer already reads as released there).
    bool pressOpen = false;
    bool stepOpen = false;
    // The press that the open step belongs to, or -1.
    int stepPress = -1;

    JUCE_DECLARE_NON_COPYABLE (QmUndoHistory)
};
