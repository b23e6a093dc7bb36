#pragma once

// One sounding note in the main engine's held-note list: a note-on that went out and
// whose note-off is still due. The main engine writes the members directly.
class TrigNoteData
{
public:
    TrigNoteData() noexcept = default;
    TrigNoteData (int note, float velocity, int length, bool tie, int channel, int id) noexcept;
    TrigNoteData (const TrigNoteData&) noexcept = default;
    TrigNoteData& operator= (const TrigNoteData&) noexcept = default;

    void setTrigNote (int note, float velocity, int length, bool tie, int channel, int id) noexcept;
    void reset() noexcept;

    // Counts the note down by one block.
    void process (int numSamples) noexcept;

    int note = -1;
    float velocity = 0.0f;
    int length = 0;     // samples from the start of the current block to the note-off
    bool tie = false;
    int channel = 1;
    int id = 0;
};
