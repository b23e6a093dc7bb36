/*
 * Tests the whole rack through the driver: effect order, the life of harmony and echo notes,
 * reset, and freedom from allocation, with modulation reading checked on its own at the end. A
 * typical test switches on the effects it needs, sets their parameters, names them in an order
 * string and plays blocks. Results are read from the driver's event log, its rewritten note list
 * or the rack's counts of held notes. An effect runs only if it is both on and named in the order.
 */
#include "MidiFxTestRig.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;
using qmtest::RackDriver;

namespace
{
// Lists the order the rack is working with, as zero-based types. A newly set order shows up here
// only after a block has run.
std::vector<int> adoptedOrder (QmMidiFX_MainEngine& rack)
{
    std::vector<int> result;
    for (int i = 0; i < rack.getCurrentOrderLength(); ++i)
        result.push_back (rack.getCurrentOrderType (i));
    return result;
}

// A scale map that moves C# up to D and keeps every other key.
const char* const sharpToD = "SCALE:0 2 2 3 4 5 6 7 8 9 10 11";

class RackTest : public ::testing::Test
{
protected:
    // With everything off, an effect a test hasn't asked for can't change the result, even if the
    // order names it.
    void SetUp() override { data.allOff(); }

    // Pitches of the sequenced notes after one block.
    std::vector<int> pitchesAfter (RackDriver& driver, const std::vector<SequencedNote>& input)
    {
        // Pitches are read from the note list the rack has rewritten, not from the MIDI output.
        driver.runBlock (input, 512);
        std::vector<int> pitches;
        for (const auto& n : driver.notes)
            pitches.push_back (std::get<SeqNoteField::note> (n));
        return pitches;
    }

    // Outlives the driver, which is a local of the test body and is destroyed before the fixture.
    FxDataSet data;
};
} // namespace

TEST_F (RackTest, orderDecidesWhichEffectRunsFirst)
{
    data.transp.unitOn = true;
    data.scale.unitOn = true;
    data.set ("fx_tp", 1.0f);
    data.scale.setNewScaleWithString (sharpToD);

    RackDriver driver (data);
    // Token 20 is transpose and 40 is the scale. Transposing first turns 60 into 61, a C#, which
    // the map moves to 62. The other way round, the map leaves the C at 60 and transpose then
    // gives 61.
    driver.setOrder ("MIDIFX:20 40");
    EXPECT_EQ (pitchesAfter (driver, { FxBlock::note (60) }), std::vector<int> { 62 });

    driver.setOrder ("MIDIFX:40 20");
    EXPECT_EQ (pitchesAfter (driver, { FxBlock::note (60) }), std::vector<int> { 61 });

    // An effect that is on but not named does not run; an empty order runs nothing.
    driver.setOrder ("MIDIFX:10");
    EXPECT_EQ (pitchesAfter (driver, { FxBlock::note (60) }), std::vector<int> { 60 });
    driver.setOrder ("");
    EXPECT_EQ (pitchesAfter (driver, { FxBlock::note (60) }), std::vector<int> { 60 });

    // Named twice (a damaged state), transpose still runs once, as the rack shows it once.
    driver.setOrder ("MIDIFX:20 20");
    // Running transpose twice would give 62 here.
    EXPECT_EQ (pitchesAfter (driver, { FxBlock::note (60) }), std::vector<int> { 61 });
}

