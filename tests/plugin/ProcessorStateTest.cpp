/*
 * Checks how the processor saves and loads its state, using two instances: one is filled and saved
 * as text or as host bytes, the result is sometimes edited as XML, and the other loads it. What
 * arrives is compared three ways: against the saved output, through parameter values, and in the
 * copies the engines play from. Text and host bytes are two forms of one XML element, so many
 * tests save in one form and inspect the parsed element. Timer work is never waited for: tests
 * call the timer callback by hand, which makes the order of edit, poll, save and load explicit.
 */
#include <gtest/gtest.h>

#include "TempHome.h"
#include "StateTestSupport.h"

#include "files/QmBoundedFileReader.h"

#include <cmath>
#include <functional>
#include <map>
#include <thread>

namespace
{
using namespace qmtest::state;

// Holds the two processors the tests work with; a mostly supplies the state and b mostly loads it.
// GoogleTest builds a new fixture for each test, so both start out as fresh instances every time.
class ProcessorStateTest : public ::testing::Test
{
protected:
    // Stops the poll and display timers on both instances, so their work happens only where a test
    // calls the callback. A poll landing between an edit and a save would change what a save from
    // another thread contains.
    void SetUp() override
    {
        for (auto* p : { &a, &b })
        {
            p->stopTimer (Proc::pollTimer);
            p->stopTimer (Proc::displayTimer);
        }
    }

    // The poll timer is what keeps the copies that saves off the message thread read.
    void poll (Proc& p) { p.timerCallback (Proc::pollTimer); }

    // Runs the callback of the timer that ends the startup phase, without the wait. Tests that
    // expect a load to keep settings of the loading instance call this on it first.
    void endStartupPhase (Proc& p) { p.timerCallback (Proc::startupEndTimer); }

    // Declared ahead of the processors because members are built in this order and destroyed in
    // reverse: the temporary home exists before either processor starts and outlasts both.
    qmtest::TempHome home;
    Proc a, b;
};
} // namespace

//==============================================================================
TEST_F (ProcessorStateTest, writesTheElementInTheStoredOrder)
{
    // Slot 5 is the only one filled, so exactly one map attribute, midimap5, should follow the
    // fixed ones; the total count further down relies on that.
    a.ccParamMap[5] = "fx_tp";
    a.presetNameValue = "Lead";
    const auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "QMPELORIN2");
    EXPECT_EQ (xml->getAttributeName (0), "pluginVersion");
    // The number is a float widened to double. 1.4f widens to about 1.39999998, which is not the
    // double 1.4, so the expected value has to take the same route.
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pluginVersion"), (double) 1.4f);
    EXPECT_EQ (xml->getAttributeName (1), "presetName");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Lead");

    // Parameters follow the two leading attributes in index order, so parameter i sits at
    // attribute 2 + i. The assertions stop at the first mismatch, because one missing attribute
    // would shift all the later ones.
    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        ASSERT_EQ (xml->getAttributeName (2 + i), a.getParamIdAt (i));
        ASSERT_EQ ((float) xml->getDoubleAttribute (a.getParamIdAt (i)), valueAt (a, i)) << a.getParamIdAt (i);
    }

    // The four envelope tables take the positions afterParams to afterParams + 3 and the map entry
    // takes afterParams + 4. A total of afterParams + 5 therefore leaves no room for entries from
    // empty map slots.
    const int afterParams = 2 + QmParamBase::numParams;
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (xml->getAttributeName (afterParams + u), "mpetblstr" + juce::String (u + 1));
    EXPECT_EQ (xml->getAttributeName (afterParams + 4), "midimap5");
    EXPECT_EQ (xml->getStringAttribute ("midimap5"), "fx_tp");
    EXPECT_EQ (xml->getNumAttributes(), afterParams + 5);

    // The position in this list is the expected position in the element. The count is asserted
    // before the loop, so each getChildElement call in it returns a child.
    const juce::StringArray children { "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot",
                                       "Step16_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot", "uistate", "midifx",
                                       "velocurve", "scale", "mpe1", "mpe2", "mpe3", "mpe4", "scale2" };
    ASSERT_EQ (xml->getNumChildElements(), children.size());
    for (int c = 0; c < children.size(); ++c)
        EXPECT_EQ (xml->getChildElement (c)->getTagName(), children[c]);

    // A fresh instance differs from the defaults nowhere, so no snapshot child is written.
    EXPECT_EQ (xml->getChildByName ("Acid_Snapshot")->getNumChildElements(), 0);
    // Only the part ahead of the first dot is compared, so this pins the size prefix of the curve
    // text and not the curve itself.
    EXPECT_EQ (xml->getChildByName ("velocurve")->getStringAttribute ("tablestr").upToFirstOccurrenceOf (".", false, false), "4096");
}

// Parses the host bytes with the framework and writes the result again with the framework's own
// function. Equal bytes mean that header, escaping, attribute order and number text all agree with
// what JUCE would have produced.
TEST_F (ProcessorStateTest, hostDataIsTheFrameworksWrapperAroundTheSameElement)
{
    // Names with characters the writer must escape, beyond ASCII included.
    fillEverySubsystem (a);
    // CharPointer_UTF8 is needed because a plain char literal is not read as UTF-8 by
    // juce::String. The bytes c3 a9 form one accented letter, and the t after them ends the hex
    // escape, since t is not a hex digit.
    a.presetNameValue = juce::String (juce::CharPointer_UTF8 ("Bass & \"Lead\" <2> \xc3\xa9t\xc3\xa9\n'x'"));
    a.uiStateTree.setProperty ("note", juce::String (juce::CharPointer_UTF8 ("a\tb\xe2\x82\xac")), nullptr);

    const auto data = stateData (a);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), a.presetNameValue.toString());
    EXPECT_EQ (xml->getChildByName ("uistate")->getStringAttribute ("note"), a.uiStateTree["note"].toString());

    juce::MemoryBlock framework;
    juce::AudioProcessor::copyXmlToBinary (*xml, framework);
    EXPECT_TRUE (framework == data) << "byte for byte what the framework writes";

    EXPECT_EQ (stateText (a), xml->toString()) << "the clipboard text is the same element";
}

