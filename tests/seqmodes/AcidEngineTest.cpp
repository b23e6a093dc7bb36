/*
 * Drives the step engine one step at a time and checks what comes out: which step plays, the note
 * with its length and velocity, and when a step rests. The tests write controls into unit 0 of the
 * two data objects, call step(), then read the returned note and currentStep. Walk position,
 * random generator and counter carry over between calls, so the order of steps within a test
 * matters, and the direction table resets engine and counter before each case. Modulation reaches
 * the engine through a shared block that the tests fill directly.
 */
#include "seqmodes/QmPelo2_AcidEngine.h"

#include "core/SeqCtrlData.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Calls the engine as the main engine does at each step: 100 samples per tick and "1/16"
// (a step of 12000 samples), the step at sample 10, the counter advancing by one per step.
struct AcidEngineFixture : ::testing::Test
{
    static constexpr int blockSize = 512;
    static constexpr double samplesPerTick = 100.0;
    static constexpr double stepTicks = 120.0;

    AcidEngineFixture()
        : engine (data),
          modBlock (modStorage, 12, blockSize)
    {
        data.createParamMap();
        // The block's heap memory is not zeroed when allocated, so without this a modulated
        // control could read leftover values.
        modBlock.clear();
        engine.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
        engine.setModBuf (modBlock);
        engine.setRandomSeed (1234);
        // Room is taken up front so that adding a note inside a step need not grow the list, which
        // the allocation test relies on.
        notes.reserve (16);
    }

    SeqCtrlDataUnit& ctrl() { return ctrlData.getUnit (0); }

    // The size is the distance from the first to the last step, so a window holds size + 1 steps
    // and wraps past 15: start 14 with size 3 covers 14, 15, 0, 1. A resetCount of 0 means no
    // periodic restart.
    void setWindow (int direction, int start, int size, int resetCount = 0)
    {
        ctrl().dir.value.store ((float) direction);
        ctrl().start.value.store ((float) start);
        ctrl().size.value.store ((float) size);
        ctrl().reset.value.store ((float) resetCount);
    }

    SequencedNote step (bool stepFlag = true)
    {
        notes.clear();
        bool subStep = false;
        int pos = 10;
        const int resetCount = (int) ctrl().reset.value.load();
        engine.processSeqBlock (notes, stepFlag, subStep, 0, samplesPerTick, 0, currentStep, stepTicks, pos,
                                counter, resetCount, 0, ctrl(), blockSize);

        // Raised after the call, so the first step sees 0; calls without a step leave it alone.
        if (stepFlag)
            ++counter;

        // A rest is an entry too, so one entry is expected even when nothing sounds.
        EXPECT_EQ (notes.size(), 1u);
        EXPECT_FALSE (subStep);
        return notes.empty() ? makeRestNote() : notes.front();
    }

    std::vector<int> walk (int count)
    {
        std::vector<int> steps;

        for (int i = 0; i < count; ++i)
        {
            step();
            steps.push_back (currentStep.load());
        }

        return steps;
    }

    // A modulation source (1 = channel 0) at a constant level; with depth +-1 the amount is
    // exactly +-level.
    void setSourceLevel (int source, float level)
    {
        juce::FloatVectorOperations::fill (modBlock.getChannelPointer ((size_t) source - 1), level, blockSize);
    }

    // Uses slot 1 only. Source 0 with depth 0 releases the slot, so the plain value counts again.
    static void modulate (ModulatedControl& c, int source, float depth)
    {
        c.setSource (1, source);
        c.setDepth (1, depth);
    }

    AcidDataUnit& unit() { return data.getUnit (0); }

    AcidSeqData data;
    SeqCtrlData ctrlData;
    QmPelo2_AcidEngine engine;
    // Must stay declared before modBlock, whose constructor allocates into this storage and points
    // at it.
    juce::HeapBlock<char> modStorage;
    juce::dsp::AudioBlock<float> modBlock;
    std::vector<SequencedNote> notes;
    // Starts at a value that is neither a step nor the -1 seen before a random order exists, so an
    // unwritten display would show up.
    std::atomic<int> currentStep { -99 };
    int counter = 0;
};