TEST_F (RackTest, orderArrivesThroughTheValueAndTheLastChangeWins)
{
    RackDriver driver (data);
    EXPECT_EQ (adoptedOrder (driver.rack), std::vector<int> {});

    driver.orderValue = "MIDIFX:20 10 40";
    // Passing true notifies the listeners at once. A Value otherwise reports changes later through
    // the message loop, which this test doesn't run.
    driver.orderValue.getValueSource().sendChangeMessage (true);
    driver.rack.setRackOrder ("MIDIFX:90 80");
    driver.rack.setRackOrder ("MIDIFX:70");

    driver.runBlock ({}, 64);
    // Three orders came in before the block and just the last is adopted: token 70 is type 70 / 10
    // - 1 = 6.
    EXPECT_EQ (adoptedOrder (driver.rack), std::vector<int> { 6 });

    driver.orderValue = "MIDIFX:20 10 40";
    driver.orderValue.getValueSource().sendChangeMessage (true);
    driver.runBlock ({}, 64);
    EXPECT_EQ (adoptedOrder (driver.rack), (std::vector<int> { 1, 0, 3 }));
}

TEST_F (RackTest, harmonyVoicesStartWithTheirSourceAndEndBeforeIt)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 4.0f);
    data.set ("fx_harm_pshift2", 7.0f);
    data.set ("fx_harm_pshift3", 12.0f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30");
    driver.runBlock ({ FxBlock::note (60, 0.8f, 100, 0, 1000) }, 512);

    // Five blocks reach sample 2560, well past the end of the source at 1094.
    for (int b = 0; b < 4; ++b)
        driver.runBlock ({}, 512);

    using P = std::pair<juce::int64, int>;
    // All four notes start at sample 100. The voices come first because the rack writes them
    // before the driver sends the source.
    EXPECT_EQ (driver.noteOns(), (std::vector<P> { { 100, 64 }, { 100, 67 }, { 100, 72 }, { 100, 60 } }));

    // The source ends at 100 + 1000 - 5 - 1; its voices one sample earlier.
    EXPECT_EQ (driver.noteOffsSeen(), (std::vector<P> { { 1093, 64 }, { 1093, 67 }, { 1093, 72 }, { 1094, 60 } }));
    EXPECT_EQ (driver.rack.getNumHeldHarmony(), 0);
}

TEST_F (RackTest, addedNotesPastTheBlockSoundAtItsLastSample)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 7.0f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30");
    driver.runBlock ({ FxBlock::note (60, 0.8f, 300) }, 256);

    ASSERT_FALSE (driver.noteOns().empty());
    // The note lies at 300 in a block of 256 samples, so its voice is pulled back to 255 rather
    // than dropped or carried over.
    EXPECT_EQ (driver.noteOns().front(), (std::pair<juce::int64, int> { 255, 67 }));
}

TEST_F (RackTest, voicesEndEvenWhenTheirSourceNeverDoes)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 4.0f);
    data.set ("fx_harm_pshift2", 7.0f);

    // The scale after the harmonizer deletes the source (C) but keeps its voices.
    data.scale.unitOn = true;
    // The -1 in the first place deletes every C. The driver then holds no entry for the source and
    // reports no note-off for it, so the voices have to end by their own length.
    data.scale.setNewScaleWithString ("SCALE:-1 1 2 3 4 5 6 7 8 9 10 11");

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30 40");
    driver.runBlock ({ FxBlock::note (60, 0.8f, 100, 0, 1000) }, 512);

    for (int b = 0; b < 4; ++b)
        driver.runBlock ({}, 512);

    // Two note-ons are the voices 64 and 67; the deleted source sends none.
    EXPECT_EQ (driver.noteOns().size(), 2u);
    EXPECT_EQ (driver.countHangingNotes(), 0);
    EXPECT_EQ (driver.rack.getNumHeldHarmony(), 0);

    // No later than the source's own length after its note-on.
    for (const auto& [time, note] : driver.noteOffsSeen())
        EXPECT_LE (time, 100 + 1000 + 8) << note;
}

