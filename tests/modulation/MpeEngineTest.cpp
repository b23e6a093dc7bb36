/*
 * Drives modulation unit 0 with engine type 3 and checks its output samples, its reported
 * frequency and the loop position it publishes. Tests start from a fresh rig, load a table where
 * the output matters, set parameters, and then process or render a block before reading anything
 * back. The table is a plain ramp from 0 to 1, so an output sample can be read directly as a loop
 * position and a falling edge marks a wrap.
 */
#include "ModTestRig.h"
#include "modulation/ModRateTables.h"
#include "modulation/QmMod_MpeEngine.h"

#include <gtest/gtest.h>

namespace
{
using modtest::ModTestRig;

constexpr int mpeType = 3;

// Units count from 0 in the handler and in mpe[], but from 1 in the parameter names, so unit 0 is
// set through the "mod1_" ids.
struct MpeRig : ModTestRig
{
    MpeRig()
    {
        soloUnit (0, mpeType);
    }

    void loadRamp()
    {
        std::vector<float> values (1024);

        // Dividing by 1023, not 1024, puts the last point at exactly 1, so the table value equals
        // the phase over the whole range.
        for (int i = 0; i < 1024; ++i)
            values[(size_t) i] = (float) i / 1023.0f;

        mpe[0].setEnvTable (values.data(), 1024);
    }

    QmMod_MpeEngine<float>& engine()
    {
        // A cast to a reference throws on the wrong engine type, so a changed type number fails
        // the test at once.
        return dynamic_cast<QmMod_MpeEngine<float>&> (handler.getUnit (0).getEngine (mpeType));
    }
};

TEST (MpeEngine, outputIsZeroUntilATableArrives)
{
    MpeRig rig;

    for (float v : rig.render (0, 8 * rig.blockSize))
        ASSERT_EQ (v, 0.0f);

    rig.loadRamp();
    const auto out = rig.render (0, rig.blockSize);
    EXPECT_GT (out.back(), 0.0f);
}

TEST (MpeEngine, rampTableLoopsAtTheFreeSpeed)
{
    MpeRig rig;
    rig.loadRamp();
    rig.set ("mod1_mpenv_frate", 1.0f);   // ten loops per second

    const auto out = rig.render (0, 48000);
    const auto loops = modtest::fallingEdges (out);

    // At 4800 samples per loop, 48000 samples hold about ten wraps. The bound also guards loops[0]
    // below, where 1200 samples past a wrap is a quarter of a loop, hence 0.25.
    ASSERT_GE (loops.size(), 9u);

    for (size_t k = 1; k < loops.size(); ++k)
        EXPECT_NEAR (loops[k] - loops[k - 1], 4800, 1);

    // The table is a ramp, so the output is the loop position.
    EXPECT_NEAR (out[(size_t) loops[0] + 1200], 0.25f, 1.0e-3f);
}

TEST (MpeEngine, speedsFollowTheFreeLawAndTheSyncedList)
{
    // The control is 0..1 when free, but a list index when synced.
    struct Case
    {
        bool synced;
        float control;
        float hz;
    };

    // The free law is 0.01 * 1000^control, so 0.5 gives 0.316 Hz. Synced index 27 gives the same
    // speed as 26.
    const Case cases[] = {
        { false, 0.0f, 0.01f },   { false, 0.5f, 0.3162278f },   { false, 1.0f, 10.0f },
        { true, 0.0f, 32.0f },    // "1/64" at 120 BPM
        { true, 12.0f, 2.0f },    // "1/4"
        { true, 18.0f, 0.5f },    // "1/1"
        { true, 26.0f, 1.0f / 32.0f },   // "16/1"
        { true, 27.0f, 1.0f / 32.0f },
    };

    for (const auto& c : cases)
    {
        MpeRig rig;
        rig.set ("mod1_mpenv_sync", c.synced ? 1.0f : 0.0f);
        rig.set (c.synced ? "mod1_mpenv_srate" : "mod1_mpenv_frate", c.control);
        rig.process (64);
        EXPECT_NEAR (rig.engine().getFrequency(), c.hz, c.hz * 1.0e-5f) << c.synced << " " << c.control;
    }
}

TEST (MpeEngine, everySyncedIndexPicksTheMirroredNoteValue)
{
    for (int s = 0; s <= 26; ++s)
    {
        MpeRig rig;
        rig.set ("mod1_mpenv_sync", 1.0f);
        rig.set ("mod1_mpenv_srate", (float) s);
        rig.process (64);

        // The parameter runs from fast to slow and the table from slow to fast: s = 12 reads entry
        // 14, "1/4".
        const auto& rate = ModRateTables::syncedRates()[(size_t) (26 - s)];
        const float expected = 1.0f / (2.0f * rate.bars) * rate.factor;
        EXPECT_NEAR (rig.engine().getFrequency(), expected, expected * 1.0e-5f) << s;
    }
}

TEST (MpeEngine, syncedLoopIsLockedToTheHostPosition)
{
    MpeRig rig;
    rig.loadRamp();
    rig.set ("mod1_mpenv_sync", 1.0f);   // "1/4": two loops per second at 120 BPM
    rig.render (0, 3 * rig.blockSize);

    // A "1/4" loop lasts one quarter note, so the fraction of the host position, 0.25, is the
    // expected phase.
    rig.ppq = 1000.25;
    rig.process (rig.blockSize);
    EXPECT_NEAR (rig.buffer.getSample (0, 0), 0.25f, 2.0e-3f);
}

TEST (MpeEngine, speedChangesApplyAtTheNextBlockWithoutARamp)
{
    MpeRig rig;
    rig.loadRamp();
    rig.render (0, rig.blockSize);

    rig.set ("mod1_mpenv_frate", 1.0f);
    const auto out = rig.render (0, rig.blockSize);

    const float increment = out[200] - out[199];
    // A speed ramp would make the first step of the block differ from one 200 samples in.
    EXPECT_NEAR (out[1] - out[0], increment, 1.0e-5f);
    EXPECT_NEAR (increment, 10.0f / 48000.0f, 1.0e-5f);
}

TEST (MpeEngine, publishesTheLoopPositionEvery1000Samples)
{
    MpeRig rig;
    rig.loadRamp();
    rig.set ("mod1_mpenv_frate", 1.0f);

    rig.process (512);   // the countdown starts at 0: published at once
    const float first = rig.mpe[0].position.load();
    EXPECT_NEAR (first, rig.engine().getPhase(), 1.1e-5f);

    // Since the first publication, 512 more samples stay short of 1000 and 1024 pass it, so the
    // third block brings the new value.
    rig.process (512);
    EXPECT_EQ (rig.mpe[0].position.load(), first);
    rig.process (512);
    EXPECT_NE (rig.mpe[0].position.load(), first);
}
} // namespace