// Compares in two stages: first the element b writes against the one a wrote, then the values and
// tables held in b. The second stage catches a load that restores the saved trees but never hands
// them to the engines.
TEST_F (ProcessorStateTest, aFullStateComesBackWholeInAFreshInstance)
{
    fillEverySubsystem (a);
    a.scale2Data.updateType1ScaleList();

    const auto textA = stateText (a);
    EXPECT_EQ (stateText (a), textA) << "saving twice without changes gives the same text";

    const auto xmlA = parse (textA);
    ASSERT_NE (xmlA, nullptr);
    // A snapshot child is written only where it differs from the defaults, so this proves the
    // trees hold something before they are compared; two empty trees would match as well.
    for (const char* tree : { "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot",
                              "Step16_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot" })
        EXPECT_GE (xmlA->getChildByName (tree)->getNumChildElements(), 2) << tree << ": snapshots 3 and 8 differ";

    const auto data = stateData (a);
    // The startup flag is still up in an instance that has loaded nothing. The host load has to
    // lower it, and must also have lowered the loading flag again by the time it returns.
    ASSERT_TRUE (b.startupLoadFlag.load());
    b.setStateInformation (data.getData(), (int) data.getSize());
    EXPECT_FALSE (b.startupLoadFlag.load());
    EXPECT_FALSE (b.stateLoadingFlag.load());

    const auto xmlB = parse (stateText (b));
    ASSERT_NE (xmlB, nullptr);
    expectSameXml (*xmlA, *xmlB);

    // What the engines play, not only what is written again.
    for (int i = 0; i < QmParamBase::numParams; ++i)
        ASSERT_EQ (valueAt (b, i), valueAt (a, i)) << b.getParamIdAt (i);
    // Snapshot indexes count from zero while the tree names count from one, so index 7 is snapshot
    // 8.
    EXPECT_EQ (b.currentSnapshotIndex.load(), 7);
    EXPECT_TRUE (b.midiThruOn.load());
    EXPECT_EQ (b.presetNameValue.toString(), "Round trip");
    EXPECT_EQ (b.midiFxOrderValue.toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (b.scaleData.getLastScaleString(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    EXPECT_EQ (b.veloData.getSavedCurve(), a.veloData.getSavedCurve());
    // The same call was made on a before it was saved. Making it on b as well means both key
    // tables are compared after the same step.
    b.scale2Data.updateType1ScaleList();
    EXPECT_EQ (b.scale2Data.getKeyTable(), a.scale2Data.getKeyTable());
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ (b.mpeData[u].getEnvTableState(), a.mpeData[u].getEnvTableState()) << "unit " << u + 1;

    // Reads the stores of every mode and snapshot directly, because valueAt shows a single value
    // for each parameter. Positions where a holds no stored value are skipped; where it holds one,
    // b must too. One pos serves both instances, which relies on them listing a mode's parameters
    // in the same order.
    for (int s = 0; s < Proc::numSnapshots; ++s)
        for (int m = 0; m < Proc::numModes; ++m)
        {
            auto& ma = a.getModeData (m);
            auto& mb = b.getModeData (m);
            for (int pos = 0; pos < ma.paramIds.size(); ++pos)
            {
                float va = 0.0f, vb = 0.0f;
                if (ma.getStoredValue (pos, s, va))
                {
                    ASSERT_TRUE (mb.getStoredValue (pos, s, vb));
                    ASSERT_EQ (va, vb) << ma.paramIds[pos] << " snapshot " << s;
                }
            }
        }
}

// Removes attributes from a full state and loads the rest. The expected defaults are 7, 0, 64 and
// 1, so a loader that read a missing attribute as 0 would get only fx_tp right.
TEST_F (ProcessorStateTest, missingAttributesTakeTheParametersDefaults)
{
    // A state written before these parameters existed, or cut short at the end.
    fillEverySubsystem (a);
    auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);
    for (const char* id : { "seq_clock", "fx_tp", "euclid_trk2_pitch", "seq_on3" })
        xml->removeAttribute (id);

    ASSERT_TRUE (b.loadStateFromXML (xml.get()));
    EXPECT_EQ (valueAt (b, ix::seq_clock), 7.0f) << "not 0, which would be \"8/1\"";
    EXPECT_EQ (valueAt (b, ix::fx_tp), 0.0f);
    EXPECT_EQ (valueAt (b, indexOf (b, "euclid_trk2_pitch")), 64.0f);
    EXPECT_EQ (valueAt (b, indexOf (b, "seq_on3")), 1.0f);
    // The control: an attribute that was left in place must still arrive, which rules out a load
    // that merely put everything at its default.
    EXPECT_EQ (valueAt (b, ix::seq_clkmul), valueAt (a, ix::seq_clkmul));
}

//==============================================================================
TEST_F (ProcessorStateTest, aPresetLoadKeepsTheInstancesOwnSettings)
{
    fillEverySubsystem (a);
    const auto preset = stateText (a);

    // Has to come before the load: the settings made below belong to an instance that is past its
    // startup phase.
    endStartupPhase (b);
    b.setValueToValueTree (ix::seq_midich, 11.0f);
    b.setValueToValueTree (ix::record_leng, 1.0f);
    b.setValueToValueTree (ix::rec_arm, 1.0f);
    b.setValueToValueTree (ix::miditrig_lock, 1.0f);
    // These four go together under the trigger lock set above. The first load, with the lock on,
    // must leave all of them alone; the second, with the lock off, must take the mode from the
    // preset.
    const int trigger[] = { ix::miditrig_onoff, ix::miditrig_mode, ix::miditrig_glblcl, ix::miditrig_localnote };
    const float triggerValues[] = { 1.0f, 2.0f, 1.0f, 70.0f };
    for (int k = 0; k < 4; ++k)
        b.setValueToValueTree (trigger[k], triggerValues[k]);
    b.uiStateTree.setProperty ("bottompanel", 0, nullptr);
    b.uiStateTree.setProperty ("recpanel_fulmin", 0, nullptr);
    b.uiStateTree.setProperty ("midithru", 0, nullptr);
    // Thru lives in two places, the tree property and the engine's switch. Both are set to off
    // here while the preset was saved with thru on, so a load that kept only one of them would
    // leave the two apart.
    b.midiThruOn = false;

    ASSERT_TRUE (b.setStateFromText (preset));

    EXPECT_EQ (valueAt (b, ix::seq_midich), 11.0f);
    EXPECT_EQ (valueAt (b, ix::record_leng), 1.0f);
    EXPECT_EQ (valueAt (b, ix::rec_arm), 1.0f);
    EXPECT_TRUE (b.recData.isArmed.load()) << "the recorder stays armed with its switch";
    EXPECT_EQ (valueAt (b, ix::miditrig_lock), 1.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (valueAt (b, trigger[k]), triggerValues[k]) << b.getParamIdAt (trigger[k]);
    EXPECT_EQ ((int) b.uiStateTree["bottompanel"], 0);
    // Read by way of text because a property can hold either a number or the string that an XML
    // attribute turns into.
    EXPECT_EQ (b.uiStateTree["recpanel_fulmin"].toString().getIntValue(), 0);

    // The thru button shows the property, the engine follows the switch: both kept, in step.
    EXPECT_FALSE (b.midiThruOn.load());
    EXPECT_EQ (b.uiStateTree["midithru"].toString().getIntValue(), 0);
    EXPECT_EQ (b.uiStateTree["modsnapwndw"].toString().getIntValue(), 1) << "the rest of the layout is the preset's";

    // Everything else is the preset's.
    EXPECT_EQ (valueAt (b, ix::seq_clock), valueAt (a, ix::seq_clock));
    EXPECT_EQ (valueAt (b, ix::fx_tp), valueAt (a, ix::fx_tp));
    EXPECT_EQ (b.scaleData.getLastScaleString(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");

    // A preset without the trigger lock hands its own trigger setup over.
    b.setValueToValueTree (ix::miditrig_lock, 0.0f);
    ASSERT_TRUE (b.setStateFromText (preset));
    EXPECT_EQ (valueAt (b, ix::miditrig_mode), valueAt (a, ix::miditrig_mode));
    EXPECT_EQ (valueAt (b, ix::miditrig_lock), 0.0f);
}

// Records b's state after its own edits and compares it with the state after the load. The same
// preset is then loaded with the lock off, which shows that the lock was what held the rack and
// that the preset does carry a different one.
TEST_F (ProcessorStateTest, aLockedRackKeepsEveryEffectParameterAndTree)
{
    fillEverySubsystem (a);
    const auto preset = stateText (a);

    endStartupPhase (b);
    // The lock is a property of the rack's tree, not a parameter. The order set next to it has one
    // entry against the preset's four, so an overwritten rack would be plain to see.
    b.midiFxTree.setProperty ("midifx_lock", 1, nullptr);
    b.midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
    b.setValueToValueTree (ix::fx_tp, -3.0f);
    b.setValueToValueTree (ix::fx_scale2_root, 4.0f);
    const auto before = parse (stateText (b));

    ASSERT_TRUE (b.setStateFromText (preset));
    const auto after = parse (stateText (b));

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        // The rack's parameters are one run of indexes, both ends included, plus three named
        // singly. A new effect parameter that falls outside the run needs its own term here, or
        // the loop will pass over it.
        const bool effect = (i >= ix::fxRangeFirst && i <= ix::fxRangeLast) || i == ix::fx_scale2_onoff
                            || i == ix::fx_scale2_root || i == ix::fx_scale2_rootshft;
        const auto id = b.getParamIdAt (i);
        if (effect)
            ASSERT_EQ (after->getDoubleAttribute (id), before->getDoubleAttribute (id)) << id;
    }
    EXPECT_EQ (valueAt (b, ix::fx_tp), -3.0f);
    EXPECT_EQ (valueAt (b, ix::seq_clock), valueAt (a, ix::seq_clock)) << "the sequencer is the preset's";

    for (const char* tree : { "midifx", "velocurve", "scale", "scale2" })
        expectSameXml (*before->getChildByName (tree), *after->getChildByName (tree));
    // The preset holds an edited scale map and b never had one, so the default string shows that
    // the preset's map did not reach the engine either.
    EXPECT_EQ (b.scaleData.getLastScaleString(), MidiFxScaleData::defaultScaleString);

    // Unlocked, the same preset brings its rack along (the lock itself stays).
    b.midiFxTree.setProperty ("midifx_lock", 0, nullptr);
    ASSERT_TRUE (b.setStateFromText (preset));
    // The order has to arrive both in the tree, which is what gets saved, and in the separate
    // value object; the next line checks the second.
    EXPECT_EQ (b.midiFxTree["midifx_order"].toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (b.midiFxOrderValue.toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (valueAt (b, ix::fx_tp), valueAt (a, ix::fx_tp));
}

// A load leaves part of its work to timers. The test first checks which timers the load started
// and stopped, by their intervals in milliseconds, and then runs two of the callbacks by hand to
// see what each one does.
TEST_F (ProcessorStateTest, aLoadResetsTheEngineAndClearsUndoLater)
{
    // The edit and the new transaction together give b something to undo and start the timer that
    // marks the preset as edited. Without both, the checks after the load would pass with nothing
    // having been cleared.
    b.setValueToValueTree (ix::seq_clock, 2.0f);
    b.setNewTransaction();
    ASSERT_TRUE (b.isUndoReady());
    ASSERT_TRUE (b.isTimerRunning (Proc::presetTweakedTimer)) << "the edit's mark is pending";
    // Stopped so that its state tells something later on: it must still be idle after the load and
    // be running only once the callback that clears undo has been called.
    b.stopTimer (Proc::undoButtonsTimer);

    const auto data = stateData (a);
    b.setStateInformation (data.getData(), (int) data.getSize());

    EXPECT_FALSE (b.isUndoReady()) << "the loaded state replaces what could be undone";
    EXPECT_EQ (b.getTimerInterval (Proc::startupEndTimer), 500);
    EXPECT_EQ (b.getTimerInterval (Proc::engineResetTimer), 5);
    EXPECT_EQ (b.getTimerInterval (Proc::clearUndoTimer), 300);
    EXPECT_FALSE (b.isTimerRunning (Proc::presetTweakedTimer)) << "a load is no tweak, and cancels the mark of an edit before it";
    EXPECT_FALSE (b.isTimerRunning (Proc::undoButtonsTimer));

    // Lowered first so that a raised flag afterwards can only come from the reset callback, not
    // from the load or from construction.
    b.seqCtrlData.resyncRequest = false;
    b.timerCallback (Proc::engineResetTimer);
    EXPECT_TRUE (b.seqCtrlData.resyncRequest.load());
    b.timerCallback (Proc::clearUndoTimer);
    EXPECT_TRUE (b.isTimerRunning (Proc::undoButtonsTimer));
    EXPECT_EQ (b.presetNameValue.toString(), "Preset");
}

TEST_F (ProcessorStateTest, loadedCcMapAttributesChangeNothing)
{
    a.ccParamMap[3] = "seq_shuffle";
    const auto preset = stateText (a);
    b.ccParamMap[3] = "fx_tp";
    // Resolves the parameter IDs in the map into ccParamIndex, the table checked at the end. The
    // preset carries seq_shuffle for slot 3, so both the ID and the index must still say fx_tp
    // after the load.
    b.publishCcParamMap (b.paramProfile);

    ASSERT_TRUE (b.setStateFromText (preset));
    EXPECT_EQ (b.ccParamMap[3], "fx_tp");
    EXPECT_EQ (b.ccParamIndex[3].load(), ix::fx_tp);
}

// Indexes of the pitch steps are consecutive, so seq_pitch1 + 4 is seq_pitch5. With the tree gone,
// the root attribute is the only carrier of the 9, and the load must still put it into the store
// of snapshot index 0.
TEST_F (ProcessorStateTest, anAcidStateWithoutItsTreeStillReachesTheEngine)
{
    a.setValueToValueTree (ix::seq_pitch1 + 4, 9.0f);
    auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);
    // The second argument also deletes the element, which would otherwise be left without an owner
    // once it is detached.
    xml->removeChildElement (xml->getChildByName ("Acid_Snapshot"), true);

    ASSERT_TRUE (b.loadStateFromXML (xml.get()));
    float stored = 0.0f;
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_pitch5"), 0, stored));
    EXPECT_EQ (stored, 9.0f);
    EXPECT_EQ (valueAt (b, ix::seq_pitch1 + 4), 9.0f);
}

// Covers the order of precedence for an envelope: a readable table wins, without one the table is
// drawn from the points, and without points the default envelope is used. Index 1 is the second
// unit, whose names in the state end in 2.
TEST_F (ProcessorStateTest, envelopesAStateLacksAreCompletedAsTheEditorDrawsThem)
{
    using Point = QmMPE_EnvShape::Point;
    using Table = MpeData<float>::Table;
    const std::vector<Point> drawn { { true, 0.2f, 0.3f }, { false, 0.6f, 0.1f }, { true, 0.9f, 0.7f } };
    Table drawnTable {}, defaultTable {}, ramp {};
    QmMPE_EnvShape::tableFor (drawn, drawnTable.data(), (int) drawnTable.size());
    QmMPE_EnvShape::tableFor ({ QmMPE_EnvShape::defaultPoint() }, defaultTable.data(), (int) defaultTable.size());
    // Rises evenly from 0 at the first entry to 1 at the last. It serves both as the envelope b
    // played before each load and as a stored table that the three points would not draw.
    for (size_t k = 0; k < ramp.size(); ++k)
        ramp[k] = (float) k / (float) (ramp.size() - 1);

    const struct
    {
        const char* name;
        bool points;
        juce::String table;    // empty: no attribute
        // A reference to one of the tables above, not a copy, so those tables have to outlive the
        // array of cases.
        const Table& expected;
    } cases[] = {
        { "no points and no table", false, {}, defaultTable },
        { "points and no table", true, {}, drawnTable },
        { "points and a table not in its form", true, "no dot at all", drawnTable },
        // A table the state holds stands, even one the points would not draw.
        { "points and a table of their own", true, MpeData<float>::tableToText (ramp), ramp },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto xml = parse (stateText (a));
        // With no points the unit still gets its tree, only an empty one, so this case is about
        // missing content and not a missing element.
        const auto stored = c.points ? MpeData<float>::pointTreeFor (drawn, 1) : juce::ValueTree ("mpe2");
        // The parent takes ownership of the new element and deletes the old one, hence the
        // release; keeping the unique_ptr as owner would delete the element twice.
        xml->replaceChildElement (xml->getChildByName ("mpe2"), stored.createXml().release());

        // The saved text carries a table for this unit, so it is removed for every case and put
        // back only where the case brings its own text.
        xml->removeAttribute ("mpetblstr2");
        if (c.table.isNotEmpty())
            xml->setAttribute ("mpetblstr2", c.table);

        // The loading instance played another envelope before.
        b.mpeData[1].setEnvTable (ramp.data(), 100);
        ASSERT_TRUE (b.setStateFromText (xml->toString()));

        EXPECT_EQ (b.mpeData[1].getEnvTableState(), c.expected);
        // Without stored points the tree must become the default one, not stay empty and not keep
        // what b had.
        const auto expectedTree = c.points ? MpeData<float>::pointTreeFor (drawn, 1) : MpeData<float>::defaultPointTree (1);
        EXPECT_TRUE (b.mpeData[1].getPointTreeCopy().isEquivalentTo (expectedTree));
    }
}

TEST_F (ProcessorStateTest, anEmptyScaleMapLoadsThePlainScale)
{
    // The scale tree of an instance that never edited its map holds an empty map.
    const auto plain = stateText (a);
    // Gives b a map of its own first. The assertion after it shows that the engine follows the
    // property at once, so the later fallback to the default scale is the work of the load.
    b.scaleTree.setProperty ("scale_map", "SCALE:0 0 0 0 0 0 0 0 0 0 0 0", nullptr);
    ASSERT_EQ (b.scaleData.getLastScaleString(), "SCALE:0 0 0 0 0 0 0 0 0 0 0 0");

    ASSERT_TRUE (b.setStateFromText (plain));
    EXPECT_EQ (b.scaleData.getLastScaleString(), MidiFxScaleData::defaultScaleString);
    // The engine plays the default scale while the tree keeps the empty text, so saving again
    // gives back what was loaded.
    EXPECT_EQ (b.scaleTree["scale_map"].toString(), "");
}

//==============================================================================
TEST_F (ProcessorStateTest, savingLeavesTheTreesTheEditorReadsAlone)
{
    // Counts property changes and children added or removed. The listener's other callbacks keep
    // their empty defaults, so a mere reordering of children would not be counted.
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }
        int changes = 0;
    } counter;

    // Filling edits these trees, so it has to be finished before the counter is attached.
    fillEverySubsystem (a);
    for (auto* tree : { &a.uiStateTree, &a.midiFxTree, &a.veloCurveTree, &a.scaleTree, &a.scale2Tree })
        tree->addListener (&counter);
    // A listener belongs to the ValueTree object it was added to, not to the shared data behind
    // it. This local object refers to the same data and must stay alive while the counter listens.
    juce::ValueTree envelope = a.mpeData[0].pointTree;
    envelope.addListener (&counter);

    // Runs the three ways of saving once each. Their results are dropped, since only the side
    // effects on the trees are of interest.
    stateText (a);
    stateData (a);
    a.getXmlStateForSaveingPreset();

    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (a.veloCurveTree["tablestr"].toString(), "") << "the curve text goes into the saved copy only";

    // The fixture's trees outlive the local counter, so it has to be detached before it goes out
    // of scope.
    for (auto* tree : { &a.uiStateTree, &a.midiFxTree, &a.veloCurveTree, &a.scaleTree, &a.scale2Tree })
        tree->removeListener (&counter);
    envelope.removeListener (&counter);
}

TEST_F (ProcessorStateTest, aHostThreadSavesWhatTheMessageThreadHadAtItsLastPoll)
{
    fillEverySubsystem (a);
    // Fills the copies that a save from another thread reads. Every later change to a tree or to
    // the name needs another poll before such a save can see it.
    poll (a);

    const auto saveOnHostThread = [this]
    {
        juce::MemoryBlock block;
        // The block is read only after the join, so the two threads never touch it at the same
        // time. The joining thread plays the message thread and is blocked meanwhile, so a save
        // that waited for the message thread would hang here.
        std::thread host ([&] { a.getStateInformation (block); });
        host.join();
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    };

    const auto onMessageThread = parse (stateText (a));
    const auto offThread = saveOnHostThread();
    ASSERT_NE (offThread, nullptr);
    expectSameXml (*onMessageThread, *offThread);

    // Editor changes reach other threads' saves through the next poll; parameters at once.
    a.uiStateTree.setProperty ("modsnapwndw", 0, nullptr);
    a.presetNameValue = "Later";
    a.setValueToValueTree (ix::seq_clock, 1.0f);
    // This one save mixes two ages: seq_clock already has the new 1, while the layout still shows
    // 1 instead of 0 and the name is still "Round trip", both from the last poll.
    auto before = saveOnHostThread();
    EXPECT_EQ (before->getChildByName ("uistate")->getIntAttribute ("modsnapwndw"), 1);
    EXPECT_EQ (before->getStringAttribute ("presetName"), "Round trip");
    EXPECT_EQ (before->getDoubleAttribute ("seq_clock"), 1.0);

    poll (a);
    auto after = saveOnHostThread();
    EXPECT_EQ (after->getChildByName ("uistate")->getIntAttribute ("modsnapwndw"), 0);
    EXPECT_EQ (after->getStringAttribute ("presetName"), "Later");
}

TEST_F (ProcessorStateTest, aSavedStateLoadsAndSavesBackByteForByte)
{
    // Hosts compare state bytes for their dirty flag and their undo.
    Proc defaults, randomised;

    // The fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (15);
    // Mode and snapshot are chosen before the loop and left out of it, so that the selection does
    // not move while the other parameters are being set.
    randomised.setValueToValueTree (ix::seq_mode, 2.0f);
    randomised.setValueToValueTree (ix::snapshot_snap, 5.0f);
    for (int i = 0; i < QmParamBase::numParams; ++i)
        if (i != ix::seq_mode && i != ix::snapshot_snap)
            randomised.setValueToValueTree (i, randomised.paramProfile.getValRange (i).convertFrom0to1 (random.nextFloat()));

    fillEverySubsystem (a);

    // Holds pointers to the processors, which must stay where they are until the loop is done.
    const std::pair<const char*, Proc*> sources[] = { { "defaults", &defaults }, { "randomised", &randomised }, { "filled", &a } };

    for (const auto& [what, source] : sources)
    {
        SCOPED_TRACE (what);
        const auto saved = stateData (*source);

        Proc fresh;
        fresh.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_TRUE (stateData (fresh) == saved);

        // The first save came before any poll, this one comes after. A host may ask at either
        // moment, and a difference would look like an edit.
        poll (fresh);
        EXPECT_TRUE (stateData (fresh) == saved) << "also once the editor's trees are in place";
    }
}

TEST_F (ProcessorStateTest, numbersInTheTreesThatReadersCannotUseNeverComeBack)
{
    fillEverySubsystem (a);

    // The layout a fresh instance keeps through later loads.
    a.uiStateTree.setProperty ("recpanel_fulmin", 0, nullptr);
    a.uiStateTree.setProperty ("midithru", 0, nullptr);
    a.midiThruOn = false;
    // Saved with the layout settings at the values b will have by the end, because the last
    // comparison covers those bytes too.
    const auto valid = stateData (a);

    // Every number in every auxiliary tree becomes something no reader can use.
    const char* const unusable[] = { "nan", "inf", "-inf", "1e999", "abc" };
    int replaced = 0;

    // A std::function because a lambda cannot call itself by name. Only attributes that read as
    // finite numbers are replaced, so names and lists such as the scale map keep their text. The
    // counter steps through the five bad texts in turn: the first number becomes "nan", the second
    // "inf", the sixth "nan" again. Setting an existing attribute keeps its position, so the loop
    // index stays good.
    std::function<void (juce::XmlElement&)> spoil = [&] (juce::XmlElement& e)
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            double d = 0.0;
            if (QmNumberText::parseFinite (e.getAttributeValue (i), d))
                e.setAttribute (e.getAttributeName (i), unusable[replaced++ % 5]);
        }

        for (auto* child : e.getChildIterator())
            spoil (*child);
    };

    const juce::StringArray auxTrees { "uistate", "midifx", "velocurve", "scale", "scale2", "mpe1", "mpe2", "mpe3", "mpe4" };
    auto spoilt = parse (stateText (a));
    for (const auto& tree : auxTrees)
        spoil (*spoilt->getChildByName (tree));
    // Guards the test itself: had the trees held hardly any numbers, a clean result would prove
    // little.
    ASSERT_GE (replaced, 30);

    ASSERT_TRUE (b.setStateFromText (spoilt->toString()));
    const auto saved = parse (stateText (b));

    // Each known number back inside the range its readers use; nothing anywhere not finite.
    const std::map<juce::String, std::pair<double, double>> ranges {
        { "modsnapwndw", { 0, 3 } }, { "bottompanel", { 0, 1 } }, { "midithru", { 0, 1 } },
        { "recpanel_fulmin", { 0, 1 } }, { "macrobutton_mode2", { 0, 1 } }, { "midifx_lock", { 0, 1 } },
        { "viewposfactorx", { 0, 1 } }, { "xfactor", { 0, 1 } }, { "yfactor", { 0, 1 } }, { "breakflag", { 0, 1 } },
        { "scale_type1_wkey4", { 0, 1 } }, { "scale_type1_bkey2", { 0, 1 } },
    };
    int checked = 0;

    // Walks the whole saved element, parameters and snapshots included. No attribute may hold a
    // number that is not finite, and those named in the map must also parse and lie within their
    // range.
    std::function<void (const juce::XmlElement&)> expectClean = [&] (const juce::XmlElement& e)
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            const auto name = e.getAttributeName (i);
            const auto value = e.getAttributeValue (i);
            EXPECT_FALSE (QmNumberText::isNonFinite (value)) << e.getTagName() << " " << name << " = " << value;

            if (const auto range = ranges.find (name); range != ranges.end())
            {
                // Starts below the lower end of every range in the map, so a parse that leaves it
                // untouched also fails the range check.
                double d = -1.0;
                ++checked;
                EXPECT_TRUE (QmNumberText::parseFinite (value, d)) << name << " = " << value;
                EXPECT_GE (d, range->second.first) << name;
                EXPECT_LE (d, range->second.second) << name;
            }
        }

        for (auto* child : e.getChildIterator())
            expectClean (*child);
    };

    expectClean (*saved);
    // Makes sure that enough of the named attributes were met; names that had vanished from the
    // saved state would otherwise go unnoticed.
    EXPECT_GE (checked, 18);

    // A valid state afterwards brings itself back whole.
    b.setStateInformation (valid.getData(), (int) valid.getSize());
    EXPECT_TRUE (stateData (b) == valid);
}

