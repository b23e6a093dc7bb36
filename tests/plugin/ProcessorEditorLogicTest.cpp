/*
 * Checks by ear, so to speak, that text and tables written by the editor's helpers have the
 * intended effect on the notes played. Each case stores a property or curve in a processor, calls
 * settle so that it is in force before rendering, and compares the note-ons with those of an
 * untouched setup.
 */
#include <gtest/gtest.h>

#include "PlayingHost.h"
#include "TempHome.h"
#include "gui/logic/QmScaleMap.h"
#include "midifx/QmVeloCurve.h"
#include "plugin/PluginProcessor.h"

#include <vector>

// What the editor's codecs and algorithms produce, played through the processor.
namespace
{
using Proc = Qmpelorin2AudioProcessor;
using qmtest::renderNoteOns;
using qmtest::setParam;
using qmtest::settle;

constexpr juce::int64 barSamples = 96000;   // 120 BPM
} // namespace

TEST (ProcessorEditorLogic, aStateNamingTransposeTwiceTransposesOnce)
{
    qmtest::TempHome home;

    Proc reference;
    reference.midiFxTree.setProperty ("midifx_order", "MIDIFX:20 10", nullptr);
    settle (reference);
    const auto plain = renderNoteOns (reference, barSamples);
    ASSERT_GE (plain.size(), 16u);

    Proc source;
    ASSERT_TRUE (setParam (source, "fx_tp", 1.0f));
    // Entry 20 stands twice. Were both applied, each note would come out 2 semitones up, since
    // fx_tp is 1; the loop below accepts only 1.
    source.midiFxTree.setProperty ("midifx_order", "MIDIFX:20 20 10", nullptr);
    juce::String state;
    source.getStateAsText (state);

    Proc loaded;
    ASSERT_TRUE (loaded.setStateFromText (state));
    settle (loaded);
    const auto moved = renderNoteOns (loaded, barSamples);

    ASSERT_EQ (moved.size(), plain.size());
    for (size_t i = 0; i < moved.size(); ++i)
    {
        EXPECT_EQ (moved[i].sample, plain[i].sample) << "note " << i;
        EXPECT_EQ (moved[i].note, plain[i].note + 1) << "note " << i;
    }
}

TEST (ProcessorEditorLogic, aWrittenMapThatDropsCSilencesTheDefaultPattern)
{
    qmtest::TempHome home;
    Proc p;
    settle (p);
    // The same processor must play before the map is written, so that the silence at the end can
    // be put down to the map.
    ASSERT_GE (renderNoteOns (p, barSamples).size(), 16u);

    auto map = QmScaleMap::identity();
    // Clicking the target that a note already has clears it: entry 0 maps to 0 and becomes -1.
    map[0] = QmScaleMap::clicked (map[0], 0);
    ASSERT_EQ (map[0], -1);
    p.scaleTree.setProperty ("scale_map", QmScaleMap::toText (map), nullptr);
    settle (p);

    EXPECT_TRUE (renderNoteOns (p, barSamples).empty());
}

TEST (ProcessorEditorLogic, theStraightCurvesTableKeepsVelocitiesWithinOneStepOfTheBuiltInCurve)
{
    qmtest::TempHome home;

    Proc builtIn, drawn;
    for (auto* p : { &builtIn, &drawn })
    {
        p->midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
        settle (*p);
    }

    const auto table = QmVeloCurve::makeTable (QmVeloCurve::initialPoints());
    // Only one processor gets the table; the other keeps the built-in curve as the reference.
    ASSERT_TRUE (drawn.veloData.setNewCurve (table.data(), (int) table.size()));

    int notesCompared = 0;

    for (int v = 0; v <= 127; ++v)
    {
        std::vector<qmtest::NoteOn> played[2];

        for (int k = 0; k < 2; ++k)
        {
            auto& p = k == 0 ? builtIn : drawn;
            ASSERT_TRUE (setParam (p, "seq_velo", (float) v / 127.0f));
            settle (p);
            // An eighth of a bar, 12000 samples, keeps 128 velocities times two renders short.
            played[k] = renderNoteOns (p, barSamples / 8);
        }

        ASSERT_EQ (played[0].size(), played[1].size()) << "velocity " << v;

        for (size_t i = 0; i < played[0].size(); ++i, ++notesCompared)
            EXPECT_LE (std::abs (played[0][i].velocity - played[1][i].velocity), 1)
                << "velocity " << v << ", note " << i << ": " << played[0][i].velocity << " and " << played[1][i].velocity;
    }

    // Guards against a run in which both sides stay silent and the loop above compares nothing.
    EXPECT_GE (notesCompared, 200);
}
