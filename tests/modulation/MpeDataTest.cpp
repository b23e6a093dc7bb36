/*
 * Checks how MpeData stores, loads, repairs and hands over its envelope table, and how it loads
 * and copies its point tree. New table content enters through setEnvTable() or as Base64 text, is
 * brought to finite values from 0 to 1, and raises tableChanged. takeEnvTable() then gives the
 * audio side its copy and clears the flag, while getEnvTableState() reads the table without taking
 * it.
 */
#include "modulation/MpeData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
using Mpe = MpeData<float>;

// The reference text: MemoryBlock writes the byte count, a dot, then 6 bits per character. 1024
// floats of 4 bytes give the prefix "4096.".
juce::String frameworkText (const std::vector<float>& values)
{
    juce::MemoryBlock bytes (values.data(), values.size() * sizeof (float));
    return bytes.toBase64Encoding();
}

// Neighbouring entries differ, so a shifted table shows, and clamping to 0 to 1 changes none of
// them.
std::vector<float> ramp()
{
    std::vector<float> v (Mpe::tableSize);

    for (int i = 0; i < Mpe::tableSize; ++i)
        v[(size_t) i] = (float) i / (float) (Mpe::tableSize - 1);

    return v;
}

TEST (MpeTableText, roundTripsThroughTheFrameworkForm)
{
    Mpe a, b;
    const auto values = ramp();
    a.setEnvTable (values.data(), (int) values.size());

    const auto text = a.getMpEnvTabelStateAsString();
    EXPECT_EQ (text, frameworkText (values));   // the same text the framework writes
    EXPECT_TRUE (text.startsWith ("4096."));

    ASSERT_TRUE (b.setMpEnvTableStateFromString (text));
    const auto state = b.getEnvTableState();

    for (int i = 0; i < Mpe::tableSize; ++i)
        ASSERT_EQ (state[(size_t) i], values[(size_t) i]) << i;

    EXPECT_TRUE (b.tableChanged.load());
}

TEST (MpeTableText, freshObjectSavesAFullZeroTable)
{
    Mpe fresh;
    juce::MemoryBlock decoded;
    ASSERT_TRUE (decoded.fromBase64Encoding (fresh.getMpEnvTabelStateAsString()));
    ASSERT_EQ (decoded.getSize(), 4096u);

    for (size_t i = 0; i < decoded.getSize(); ++i)
        ASSERT_EQ (decoded[i], 0);
}

TEST (MpeTableText, loadedValuesAreCleaned)
{
    std::vector<float> values (Mpe::tableSize, 0.5f);
    values[0] = 1.7f;
    values[1] = -0.2f;
    values[2] = std::numeric_limits<float>::quiet_NaN();
    // Infinity must become 0, not 1: values that are not finite are replaced, while 1.7 and -0.2
    // are clamped to the nearer end.
    values[3] = std::numeric_limits<float>::infinity();
    values[4] = -std::numeric_limits<float>::infinity();

    Mpe mpe;
    ASSERT_TRUE (mpe.setMpEnvTableStateFromString (frameworkText (values)));
    const auto state = mpe.getEnvTableState();

    EXPECT_EQ (state[0], 1.0f);
    EXPECT_EQ (state[1], 0.0f);
    EXPECT_EQ (state[2], 0.0f);
    EXPECT_EQ (state[3], 0.0f);
    EXPECT_EQ (state[4], 0.0f);
    EXPECT_EQ (state[5], 0.5f);

    // The engine's copy is cleaned the same way.
    Mpe::Table taken {};
    ASSERT_TRUE (mpe.takeEnvTable (taken));
    EXPECT_EQ (taken[0], 1.0f);
    EXPECT_EQ (taken[2], 0.0f);
    EXPECT_FALSE (mpe.takeEnvTable (taken));   // taken once
}