TEST_F (RackTest, voicesOfANoteMergedIntoATieStillEnd)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 7.0f);

    RackDriver driver (data);
    driver.mergeTies = true;
    driver.setOrder ("MIDIFX:30");

    SequencedNote tied = FxBlock::note (60, 0.8f, 0, 0, 600);
    std::get<SeqNoteField::tie> (tied) = true;
    driver.runBlock ({ tied }, 512);
    // The first note has 595 - 512 = 83 samples left when this one extends it to 600. Just the
    // first note's id is ever reported as ended, so the voice started by the second one can't wait
    // for a note-off entry.
    driver.runBlock ({ FxBlock::note (60, 0.8f, 0, 0, 600) }, 512);   // merged: no entry of its own

    for (int b = 0; b < 6; ++b)
        driver.runBlock ({}, 512);

    EXPECT_EQ (driver.countHangingNotes(), 0);
    EXPECT_EQ (driver.rack.getNumHeldHarmony(), 0);
}

TEST_F (RackTest, resetEndsHeldNotesAtTheNextBlockBeforeNewNotes)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 7.0f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30");
    driver.runBlock ({ FxBlock::note (60, 0.8f, 0, 0, 100000) }, 512);
    // Makes sure a voice is sounding before the reset; without one the rest would prove nothing.
    ASSERT_EQ (driver.rack.getNumHeldHarmony(), 1);

    driver.rack.reset();
    driver.events.clear();
    // The reference is to the driver's own buffer, which the next block overwrites.
    const auto& out = driver.runBlock ({ FxBlock::note (60, 0.8f, 0, 0, 100) }, 512);

    std::vector<juce::MidiMessage> atZero;
    for (const auto m : out)
        if (m.samplePosition == 0)
            atZero.push_back (m.getMessage());

    ASSERT_GE (atZero.size(), 2u);
    // The order of these two matters: both are pitch 67, so a note-off placed after the new
    // note-on would cut the new voice short.
    EXPECT_TRUE (atZero[0].isNoteOff() && atZero[0].getNoteNumber() == 67);
    EXPECT_TRUE (atZero[1].isNoteOn() && atZero[1].getNoteNumber() == 67);
}

TEST_F (RackTest, anEchoEndedInTheBlockItStartsInEndsAfterItsNoteOn)
{
    data.echo.unitOn = true;
    data.set ("fx_necho_delay_sync", 0.0f);
    data.set ("fx_necho_delay_ftime", 0.0f);     // the shortest delay: echoes within the block
    data.set ("fx_necho_pitch", 7.0f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:70");

    // A state load on a host's thread switches the echo off while the block runs.
    driver.betweenOnsAndOffs = [this] { data.echo.unitOn = false; };
    // The echo is switched off after its note-ons are in the buffer but before the rack handles
    // note-offs. Each ending must then be placed after its own start, as countHangingNotes ignores
    // a note-off that comes first and would report the note as open.
    driver.runBlock ({ FxBlock::note (60, 0.8f, 0, 0, 10000) }, 4096);
    driver.betweenOnsAndOffs = nullptr;

    ASSERT_GE (driver.noteOns().size(), 2u) << "echoes went out in the block";
    EXPECT_EQ (driver.rack.getNumHeldEchoes(), 0);

    // Together with the first block this makes 20480 samples, enough for the source of length
    // 10000 to end as well.
    for (int b = 0; b < 4; ++b)
        driver.runBlock ({}, 4096);

    EXPECT_EQ (driver.countHangingNotes(), 0);
}

TEST_F (RackTest, silencedNotesAreNotSentAndQuietOnesAreAudible)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 7.0f);
    data.set ("fx_harm_vel1", 0.01f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30");
    // 0.001 * 127 rounds to 0, and a note-on of velocity 0 counts as a note-off in MIDI. The rack
    // has to raise such levels, since the driver only clamps them to 0 to 1. Two sources and two
    // voices make the four expected note-ons.
    driver.runBlock ({ FxBlock::note (60, 0.05f, 10, 0, 200), FxBlock::note (62, 0.001f, 20, 0, 200) }, 512);
    driver.runBlock ({}, 512);

    EXPECT_EQ (driver.noteOns().size(), 4u);
    EXPECT_EQ (driver.countZeroVelocityNoteOns(), 0);

    // Chance 0 silences the sequenced notes and their voices: nothing at all goes out.
    data.chance.unitOn = true;
    data.set ("fx_chance_ch", 0.0f);
    driver.events.clear();
    driver.setOrder ("MIDIFX:30 60");
    driver.runBlock ({ FxBlock::note (60, 0.8f, 10, 0, 200) }, 512);
    driver.runBlock ({}, 512);
    EXPECT_TRUE (driver.events.empty());
}

