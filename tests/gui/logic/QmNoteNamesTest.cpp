/*
 * Checks how MIDI notes are named under the octave numbering of different plugin hosts. A host
 * falls into one of three groups, and the group sets what is subtracted from the octave. The range
 * captions build on the same names but treat notes outside 0..127 differently: transpose captions
 * limit them, while key map captions name keys above the range or show dashes.
 */
#include "gui/logic/QmNoteNames.h"

#include <gtest/gtest.h>

namespace
{
using Group = QmNoteNames::HostGroup;
using Host = juce::PluginHostType;
} // namespace

TEST (QmNoteNames, octaveNumberingFollowsTheHostGroup)
{
    struct Case { int note; Group group; const char* name; };
    // The octave is note / 12 less the group's offset: 60 / 12 = 5 gives C3, C4 or C5. A negative
    // octave puts its sign before the letter, so note 23 (octave 1 - 2) reads "-B1".
    const Case cases[] = {
        { 60, Group::minusTwo, "C3" },   { 60, Group::minusOne, "C4" },  { 60, Group::minusZero, "C5" },
        { 0, Group::minusTwo, "-C2" },   { 0, Group::minusOne, "-C1" },  { 0, Group::minusZero, "C0" },
        { 23, Group::minusTwo, "-B1" },  { 24, Group::minusTwo, "C0" },  { 13, Group::minusOne, "C#0" },
        { 127, Group::minusTwo, "G8" },  { 127, Group::minusZero, "G10" }, { 70, Group::minusTwo, "A#3" },
        { -5, Group::minusTwo, "-C2" },  { 200, Group::minusTwo, "G8" },   // limited to 0..127
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmNoteNames::noteName (c.note, c.group), c.name) << c.note;
}

TEST (QmNoteNames, hostsFallIntoTheirGroups)
{
    for (const auto h : { Host::AvidProTools, Host::Reaper, Host::CakewalkSonar8, Host::CakewalkSonarGeneric,
                          Host::CakewalkByBandlab })
        EXPECT_EQ (QmNoteNames::groupOf (h), Group::minusOne) << (int) h;

    EXPECT_EQ (QmNoteNames::groupOf (Host::FruityLoops), Group::minusZero);

    for (const auto h : { Host::UnknownHost, Host::BitwigStudio, Host::Ardour, Host::pluginval })
        EXPECT_EQ (QmNoteNames::groupOf (h), Group::minusTwo) << (int) h;

    // A test process is no known host and names like most hosts.
    EXPECT_EQ (QmNoteNames::groupOf (juce::PluginHostType().type), Group::minusTwo);
}

TEST (QmNoteNames, pitchClassNamesWrap)
{
    // A negative value has to wrap upwards to 11, which the plain % operator would not do, as it
    // keeps the sign.
    EXPECT_EQ (QmNoteNames::pitchClassName (6), "F#");
    EXPECT_EQ (QmNoteNames::pitchClassName (12), "C");
    EXPECT_EQ (QmNoteNames::pitchClassName (-1), "B");
}

TEST (QmNoteNames, transposeCaptionSpansTwoOctavesWithinTheNoteRange)
{
    struct Case { int base; Group group; const char* caption; };
    // The base is limited before the 24 semitones are added: -5 becomes 0 and the upper note 24,
    // "C0". Adding first would give note 19 instead.
    const Case cases[] = {
        { 60, Group::minusTwo, "C3 to C5" },
        { 60, Group::minusOne, "C4 to C6" },
        { 60, Group::minusZero, "C5 to C7" },
        { 110, Group::minusTwo, "D7 to G8" },    // the upper note stops at 127
        { -5, Group::minusTwo, "-C2 to C0" },    // a damaged settings value reads as 0
        { 500, Group::minusTwo, "G8 to G8" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmNoteNames::transposeRangeCaption (c.base, c.group), c.caption) << c.base;
}

TEST (QmNoteNames, noteMapRangesNameKeysPastTheLastNoteAndShowNoKeyAsDashes)
{
    struct Case { int base; int span; Group group; const char* caption; };
    // Only the base decides between names and dashes. The end may run past 127: 120 + 11 = 131 is
    // octave 10 - 2, key 11, hence "B8".
    const Case cases[] = {
        { 36, 11, Group::minusTwo, "C1 to B1" },
        { 60, 24, Group::minusTwo, "C3 to C5" },
        { 120, 11, Group::minusTwo, "C8 to B8" },     // the end lies past note 127
        { 127, 24, Group::minusZero, "G10 to G12" },
        { 0, 11, Group::minusTwo, "-C2 to -B2" },
        { 128, 11, Group::minusTwo, "--------" },     // "----" stores 128
        { -1, 11, Group::minusTwo, "--------" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmNoteNames::keyRangeCaption (c.base, c.span, c.group), c.caption) << c.base;

    // A single key follows the same rule as the base of a range.
    EXPECT_EQ (QmNoteNames::mappedKeyName (48, Group::minusTwo), "C2");
    EXPECT_EQ (QmNoteNames::mappedKeyName (128, Group::minusTwo), "--------");
    EXPECT_EQ (QmNoteNames::mappedKeyName (-3, Group::minusTwo), "--------");
}