// Stored text is outside input: whatever it holds, nothing is read outside the data and
// nothing half-applies.
TEST (MpeTableText, damagedTextsAreHandledSafely)
{
    const auto full = frameworkText (std::vector<float> (Mpe::tableSize, 0.75f));

    struct Case
    {
        juce::String text;
        bool accepted;
        int valuesKept;   // leading values taken from the text; the rest are 0
    };

    // 40 characters of 6 bits are 240 bits, or 30 bytes: 7 whole floats, and the 2 bytes left over
    // must not become a value. A claim of 100 bytes gives 25 floats. Too large a claim is limited
    // by the table size, but a negative, malformed, missing or overflowing count rejects the text.
    const Case cases[] = {
        { full, true, 1024 },
        { full.substring (0, 5 + 40), true, 7 },                    // cut after 40 characters: 30 bytes
        { "100." + full.fromFirstOccurrenceOf (".", false, false), true, 25 },   // claims fewer bytes
        { "99999999." + full.fromFirstOccurrenceOf (".", false, false), true, 1024 },
        { "4096.", true, 0 },
        { "no dot at all", false, 0 },
        { "-4096." + full.fromFirstOccurrenceOf (".", false, false), false, 0 },
        { "12345678901234567890." + full.fromFirstOccurrenceOf (".", false, false), false, 0 },
        { "4x96.abc", false, 0 },
        { ".abc", false, 0 },
    };

    for (const auto& c : cases)
    {
        Mpe mpe;
        // No text holds 0.25, so a rejected text must leave it everywhere and an accepted one must
        // replace all of it, with 0 past its own values.
        std::vector<float> before (Mpe::tableSize, 0.25f);
        mpe.setEnvTable (before.data(), (int) before.size());

        EXPECT_EQ (mpe.setMpEnvTableStateFromString (c.text), c.accepted) << c.text.substring (0, 30);

        const auto state = mpe.getEnvTableState();

        for (int i = 0; i < Mpe::tableSize; ++i)
        {
            const float expected = ! c.accepted ? 0.25f : (i < c.valuesKept ? 0.75f : 0.0f);
            ASSERT_EQ (state[(size_t) i], expected) << c.text.substring (0, 30) << " at " << i;
        }
    }
}

TEST (MpeTableText, emptyTextLeavesTheTableAlone)
{
    Mpe mpe;
    std::vector<float> values (Mpe::tableSize, 0.3f);
    mpe.setEnvTable (values.data(), (int) values.size());
    Mpe::Table taken {};
    // Clears the flag that setEnvTable() raised; otherwise the tableChanged check below would fail
    // whatever the empty text does.
    mpe.takeEnvTable (taken);

    EXPECT_TRUE (mpe.setMpEnvTableStateFromString ({}));
    EXPECT_FALSE (mpe.tableChanged.load());
    EXPECT_EQ (mpe.getEnvTableState()[100], 0.3f);
}

TEST (MpeData, shortEditorTablesAreCompletedWithZero)
{
    Mpe mpe;
    juce::Array<float> few { 0.2f, 2.0f, std::numeric_limits<float>::quiet_NaN() };
    mpe.setEnvTable (few);
    const auto state = mpe.getEnvTableState();
    EXPECT_EQ (state[0], 0.2f);
    EXPECT_EQ (state[1], 1.0f);
    EXPECT_EQ (state[2], 0.0f);
    EXPECT_EQ (state[1023], 0.0f);
}

// The editor replaces the table while the audio thread takes it: every table the audio
// side sees must be one the editor wrote, never a mixture.
TEST (MpeData, tableHandOverNeverTears)
{
    Mpe mpe;
    std::atomic<bool> done { false };

    std::thread writer ([&]
    {
        std::vector<float> values (Mpe::tableSize);

        for (int round = 1; round <= 3000; ++round)
        {
            // All entries of a round are equal, so a copy mixing two rounds shows as differing
            // entries. Successive rounds differ even at the wrap: 99 gives 0.99, 100 gives 0.
            std::fill (values.begin(), values.end(), (float) (round % 100) / 100.0f);
            mpe.setEnvTable (values.data(), (int) values.size());
        }

        done = true;
    });

    Mpe::Table taken {};
    int tables = 0;
    bool torn = false;

    // done is set after the last setEnvTable(), so once it reads true the flag still tells whether
    // that last table is waiting.
    while (! done.load() || mpe.tableChanged.load())
    {
        if (mpe.takeEnvTable (taken))
        {
            ++tables;

            for (auto v : taken)
                torn = torn || v != taken[0];
        }
    }

    // Results are checked only after the join, because destroying a joinable std::thread ends the
    // program. The count rules out a pass in which no table was taken.
    writer.join();
    EXPECT_FALSE (torn);
    EXPECT_GT (tables, 0);
}

TEST (MpeData, pointTreeHasItsUnitTypeAndCopiesUnderItsLock)
{
    Mpe mpe;
    // The index counts from 0 and the tree type from 1, so index 2 gives "mpe3".
    mpe.createParamMap (2);
    EXPECT_EQ (mpe.pointTree.getType().toString(), "mpe3");

    juce::ValueTree saved ("mpe3");
    saved.setProperty ("numpoints", 4, nullptr);
    saved.appendChild (juce::ValueTree ("point"), nullptr);
    mpe.loadPointTreeFrom (saved);

    const auto copy = mpe.getPointTreeCopy();
    EXPECT_EQ ((int) copy.getProperty ("numpoints"), 4);
    EXPECT_EQ (copy.getNumChildren(), 1);
    EXPECT_EQ (copy.getType().toString(), "mpe3");
}
} // namespace