// An attribute named twice in a tree (a damaged file): the load keeps the first value, as the
// tree showed it, and the next save is a document every reader takes, presets' included.
TEST_F (ProcessorStateTest, anAttributeNamedTwiceInATreeIsSavedOnceWithItsFirstValue)
{
    fillEverySubsystem (a);
    const auto text = stateText (a);
    // Replacing text that is not found changes nothing and reports nothing, so the two places to
    // be damaged are confirmed first.
    ASSERT_TRUE (text.contains ("<scale2 ") && text.contains ("<point1 xfactor="));

    // The damage is done in the text because setting an attribute on an XmlElement replaces one of
    // the same name. The additions go directly behind the tag name, ahead of the real attributes,
    // which makes "First" and 0.25 the first values.
    const auto damaged = text.replaceFirstOccurrenceOf ("<scale2 ", "<scale2 scale_type1_presetname=\"First\" scale_type1_presetname=\"Second\" ")
                             .replaceFirstOccurrenceOf ("<point1 xfactor=", "<point1 xfactor=\"0.25\" xfactor=");
    ASSERT_TRUE (b.setStateFromText (damaged));
    const auto saved = stateText (b);

    EXPECT_EQ (QmBoundedFileReader::checkXml (saved), QmBoundedFileReader::Problem::none);
    const auto xml = parse (saved);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName ("scale2")->getStringAttribute ("scale_type1_presetname"), juce::String ("First"));

    const juce::XmlElement* point = nullptr;
    // Searches depth first in document order and keeps the first point1, the same one the text
    // replacement hit. The cast to void gives both arms of the conditional one type. The pointer
    // found refers into xml, which therefore has to stay alive.
    std::function<void (const juce::XmlElement&)> find = [&] (const juce::XmlElement& e)
    {
        for (auto* child : e.getChildIterator())
            if (point == nullptr)
                child->hasTagName ("point1") ? (void) (point = child) : find (*child);
    };
    find (*xml);
    ASSERT_NE (point, nullptr);
    EXPECT_EQ (point->getStringAttribute ("xfactor"), juce::String ("0.25"));
}