TEST_F (RackTest, blockOfZeroSamplesDoesNothing)
{
    data.harm.unitOn = true;
    data.set ("fx_harm_pshift1", 7.0f);

    RackDriver driver (data);
    driver.setOrder ("MIDIFX:30");
    driver.runBlock ({}, 0);
    driver.runBlock ({ FxBlock::note (60, 0.8f, 0) }, 0);
    // The driver may still send the source, pitch 60, so the check below looks just for 67, the
    // voice the rack would have added.
    EXPECT_EQ (driver.rack.getNumHeldHarmony(), 0);
    for (const auto& e : driver.events)
        EXPECT_NE (e.message.getNoteNumber(), 67);
}

namespace
{
// Random values within each parameter's catalogue range, on its step grid.
void randomiseEffects (FxDataSet& data, juce::Random& random)
{
    const std::pair<const char*, std::pair<float, float>> ranges[] = {
        { "fx_oct", { -2, 2 } }, { "fx_tp", { -12, 12 } }, { "fx_scale_root", { 0, 11 } },
        { "fx_scale_rootshft", { 0, 1 } }, { "fx_scale2_root", { 0, 11 } }, { "fx_scale2_rootshft", { 0, 1 } },
        { "fx_vel_rnd", { 0, 1 } }, { "fx_vel_rnghi", { 0, 1 } }, { "fx_vel_rnglo", { 0, 1 } },
        { "fx_chance_ch", { 0, 1 } }, { "fx_chance_tarhi", { 0, 1 } }, { "fx_chance_tarlo", { 0, 1 } },
        { "fx_necho_delay_stime", { 0, 15 } }, { "fx_necho_delay_ftime", { 0, 1 } }, { "fx_necho_delay_sync", { 0, 1 } },
        { "fx_necho_offset", { -1, 1 } }, { "fx_necho_repeat", { 0, 7 } }, { "fx_necho_pitch", { -12, 12 } },
        { "fx_midictrl_mw", { 0, 1 } }, { "fx_midictrl_pb", { -1, 1 } }, { "fx_ccctrl_target1", { 0, 128 } },
        { "fx_ccctrl_val1", { 0, 1 } },
    };

    for (const auto& [id, range] : ranges)
        data.set (id, range.first + random.nextFloat() * (range.second - range.first));

    for (int v = 1; v <= 6; ++v)
    {
        // The upper end of a juce::Range is excluded here, so shifts run from -36 to 36.
        data.set ("fx_harm_pshift" + juce::String (v), static_cast<float> (random.nextInt ({ -36, 37 })));
        data.set ("fx_harm_vel" + juce::String (v), 0.01f + 1.99f * random.nextFloat());
        // Picks source 0, 1 or 2. Source 0 adds no modulation; the long run puts its test samples
        // in the channels of the other two.
        data.set ("fx_harm_pshift" + juce::String (v) + "_modsrc1", static_cast<float> (random.nextInt (3)));
        data.set ("fx_harm_pshift" + juce::String (v) + "_moddep1", random.nextFloat() * 2.0f - 1.0f);
    }

    for (int s = 1; s <= 8; ++s)
    {
        data.set ("fx_necho_stepvel" + juce::String (s), random.nextFloat());
        data.set ("fx_necho_steponoff" + juce::String (s), random.nextBool() ? 1.0f : 0.0f);
        data.set ("fx_necho_stepshift" + juce::String (s), random.nextFloat() * 2.0f - 1.0f);
    }

    for (int k = 1; k <= 12; ++k)
        data.set ("fx_chance_tarkey" + juce::String (k), random.nextBool() ? 1.0f : 0.0f);

    for (auto* d : data.all())
        d->unitOn = random.nextInt (5) != 0;

    juce::String map ("SCALE:");
    // Entries run from -1, which deletes the key, up to 12. The blank goes between entries but not
    // after the last.
    for (int i = 0; i < 12; ++i)
        map << random.nextInt ({ -1, 13 }) << (i < 11 ? " " : "");
    data.scale.setNewScaleWithString (map);
}
} // namespace

