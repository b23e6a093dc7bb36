#pragma once

// Where the trigger page reads the trigger note it shows: the sequencer frame, which knows
// whether the current mode triggers from a local note and which.
class QmMidiTrigNoteSource
{
public:
    virtual ~QmMidiTrigNoteSource() = default;

    virtual bool isMidiTrigLocalMode() const = 0;
    virtual int getLocalMidiTrigNote() const = 0;
};
