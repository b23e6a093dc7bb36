#include "StateTestSupport.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Saved projects hold the plug-in state as bytes, so the bytes are a promise. tests/data/state/
// keeps two states saved by an earlier build: a fresh instance's, and one with every parameter,
// tree and table away from its default. Today's build must write both the same way and load
// each back to the same bytes.
//
// A deliberate change of the state format rewrites the files: run this test once with
// QM_WRITE_STATE_FILES=1 and review the difference.
namespace
{
using namespace qmtest::state;

struct StoredState
{
    const char* file;
    bool full;
};

constexpr StoredState storedStates[] = { { "default.state", false }, { "full.state", true } };

juce::File storedFile (const char* name)
{
    return juce::File (QM_TEST_DATA_DIR).getChildFile ("state").getChildFile (name);
}

// Where two blocks first differ, for a readable failure.
juce::String firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    const auto n = std::min (a.getSize(), b.getSize());

    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return "bytes differ from offset " + juce::String ((juce::int64) i);

    return a.getSize() == b.getSize() ? juce::String ("identical")
                                      : "sizes " + juce::String ((juce::int64) a.getSize()) + " and "
                                            + juce::String ((juce::int64) b.getSize());
}
} // namespace

TEST (ProcessorStateBytes, storedStatesAreWrittenAndReloadedByteForByte)
{
    qmtest::TempHome home;
    const bool rewrite = std::getenv ("QM_WRITE_STATE_FILES") != nullptr;

    for (const auto& stored : storedStates)
    {
        SCOPED_TRACE (stored.file);

        Proc made;
        if (stored.full)
            fillEverySubsystem (made);
        const auto written = stateData (made);

        if (rewrite)
        {
            storedFile (stored.file).getParentDirectory().createDirectory();
            ASSERT_TRUE (storedFile (stored.file).replaceWithData (written.getData(), written.getSize()));
            continue;
        }

        juce::MemoryBlock expected;
        ASSERT_TRUE (storedFile (stored.file).loadFileAsData (expected)) << "missing " << stored.file;
        EXPECT_TRUE (written == expected) << "written: " << firstDifference (written, expected);

        Proc loaded;
        loaded.setStateInformation (expected.getData(), (int) expected.getSize());
        const auto reloaded = stateData (loaded);
        EXPECT_TRUE (reloaded == expected) << "reloaded: " << firstDifference (reloaded, expected);
    }

    if (rewrite)
        GTEST_SKIP() << "state files rewritten";
}