TEST_F (ProcessorStateTest, theScaleMapAndRackOrderAreKeptAsTheEffectsReadThem)
{
    // The first two fields go into the state, the next two are what the following save must hold,
    // and plays is the map in the engine. It differs from savedMap only in the second case, where
    // an empty text is saved and the default scale is played.
    struct Case { const char* map; const char* order; const char* savedMap; const char* savedOrder; const char* plays; };
    // A map with an unreadable step is dropped whole, while a step that is too large is clamped,
    // 99 to 12, and doubled spaces collapse. In a rack order an unreadable entry becomes 10 and a
    // repeated one is dropped: "20 nan 40 20" is kept as "20 10 40".
    const Case cases[] = {
        { "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", "MIDIFX:30 41", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", "MIDIFX:30 41", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11" },
        { "SCALE:nan 1 2 3 4 5 6 7 8 9 10 11", "MIDIFX:20 nan 40 20", "", "MIDIFX:20 10 40", MidiFxScaleData::defaultScaleString },
        { "SCALE:0  1 2 3 4 5 6 7 8 9 10 99", "MIDIFX:inf", "SCALE:0 1 2 3 4 5 6 7 8 9 10 12", "MIDIFX:10", "SCALE:0 1 2 3 4 5 6 7 8 9 10 12" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.map);
        auto xml = parse (stateText (a));
        xml->getChildByName ("scale")->setAttribute ("scale_map", c.map);
        xml->getChildByName ("midifx")->setAttribute ("midifx_order", c.order);

        ASSERT_TRUE (b.setStateFromText (xml->toString()));
        const auto saved = parse (stateText (b));
        EXPECT_EQ (saved->getChildByName ("scale")->getStringAttribute ("scale_map"), c.savedMap);
        EXPECT_EQ (saved->getChildByName ("midifx")->getStringAttribute ("midifx_order"), c.savedOrder);
        EXPECT_EQ (b.scaleData.getLastScaleString(), c.plays);
        EXPECT_EQ (b.midiFxOrderValue.toString(), c.savedOrder);
    }
}

