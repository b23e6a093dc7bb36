/*
 * Holds one note's values and counts its remaining samples down block by block.
 */
#include "core/TrigNoteData.h"

TrigNoteData::TrigNoteData (int n, float v, int len, bool t, int ch, int i) noexcept
    : note (n), velocity (v), length (len), tie (t), channel (ch), id (i)
{
}

void TrigNoteData::setTrigNote (int n, float v, int len, bool t, int ch, int i) noexcept
{
    note = n;
    velocity = v;
    length = len;
    tie = t;
    channel = ch;
    id = i;
}

void TrigNoteData::reset() noexcept
{
    setTrigNote (-1, 0.0f, 0, false, 1, 0);
}

// Nothing stops at zero: 100 samples less a block of 512 leaves -412.
void TrigNoteData::process (int numSamples) noexcept
{
    length -= numSamples;
}
