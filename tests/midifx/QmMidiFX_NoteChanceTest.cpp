/*
 * Checks the chance effect, which silences a note by setting its velocity to 0 and leaves it in
 * the list. Tests write parameters into an FxDataSet, fill an FxBlock, run
 * QmMidiFX_TrigChanceEngine over it and read the velocities back. The engine picks up changed
 * settings during a run, so they go in before the run they should affect.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;

namespace
{
// Which of the notes 0 to 127 chance 0 silences under the given settings.
std::vector<int> silencedNotes (FxDataSet& data, float upperLevel = -1.0f)
{
    QmMidiFX_TrigChanceEngine engine (data.chance);
    FxBlock b;
    b.notes.reserve (128);
    for (int n = 0; n < 128; ++n)
        b.notes.push_back (FxBlock::note (n));
    // A negative level means no source is set. Level 0 is a real value, which the modulated bound
    // below needs.
    if (upperLevel >= 0.0f)
        b.setSource (4, upperLevel);
    b.run (engine);

    std::vector<int> result;
    for (const auto& n : b.notes)
        if (std::get<SeqNoteField::velocity> (n) == 0.0f)
            result.push_back (std::get<SeqNoteField::note> (n));
    return result;
}

std::vector<int> range (int from, int to)
{
    std::vector<int> r;
    for (int i = from; i < to; ++i)
        r.push_back (i);
    return r;
}
} // namespace

TEST (NoteChanceEffect, defaultsLetEveryNotePass)
{
    FxDataSet data;
    EXPECT_TRUE (silencedNotes (data).empty());
}

TEST (NoteChanceEffect, targetRangeFromTheBounds)
{
    struct Case { float lo; float hi; std::vector<int> expected; };
    // The results fit 127 times the setting with the fraction dropped, both ends included: 0.5
    // gives 63.5, so 63 is the last note hit, and 0.25 gives 31.75, so 31 is the first. Bounds in
    // the wrong order hit nothing.
    const Case cases[] = {
        { 0.0f, 0.5f, range (0, 64) },
        { 0.5f, 0.2f, {} },
        { 0.25f, 1.0f, range (31, 128) },
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        data.set ("fx_chance_ch", 0.0f);
        data.set ("fx_chance_tarlo", c.lo);
        data.set ("fx_chance_tarhi", c.hi);
        EXPECT_EQ (silencedNotes (data), c.expected) << c.lo << " " << c.hi;
    }

    // An active upper-bound modulation replaces the set bound: at level 0 the range is open.
    FxDataSet data;
    data.set ("fx_chance_ch", 0.0f);
    data.set ("fx_chance_tarhi", 0.1f);
    data.set ("fx_chance_tarhi_modsrc1", 4.0f);
    data.set ("fx_chance_tarhi_moddep1", -1.0f);
    EXPECT_EQ (silencedNotes (data, 0.0f), range (0, 128));
    // Level 0.5 at depth -1 ends the range at 63, where the set 0.1 alone would end it at 12.
    EXPECT_EQ (silencedNotes (data, 0.5f), range (0, 64));
}

TEST (NoteChanceEffect, onlyEnabledKeysAreDrawnAndAboutHalfPassAtChanceHalf)
{
    FxDataSet data;
    // Leaves key 1 as the single target, which covers both 60 and 72.
    for (int k = 2; k <= 12; ++k)
        data.set ("fx_chance_tarkey" + juce::String (k), 0.0f);
    data.set ("fx_chance_ch", 0.5f);

    QmMidiFX_TrigChanceEngine engine (data.chance);
    FxBlock b;
    int silencedC = 0, silencedOther = 0;

    for (int block = 0; block < 1000; ++block)
    {
        // Rebuilt per block because a silenced note would stay at 0. Note 72 is on the enabled
        // key, but its time of -1 marks it deleted, so it must keep its velocity.
        b.notes = { FxBlock::note (60), FxBlock::note (61), FxBlock::note (72, 0.8f, -1) };
        b.harmony = { { 48, 0.8f, 0, 1 } };
        b.run (engine);
        silencedC += std::get<SeqNoteField::velocity> (b.notes[0]) == 0.0f ? 1 : 0;
        silencedOther += std::get<SeqNoteField::velocity> (b.notes[1]) == 0.0f ? 1 : 0;
        silencedOther += std::get<SeqNoteField::velocity> (b.notes[2]) == 0.0f ? 1 : 0;
    }

    // 1000 draws at one half average 500 with a deviation of about 16, so these limits leave six
    // deviations either way.
    EXPECT_GT (silencedC, 400);
    EXPECT_LT (silencedC, 600);
    EXPECT_EQ (silencedOther, 0);
}

TEST (NoteChanceEffect, keyChangesAreTakenEvenWhileOff)
{
    FxDataSet data;
    QmMidiFX_TrigChanceEngine engine (data.chance);
    FxBlock b;
    data.set ("fx_chance_onoff", 0.0f);
    data.set ("fx_chance_tarkey1", 0.0f);
    b.run (engine);
    // The cleared flag shows that the key change was taken although the effect is off.
    EXPECT_FALSE (data.chance.keysChanged.load());

    data.set ("fx_chance_onoff", 1.0f);
    data.set ("fx_chance_ch", 0.0f);
    b.notes = { FxBlock::note (60), FxBlock::note (62) };
    b.run (engine);
    // Key 1 is no longer a target, so 60 passes even at chance 0 while 62 is silenced.
    EXPECT_EQ (std::get<SeqNoteField::velocity> (b.notes[0]), 0.8f);
    EXPECT_EQ (std::get<SeqNoteField::velocity> (b.notes[1]), 0.0f);
}