TEST_F (RackTest, longRandomRunLeavesNoNoteHangingAndNoSilentNoteOn)
{
    // The fixed seed makes a failing run repeatable. Adding or moving a call on this generator
    // changes everything drawn after it.
    juce::Random random (20240501);
    RackDriver driver (data, 48000.0, 8192);
    driver.mergeTies = true;
    driver.modData.setSample (0, 0, 0.7f);
    driver.modData.setSample (1, 5, 0.3f);

    const juce::String fullOrder ("MIDIFX:10 20 30 40 50 60 70 80 90 100");
    driver.setOrder (fullOrder);

    // Parameters change every 200 blocks, the order every 350, the channel every 900 and a reset
    // comes every 1500, so these changes hit notes in many different states.
    for (int block = 0; block < 6000; ++block)
    {
        if (block % 200 == 0)
            randomiseEffects (data, random);

        if (block % 350 == 0)
        {
            // Now and then the rack loses the note echo or its last effect.
            const juce::String orders[] = { fullOrder, "MIDIFX:30 40 20", "", "MIDIFX:70 30 70 60 50", fullOrder };
            driver.setOrder (orders[random.nextInt (5)]);
        }

        if (block % 1500 == 700)
            driver.rack.reset();

        if (block % 900 == 450)
            driver.channel = 1 + random.nextInt (16);

        const int numSamples = random.nextInt ({ 1, 4096 });
        std::vector<SequencedNote> input;

        for (int n = random.nextInt (4); --n >= 0;)
        {
            // Lengths go down to -10 on purpose: the driver drops such a note after the rack has
            // seen it, so anything the rack added for it must still end.
            SequencedNote note = FxBlock::note (random.nextInt (128), random.nextFloat(), random.nextInt (numSamples),
                                                0, random.nextInt ({ -10, 20000 }));
            std::get<SeqNoteField::tie> (note) = random.nextInt (4) == 0;
            // About one note in six reaches the rack already marked as deleted.
            if (random.nextInt (6) == 0)
                std::get<SeqNoteField::note> (note) = -1;
            input.push_back (note);
        }

        driver.runBlock (input, numSamples, 12000.0 + random.nextFloat() * 24000.0);
    }

    // Let every train and note run out with the echo on and in the rack.
    data.echo.unitOn = true;
    driver.setOrder (fullOrder);
    for (int block = 0; block < 2000; ++block)
        driver.runBlock ({}, 1024);

    // Guards against a run that passes the checks below merely because it played almost nothing.
    EXPECT_GT (driver.noteOns().size(), 1000u);
    EXPECT_EQ (driver.countZeroVelocityNoteOns(), 0);
    EXPECT_EQ (driver.countHangingNotes(), 0);
    EXPECT_EQ (driver.rack.getNumHeldHarmony(), 0);
    EXPECT_EQ (driver.rack.getNumHeldEchoes(), 0);
}

