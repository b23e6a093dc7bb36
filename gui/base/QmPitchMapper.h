#pragma once

// The current scale mapping of pitch displays. The main panel holds it; panels find it by
// walking up their parents (QmPelorin2_GuiBase::getPitchDisp and getScaledPitch), and
// outside a main panel they show pitches unmapped.
class QmPitchMapper
{
public:
    virtual ~QmPitchMapper() = default;

    // Pitch class 0..11 of a MIDI note after the mapping, negative for a key without a note.
    virtual int getScaledPitchVal (int note) const = 0;

    // MIDI note 0..127 after the mapping, -1 for a key without a note.
    virtual int getScaledPitchVal2 (int note) const = 0;
};
