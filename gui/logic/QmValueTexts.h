#pragma once

#include <juce_core/juce_core.h>

// The texts that knobs and number boxes show for their values. Each takes the value in
// the bound parameter's own range (as the slider holds it) and keeps no state. A caption
// has one function wherever it appears; which controls use a function is noted with it.
// Values that are not finite read as 0.
struct QmValueTexts
{
    //==============================================================================
    // Sequencer controls.

    // "Shuffle": s = 200 v - 100 floored, "+" when s > 0: 0.5 "0%", a hair above "+0%",
    // a hair below "-1%".
    static juce::String shuffle (double v);

    // The value plus one, for 0-based counts shown 1-based: "Start", "Size", the Euclid
    // "Steps" and "Pulse", the note echo "Repeat".
    static juce::String countFromOne (double v);

    // The value truncated: the Euclid "Rotate".
    static juce::String whole (double v);

    // "Velo" of the control panels: 0 to 127 (v × 127.99999999).
    static juce::String velocity (double v);

    // "Gate" and "Acc" of the control panels and the Euclid "Gate": 0% to 100%.
    static juce::String gatePercent (double v);

    // "Reset": "----" at 0, else the count.
    static juce::String resetCount (double v);

    // Signed semitones, "+7st", "0st", "-24st": "P-Shift" of the control panels and of
    // the Euclid tracks, the harmonizer's pitch boxes, the note echo "Pitch".
    static juce::String semitones (double v);

    // The Dark "Knob Range": the range in octaves, the value's whole part plus one: 0 "1oct",
    // 4 "5oct".
    static juce::String octaveRange (double v);
    // The clock knob: "8/1", "4/1" ... "1/64" for 0 to 9.
    static juce::String clockDivision (double v);

    // The Euclid track "Velo": 0 to 127 (v × 127.9999).
    static juce::String euclidVelocity (double v);

    //==============================================================================
    // Effect panels.

    // Whole percent of a ratio: the harmonizer's velocity boxes (1% to 200%), the note
    // chance "Chance" and the velocity effect's "Rnd". The hundredths are floored after a
    // small lift, so the float nearest a whole percentage (0.01 is 0.0099999998) reads as
    // that percentage.
    static juce::String percent (double v);
    // The whole number those texts show ("29" for a stored 0.29); every percentage box of the
    // editor reads its number here, so a value never reads differently in two places.
    static int wholePercent (double v);

    // A note or velocity number 0 to 127 (v × 127.9): the note chance and velocity "Hi"
    // and "Lo" boxes.
    static juce::String noteRange (double v);

    // The controller number a CC slot, "MW" or "AT" sends, from the knob value v and the
    // slot's "RNG" and "Min" box values.
    static juce::String controllerOutput (double v, double range, double minimum);

    // The "PB" knob: -8192 to +8192 scaled by its "RNG" box.
    static juce::String pitchBendOutput (double v, double range);

    // "RNG 100%": the range boxes of the CC and MIDI controller panels.
    static juce::String rangeBox (double v);

    // "Min  63" (two blanks): their minimum boxes.
    static juce::String minimumBox (double v);

    // The note echo synced delay: "1/16" to "16/16".
    static juce::String echoSyncedDelay (double v);

    // The note echo free delay: 30ms at 0 to 1000ms at 1, exponential.
    static juce::String echoFreeDelay (double v);

    // The note echo "Offset" and step shifts: -33.3% to +33.3% in tenths, floored.
    static juce::String echoOffset (double v);

    //==============================================================================
    // Modulation pages.
    // The LFO "Rate" knob: with sync the tempo division of the synced LFO rates ("1/2T" at
    // 0.5), else 0.01 to 20 Hz exponentially, the number padded with blanks to five
    // characters before "Hz": 0 "0.01 Hz", 0.5 "3.66 Hz", 1 "20   Hz".
    static juce::String lfoRate (double v, bool synced);
    // The probability LFO's rate range labels: 19.99 v + 0.01 Hz floored to hundredths,
    // "0.01Hz" .. "10Hz" .. "20Hz" (the engine's mapping of a random rate).
    static juce::String probRangeRate (double v);
    // Its phase range labels: whole percent padded with zeros to three digits, "000%" .. "100%".
    static juce::String probRangePhase (double v);

    //==============================================================================
    // Read-out labels.

    // The octave effect's label: the value floored, "+" when the value is above 0, then
    // " oct": 2 "+2 oct", 0 "0 oct", -0.5 "-1 oct", 2.7 "+2 oct".
    static juce::String octaveReadout (double v);

    // The transpose effect's label in the same form: 7 "+7 st", -12 "-12 st".
    static juce::String transposeReadout (double v);

    // Shortest text of a number with at most six significant digits ("86.9", "1000",
    // "0"); never locale-dependent.
    static juce::String generalForm (double v);
};
