#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Note names as the editor writes them: pitch class, then the octave number. Hosts number
// octaves differently, so the middle C (note 60) reads "C3" in most hosts, "C4" in the
// minus-one group and "C5" in the minus-zero host; a negative octave is written with a
// leading "-" and its number without sign ("-C2" for note 0 in most hosts).
struct QmNoteNames
{
    // How many octaves are subtracted from note / 12.
    enum class HostGroup
    {
        minusTwo,   // every host not named below, test processes included
        minusOne,   // Pro Tools, Reaper, Cakewalk Sonar 8, Cakewalk Sonar, Cakewalk by Bandlab
        minusZero   // FL Studio
    };

    static HostGroup groupOf (juce::PluginHostType::HostType host) noexcept;

    // "C" to "B"; any whole number is taken modulo 12.
    static juce::String pitchClassName (int pitchClass);

    // Name of a MIDI note; notes outside 0..127 are limited into it first.
    static juce::String noteName (int note, HostGroup group);

    // The transpose effect's note-control range: base to base + 24, as "C3 to C5". The base
    // comes from the settings file, so it is limited to 0..127 as the processor limits the
    // transpose keys; the upper note is limited to 127.
    static juce::String transposeRangeCaption (int base, HostGroup group);

    // Name of a key that may lie past the last note, as the end of a key range does (up to
    // 127 + 24); the same rule as noteName, limited to 0..151.
    static juce::String keyName (int key, HostGroup group);

    // "base to base + span" for a key range of the note map ("C1 to B1"), or "--------" when
    // base is no key (outside 0..127, as "----" stores it).
    static juce::String keyRangeCaption (int base, int span, HostGroup group);
    // The name of one mapped key, or "--------" when it is no key.
    static juce::String mappedKeyName (int key, HostGroup group);

    static constexpr const char* noKeyText = "--------";
};
