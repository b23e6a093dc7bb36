/*
 * Renders the same stretch of music through the plug-in's processor and through the main engine
 * harness, and requires both to give equal events at equal samples. The harness is the reference.
 * Every pass builds a fresh pair with the same settings, length and block size, so no pass
 * inherits state from the one before.
 */
#include <gtest/gtest.h>

#include "MainEngineHarness.h"
#include "PlayingHost.h"
#include "TempHome.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <vector>

namespace
{
using Proc = Qmpelorin2AudioProcessor;
using Event = qmtest::MainEngineHarness::Event;
using qmtest::renderProcessor;

// Four beats of half a second make 2 s, so 96000 samples are one 4/4 bar at 48 kHz.
constexpr juce::int64 barSamples = 96000;   // 120 BPM

void expectSameNotes (const std::vector<Event>& got, const std::vector<Event>& expected)
{
    // Equal sizes are what make indexing both lists with one counter valid below.
    ASSERT_EQ (got.size(), expected.size());

    for (size_t i = 0; i < got.size(); ++i)
    {
        const auto& a = got[i].message;
        const auto& b = expected[i].message;
        ASSERT_EQ (got[i].sample, expected[i].sample) << "event " << i;
        ASSERT_EQ (a.isNoteOn(), b.isNoteOn()) << "event " << i;
        ASSERT_EQ (a.isNoteOff(), b.isNoteOff()) << "event " << i;
        ASSERT_EQ (a.getNoteNumber(), b.getNoteNumber()) << "event " << i;
        ASSERT_EQ (a.getChannel(), b.getChannel()) << "event " << i;
        ASSERT_EQ (a.getVelocity(), b.getVelocity()) << "event " << i;
    }
}
} // namespace

TEST (ProcessorAcid, fourBarsOfTheDefaultPatternMatchTheMainEngine)
{
    // A bar is exactly 96 blocks of 1000 but 187.5 blocks of 512, so bar lines fall both on block
    // edges and inside blocks.
    for (const int blockSize : { 512, 1000 })
    {
        SCOPED_TRACE ("block " + std::to_string (blockSize));
        qmtest::TempHome home;
        Proc proc;
        const auto got = renderProcessor (proc, 4 * barSamples, blockSize);

        qmtest::MainEngineHarness harness;
        harness.render (4 * barSamples, blockSize);

        ASSERT_EQ (harness.noteOns().size(), 65u);
        expectSameNotes (got, harness.getEvents());
    }
}

TEST (ProcessorAcid, everyModePlaysWhatTheMainEnginePlays)
{
    for (int mode = 0; mode < Proc::numModes; ++mode)
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        qmtest::TempHome home;
        Proc proc;
        proc.setValueToValueTree (QmParamIndex::seq_mode, (float) mode);
        proc.setValueToValueTree (QmParamIndex::seq_gate, 0.8f);
        const auto got = renderProcessor (proc, 2 * barSamples, 512);

        qmtest::MainEngineHarness harness;
        harness.setParam ("seq_mode", (float) mode);
        harness.setParam ("seq_gate", 0.8f);
        harness.render (2 * barSamples, 512);

        // Two silent renders would also compare equal, so the reference must have played
        // something.
        ASSERT_FALSE (harness.noteOns().empty());
        expectSameNotes (got, harness.getEvents());
    }
}
