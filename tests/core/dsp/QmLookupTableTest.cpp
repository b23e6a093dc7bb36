/*
 * Checks a lookup table that maps inputs from 0 to 1 onto a row of points, with one extra guard
 * entry behind the last. The usual order is initialise, then setTableValues for the points, then
 * prepare to refresh the guard; setTableFromArray replaces the contents in one go. Reads come in
 * two kinds: getUnchecked takes its input as it is, while get and processBlock limit it first.
 */
#include "core/dsp/QmLookupTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using qm::qmdsp::QmLookupTable;

template <typename T>
class QmLookupTableTest : public ::testing::Test
{
protected:
    // Two points, 0 and 10, read at x * 1.
    void makeTwoPointTable()
    {
        // Two points give a scale of 1, and prepare copies the last point into the guard, so the
        // entries are 0, 10, 10.
        table.initialise (2);
        table.setTableValues (0, T (0));
        table.setTableValues (1, T (10));
        table.prepare();
    }

    QmLookupTable<T> table;
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QmLookupTableTest, Precisions);

TYPED_TEST (QmLookupTableTest, constructedTableHoldsOneZeroPoint)
{
    using T = TypeParam;
    EXPECT_FALSE (this->table.isInitialised());
    EXPECT_TRUE (this->table.getIterpState());
    EXPECT_EQ (this->table.getNumEntries(), 1);
    // A scale of 0 sends every input to entry 0, so a table can be read before it is initialised.
    EXPECT_EQ (this->table.getScale(), T (0));
    EXPECT_EQ (this->table.getUnchecked (T (0)), T (0));
    EXPECT_EQ (this->table.get (T (1)), T (0));
}

TYPED_TEST (QmLookupTableTest, initialiseSizesScaleAndGuard)
{
    using T = TypeParam;
    struct Case { int n, entries; double scale; };

    // There are n points plus a guard, and the scale is n - 1, so that input 1 lands on the last
    // point. Counts below 1 are treated as 1: -3 gives 2 entries and scale 0.
    for (const Case c : { Case { 1024, 1025, 1023.0 }, Case { 4, 5, 3.0 }, Case { 1, 2, 0.0 }, Case { 0, 2, 0.0 }, Case { -3, 2, 0.0 } })
    {
        QmLookupTable<T> t;
        t.initialise (c.n);
        EXPECT_EQ (t.getNumEntries(), c.entries) << c.n;
        EXPECT_EQ (t.getNumPoints(), c.entries - 1) << c.n;
        EXPECT_EQ (t.getGuardIndex(), c.entries - 1) << c.n;
        EXPECT_EQ (t.getScale(), T (c.scale)) << c.n;
        EXPECT_TRUE (t.isInitialised());
    }

    this->table.initialise (1024);
    for (int i = 0; i < 1024; ++i)
        this->table.setTableValues (i, T (i) * T (2));
    this->table.prepare();

    EXPECT_EQ (this->table.getEntry (1024), T (2046));
    // Input 1 maps to index 1023, whose upper neighbour for interpolation is the guard at 1024. As
    // the guard equals the last point, the result is that point exactly.
    EXPECT_EQ (this->table.getUnchecked (T (1)), this->table.getEntry (1023));
    EXPECT_EQ (QmLookupTable<T>::getRequiredBufferSize (1024), 1025);
}

TYPED_TEST (QmLookupTableTest, initialiseKeepsExistingEntries)
{
    using T = TypeParam;
    this->table.initialise (4);
    for (int i = 0; i < 4; ++i)
        this->table.setTableValues (i, T (i + 1));

    // Shrinking leaves 1, 2 and a guard of 2, which initialise writes without a call to prepare.
    // Growing to 6 keeps those three, fills up with zeros and copies entry 5 into the new guard.
    this->table.initialise (2);
    this->table.initialise (6);

    EXPECT_EQ (this->table.getEntry (0), T (1));
    EXPECT_EQ (this->table.getEntry (1), T (2));
    // Entry 2 was the guard of the smaller table; entries beyond it joined as 0.
    EXPECT_EQ (this->table.getEntry (2), T (2));
    EXPECT_EQ (this->table.getEntry (3), T (0));
    EXPECT_EQ (this->table.getEntry (6), this->table.getEntry (5));
}

