/*
 * Supplies the texts that parameter values read as, one list per kind of parameter. A text's
 * position is its meaning: the descriptor maps position i to the range's start plus i, so
 * inserting or reordering texts changes what existing values say. Each list is a local static,
 * built at the first call and returned by reference, which lets descriptors keep pointers to it.
 * Lists of numbered texts and note values come from two small helpers.
 */
#include "params/QmParamLabels.h"

namespace
{
// prefix + n for n = first .. last.
juce::StringArray numbered (const juce::String& prefix, int first, int last)
{
    juce::StringArray texts;

    for (int n = first; n <= last; ++n)
        texts.add (prefix + juce::String (n));

    return texts;
}

// Both ends are included. The indices are not checked, so callers keep them inside noteValues.
juce::StringArray noteValueRange (int first, int last)
{
    juce::StringArray texts;

    for (int i = first; i <= last; ++i)
        texts.add (QmParamLabels::noteValues[(size_t) i]);

    return texts;
}
} // namespace

const juce::StringArray& QmParamLabels::seqModes()
{
    static const juce::StringArray texts { "Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid" };
    return texts;
}

const juce::StringArray& QmParamLabels::clockDivisions()
{
    static const juce::StringArray texts { "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
    return texts;
}

const juce::StringArray& QmParamLabels::clockTypes()
{
    static const juce::StringArray texts { "-", "T", "D" };
    return texts;
}

const juce::StringArray& QmParamLabels::midiChannels()
{
    // Position i is channel i + 1: the first text is "CH 1".
    static const juce::StringArray texts = numbered ("CH ", 1, 16);
    return texts;
}

const juce::StringArray& QmParamLabels::seqDirections()
{
    static const juce::StringArray texts { ">", "<", "><1", "><2", "R1", "R2" };
    return texts;
}

const juce::StringArray& QmParamLabels::darkDirections()
{
    static const juce::StringArray texts { ">", "<", "?" };
    return texts;
}

const juce::StringArray& QmParamLabels::darkOctaves()
{
    // These labels are numbers themselves and win over number reading, so they agree with the
    // value only in a range that starts at -1: "+1" is position 2, and -1 + 2 is 1.
    static const juce::StringArray texts { "-1", "0", "+1" };
    return texts;
}

juce::String QmParamLabels::octaveRange (int value)
{
    // The value counts from 0 and the text from 1: 0 gives "1oct", 4 gives "5oct".
    return juce::String (value + 1) + "oct";
}

const juce::StringArray& QmParamLabels::knobRanges()
{
    static const juce::StringArray texts = []
    {
        juce::StringArray t;

        for (int v = 0; v <= 4; ++v)
            t.add (octaveRange (v));

        return t;
    }();
    return texts;
}

const juce::StringArray& QmParamLabels::globalStep()
{
    static const juce::StringArray texts { "Global", "Step" };
    return texts;
}

const juce::StringArray& QmParamLabels::darkStepTriggers()
{
    // The randomiser writes these positions as plain numbers (0 "On", 1 "Off", 2 "Skip"), so its
    // draw has to follow a change of order.
    static const juce::StringArray texts { "On", "Off", "Skip" };
    return texts;
}

const juce::StringArray& QmParamLabels::darkStepFlows()
{
    static const juce::StringArray texts { "Cont", "Jump", "Stop" };
    return texts;
}

const juce::StringArray& QmParamLabels::subStepCounts()
{
    // "x1" sits at position 3, the value the randomiser uses to initialise a step count.
    static const juce::StringArray texts { "/4", "/3", "/2", "x1", "x2", "x3", "x4" };
    return texts;
}

const juce::StringArray& QmParamLabels::stepActions()
{
    static const juce::StringArray texts { "x1", "/2", "/3", "/4", "M", "S", "<", "R" };
    return texts;
}

const juce::StringArray& QmParamLabels::stepActionsRepeated()
{
    // Has to stay parallel to stepActions, because a text found in either list is read as its
    // position: "/3" and "x3" both give 2.
    static const juce::StringArray texts { "x1", "x2", "x3", "x4", "M", "S", "<", "R" };
    return texts;
}

const juce::StringArray& QmParamLabels::unitTypes()
{
    static const juce::StringArray texts { "LFO", "PLFO", "SLFO", "MPE", "S&H" };
    return texts;
}

const juce::StringArray& QmParamLabels::lfoWaves()
{
    static const juce::StringArray texts { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    return texts;
}

const juce::StringArray& QmParamLabels::stepWaves()
{
    static const juce::StringArray texts { "Sin",  "SinRev", "Tri",  "TriRev", "Up",     "Down", "UpC1",
                                           "DownC1", "UpC2", "DownC2", "RectUp", "RectDown", "Bias" };
    return texts;
}

const juce::StringArray& QmParamLabels::stepLfoSpeeds()
{
    // Leaves out the first stepLfoSpeedOffset note values: label i is
    // noteValues[stepLfoSpeedOffset + i].
    static const juce::StringArray texts = noteValueRange (stepLfoSpeedOffset, (int) noteValues.size() - 1);
    return texts;
}

const juce::StringArray& QmParamLabels::stepLfoStepRates()
{
    static const juce::StringArray texts = []
    {
        // Takes the first 25 note values; "Slave" in front then moves each up by one, so position
        // 1 is noteValues[0] and the list has 26 texts.
        auto t = noteValueRange (0, 24);
        t.insert (0, "Slave");
        return t;
    }();
    return texts;
}

const juce::StringArray& QmParamLabels::envelopeSyncRates()
{
    // The full list without an offset, so position i is noteValues[i].
    static const juce::StringArray texts = noteValueRange (0, (int) noteValues.size() - 1);
    return texts;
}

const juce::StringArray& QmParamLabels::sampleHoldWaves()
{
    static const juce::StringArray texts { "Sin", "Tri", "Up", "Down", "Noise" };
    return texts;
}

const juce::StringArray& QmParamLabels::modSources()
{
    static const juce::StringArray texts = []
    {
        // Gives 13 texts: "None" at 0, the modulation units at 1 to 4 and the macros at 5 to 12.
        // "Macro 3" is position 7.
        juce::StringArray t { "None" };
        t.addArray (numbered ("Mod Unit ", 1, 4));
        t.addArray (numbered ("Macro ", 1, 8));
        return t;
    }();
    return texts;
}

const juce::StringArray& QmParamLabels::trigModes()
{
    static const juce::StringArray texts = numbered ("Mode", 1, 3);
    return texts;
}

const juce::StringArray& QmParamLabels::globalLocal()
{
    static const juce::StringArray texts { "Global", "Local" };
    return texts;
}

const juce::StringArray& QmParamLabels::pitchClasses()
{
    // The position is the number of semitones above C.
    static const juce::StringArray texts { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return texts;
}

const juce::StringArray& QmParamLabels::ccPages()
{
    static const juce::StringArray texts = numbered ("Page ", 1, 2);
    return texts;
}

juce::String QmParamLabels::semitones (int value)
{
    // Zero and negative values get no plus sign: 7 reads "+7st", 0 reads "0st", -5 reads "-5st".
    return (value > 0 ? "+" : "") + juce::String (value) + semitoneUnit;
}
