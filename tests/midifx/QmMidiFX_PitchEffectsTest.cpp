/*
 * Checks the three effects that change pitch: octave, transpose and harmonizer. The first two
 * rewrite note numbers in place, while the harmonizer appends new voices, to the harmony list for
 * sequencer notes and to the echo list for echoes. Tests set parameters and modulation, run an
 * engine over an FxBlock and read the lists. Because the lists are changed in place, a second run
 * on the same block works on the results of the first, and some tests rely on that.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;

namespace
{
int firstNote (const FxBlock& b)      { return std::get<SeqNoteField::note> (b.notes.front()); }
int addedNote (const AddedNote& a)    { return std::get<AddedNoteField::note> (a); }

// m = level x curve(1); the curve's value at full depth is 1, so m is the level.
void setModulation (FxBlock& b, MidiFxDataModelBase& data, const juce::String& stem, float m)
{
    // The source carries the size and the depth carries the sign, so a negative m needs no
    // negative source level.
    b.setSource (1, std::abs (m));
    // isContain is called for its effect of storing the value under that name.
    data.isContain (stem + "_modsrc1", 1.0f);
    data.isContain (stem + "_moddep1", m < 0.0f ? -1.0f : 1.0f);
}
} // namespace

TEST (OctaveEffect, shiftsByWholeOctavesWithinTheNoteRange)
{
    struct Case { float octave; float m; int in; int expected; };
    // The shift is floor(octave + 4.5 x m), held to two octaves either way, and the resulting note
    // is held to 0 to 127: 120 + 24 gives 127.
    const Case cases[] = {
        { 2, 0, 120, 127 }, { -2, 0, 10, 0 }, { 1, 0, 60, 72 }, { 0, 0, 60, 60 },
        { 0, -0.01f, 60, 48 },     // floor(-0.045): a small negative modulation moves down
        { 0, 0.2f, 60, 60 },       // floor(0.9)
        { 1, 0.999999f, 60, 84 },  // floor(5.5) limited to 2
        { 1, -0.45f, 60, 36 },     // floor(-1.025)
        { 1, -0.2f, 60, 60 },      // floor(0.1)
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_OctEngine engine (data.oct);
        FxBlock b;
        data.set ("fx_oct", c.octave);
        // With m at 0 no source is assigned, so the case covers the plain setting.
        if (c.m != 0.0f)
            setModulation (b, data.oct, "fx_oct", c.m);
        b.notes = { FxBlock::note (c.in) };
        b.run (engine);
        EXPECT_EQ (firstNote (b), c.expected) << c.octave << " " << c.m << " " << c.in;
    }
}

TEST (OctaveEffect, leavesRestsDeletedNotesAndSwitchedOffAlone)
{
    FxDataSet data;
    QmMidiFX_OctEngine engine (data.oct);
    FxBlock b;
    data.set ("fx_oct", 1.0f);
    // Note number -1 is a rest. In the second note the time of -1 marks a deletion; for harmony
    // and echo entries an id of -1 does so.
    b.notes = { FxBlock::note (-1), FxBlock::note (60, 0.8f, -1) };
    b.harmony = { { -1, 0.5f, 0, 3 }, { 64, 0.5f, 0, 3 } };
    b.echoes = { { 50, 0.5f, 0, -1 } };
    b.run (engine);

    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[0]), -1);
    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[1]), 60);
    EXPECT_EQ (addedNote (b.harmony[0]), -1);
    EXPECT_EQ (addedNote (b.harmony[1]), 76);
    EXPECT_EQ (addedNote (b.echoes[0]), 50);

    data.set ("fx_oct_onoff", 0.0f);
    b.run (engine);
    // Still 76 from the first run: an octave added while switched off would have given 88.
    EXPECT_EQ (addedNote (b.harmony[1]), 76);
}

TEST (TransposeEffect, hostKeysSetTheBlocksTranspositionWhenMidiControlIsOn)
{
    struct Case { bool midiCtrl; std::vector<int> hostNotes; int expected; };
    // With the base at 60, host keys 60 to 84 stand for -12 to +12, so 72 means no shift. Key 85
    // lies outside and leaves the set value of 2 in force, giving 62.
    const Case cases[] = {
        { true, { 72 }, 60 }, { true, { 84 }, 72 }, { true, { 60 }, 48 }, { true, { 85 }, 62 },
        { true, { 84, 61 }, 49 },   // the later one wins
        { false, { 84 }, 62 },
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_TranspEngine engine (data.transp);
        FxBlock b;
        data.set ("fx_tp", 2.0f);
        data.set ("fx_tp_midictrl", c.midiCtrl ? 1.0f : 0.0f);
        data.transp.setTpKeyBase (60);
        // The key comes at sample 400 and the note at sample 10, yet the note is shifted: a key
        // counts for its whole block.
        for (int n : c.hostNotes)
            b.triggers.push_back ({ n, 1, 400, HostNoteTrigger::transposeKey });
        b.notes = { FxBlock::note (60, 0.8f, 10) };
        b.run (engine);
        EXPECT_EQ (firstNote (b), c.expected) << c.hostNotes.front();
    }
}

TEST (TransposeEffect, modulationFloorsAndKeyBaseOffMatchesNothing)
{
    struct Case { float t; float m; int expected; };
    // With modulation the sum is rounded down, so even -0.02 costs a whole semitone (59). The
    // shift stops at 12, as the third case shows. Without modulation -5.7 loses its fraction
    // toward zero and gives 55; rounding down would give 54.
    const Case cases[] = { { 0, 0.5f, 72 }, { 0, -0.02f, 59 }, { 12, 0.9f, 72 }, { -5.7f, 0, 55 } };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_TranspEngine engine (data.transp);
        FxBlock b;
        data.set ("fx_tp", c.t);
        if (c.m != 0.0f)
            setModulation (b, data.transp, "fx_tp", c.m);
        b.notes = { FxBlock::note (60) };
        b.run (engine);
        EXPECT_EQ (firstNote (b), c.expected) << c.t << " " << c.m;
    }

    FxDataSet data;
    QmMidiFX_TranspEngine engine (data.transp);
    FxBlock b;
    // No key base is set here, so even the highest host note must not be taken as a transpose key.
    data.set ("fx_tp_midictrl", 1.0f);
    b.triggers.push_back ({ 127, 1, 0, HostNoteTrigger::transposeKey });
    b.notes = { FxBlock::note (60) };
    b.run (engine);
    EXPECT_EQ (firstNote (b), 60);
}

namespace
{
// Gives the harmonizer tests one engine and one block to share. A voice with shift 0 does not
// sound, so the constructor silences all six and a test turns on just the voices it names through
// voice(). The engine member refers to data and therefore has to be declared after it.
struct HarmonizerFixture : public ::testing::Test
{
    HarmonizerFixture()
    {
        for (int v = 1; v <= 6; ++v)
            data.set ("fx_harm_pshift" + juce::String (v), 0.0f);
    }

    void voice (int v, float shift, float ratio = 1.0f)
    {
        data.set ("fx_harm_pshift" + juce::String (v), shift);
        data.set ("fx_harm_vel" + juce::String (v), ratio);
    }

    FxDataSet data;
    QmMidiFX_HarmonizerEngine engine { data.harm };
    FxBlock b;
};
} // namespace

TEST_F (HarmonizerFixture, addsOneVoicePerSoundingVoiceWithTheSourcesPlaceAndId)
{
    voice (1, 7);
    voice (2, 0, 2.0f);   // shift 0 never sounds
    // The rest and the note with velocity 0 get no voice, which leaves one from the first note. It
    // copies that note's time 33 and id 17.
    b.notes = { FxBlock::note (60, 0.8f, 33, 17), FxBlock::note (-1), FxBlock::note (64, 0.0f, 40, 18) };
    b.run (engine);

    ASSERT_EQ (b.harmony.size(), 1u);
    EXPECT_EQ (b.harmony[0], (AddedNote { 67, 0.8f, 33, 17 }));
}

TEST_F (HarmonizerFixture, clampsPitchAndVelocity)
{
    struct Case { float shift; float ratio; int note; float velocity; int expectedNote; float expectedVelocity; };
    // 100 + 36 is held at 127, and 0.8 x 2 at 1. The product 0.05 x 0.01 = 0.0005 is raised to
    // 0.001, because velocity 0 would mean a silenced note.
    const Case cases[] = {
        { 36, 1, 100, 0.5f, 127, 0.5f }, { -36, 1, 20, 0.5f, 0, 0.5f },
        { 5, 2, 60, 0.8f, 65, 1.0f }, { 5, 0.01f, 60, 0.05f, 65, 0.001f },
    };

    for (const auto& c : cases)
    {
        voice (1, c.shift, c.ratio);
        b.harmony.clear();
        b.notes = { FxBlock::note (c.note, c.velocity) };
        b.run (engine);
        ASSERT_EQ (b.harmony.size(), 1u);
        EXPECT_EQ (addedNote (b.harmony[0]), c.expectedNote);
        EXPECT_FLOAT_EQ (std::get<AddedNoteField::velocity> (b.harmony[0]), c.expectedVelocity);
    }
}

TEST_F (HarmonizerFixture, modulationMovesShiftAndCanSilenceAVoice)
{
    // The set shift of 0 would keep this voice silent; modulation alone makes it sound.
    voice (1, 0);
    setModulation (b, data.harm, "fx_harm_pshift1", 0.1f);
    b.notes = { FxBlock::note (60) };
    b.run (engine);
    ASSERT_EQ (b.harmony.size(), 1u);
    EXPECT_EQ (addedNote (b.harmony[0]), 63);   // floor(3.65)

    voice (1, 7, 0.5f);
    // Source 0 detaches the shift modulation, so the next run moves the velocity ratio alone.
    data.set ("fx_harm_pshift1_modsrc1", 0.0f);
    data.set ("fx_harm_vel1_modsrc1", 1.0f);
    data.set ("fx_harm_vel1_moddep1", -1.0f);
    b.setSource (1, 0.6f);
    b.harmony.clear();
    b.run (engine);
    // A ratio modulated down this far drops the voice altogether, where the small product in the
    // test above was raised to 0.001.
    EXPECT_TRUE (b.harmony.empty());
}

TEST_F (HarmonizerFixture, harmonisesEchoesPresentBeforeItButNeverItsOwnVoices)
{
    voice (1, 12);
    b.notes = { FxBlock::note (60, 0.8f, 0, 5) };
    b.echoes = { { 50, 0.5f, 100, 900 }, { -1, 0.5f, 100, 901 } };
    // The first run adds 72 to the harmony and 62 to the echoes. The second adds 72 again, then 62
    // from echo 50 and 74 from the first run's 62. The rest gets no voice, which makes two harmony
    // entries and five echoes.
    b.run (engine);
    b.run (engine);   // named twice in the rack

    EXPECT_EQ (b.harmony.size(), 2u);
    ASSERT_EQ (b.echoes.size(), 5u);
    EXPECT_EQ (b.echoes[2], (AddedNote { 62, 0.5f, 100, 900 }));
    EXPECT_EQ (addedNote (b.echoes[4]), 74);   // the second pass harmonises the echo's voice
}

TEST_F (HarmonizerFixture, appendsOnlyIntoReservedRoom)
{
    for (int v = 1; v <= 6; ++v)
        voice (v, static_cast<float> (v));
    b.harmony.clear();
    // reserve never lowers a capacity, so the room the block came with has to go first.
    b.harmony.shrink_to_fit();
    b.harmony.reserve (4);
    b.notes = { FxBlock::note (60) };
    b.run (engine);
    EXPECT_EQ (b.harmony.size(), 4u);
    // Six voices were due. The last two are dropped because growing the list would allocate memory
    // while a block is being processed.
    EXPECT_EQ (b.harmony.capacity(), 4u);
}