int noteOf (const SequencedNote& n)    { return std::get<SeqNoteField::note> (n); }
int lengthOf (const SequencedNote& n)  { return std::get<SeqNoteField::length> (n); }
float velocityOf (const SequencedNote& n) { return std::get<SeqNoteField::velocity> (n); }
} // namespace

TEST_F (AcidEngineFixture, directionsWalkTheirWindows)
{
    struct Case { int direction, start, size, resetCount; std::vector<int> steps; };
    // Directions 0 and 1 run up and down, 1 entering at the window's end. Direction 2 turns round
    // without repeating the end steps (0, 1, 2, 3, 2), while 3 plays them twice (0, 1, 2, 3, 3,
    // 2). A size of 0 stays on the start step, also in random direction 4.
    const Case cases[] = {
        { 2, 10, 7, 0, { 10, 11, 12, 13, 14, 15, 0, 1, 0, 15, 14, 13, 12, 11, 10, 11 } },
        { 0, 4, 3, 3, { 4, 5, 6, 4, 5, 6, 4, 5, 6 } },
        { 0, 14, 3, 0, { 14, 15, 0, 1, 14, 15 } },
        { 0, 5, 15, 0, { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5 } },
        { 1, 0, 3, 0, { 3, 2, 1, 0, 3 } },
        { 1, 14, 3, 0, { 1, 0, 15, 14, 1 } },
        { 2, 0, 3, 0, { 0, 1, 2, 3, 2, 1, 0, 1 } },
        { 2, 0, 1, 0, { 0, 1, 0, 1 } },
        { 2, 0, 0, 0, { 0, 0, 0 } },
        { 3, 0, 3, 0, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 } },
        { 3, 0, 1, 0, { 0, 1, 1, 0, 0, 1 } },
        { 4, 9, 0, 0, { 9, 9, 9 } },
    };

    for (const auto& c : cases)
    {
        engine.reset();
        counter = 0;
        setWindow (c.direction, c.start, c.size, c.resetCount);
        EXPECT_EQ (walk ((int) c.steps.size()), c.steps)
            << "direction " << c.direction << ", start " << c.start << ", size " << c.size << ", reset " << c.resetCount;
    }

    // The reset count counts the steps since the transport start: with 2, the walk restarts
    // before the steps at counter values 2 and 4.
    engine.reset();
    counter = 1;
    setWindow (0, 4, 3, 2);
    EXPECT_EQ (walk (4), (std::vector<int> { 4, 4, 5, 4 }));
}

TEST_F (AcidEngineFixture, directionChangeCarriesOnFromWhereTheWalkStands)
{
    setWindow (0, 0, 15);
    EXPECT_EQ (walk (3), (std::vector<int> { 0, 1, 2 }));

    ctrl().dir.value.store (1.0f);
    // The offset into the window is kept and counted from the other end: after three steps it is
    // 3, so running down continues at 15 - 3 = 12.
    EXPECT_EQ (walk (15), (std::vector<int> { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14 }));
}

TEST_F (AcidEngineFixture, randomOrdersPlayEveryWindowStepOncePerPass)
{
    setWindow (5, 6, 3);

    step();
    EXPECT_EQ (currentStep.load(), -1) << "the first step only builds the order";

    for (int pass = 0; pass < 5; ++pass)
    {
        // Start 6 with size 3 holds four steps, so four calls make one pass; the set ignores their
        // order but reveals a missing step.
        const auto steps = walk (4);
        EXPECT_EQ (std::set<int> (steps.begin(), steps.end()), (std::set<int> { 6, 7, 8, 9 }));
    }

    setWindow (4, 3, 2);
    for (int s : walk (50))
        EXPECT_TRUE (s >= 3 && s <= 5);
}