TYPED_TEST (QmLookupTableTest, interpolationSwitch)
{
    using T = TypeParam;
    this->makeTwoPointTable();

    // Index 0.25 lies a quarter of the way from 0 to 10, hence 2.5. With interpolation off,
    // further down, the index is cut to 0 and the point there is returned.
    EXPECT_EQ (this->table.getUnchecked (T (0.25)), T (2.5));
    EXPECT_EQ (this->table[T (0.25)], T (2.5));
    EXPECT_EQ (this->table.getUnchecked (T (1)), T (10));

    this->table.setInterp (false);
    EXPECT_FALSE (this->table.getIterpState());
    EXPECT_EQ (this->table.getUnchecked (T (0.25)), T (0));
    EXPECT_EQ (this->table.getUnchecked (T (1)), T (10));
}

TYPED_TEST (QmLookupTableTest, setTableFromArrayAppendsTheFirstValue)
{
    using T = TypeParam;
    this->table.initialise (1024);
    juce::Array<T> values { T (1), T (2), T (3) };
    this->table.setTableFromArray (values);

    // Three values plus the repeated first one, which closes the curve into a cycle; the guard
    // here is not a copy of the last value.
    EXPECT_EQ (this->table.getNumEntries(), 4);
    EXPECT_EQ (this->table.getEntry (0), T (1));
    EXPECT_EQ (this->table.getEntry (1), T (2));
    EXPECT_EQ (this->table.getEntry (2), T (3));
    EXPECT_EQ (this->table.getEntry (3), T (1));
    // The scale is still the one from initialise (1024), since loading an array does not derive a
    // new one.
    EXPECT_EQ (this->table.getScale(), T (1023));

    // Growing beyond the prepared size works too.
    juce::Array<T> longer;
    for (int i = 0; i < 2000; ++i)
        longer.add (T (i));
    this->table.setTableFromArray (longer);
    EXPECT_EQ (this->table.getNumEntries(), 2001);
    EXPECT_EQ (this->table.getEntry (2000), T (0));

    this->table.setTableFromArray (juce::Array<T>());
    EXPECT_EQ (this->table.getNumEntries(), 2001) << "an empty array leaves the table";
}

TYPED_TEST (QmLookupTableTest, getLimitsItsInput)
{
    using T = TypeParam;
    this->makeTwoPointTable();

    // Inputs are held within 0 to 1 before the lookup. Infinity therefore reads the last point,
    // and NaN, which has no place in the range, reads the first.
    EXPECT_EQ (this->table.get (T (1.5)), this->table.get (T (1)));
    EXPECT_EQ (this->table.get (T (-2)), T (0));
    EXPECT_EQ (this->table.get (std::numeric_limits<T>::quiet_NaN()), T (0));
    EXPECT_EQ (this->table.get (std::numeric_limits<T>::infinity()), T (10));
}

TYPED_TEST (QmLookupTableTest, outOfRangeWritesAreIgnored)
{
    using T = TypeParam;
    this->makeTwoPointTable();
    this->table.setTableValues (-1, T (99));
    // Index 2 is the guard, which makes 3 the first index past the table.
    this->table.setTableValues (3, T (99));
    this->table.setTableValues (1000000, T (99));

    EXPECT_EQ (this->table.getEntry (0), T (0));
    EXPECT_EQ (this->table.getEntry (2), T (10));
}

TYPED_TEST (QmLookupTableTest, blockReadsTheRequestedSamplesOfChannelZero)
{
    using T = TypeParam;
    this->makeTwoPointTable();

    juce::AudioBuffer<T> buffer (2, 6);
    // Out-of-range samples are included on purpose: the 3 must read as 1 and the -1 as 0.
    const T inputs[] = { T (0.1), T (0.5), T (3), T (-1), T (0.9), T (0.7) };
    for (int i = 0; i < 6; ++i)
    {
        buffer.setSample (0, i, inputs[i]);
        buffer.setSample (1, i, inputs[i]);
    }

    juce::dsp::AudioBlock<T> block (buffer);
    // Only five of the six samples are requested, so sample 5 keeps its 0.7, and channel 1 is not
    // touched.
    this->table.processBlock (block, 5);

    EXPECT_NEAR (buffer.getSample (0, 0), 1.0, 1.0e-5);
    EXPECT_EQ (buffer.getSample (0, 1), T (5));
    EXPECT_EQ (buffer.getSample (0, 2), T (10));
    EXPECT_EQ (buffer.getSample (0, 3), T (0));
    EXPECT_EQ (buffer.getSample (0, 5), T (0.7));
    EXPECT_EQ (buffer.getSample (1, 0), T (0.1));

    // A request beyond the block ends at its six samples. The earlier ones go through the table a
    // second time, but sample 5 is converted here for the first time, so 0.7 becomes 7.
    this->table.processBlock (block, 100);
    EXPECT_EQ (buffer.getSample (0, 5), T (7));
}

} // namespace