//==============================================================================
TEST_F (ProcessorStateTest, badInputNeverCrashesNorLeavesAnInvalidParameter)
{
    fillEverySubsystem (a);
    const auto good = stateText (a);
    const auto goodData = stateData (a);

    // Packs the text the way a host would hand it over. Text that does not parse gives an empty
    // block.
    const auto wrap = [] (const juce::String& text)
    {
        juce::MemoryBlock block;
        if (auto xml = juce::parseXML (text))
            juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    };

    // Changes a single attribute of an otherwise full and valid state, so the effect of a case can
    // be put down to that one value.
    const auto withAttribute = [&good] (const char* name, const char* value)
    {
        auto xml = juce::parseXML (good);
        xml->setAttribute (name, value);
        return xml->toString();
    };

    juce::Random random (42);
    const auto randomBytes = [&random] (int size, bool withMagic)
    {
        juce::MemoryBlock block ((size_t) size);
        for (size_t k = 0; k < block.getSize(); ++k)
            block[k] = (char) random.nextInt (256);
        // Writes the two words the framework's wrapper starts with: its marker and the byte count.
        // For 3000 bytes the count is 2992, everything behind the header, so the length looks
        // right and only the content is nonsense. A size of 8 leaves a header that announces no
        // bytes.
        if (withMagic && size >= 8)
        {
            const juce::uint32 header[2] = { 0x21324356, (juce::uint32) (size - 8) };
            block.copyFrom (header, 0, sizeof (header));
        }
        return block;
    };

    // Opens 5000 elements inside the root and closes none, so a parser that descends by recursion
    // has to give up before it uses up the stack.
    juce::String deep ("<QMPELORIN2>");
    for (int k = 0; k < 5000; ++k)
        deep << "<a>";

    // Works on a copy, since goodData is still needed for the truncated case. The second word of
    // the header is the byte count, which now promises 100 bytes more than were written.
    juce::MemoryBlock overlong (goodData);
    reinterpret_cast<juce::uint32*> (overlong.getData())[1] += 100;

    struct Case
    {
        const char* what;
        juce::String text;          // loaded as clipboard text when not empty
        juce::MemoryBlock data;     // loaded as host data otherwise
        // Whether the load should take effect. Where it is false the saved text must be the same
        // before and after.
        bool applies;
    };

    // The case called "empty text" holds a single blank, because a truly empty string would send
    // it down the host data path.
    const Case cases[] = {
        { "foreign root, text",            "<OTHERPLUGIN seq_clock=\"2\"/>", {}, false },
        { "foreign root, host data",       {}, wrap ("<OTHERPLUGIN seq_clock=\"2\"/>"), false },
        { "empty text",                    " ", {}, false },
        { "empty host data",               {}, {}, false },
        { "random bytes",                  {}, randomBytes (3000, false), false },
        { "random bytes behind a header",  {}, randomBytes (3000, true), false },
        { "header only",                   {}, randomBytes (8, true), false },
        { "byte count beyond the data",    {}, overlong, false },
        { "truncated text, 10 %",          good.substring (0, good.length() / 10), {}, false },
        { "truncated text, 99 %",          good.substring (0, good.length() - 40), {}, false },
        { "truncated inside the attributes", good.substring (0, good.indexOf ("seq_clkmul")), {}, false },
        { "truncated host data",           {}, juce::MemoryBlock (goodData.getData(), goodData.getSize() / 2), false },
        { "document type declaration",     "<!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><QMPELORIN2 presetName=\"&a;\"/>", {}, false },
        { "deep nesting",                  deep, {}, false },
        { "nan and inf",                   withAttribute ("seq_clock", "nan"), {}, true },
        { "inf",                           withAttribute ("seq_shuffle", "-inf"), {}, true },
        { "words",                         withAttribute ("seq_size", "twelve"), {}, true },
        { "out of range, high",            withAttribute ("fx_tp", "1e30"), {}, true },
        { "out of range, low",             withAttribute ("seq_gate", "-7"), {}, true },
        { "between steps",                 withAttribute ("seq_dir", "2.6"), {}, true },
        { "text inside trees",             "<QMPELORIN2 seq_clock=\"2\"><uistate>hello<x/></uistate><Dark_Snapshot>text</Dark_Snapshot></QMPELORIN2>", {}, true },
        { "unknown snapshot child",
          "<QMPELORIN2 seq_clock=\"2\"><Acid_Snapshot><snap99 seq_pitch1=\"3\"/><bogus/>"
          "<snap2 seq_pitch1=\"nan\" seq_oct1=\"40\"/></Acid_Snapshot><Unknown_Snapshot/></QMPELORIN2>", {}, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets its own home and processor, so nothing left by one input can influence
        // the next.
        qmtest::TempHome caseHome;
        Proc p;
        p.stopTimer (Proc::pollTimer);
        // Two values away from their defaults, so that a refused load that had nonetheless reset
        // the instance would show in the comparison.
        p.setValueToValueTree (ix::seq_clock, 1.0f);
        p.setValueToValueTree (ix::seq_pitch1 + 2, 5.0f);
        const auto before = stateText (p);

        // Stays false for host data, because setStateInformation returns nothing. For those cases
        // the comparison of the saved text is what shows a refusal.
        bool applied = false;
        if (c.text.isNotEmpty())
            applied = p.setStateFromText (c.text);
        else
            p.setStateInformation (c.data.getData(), (int) c.data.getSize());

        expectParametersValid (p);
        EXPECT_FALSE (p.stateLoadingFlag.load());

        if (! c.applies)
        {
            EXPECT_FALSE (applied);
            EXPECT_EQ (stateText (p), before) << "nothing changed";
            continue;
        }

        EXPECT_NE (stateText (p), before);
    }

    // The repaired values themselves.
    const auto load = [] (Proc& p, const juce::String& text) { ASSERT_TRUE (p.setStateFromText (text)); };
    // From here on the exact repairs: nan gives 7, the value a missing seq_clock also takes,
    // finite values beyond the range go to its nearer end, 1e30 to 12 and -7 to 0, and 2.6 goes to
    // the step 3.
    load (b, withAttribute ("seq_clock", "nan"));
    EXPECT_EQ (valueAt (b, ix::seq_clock), 7.0f);
    load (b, withAttribute ("seq_shuffle", "-inf"));
    EXPECT_EQ (valueAt (b, ix::seq_shuffle), 0.5f);
    load (b, withAttribute ("fx_tp", "1e30"));
    EXPECT_EQ (valueAt (b, ix::fx_tp), 12.0f);
    load (b, withAttribute ("seq_gate", "-7"));
    EXPECT_EQ (valueAt (b, ix::seq_gate), 0.0f);
    load (b, withAttribute ("seq_dir", "2.6"));
    EXPECT_EQ (valueAt (b, ix::seq_dir), 3.0f);

    // Picks the case by its place at the end of the array, so new cases belong ahead of it. Its
    // snap2 is snapshot index 1, and the unknown children around it must not keep its values from
    // being loaded.
    load (b, cases[std::size (cases) - 1].text);
    float v = -1.0f;
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_pitch1"), 1, v));
    EXPECT_EQ (v, 0.0f) << "\"nan\" reads as the default";
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_oct1"), 1, v));
    EXPECT_EQ (v, 2.0f) << "clamped";
    EXPECT_EQ (valueAt (b, ix::seq_clock), 2.0f);
}