TEST_F (AcidEngineFixture, noteFromPitchOctaveAndShift)
{
    struct Case { float pitch, octave, shift; int note; };
    // The note is 48 + pitch + 12 * octave + shift, for example 48 + 12 + 24 + 24 = 108, and 48 -
    // 24 - 24 = 0 at the low end.
    const Case cases[] = { { 7, 0, 0, 55 }, { 12, 2, 24, 108 }, { 0, -2, -24, 0 }, { 8, 1, 0, 68 }, { 2, -1, 0, 38 } };

    setWindow (0, 0, 0);

    for (const auto& c : cases)
    {
        unit().pitch[0].value.store (c.pitch);
        unit().octave[0].value.store (c.octave);
        ctrl().pitchShift.value.store (c.shift);
        const auto n = step();
        EXPECT_EQ (noteOf (n), c.note) << c.pitch << " " << c.octave << " " << c.shift;
        EXPECT_EQ (std::get<SeqNoteField::samplePos> (n), 10);
        EXPECT_EQ (std::get<SeqNoteField::id> (n), -1);
    }
}

TEST_F (AcidEngineFixture, gateSlideAndAccentShapeTheNote)
{
    setWindow (0, 0, 0);

    ctrl().gate.value.store (0.5f);
    EXPECT_EQ (lengthOf (step()), 6000);

    ctrl().gate.value.store (1.0f);
    auto n = step();
    // A full gate stops at 99 % of the 12000-sample step, so an untied note ends before the next
    // one starts.
    EXPECT_EQ (lengthOf (n), 11880);
    EXPECT_FALSE (std::get<SeqNoteField::tie> (n));

    unit().slide[0].value.store (1.0f);
    n = step();
    // A slide outlasts its step by a quarter, 1.25 * 12000, and sets the tie flag, so it overlaps
    // the following note.
    EXPECT_EQ (lengthOf (n), 15000);
    EXPECT_TRUE (std::get<SeqNoteField::tie> (n));
    unit().slide[0].value.store (0.0f);

    struct Case { bool accent; float velocity, amount, expected; };
    // An accent moves the velocity towards 1 by the given share of the remaining distance: 0.5 +
    // 0.5 * (1 - 0.5) = 0.75. It therefore cannot pass 1, and it makes even velocity 0 audible.
    const Case cases[] = { { true, 0.5f, 0.5f, 0.75f }, { true, 0.3f, 1.0f, 1.0f }, { false, 0.5f, 1.0f, 0.5f },
                           { true, 0.0f, 0.4f, 0.4f } };

    for (const auto& c : cases)
    {
        unit().accent[0].value.store (c.accent ? 1.0f : 0.0f);
        ctrl().velo.value.store (c.velocity);
        ctrl().acc.value.store (c.amount);
        EXPECT_FLOAT_EQ (velocityOf (step()), c.expected);
    }

    unit().accent[0].value.store (0.0f);
    ctrl().velo.value.store (0.0f);
    EXPECT_TRUE (isRestNote (step())) << "velocity 0 without accent plays nothing";
}

TEST_F (AcidEngineFixture, offStepsAndLostDrawsStillMoveTheWalk)
{
    setWindow (0, 0, 3);
    unit().on[1].store (false);

    const auto first = step();
    EXPECT_FALSE (isRestNote (first));
    EXPECT_TRUE (isRestNote (step()));
    EXPECT_EQ (currentStep.load(), 1) << "an off step still shows";
    EXPECT_FALSE (isRestNote (step()));

    // Between steps: a rest, and the display keeps its step.
    EXPECT_TRUE (isRestNote (step (false)));
    EXPECT_EQ (currentStep.load(), 2);

    // Probability 0 never sounds; 0.5 sounds about half the time.
    setWindow (0, 5, 0);
    unit().probability[5].value.store (0.0f);

    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE (isRestNote (step()));

    unit().probability[5].value.store (0.5f);
    int sounded = 0;

    for (int i = 0; i < 2000; ++i)
        sounded += isRestNote (step()) ? 0 : 1;

    // The spread of 2000 even draws is about 22, so 120 leaves wide room, and the fixed seed makes
    // the result repeatable.
    EXPECT_NEAR (sounded, 1000, 120);
}

