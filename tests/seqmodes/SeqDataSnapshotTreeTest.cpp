#include "core/SeqCtrlData.h"
#include "seqmodes/AcidSeqData.h"
#include "seqmodes/DarkSeqData.h"
#include "seqmodes/EuclidSeqData.h"
#include "seqmodes/HexaSeqData.h"
#include "seqmodes/M5816SeqData.h"
#include "seqmodes/Step16SeqData.h"

#include "IdenticalVar.h"

#include <gtest/gtest.h>

#include <functional>

// updateSnapVt writes each unit over the list of the unit before and makes its children from
// copies of a model tree. These tests hold it to what writing every unit into one reused tree
// gives, bit for bit, for every data object.

namespace
{
void expectIdentical (const juce::ValueTree& actual, const juce::ValueTree& expected, const juce::String& where)
{
    ASSERT_EQ (actual.getType(), expected.getType()) << where;
    ASSERT_EQ (actual.getNumProperties(), expected.getNumProperties()) << where;

    for (int i = 0; i < expected.getNumProperties(); ++i)
    {
        const auto name = expected.getPropertyName (i);
        ASSERT_EQ (actual.getPropertyName (i), name) << where << " " << i;
        EXPECT_TRUE (qmtest::isIdenticalVar (actual[name], expected[name])) << where << " " << name.toString();
    }

    ASSERT_EQ (actual.getNumChildren(), expected.getNumChildren()) << where;

    for (int c = 0; c < expected.getNumChildren(); ++c)
        expectIdentical (actual.getChild (c), expected.getChild (c), where + "/" + expected.getChild (c).getType().toString());
}

// The snapshot tree as one reused scratch tree gives it: every unit set into the same tree,
// compared with the defaults, and copied into a child when it differs.
template <typename Data>
juce::ValueTree writtenThroughOneTree (const Data& data)
{
    juce::ValueTree root (data.snapshotTree.getType());
    juce::ValueTree scratch ("DefaultTree");

    for (int i = 0; i < QmSeqDataBase::numSnapshots; ++i)
    {
        data.getUnit (i).getStateForVt (scratch);

        if (data.defaultTree.isEquivalentTo (scratch))
            continue;

        juce::ValueTree child ("snap" + juce::String (i + 1));
        child.copyPropertiesFrom (scratch, nullptr);
        root.appendChild (child, nullptr);
    }

    return root;
}

// Sets every identifier of the list in unit `snapshot` to value(position).
template <typename Data>
void fillUnit (Data& data, int snapshot, const std::function<double (int)>& value)
{
    for (int p = 0; p < data.paramIds.size(); ++p)
        data.setParamVal (data.paramIds[p], value (p), snapshot);
}

template <typename Data>
struct SeqDataSnapshotTree : ::testing::Test
{
    SeqDataSnapshotTree() { data.createParamMap(); }

    void expectAsOneTreeGives (const char* step)
    {
        data.updateSnapVt();
        expectIdentical (data.snapshotTree, writtenThroughOneTree (data), step);
    }

    Data data;
};

using AllSeqData = ::testing::Types<SeqCtrlData, AcidSeqData, DarkSeqData, M5816SeqData, Step16SeqData,
                                    HexaSeqData, EuclidSeqData>;
TYPED_TEST_SUITE (SeqDataSnapshotTree, AllSeqData);
} // namespace

TYPED_TEST (SeqDataSnapshotTree, writesWhatOneReusedTreeWrites)
{
    auto& data = this->data;
    const auto varied = [] (int seed) { return [seed] (int p) { return (double) ((p * 37 + seed * 101) % 97 + 1) / 99.0; }; };

    this->expectAsOneTreeGives ("defaults");

    fillUnit (data, 2, varied (2));
    fillUnit (data, 7, varied (7));
    this->expectAsOneTreeGives ("two snapshots");

    // Again, with the models made by the save before, and after one value changed.
    this->expectAsOneTreeGives ("saved twice");
    data.setParamVal (data.paramIds[data.paramIds.size() / 2], 0.125, 7);
    this->expectAsOneTreeGives ("one value changed");

    // Numbers closer than the framework's comparison: a unit keeps the one before it, and
    // one that differs from the defaults only so little writes no child.
    fillUnit (data, 3, [] (int) { return 1e-30; });
    fillUnit (data, 4, [] (int p) { return p == 0 ? 0.5 : 2e-30; });
    fillUnit (data, 5, [] (int p) { return p == 0 ? 0.5 : 3e-30; });
    this->expectAsOneTreeGives ("tiny differences");

    for (int s = 0; s < QmSeqDataBase::numSnapshots; ++s)
        fillUnit (data, s, varied (s + 20));

    this->expectAsOneTreeGives ("every snapshot");

    data.init();
    this->expectAsOneTreeGives ("back to the defaults");
}