TEST_F (RackTest, blockProcessingDoesNotAllocate)
{
    for (auto* d : data.all())
        d->unitOn = true;

    juce::Random random (7);
    randomiseEffects (data, random);
    // randomiseEffects leaves each effect off about one time in five, so all are switched on again
    // to have every path measured.
    for (auto* d : data.all())
        d->unitOn = true;
    data.set ("fx_midictrl_mw_modsrc1", 1.0f);
    data.set ("fx_midictrl_mw_moddep1", 0.5f);
    data.set ("fx_ccctrl_target2", 20.0f);

    RackDriver driver (data);
    driver.recording = false;
    driver.setOrder ("MIDIFX:10 20 30 40 50 60 70 80 90 100");

    std::vector<SequencedNote> input;
    input.reserve (8);
    auto playBlock = [&] (int b)
    {
        driver.modData.setSample (0, b % 512, static_cast<float> (b % 10) / 10.0f);
        input.clear();
        input.push_back (FxBlock::note (40 + b % 40, 0.7f, b % 400, 0, 3000));
        input.push_back (FxBlock::note (50 + b % 30, 0.5f, 100, 0, 9000));
        driver.runBlock (input, 512);
    };

    // Warm-up blocks let lists grow to their working size before counting starts.
    for (int b = 0; b < 200; ++b)
        playBlock (b);

    // A curve and a scale map handed over between blocks are taken without allocating.
    data.velo.setNewCurve (MidiFxVeloData::makeDefaultCurve().data(), MidiFxVeloData::curveSize);
    data.scale.setNewScaleWithString ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    data.scale2.updateType1ScaleList();

    // Created after the handover, so the cost of preparing the new curve and maps isn't counted,
    // while the blocks that pick them up are.
    qmtest::AllocationCounter counter;
    for (int b = 200; b < 600; ++b)
        playBlock (b);
    EXPECT_EQ (counter.count(), 0u);
}

TEST (RackModSig, sumsTheTwoSlotsThroughTheDepthCurve)
{
    QmMidiFxProcBase base;
    juce::SharedResourcePointer<Scurve<float>> curve;
    juce::AudioBuffer<float> buffer (12, 64);
    buffer.clear();
    buffer.setSample (2, 20, 1.0f);
    buffer.setSample (2, 10, 0.25f);
    buffer.setSample (0, 5, 0.5f);
    const juce::dsp::AudioBlock<float> block (buffer);

    // Source 0 means no source, so neither depth has an effect.
    EXPECT_EQ (base.getModSig (block, 0, 1.0f, 0, -1.0f, -1), 0.0f);
    // Source 3 is channel 2. Index -1 finds the 1.0 at sample 20, whereas index 10 below reads the
    // 0.25 at that sample. Full modulation is capped just under 1.
    EXPECT_FLOAT_EQ (base.getModSig (block, 3, 1.0f, 0, 0.0f, -1), juce::jmin (curve->calcModDep (1.0f), 0.999999f));
    EXPECT_FLOAT_EQ (base.getModSig (block, 3, 1.0f, 3, -1.0f, -1), 0.0f);
    EXPECT_FLOAT_EQ (base.getModSig (block, 3, 1.0f, 0, 0.0f, 10), 0.25f * curve->calcModDep (1.0f));
    EXPECT_FLOAT_EQ (base.getModSig (block, 1, 0.5f, 3, 0.0f, -1), 0.5f * curve->calcModDep (0.5f));
}

TEST (RackModSig, readsAtTheFirstNoteAfterSampleZero)
{
    std::vector<SequencedNote> notes { FxBlock::note (60, 1, 0), FxBlock::note (60, 1, -1), FxBlock::note (60, 1, 700),
                                       FxBlock::note (60, 1, 30) };
    // The first position above zero in list order counts, not the earliest in time: 700 is chosen
    // ahead of 30 and limited to 511.
    EXPECT_EQ (QmMidiFxProcBase::getModSampleIndex (notes, 512), 511);
    notes.resize (2);
    // Only 0 and -1 are left, so there is no such note. The -1 returned is the value getModSig
    // takes when no single sample is to be read.
    EXPECT_EQ (QmMidiFxProcBase::getModSampleIndex (notes, 512), -1);
}