TEST_F (AcidEngineFixture, certainStepsDrawNothing)
{
    // Probability 1 leaves the generator alone: "R1" then draws exactly what a fresh
    // generator with the same seed draws.
    setWindow (0, 0, 0);

    for (int i = 0; i < 10; ++i)
        step();

    // Had the ten certain steps above drawn numbers, the engine's sequence would be shifted
    // against this one and the comparison would fail.
    juce::Random reference (1234);
    setWindow (4, 0, 15);

    for (int i = 0; i < 8; ++i)
    {
        step();
        EXPECT_EQ (currentStep.load(), reference.nextInt (16));
    }
}

TEST_F (AcidEngineFixture, modulationReadsTheStepSample)
{
    setWindow (0, 0, 0);

    // Probability 0.25 moved by m: 0.55 always sounds, 0.45 never, m = 0 (slot active)
    // rounds to never.
    unit().probability[0].value.store (0.25f);
    modulate (unit().probability[0], 1, 1.0f);

    struct ProbCase { float m; bool sounds; };

    for (const auto& c : { ProbCase { 0.3f, true }, ProbCase { 0.2f, false }, ProbCase { 0.0f, false } })
    {
        setSourceLevel (1, c.m);

        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (isRestNote (step()), ! c.sounds) << "m " << c.m;
    }

    // The slot is released and the probability set back to 1, so that the pitch and octave checks
    // below get a sounding note on each step.
    modulate (unit().probability[0], 0, 0.0f);
    unit().probability[0].value.store (1.0f);

    // Pitch 3: m = 0.5 gives 9, m = -1 gives 0. Octave 1 with m = -0.3 gives -1.
    unit().pitch[0].value.store (3.0f);
    modulate (unit().pitch[0], 2, 1.0f);
    setSourceLevel (2, 0.5f);
    // The amount spans the 12 semitones of the pitch range: 3 + 0.5 * 12 = 9. With -1 the sum
    // would be -9, which is held at 0.
    EXPECT_EQ (noteOf (step()), 48 + 9);
    modulate (unit().pitch[0], 2, -1.0f);
    setSourceLevel (2, 1.0f);
    EXPECT_EQ (noteOf (step()), 48);
    modulate (unit().pitch[0], 0, 0.0f);

    unit().octave[0].value.store (1.0f);
    modulate (unit().octave[0], 3, -1.0f);
    setSourceLevel (3, 0.3f);
    EXPECT_EQ (noteOf (step()), 48 + 3 - 12);

    // Only the sample where the step begins counts.
    modBlock.clear();
    // Channel 2 is source 3, and 10 is the sample position that step() passes in.
    modBlock.getChannelPointer (2)[10] = 0.3f;
    EXPECT_EQ (noteOf (step()), 48 + 3 - 12);
    modBlock.getChannelPointer (2)[10] = 0.0f;
    modBlock.getChannelPointer (2)[11] = 1.0f;
    EXPECT_EQ (noteOf (step()), 48 + 3 + 12);
}

TEST_F (AcidEngineFixture, ordinaryStepsAllocateNothing)
{
    setWindow (2, 3, 9);
    unit().probability[4].value.store (0.5f);
    modulate (unit().pitch[2], 1, 0.5f);
    setSourceLevel (1, 0.7f);
    // Warm-up outside the measured stretch; walk() also builds a vector, which is why the counted
    // loop calls step() directly.
    walk (40);

    // Hides the fixture's counter in this scope only; step() still advances the member.
    qmtest::AllocationCounter counter;

    for (int direction : { 0, 1, 2, 3, 4, 5 })
    {
        ctrl().dir.value.store ((float) direction);

        for (int i = 0; i < 40; ++i)
            step();
    }

    EXPECT_EQ (counter.count(), 0u);
}
