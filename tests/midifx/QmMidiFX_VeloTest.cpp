/*
 * Checks the velocity effect: the curve that reshapes velocities, the range it applies to, its
 * random spread and the text form in which the curve is saved. MidiFxVeloData keeps the curve and
 * raises curveChanged for a new one; the engine takes it at the start of a block if it can get the
 * lock, and otherwise goes on with the curve it has. Loading text is all or nothing as far as its
 * form goes, while bad values in well-formed text are repaired point by point.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

#include <thread>

using qmtest::FxBlock;
using qmtest::FxDataSet;
using qmtest::RackDriver;

namespace
{
float velocityOf (const FxBlock& b, size_t i = 0) { return std::get<SeqNoteField::velocity> (b.notes[i]); }

MidiFxVeloData::Curve constantCurve (float v)
{
    MidiFxVeloData::Curve c;
    // A flat curve gives the same output for any input, which makes a reshaped note easy to tell
    // from an untouched one.
    c.fill (v);
    return c;
}
} // namespace

TEST (VelocityEffect, defaultCurveTurnsHalfVelocityIntoMidi63)
{
    FxDataSet data;
    data.allOff();
    data.velo.unitOn = true;
    RackDriver driver (data);
    driver.setOrder ("MIDIFX:50");
    driver.runBlock ({ FxBlock::note (60, 0.5f, 10, 0, 100) }, 512);

    ASSERT_FALSE (driver.events.empty());
    EXPECT_TRUE (driver.events[0].message.isNoteOn());
    // The default curve ends just below 1, at about 0.999, so 0.5 becomes about 0.4995. Times 127
    // that is 63.4, which gives 63 whether it is rounded or cut.
    EXPECT_EQ (driver.events[0].message.getVelocity(), 63);
}

TEST (VelocityEffect, onlyLiveNotesInsideTheRangeAreReshaped)
{
    struct Case { float lo; float hi; float in; bool reshaped; };
    // The upper bound reaches slightly beyond its setting: with 0.7, 0.705 is still taken but 0.71
    // is not. The lower bound has no such slack downward. Velocity 0 stays 0 even in the full
    // range, so a silenced note is not revived, and crossed bounds take nothing.
    const Case cases[] = {
        { 0.5f, 0.7f, 0.705f, true }, { 0.5f, 0.7f, 0.71f, false }, { 0.5f, 0.7f, 0.5f, true },
        { 0.5f, 0.7f, 0.49f, false }, { 0.0f, 1.0f, 1.0f, true }, { 0.0f, 1.0f, 0.0f, false },
        { 0.8f, 0.5f, 0.79f, false }, { 0.8f, 0.5f, 0.8f, false },
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        data.velo.setNewCurve (constantCurve (0.25f).data(), MidiFxVeloData::curveSize);
        QmMidiFX_VeloEngine engine (data.velo);
        data.set ("fx_vel_rnglo", c.lo);
        data.set ("fx_vel_rnghi", c.hi);
        FxBlock b;
        b.notes = { FxBlock::note (60, c.in), FxBlock::note (-1, c.in) };
        b.harmony = { { 60, c.in, 0, 2 }, { 60, c.in, 0, -1 } };
        b.run (engine);
        EXPECT_FLOAT_EQ (velocityOf (b), c.reshaped ? 0.25f : c.in) << c.lo << " " << c.hi << " " << c.in;
        EXPECT_FLOAT_EQ (std::get<AddedNoteField::velocity> (b.harmony[0]), c.reshaped ? 0.25f : c.in);
        // The rest and the harmony voice with id -1 keep their velocity even when it lies inside
        // the range.
        EXPECT_FLOAT_EQ (velocityOf (b, 1), c.in);
        EXPECT_FLOAT_EQ (std::get<AddedNoteField::velocity> (b.harmony[1]), c.in);
    }
}

TEST (VelocityEffect, randomnessSpreadsWithinHalfTheAmount)
{
    FxDataSet data;
    QmMidiFX_VeloEngine engine (data.velo);
    data.set ("fx_vel_rnd", 1.0f);
    FxBlock b;
    float lowest = 1.0f, highest = 0.0f;

    for (int i = 0; i < 400; ++i)
    {
        // A fresh note per run, because the engine writes its result back and the spread would
        // otherwise add up.
        b.notes = { FxBlock::note (60, 0.5f) };
        b.run (engine);
        lowest = juce::jmin (lowest, velocityOf (b));
        highest = juce::jmax (highest, velocityOf (b));
    }

    // Amount 1 spreads 0.5 over at most 0 to 1. With 400 draws, missing both outer fifths is
    // practically impossible.
    EXPECT_LT (lowest, 0.2f);
    EXPECT_GT (highest, 0.8f);
    EXPECT_GE (lowest, 0.0f);
    EXPECT_LE (highest, 1.0f);
}

TEST (VelocityCurveText, savedCurveIsTheFrameworksBase64OfItsBytes)
{
    MidiFxVeloData data;
    juce::String text;
    data.getTabelStateAsString (text);

    // 1024 points of 4 bytes are 4096 bytes, or 32768 bits. At 6 bits a character that takes 5462
    // characters, and the prefix "4096." adds 5.
    EXPECT_EQ (text.length(), 5467);
    EXPECT_TRUE (text.startsWith ("4096."));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (bytes.fromBase64Encoding (text));
    ASSERT_EQ (bytes.getSize(), 4096u);
    float point = 0.0f;
    // Point 1023 is the last one, at byte 4092. Copying the bytes avoids reading a float through a
    // pointer that may not be aligned for it.
    std::memcpy (&point, static_cast<const char*> (bytes.getData()) + 4 * 1023, 4);
    EXPECT_FLOAT_EQ (point, 1023.0f * 0.0009765f);
}

TEST (VelocityCurveText, loadsRepairedPointsAndRoundTrips)
{
    MidiFxVeloData::Curve curve = constantCurve (0.5f);
    // Values outside 0 to 1 go to the nearer end, but infinity, like a value that is not a number,
    // becomes 0 and not 1.
    curve[0] = -0.2f;
    curve[1] = 1.5f;
    curve[2] = std::numeric_limits<float>::quiet_NaN();
    curve[3] = std::numeric_limits<float>::infinity();

    juce::MemoryBlock bytes (curve.data(), sizeof (curve));
    MidiFxVeloData data;
    ASSERT_TRUE (data.setTableStateFromString (bytes.toBase64Encoding()));

    const auto loaded = data.getSavedCurve();
    EXPECT_EQ (loaded[0], 0.0f);
    EXPECT_EQ (loaded[1], 1.0f);
    EXPECT_EQ (loaded[2], 0.0f);
    EXPECT_EQ (loaded[3], 0.0f);
    EXPECT_EQ (loaded[4], 0.5f);

    juce::String saved;
    data.getTabelStateAsString (saved);
    MidiFxVeloData other;
    ASSERT_TRUE (other.setTableStateFromString (saved));
    // Compared with the repaired curve, so saving and loading must give back the same floats.
    EXPECT_EQ (other.getSavedCurve(), loaded);
}

TEST (VelocityCurveText, malformedTextChangesNothing)
{
    juce::String good;
    MidiFxVeloData reference;
    reference.setNewCurve (constantCurve (0.3f).data(), MidiFxVeloData::curveSize);
    reference.getTabelStateAsString (good);
    // Cuts at the first dot because the framework's base64 alphabet contains the dot too, so later
    // ones can belong to the data.
    const auto code = good.fromFirstOccurrenceOf (".", false, false);

    // The second text is well formed, since 16 bytes need 22 characters, but it has the wrong size
    // for a curve. Others carry impossible sizes, too few or too many characters, or a slash,
    // which the framework's alphabet does not have.
    const juce::String texts[] = {
        "",
        "16." + code.substring (0, 22),
        "-1." + code,
        "2147483647." + code,
        "99999999999999999999." + code,
        "4096." + code.substring (0, 100),
        "4096." + code + "AAAA",
        "4096." + code.replaceSection (50, 1, "/"),
        "4096",
        "." + code,
        "abc." + code,
    };

    for (const auto& text : texts)
    {
        MidiFxVeloData data;
        // Cleared by hand so that a flag raised by the refused text would show up below.
        data.curveChanged = false;
        EXPECT_FALSE (data.setTableStateFromString (text)) << text.substring (0, 30);
        EXPECT_EQ (data.getSavedCurve(), MidiFxVeloData::makeDefaultCurve());
        EXPECT_FALSE (data.curveChanged.load());
    }
}

TEST (VelocityCurveText, newCurveReachesTheEngineAtItsNextBlock)
{
    FxDataSet data;
    QmMidiFX_VeloEngine engine (data.velo);
    FxBlock b;

    // The block copies the bytes, so the temporary curve may end with this statement.
    juce::MemoryBlock bytes (constantCurve (0.75f).data(), MidiFxVeloData::curveBytes);
    ASSERT_TRUE (data.velo.setTableStateFromString (bytes.toBase64Encoding()));

    // A writer holding the lock only delays the hand-off by a block.
    {
        const juce::ScopedLock sl (data.velo.dataLock);
        // Needs a thread of its own: the lock is re-entrant, so an engine run on this thread would
        // get it. Joining inside the scope keeps the lock held for the whole run and makes b
        // readable afterwards.
        std::thread audio ([&] { b.notes = { FxBlock::note (60, 0.5f) }; b.run (engine); });
        audio.join();
    }
    // Still the default curve, with the new one waiting behind its flag for the next run.
    EXPECT_NEAR (velocityOf (b), 0.5f * 0.99896f, 0.001f);
    EXPECT_TRUE (data.velo.curveChanged.load());

    b.notes = { FxBlock::note (60, 0.5f) };
    b.run (engine);
    EXPECT_FLOAT_EQ (velocityOf (b), 0.75f);
    EXPECT_FALSE (data.velo.curveChanged.load());
}
