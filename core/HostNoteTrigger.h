#pragma once

// One incoming note that falls on a mapped key. Built by the processor's MIDI input
// routing on the audio thread, read by the main engine, the trigger drain and the rack.
struct HostNoteTrigger
{
    // Values of `kind`.
    static constexpr int transposeKey = 0;
    static constexpr int snapshotKey = 1;
    static constexpr int triggerKey = 2;

    int note = 0;       // 0 to 127
    int on = 0;         // 1 note-on, 0 note-off
    int samplePos = 0;  // position of the event in the block
    int kind = transposeKey;
};
