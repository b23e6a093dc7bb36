/*
 * Checks the two scale effects, from the text or key switches that define a scale to the notes
 * that come out. Both reduce a scale to twelve entries, one per semitone, giving the target
 * counted from the start of the octave. The first takes its map from a string, the second builds
 * its table from the keys that are on. The data object holds a new table behind a changed flag
 * until the engine takes it during a run. In the first effect an entry of -1 removes the note; in
 * the second it means the B below.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;

namespace
{
// Entry 1 is 0 and entry 6 is 5, so a note outside the scale moves down: 61 becomes 60 and 66
// becomes 65.
const char* const snapDown = "SCALE:0 0 2 2 4 5 5 7 7 9 9 11";

std::array<int, 12> map (std::initializer_list<int> entries)
{
    std::array<int, 12> m {};
    // Takes at most twelve entries, since more would be written past the end of the array. Missing
    // ones stay 0.
    std::copy (entries.begin(), entries.end(), m.begin());
    return m;
}
} // namespace

TEST (ScaleEffect, mapsNotesFromTheRootOrFromCThenUpByTheRoot)
{
    const auto down = map ({ 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 });
    const auto dropF = map ({ 0, 1, 2, 3, 4, -1, 6, 7, 8, 9, 10, 11 });
    const auto upB = map ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 });

    struct Case { const std::array<int, 12>* m; int note; int root; bool shift; int expected; };
    // Without shift the octave is counted from the root: 63 with root 2 is 61 steps up, which maps
    // to 60, and adding the root gives 62. With shift it is counted from C: 63 maps to 62, then
    // the root makes it 64. A removed note stays at -1 and is not moved up by the root. Results
    // above 127 are held there, as with 125 + 11.
    const Case cases[] = {
        { &down, 61, 0, false, 60 }, { &down, 66, 0, false, 65 }, { &down, 64, 0, false, 64 },
        { &down, 63, 2, false, 62 }, { &down, 63, 2, true, 64 },
        { &down, 3, 5, false, 5 },     // below the root: d = 0
        { &dropF, 65, 0, false, -1 }, { &dropF, 70, 5, false, -1 }, { &dropF, 53, 11, true, -1 },
        { &upB, 71, 0, false, 72 }, { &upB, 127, 0, false, 127 }, { &upB, 125, 11, true, 127 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmMidiFX_ScalerEngine::mapNote (c.note, c.root, c.shift, *c.m), c.expected)
            << c.note << " root " << c.root << " shift " << c.shift;
}

TEST (ScaleEffect, rootModulationRoundsAwayFromZeroAndClamps)
{
    struct Case { float root; float m; int expected; };
    // Modulation cannot push the root outside 0 to 11, and an unmodulated 7.9 loses its fraction.
    const Case cases[] = { { 11, 0.5f, 11 }, { 3, -0.5f, 0 }, { 4, 0.2f, 6 }, { 7.9f, 0, 7 } };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_ScalerEngine engine (data.scale);
        FxBlock b;
        data.set ("fx_scale_root", c.root);
        if (c.m != 0.0f)
        {
            // The source level holds the size of m, and the depth below holds its sign.
            b.setSource (2, std::abs (c.m));
            data.set ("fx_scale_root_modsrc2", 2.0f);
            data.set ("fx_scale_root_moddep2", c.m < 0 ? -1.0f : 1.0f);
        }
        juce::dsp::AudioBlock<float> block (b.modData);
        EXPECT_EQ (engine.getRoot (block, -1), c.expected) << c.root << " " << c.m;
    }
}

TEST (ScaleEffect, appliesToAllThreeListsAndTakesANewMapOnlyWhileOn)
{
    FxDataSet data;
    QmMidiFX_ScalerEngine engine (data.scale);
    FxBlock b;
    data.scale.setNewScaleWithString (snapDown);
    data.set ("fx_scale_onoff", 0.0f);
    b.notes = { FxBlock::note (61), FxBlock::note (-1) };
    b.harmony = { { 66, 0.5f, 0, 1 } };
    b.echoes = { { 68, 0.5f, 0, 2 }, { 68, 0.5f, 0, -1 } };
    b.run (engine);
    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[0]), 61);
    // The map is still waiting because a run with the effect off does not take it.
    EXPECT_TRUE (data.scale.mapChanged.load());

    data.set ("fx_scale_onoff", 1.0f);
    b.run (engine);
    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[0]), 60);
    // The rest keeps its -1, and so does the second echo its pitch of 68, since an id of -1 marks
    // it as deleted.
    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[1]), -1);
    EXPECT_EQ (std::get<AddedNoteField::note> (b.harmony[0]), 65);
    EXPECT_EQ (std::get<AddedNoteField::note> (b.echoes[0]), 67);
    EXPECT_EQ (std::get<AddedNoteField::note> (b.echoes[1]), 68);
    EXPECT_FALSE (data.scale.mapChanged.load());
}

TEST (ScaleData, scaleStringsAreCheckedBeforeTheyReachTheMap)
{
    struct Case { const char* text; bool taken; std::array<int, 12> expected; };
    const auto identity = map ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    // Entries are held to -1 to 12, so -5 becomes -1 and 20 becomes 12. Extra spaces and a line
    // end do no harm. A wrong count, a word or a number too large for an int refuses the whole
    // string.
    const Case cases[] = {
        { "SCALE:-5 1 2 3 4 5 6 7 8 9 10 20", true, map ({ -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 }) },
        { "SCALE:0  1 2 3 4 5 6 7 8 9 10 11\n", true, identity },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10", false, identity },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 11 12", false, identity },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 x", false, identity },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 99999999999", false, identity },
        { "", false, identity },
    };

    for (const auto& c : cases)
    {
        std::array<int, 12> parsed = identity;
        EXPECT_EQ (MidiFxScaleData::parseScaleString (c.text, parsed), c.taken) << c.text;
        // The array is compared only for accepted strings; for refused ones the return value is
        // what counts.
        if (c.taken)
            EXPECT_EQ (parsed, c.expected) << c.text;
    }
}

TEST (ScaleData, mapReachesTheEngineThroughTheTreeAndRepeatsCostNothing)
{
    juce::ValueTree scaleTree ("scale");
    MidiFxScaleData data (scaleTree);
    data.createParamMap();
    std::array<int, 12> taken {};

    // Setting the property is enough: the data object reacts to the tree and has the map waiting
    // for takePendingMap.
    scaleTree.setProperty ("scale_map", snapDown, nullptr);
    EXPECT_TRUE (data.takePendingMap (taken));
    EXPECT_EQ (taken, map ({ 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 }));

    data.setNewScaleWithString (snapDown);
    // The same map again is not offered a second time, so the engine has nothing to copy.
    EXPECT_FALSE (data.takePendingMap (taken));

    // A state without a map keeps the map and what presets save.
    data.setNewScaleWithString ("");
    data.setNewScaleWithString ("SCALE:garbage");
    EXPECT_FALSE (data.takePendingMap (taken));

    data.isContain ("fx_scale_root", 4.0f);
    // Brings presetTree up to date before it is read. The map is saved there under another name
    // than in the scale tree, and the on/off switch is left out.
    data.updateVtState();
    EXPECT_EQ (data.presetTree.getType().toString(), "MidiFX_Scale");
    EXPECT_EQ (data.presetTree["fx_scale_table"].toString(), snapDown);
    EXPECT_FLOAT_EQ (static_cast<float> (data.presetTree["fx_scale_root"]), 4.0f);
    EXPECT_FALSE (data.presetTree.hasProperty ("fx_scale_onoff"));
}

TEST (Scale2Data, keyTableSnapsToTheNearestKeyTiesGoingUp)
{
    auto keys = [] (std::initializer_list<int> on)
    {
        std::array<bool, 12> k {};
        for (int i : on)
            k[static_cast<size_t> (i)] = true;
        return k;
    };

    struct Case { std::array<bool, 12> keys; std::array<int, 12> table; };
    // Distances also run into the neighbouring octaves. With C alone, 5 goes down to 0, but 6 is
    // equally far from 0 and 12 and goes up. With B alone, 4 is nearer to the B below, written as
    // -1. Without a key the table changes nothing.
    const Case cases[] = {
        { keys ({ 0, 2, 4, 5, 7, 9, 11 }), map ({ 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }) },
        { keys ({ 0 }), map ({ 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 }) },
        { keys ({ 11 }), map ({ -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 }) },
        { keys ({ 6 }), map ({ 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6 }) },
        { keys ({ 0, 6 }), map ({ 0, 0, 0, 6, 6, 6, 6, 6, 6, 12, 12, 12 }) },
        { keys ({}), map ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }) },
        { keys ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), map ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MidiFxScale2Data::buildKeyTable (c.keys), c.table);
}

TEST (Scale2Effect, mapsNotesThroughTheKeyTable)
{
    const auto major = map ({ 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 });
    const auto onlyC = map ({ 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 });
    const auto onlyB = map ({ -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 });

    struct Case { const std::array<int, 12>* t; int note; int root; bool shift; int expected; };
    // The entry is added to the start of the note's octave, so 66 through entry 12 gives 60 + 12 =
    // 72, and 60 through -1 gives 59. Note 0 through -1 ends at -1. At the top, 127 would become
    // 132 and is held at 127.
    const Case cases[] = {
        { &major, 61, 0, false, 62 }, { &major, 66, 0, false, 67 },
        { &onlyC, 66, 0, false, 72 }, { &onlyC, 65, 0, false, 60 },
        { &onlyB, 60, 0, false, 59 }, { &onlyB, 0, 0, false, -1 },
        { &major, 63, 2, false, 64 }, { &major, 63, 2, true, 66 },
        { &onlyC, 127, 0, false, 127 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmMidiFX_Scaler2Engine::mapNote (c.note, c.root, c.shift, *c.t), c.expected) << c.note;
}

TEST (Scale2Data, keyChangesAreCoalescedIntoOneRebuild)
{
    juce::ValueTree keysTree ("scale2");
    FxDataSet data;
    data.scale2.setScale2Tree (keysTree);

    const auto& names = MidiFxScale2Data::getKeyNames();
    for (int i = 0; i < 12; ++i)
        keysTree.setProperty (names[static_cast<size_t> (i)], i == 0 ? 1 : 0, nullptr);

    for (int burst = 0; burst < 3; ++burst)
        data.scale2.type1KeyStatesChanged();

    EXPECT_TRUE (data.scale2.isTimerRunning (MidiFxScale2Data::rebuildTimerId));
    // Three calls have started the timer and nothing more; the table is not rebuilt until it
    // fires.
    EXPECT_FALSE (data.scale2.tableChanged.load());

    // Called directly so that the test needs neither a message loop nor a wait. The callback also
    // stops the timer.
    data.scale2.timerCallback (MidiFxScale2Data::rebuildTimerId);
    EXPECT_FALSE (data.scale2.isTimerRunning (MidiFxScale2Data::rebuildTimerId));
    EXPECT_EQ (data.scale2.getKeyTable(), map ({ 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 }));

    QmMidiFX_Scaler2Engine engine (data.scale2);
    FxBlock b;
    b.notes = { FxBlock::note (66) };
    b.harmony = { { 65, 0.5f, 0, 1 } };
    b.run (engine);
    EXPECT_EQ (std::get<SeqNoteField::note> (b.notes[0]), 72);
    EXPECT_EQ (std::get<AddedNoteField::note> (b.harmony[0]), 60);
}
