/*
 * Exercises saving and loading of the processor's whole state: as clipboard text, as the binary
 * block a host stores, and as a parsed XML element. Most tests fill one processor with values away
 * from the defaults, save it, load the result into a second one and compare parameters, trees and
 * engine data. Others cover what a preset load leaves alone, how saves and loads from a host
 * thread meet the message thread at the poll timer, and how damaged input is refused or repaired.
 * Timers are stopped or called by hand, so their steps happen where a test wants them. The last
 * two tests check the number reader and the nesting measure on their own.
 */
#include <gtest/gtest.h>

#include "TempHome.h"
#include "engine/PluginProcessor.h"
#include "params/QmParamIndex.h"

#include <cmath>
#include <thread>

namespace
{
namespace ix = QmParamIndex;
using Proc = Qmpelorin2AudioProcessor;
using Format = QmPelo2_StateFormat;

float valueAt (Proc& p, int i)
{
    // Starts at 0, so an index that yields no value would read as 0 here.
    float v = 0.0f;
    p.getValueFromValueTree (v, i);
    return v;
}

// An unknown name is recorded as a failure, but the negative index is still returned, as the check
// does not stop the test.
int indexOf (Proc& p, const juce::String& id)
{
    const int i = p.paramProfile.getParamIndexFromString (id);
    EXPECT_GE (i, 0) << id;
    return i;
}

juce::String stateText (Proc& p)
{
    juce::String text;
    p.getStateAsText (text);
    return text;
}

juce::MemoryBlock stateData (Proc& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// A legal value of parameter i away from its default, different for each seed.
float pickValue (Proc& p, int i, int seed)
{
    const auto range = p.paramProfile.getValRange (i);
    const float def = p.paramProfile.getDefVal (i);

    for (int attempt = 0; attempt < 8; ++attempt)
    {
        // The fraction runs from 1/99 to 97/99 and so never sits on an end of the range. For
        // parameter 0 and seed 2, 202 % 97 is 8, giving 9/99; seed 7 gives 29/99. Each further
        // attempt moves the sum by 13.
        const float fraction = (float) ((i * 37 + seed * 101 + attempt * 13) % 97 + 1) / 99.0f;
        const float v = range.snapToLegalValue (range.start + fraction * (range.end - range.start));

        // Snapping can land on the default when a parameter has few legal values, hence the
        // retries.
        if (v != def)
            return v;
    }

    // When eight attempts all hit the default, one end of the range is taken; the two ends cannot
    // both be the default unless the range is empty.
    return range.end != def ? range.end : range.start;
}

// Sets every parameter (two snapshots' worth of step data in every mode) and every tree and
// table the state carries to something other than its default.
void fillEverySubsystem (Proc& p)
{
    // The snapshot is selected first, so the step values written after it belong to that snapshot.
    // The loop leaves the snapshot parameter alone, or it would switch away halfway through, and
    // the mode is set once at the end. Snapshot 7 stays selected, which a later test relies on.
    for (const int snapshot : { 2, 7 })
    {
        p.setValueToValueTree (ix::snapshot_snap, (float) snapshot);

        for (int i = 0; i < QmParamBase::numParams; ++i)
            if (i != ix::seq_mode && i != ix::snapshot_snap)
                p.setValueToValueTree (i, pickValue (p, i, snapshot));
    }

    p.setValueToValueTree (ix::seq_mode, 3.0f);
    p.presetNameValue = "Round trip";

    // A falling line from 1 towards 0, easy to tell from a rising one.
    std::array<float, MidiFxVeloData::curveSize> curve {};
    for (size_t k = 0; k < curve.size(); ++k)
        curve[k] = 1.0f - (float) k / (float) curve.size();
    p.veloData.setNewCurve (curve.data(), (int) curve.size());
    p.veloCurveTree.appendChild (juce::ValueTree ("point3", { { "xfactor", 0.5 }, { "yfactor", 0.25 }, { "breakflag", false } }), nullptr);

    p.scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    p.scale2Tree.setProperty ("scale_type1_presetname", "Pentatonic", nullptr);
    p.scale2Tree.setProperty ("scale_type1_bkey2", 0, nullptr);
    p.scale2Tree.setProperty ("scale_type1_wkey4", 0, nullptr);
    p.midiFxTree.setProperty ("midifx_order", "MIDIFX:30 41 100 70", nullptr);
    p.midiFxTree.setProperty ("viewposfactorx", 0.25, nullptr);
    p.midiFxTree.setProperty ("midifx_scalelabel", "Minor", nullptr);

    for (int u = 0; u < 4; ++u)
    {
        // A ramp that wraps at 1 and is steeper for each unit: entry 100 is 0.1 in the first and
        // 0.4 in the fourth. Tables swapped between units would therefore be noticed.
        std::vector<float> table (1024);
        for (size_t k = 0; k < table.size(); ++k)
            table[k] = std::fmod ((float) k * 0.001f * (float) (u + 1), 1.0f);
        p.mpeData[(size_t) u].setEnvTable (table.data(), (int) table.size());

        // The point's x also differs by unit, 0.1 to 0.4, for the same reason.
        juce::ValueTree points ("mpe" + juce::String (u + 1));
        points.appendChild (juce::ValueTree ("point", { { "x", 0.1 * (u + 1) }, { "y", 0.5 } }), nullptr);
        p.mpeData[(size_t) u].loadPointTreeFrom (points);
    }

    for (const char* key : { "modsnapwndw", "macrobutton_mode2", "recpanel_fulmin", "midithru" })
        p.uiStateTree.setProperty (key, 1, nullptr);
    // The switch the engine follows is separate from the "midithru" property set above; both are
    // turned on so that they agree.
    p.midiThruOn = true;
}

// Same elements, attributes and children in the same order; numbers compared as numbers.
void expectSameXml (const juce::XmlElement& a, const juce::XmlElement& b, const juce::String& path = {})
{
    // The path grows with each level of the recursion, so a failure names the element it was found
    // in.
    const auto where = path + "/" + a.getTagName();
    // A failed ASSERT returns from this call only; the caller goes on with the next sibling, so
    // one run can report several differences.
    ASSERT_EQ (a.getTagName(), b.getTagName()) << where;
    ASSERT_EQ (a.getNumAttributes(), b.getNumAttributes()) << where;

    for (int i = 0; i < a.getNumAttributes(); ++i)
    {
        const auto name = a.getAttributeName (i);
        ASSERT_EQ (name, b.getAttributeName (i)) << where;
        const auto va = a.getAttributeValue (i), vb = b.getAttributeValue (i);
        double na = 0.0, nb = 0.0;

        // Two texts that both read as numbers are compared by value, so "1" and "1.0" are equal;
        // if either is not a number, the texts must match exactly.
        if (Format::parseNumber (va, na) && Format::parseNumber (vb, nb))
            EXPECT_EQ (na, nb) << where << " " << name;
        else
            EXPECT_EQ (va, vb) << where << " " << name;
    }

    ASSERT_EQ (a.getNumChildElements(), b.getNumChildElements()) << where;
    for (int c = 0; c < a.getNumChildElements(); ++c)
        expectSameXml (*a.getChildElement (c), *b.getChildElement (c), where);
}

// Returns null after recording a failure. ASSERT cannot be used in a function that returns a
// value, so callers that go on to use the element check it themselves.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    auto xml = juce::parseXML (text);
    EXPECT_NE (xml, nullptr);
    return xml;
}

// Every parameter finite and inside its range.
void expectParametersValid (Proc& p)
{
    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        // Finiteness is checked before the limits, so NaN or infinity is reported as such and not
        // as a range error.
        const float v = valueAt (p, i);
        ASSERT_TRUE (std::isfinite (v)) << p.getParamIdAt (i);
        ASSERT_GE (v, p.paramProfile.getMinVal (i)) << p.getParamIdAt (i);
        ASSERT_LE (v, p.paramProfile.getMaxVal (i)) << p.getParamIdAt (i);
    }
}

class ProcessorStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto* p : { &a, &b })
        {
            // With these timers stopped, the processors poll only when a test calls poll, and the
            // moment at which copies are published or waiting loads applied is fixed.
            p->stopTimer (Proc::pollTimer);
            p->stopTimer (Proc::displayTimer);
        }
    }

    // The poll timer is what keeps the copies that saves off the message thread read.
    void poll (Proc& p) { p.timerCallback (Proc::pollTimer); }

    // Runs the startup timer's callback by hand; the tests of what a preset load keeps call it
    // first, because a load during startup is treated as restoring a session.
    void endStartupPhase (Proc& p) { p.timerCallback (Proc::startupEndTimer); }

    // Declared before the processors, so the temporary home exists when they are built and is
    // removed only after they are gone.
    qmtest::TempHome home;
    Proc a, b;
};
} // namespace

//==============================================================================
TEST_F (ProcessorStateTest, writesTheElementInTheStoredOrder)
{
    // One mapped controller is enough to show that only used entries are written: the attribute
    // count below allows for exactly one.
    a.ccParamMap[5] = "fx_tp";
    a.presetNameValue = "Lead";
    const auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "QMPELORIN2");
    EXPECT_EQ (xml->getAttributeName (0), "pluginVersion");
    // The version is held as a float, and 1.4f widened to double is about 1.39999998, not 1.4, so
    // the expected value needs the same cast.
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pluginVersion"), (double) 1.4f);
    EXPECT_EQ (xml->getAttributeName (1), "presetName");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Lead");

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        // Version and preset name take places 0 and 1, so parameter i is attribute 2 + i. Adding,
        // removing or moving a parameter shifts everything after it.
        ASSERT_EQ (xml->getAttributeName (2 + i), a.getParamIdAt (i));
        // Narrowed to float before comparing, since that is the precision of the parameter itself.
        ASSERT_EQ ((float) xml->getDoubleAttribute (a.getParamIdAt (i)), valueAt (a, i)) << a.getParamIdAt (i);
    }

    // After the parameters come four envelope tables and then the one controller entry, which
    // makes afterParams + 5 attributes in all.
    const int afterParams = 2 + QmParamBase::numParams;
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (xml->getAttributeName (afterParams + u), "mpetblstr" + juce::String (u + 1));
    EXPECT_EQ (xml->getAttributeName (afterParams + 4), "midimap5");
    EXPECT_EQ (xml->getStringAttribute ("midimap5"), "fx_tp");
    EXPECT_EQ (xml->getNumAttributes(), afterParams + 5);

    const juce::StringArray children { "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot",
                                       "Step16_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot", "uistate", "midifx",
                                       "velocurve", "scale", "mpe1", "mpe2", "mpe3", "mpe4", "scale2" };
    // Has to hold before the loop, which would otherwise ask for children that are not there.
    ASSERT_EQ (xml->getNumChildElements(), children.size());
    for (int c = 0; c < children.size(); ++c)
        EXPECT_EQ (xml->getChildElement (c)->getTagName(), children[c]);

    // A fresh instance differs from the defaults nowhere, so no snapshot child is written.
    EXPECT_EQ (xml->getChildByName ("Acid_Snapshot")->getNumChildElements(), 0);
    // JUCE's text form of a memory block starts with its byte count and a dot; 4096 bytes are 1024
    // floats of 4 bytes.
    EXPECT_EQ (xml->getChildByName ("velocurve")->getStringAttribute ("tablestr").upToFirstOccurrenceOf (".", false, false), "4096");
}

TEST_F (ProcessorStateTest, hostDataIsTheFrameworksWrapperAroundTheSameElement)
{
    // Names with characters the writer must escape, beyond ASCII included.
    fillEverySubsystem (a);
    // Quotes, an ampersand, angle brackets, a line break and accented letters each need care in an
    // attribute. The text is passed as UTF-8 explicitly because a plain char pointer is taken as
    // ASCII.
    a.presetNameValue = juce::String (juce::CharPointer_UTF8 ("Bass & \"Lead\" <2> \xc3\xa9t\xc3\xa9\n'x'"));
    a.uiStateTree.setProperty ("note", juce::String (juce::CharPointer_UTF8 ("a\tb\xe2\x82\xac")), nullptr);

    const auto data = stateData (a);
    // Reading with the framework's own function proves that the block can be read without any of
    // this plugin's code.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), a.presetNameValue.toString());
    EXPECT_EQ (xml->getChildByName ("uistate")->getStringAttribute ("note"), a.uiStateTree["note"].toString());

    juce::MemoryBlock framework;
    // Writing the parsed element again with the framework and comparing the blocks covers header,
    // length and text down to the last byte.
    juce::AudioProcessor::copyXmlToBinary (*xml, framework);
    EXPECT_TRUE (framework == data) << "byte for byte what the framework writes";

    EXPECT_EQ (stateText (a), xml->toString()) << "the clipboard text is the same element";
}

TEST_F (ProcessorStateTest, aFullStateComesBackWholeInAFreshInstance)
{
    fillEverySubsystem (a);
    // Brings the derived key table up to date with the tree properties, as it is compared with the
    // other instance's table further down.
    a.scale2Data.updateType1ScaleList();

    const auto textA = stateText (a);
    EXPECT_EQ (stateText (a), textA) << "saving twice without changes gives the same text";

    const auto xmlA = parse (textA);
    ASSERT_NE (xmlA, nullptr);
    for (const char* tree : { "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot",
                              "Step16_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot" })
        EXPECT_GE (xmlA->getChildByName (tree)->getNumChildElements(), 2) << tree << ": snapshots 3 and 8 differ";

    const auto data = stateData (a);
    // The flag is true until a load has been applied, so this also proves that the change seen
    // below comes from this load.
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
    // The snapshot selected last in fillEverySubsystem.
    EXPECT_EQ (b.currentSnapshotIndex.load(), 7);
    EXPECT_TRUE (b.midiThruOn.load());
    EXPECT_EQ (b.presetNameValue.toString(), "Round trip");
    EXPECT_EQ (b.midiFxOrderValue.toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (b.scaleData.getLastScaleString(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    EXPECT_EQ (b.veloData.getSavedCurve(), a.veloData.getSavedCurve());
    // The key table is derived data, so it is rebuilt here too before the two are compared.
    b.scale2Data.updateType1ScaleList();
    EXPECT_EQ (b.scale2Data.getKeyTable(), a.scale2Data.getKeyTable());
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ (b.mpeData[u].getEnvTableState(), a.mpeData[u].getEnvTableState()) << "unit " << u + 1;

    for (int s = 0; s < Proc::numSnapshots; ++s)
        for (int m = 0; m < Proc::numModes; ++m)
        {
            // Walks through the stored step data of all modes and snapshots directly, not just
            // through the parameters, which show the selected snapshot only.
            auto& ma = a.getModeData (m);
            auto& mb = b.getModeData (m);
            for (int pos = 0; pos < ma.paramIds.size(); ++pos)
            {
                float va = 0.0f, vb = 0.0f;
                // Places for which the first instance has nothing stored are passed over; where it
                // has a value, the second must have the same.
                if (ma.getStoredValue (pos, s, va))
                {
                    ASSERT_TRUE (mb.getStoredValue (pos, s, vb));
                    ASSERT_EQ (va, vb) << ma.paramIds[pos] << " snapshot " << s;
                }
            }
        }
}

TEST_F (ProcessorStateTest, missingAttributesTakeTheParametersDefaults)
{
    // A state written before these parameters existed, or cut short at the end.
    fillEverySubsystem (a);
    auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);
    // Three of these have defaults other than 0, so a reader that takes a missing attribute as 0
    // would be caught.
    for (const char* id : { "seq_clock", "fx_tp", "euclid_trk2_pitch", "seq_on3" })
        xml->removeAttribute (id);

    ASSERT_TRUE (b.loadStateFromXML (xml.get()));
    EXPECT_EQ (valueAt (b, ix::seq_clock), 7.0f) << "not 0, which would be \"8/1\"";
    EXPECT_EQ (valueAt (b, ix::fx_tp), 0.0f);
    EXPECT_EQ (valueAt (b, indexOf (b, "euclid_trk2_pitch")), 64.0f);
    EXPECT_EQ (valueAt (b, indexOf (b, "seq_on3")), 1.0f);
    // An attribute that is present still comes from the file, so the defaults fill only the gaps.
    EXPECT_EQ (valueAt (b, ix::seq_clkmul), valueAt (a, ix::seq_clkmul));
}

//==============================================================================
TEST_F (ProcessorStateTest, aPresetLoadKeepsTheInstancesOwnSettings)
{
    fillEverySubsystem (a);
    const auto preset = stateText (a);

    // Ends the startup phase first, so that the load below counts as a preset chosen by the user
    // and keeps the instance's own settings.
    endStartupPhase (b);
    b.setValueToValueTree (ix::seq_midich, 11.0f);
    b.setValueToValueTree (ix::record_leng, 1.0f);
    b.setValueToValueTree (ix::miditrig_lock, 1.0f);
    // These four follow the lock set above: they are kept while it is on and replaced once it is
    // off, as the end of the test shows.
    const int trigger[] = { ix::miditrig_onoff, ix::miditrig_mode, ix::miditrig_glblcl, ix::miditrig_localnote };
    const float triggerValues[] = { 1.0f, 2.0f, 1.0f, 70.0f };
    for (int k = 0; k < 4; ++k)
        b.setValueToValueTree (trigger[k], triggerValues[k]);
    b.uiStateTree.setProperty ("bottompanel", 0, nullptr);
    b.uiStateTree.setProperty ("recpanel_fulmin", 0, nullptr);
    b.uiStateTree.setProperty ("midithru", 0, nullptr);
    // The engine's switch is turned off along with the property, the opposite of the saved state,
    // where both are on.
    b.midiThruOn = false;

    ASSERT_TRUE (b.setStateFromText (preset));

    EXPECT_EQ (valueAt (b, ix::seq_midich), 11.0f);
    EXPECT_EQ (valueAt (b, ix::record_leng), 1.0f);
    EXPECT_EQ (valueAt (b, ix::miditrig_lock), 1.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (valueAt (b, trigger[k]), triggerValues[k]) << b.getParamIdAt (trigger[k]);
    EXPECT_EQ ((int) b.uiStateTree["bottompanel"], 0);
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
    // The lock belongs to the instance and is not loaded, even when it is off.
    EXPECT_EQ (valueAt (b, ix::miditrig_lock), 0.0f);
}

TEST_F (ProcessorStateTest, aLockedRackKeepsEveryEffectParameterAndTree)
{
    fillEverySubsystem (a);
    const auto preset = stateText (a);

    endStartupPhase (b);
    // The lock is a property of the rack's tree, not a parameter; it is set before the text is
    // loaded, because the load looks at the instance's own lock.
    b.midiFxTree.setProperty ("midifx_lock", 1, nullptr);
    b.midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
    b.setValueToValueTree (ix::fx_tp, -3.0f);
    b.setValueToValueTree (ix::fx_scale2_root, 4.0f);
    // Taken after the changes, this is the reference for every effect value and tree after the
    // load.
    const auto before = parse (stateText (b));

    ASSERT_TRUE (b.setStateFromText (preset));
    const auto after = parse (stateText (b));

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        // The effect parameters form one run of indices plus three for the second scale that are
        // named one by one. A new effect parameter outside the run has to be added here as well.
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
    // This instance never changed its scale, so the engine must still play the default map and not
    // the one in the preset.
    EXPECT_EQ (b.scaleData.getLastScaleString(), MidiFxScaleData::defaultScaleString);

    // Unlocked, the same preset brings its rack along (the lock itself stays).
    b.midiFxTree.setProperty ("midifx_lock", 0, nullptr);
    // Loading the same text again with only the lock changed shows that the lock alone made the
    // difference.
    ASSERT_TRUE (b.setStateFromText (preset));
    EXPECT_EQ (b.midiFxTree["midifx_order"].toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (b.midiFxOrderValue.toString(), "MIDIFX:30 41 100 70");
    EXPECT_EQ (valueAt (b, ix::fx_tp), valueAt (a, ix::fx_tp));
}

TEST_F (ProcessorStateTest, aLoadResetsTheEngineAndClearsUndoLater)
{
    // Makes one change that can be undone, so there is something for the load to clear.
    b.setValueToValueTree (ix::seq_clock, 2.0f);
    b.setNewTransaction();
    ASSERT_TRUE (b.isUndoReady());
    // That change may have started these two timers. They are stopped so that, if one runs after
    // the load, the load must have started it.
    b.stopTimer (Proc::presetTweakedTimer);
    b.stopTimer (Proc::undoTransactionTimer);

    const auto data = stateData (a);
    b.setStateInformation (data.getData(), (int) data.getSize());

    EXPECT_FALSE (b.isUndoReady()) << "the loaded state replaces what could be undone";
    // The load leaves three steps for later: the engine reset after 5 ms, clearing the undo
    // history after 300 and the end of startup after 500. The message loop does not run here, so
    // the test calls the callbacks itself.
    EXPECT_EQ (b.getTimerInterval (Proc::startupEndTimer), 500);
    EXPECT_EQ (b.getTimerInterval (Proc::engineResetTimer), 5);
    EXPECT_EQ (b.getTimerInterval (Proc::clearUndoTimer), 300);
    EXPECT_FALSE (b.isTimerRunning (Proc::presetTweakedTimer)) << "a load is no tweak";
    EXPECT_FALSE (b.isTimerRunning (Proc::undoTransactionTimer));

    // Cleared first, so that true can only come from the callback.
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
    // The map exists twice, as names and as atomic indices; publishing brings the indices in line
    // with the name just written.
    b.publishCcParamMap (b.paramProfile);

    ASSERT_TRUE (b.setStateFromText (preset));
    EXPECT_EQ (b.ccParamMap[3], "fx_tp");
    // The index must stay too, not just the name, or a controller would move a parameter other
    // than the one shown.
    EXPECT_EQ (b.ccParamIndex[3].load(), ix::fx_tp);
}

TEST_F (ProcessorStateTest, anAcidStateWithoutItsTreeStillReachesTheEngine)
{
    // The fifth step's pitch: the step parameters follow one another, so 4 past the first is
    // "seq_pitch5".
    a.setValueToValueTree (ix::seq_pitch1 + 4, 9.0f);
    auto xml = parse (stateText (a));
    ASSERT_NE (xml, nullptr);
    // Removes the snapshots but leaves the parameter attributes; true deletes the element as well.
    xml->removeChildElement (xml->getChildByName ("Acid_Snapshot"), true);

    ASSERT_TRUE (b.loadStateFromXML (xml.get()));
    float stored = 0.0f;
    // The value must have reached the sequencer's own store, in snapshot 0, from the parameter
    // alone.
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_pitch5"), 0, stored));
    EXPECT_EQ (stored, 9.0f);
    EXPECT_EQ (valueAt (b, ix::seq_pitch1 + 4), 9.0f);
}

TEST_F (ProcessorStateTest, anEmptyScaleMapLoadsThePlainScale)
{
    // The scale tree of an instance that never edited its map holds an empty map.
    const auto plain = stateText (a);
    b.scaleTree.setProperty ("scale_map", "SCALE:0 0 0 0 0 0 0 0 0 0 0 0", nullptr);
    // Confirms that the engine took over the all-zero map, so the default scale found after the
    // load really comes from the load.
    ASSERT_EQ (b.scaleData.getLastScaleString(), "SCALE:0 0 0 0 0 0 0 0 0 0 0 0");

    ASSERT_TRUE (b.setStateFromText (plain));
    EXPECT_EQ (b.scaleData.getLastScaleString(), MidiFxScaleData::defaultScaleString);
    EXPECT_EQ (b.scaleTree["scale_map"].toString(), "");
}

//==============================================================================
TEST_F (ProcessorStateTest, savingLeavesTheTreesTheEditorReadsAlone)
{
    // Counts property changes and added or removed children, the events by which an editor would
    // notice a save.
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }
        int changes = 0;
    } counter;

    fillEverySubsystem (a);
    // Registered only after the trees are filled, so the count starts at 0 for the saves.
    for (auto* tree : { &a.uiStateTree, &a.midiFxTree, &a.veloCurveTree, &a.scaleTree, &a.scale2Tree })
        tree->addListener (&counter);
    // JUCE keeps listeners with the ValueTree object they were added to, while copies share the
    // data. The local copy therefore has to live as long as the listener is needed.
    juce::ValueTree envelope = a.mpeData[0].pointTree;
    envelope.addListener (&counter);

    // All three ways of saving are run before the count is checked.
    stateText (a);
    stateData (a);
    a.getXmlStateForSaveingPreset();

    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (a.veloCurveTree["tablestr"].toString(), "") << "the curve text goes into the saved copy only";

    // The counter is a local and goes before the trees do, so it must be taken off them first.
    for (auto* tree : { &a.uiStateTree, &a.midiFxTree, &a.veloCurveTree, &a.scaleTree, &a.scale2Tree })
        tree->removeListener (&counter);
    envelope.removeListener (&counter);
}

TEST_F (ProcessorStateTest, aHostThreadSavesWhatTheMessageThreadHadAtItsLastPoll)
{
    fillEverySubsystem (a);
    // Publishes the copies that a save from another thread reads; without it the comparison below
    // would meet the state from before the filling.
    poll (a);

    const auto saveOnHostThread = [this]
    {
        juce::MemoryBlock block;
        // The thread is joined at once, so nothing runs side by side. What matters is only that
        // the call comes from a thread other than the message thread.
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
    // Saved before the next poll: the layout and the preset name are still the old ones, while the
    // clock, read from the parameter directly, is already 1.
    auto before = saveOnHostThread();
    EXPECT_EQ (before->getChildByName ("uistate")->getIntAttribute ("modsnapwndw"), 1);
    EXPECT_EQ (before->getStringAttribute ("presetName"), "Round trip");
    EXPECT_EQ (before->getDoubleAttribute ("seq_clock"), 1.0);

    poll (a);
    auto after = saveOnHostThread();
    EXPECT_EQ (after->getChildByName ("uistate")->getIntAttribute ("modsnapwndw"), 0);
    EXPECT_EQ (after->getStringAttribute ("presetName"), "Later");
}

TEST_F (ProcessorStateTest, aHostThreadLoadIsAppliedByTheMessageThread)
{
    a.setValueToValueTree (ix::seq_clock, 3.0f);
    const auto data = stateData (a);

    // The block is only handed over here; joining makes sure that it is waiting before the checks
    // begin.
    std::thread host ([&] { b.setStateInformation (data.getData(), (int) data.getSize()); });
    host.join();

    EXPECT_EQ (valueAt (b, ix::seq_clock), 7.0f) << "nothing applied off the message thread";
    EXPECT_TRUE (b.startupLoadFlag.load());

    // The poll finds the waiting block and applies it on the message thread, which also ends the
    // startup flag.
    poll (b);
    EXPECT_EQ (valueAt (b, ix::seq_clock), 3.0f);
    EXPECT_FALSE (b.startupLoadFlag.load());

    // A later load on the message thread is not overtaken by one still waiting.
    std::thread again ([&] { b.setStateInformation (data.getData(), (int) data.getSize()); });
    again.join();
    a.setValueToValueTree (ix::seq_clock, 5.0f);
    // The waiting block holds clock 3 and this text holds 5. Loading the text must discard the
    // block, or the next poll would bring 3 back.
    ASSERT_TRUE (b.setStateFromText (stateText (a)));
    poll (b);
    EXPECT_EQ (valueAt (b, ix::seq_clock), 5.0f);
}

//==============================================================================
TEST_F (ProcessorStateTest, badInputNeverCrashesNorLeavesAnInvalidParameter)
{
    fillEverySubsystem (a);
    const auto good = stateText (a);
    const auto goodData = stateData (a);

    // Gives an empty block when the text does not parse, so wrapped cases need well-formed text.
    const auto wrap = [] (const juce::String& text)
    {
        juce::MemoryBlock block;
        if (auto xml = juce::parseXML (text))
            juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    };

    // Starts from the full valid state and changes one attribute, so whatever goes wrong can be
    // put down to that value alone.
    const auto withAttribute = [&good] (const char* name, const char* value)
    {
        auto xml = juce::parseXML (good);
        xml->setAttribute (name, value);
        return xml->toString();
    };

    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    juce::Random random (42);
    const auto randomBytes = [&random] (int size, bool withMagic)
    {
        juce::MemoryBlock block ((size_t) size);
        for (size_t k = 0; k < block.getSize(); ++k)
            block[k] = (char) random.nextInt (256);
        if (withMagic && size >= 8)
        {
            // The header is a marker word followed by the number of bytes behind it: 2992 for a
            // block of 3000 and 0 for one of 8.
            const juce::uint32 header[2] = { 0x21324356, (juce::uint32) (size - 8) };
            block.copyFrom (header, 0, sizeof (header));
        }
        return block;
    };

    // 5000 elements opened and none closed; the load must refuse this without running out of
    // stack.
    juce::String deep ("<QMPELORIN2>");
    for (int k = 0; k < 5000; ++k)
        deep << "<a>";

    juce::MemoryBlock overlong (goodData);
    // Raises the length in the second header word by 100, so the block claims more than it holds.
    reinterpret_cast<juce::uint32*> (overlong.getData())[1] += 100;

    struct Case
    {
        const char* what;
        juce::String text;          // loaded as clipboard text when not empty
        juce::MemoryBlock data;     // loaded as host data otherwise
        // False means the load is refused and the state stays exactly as it was; true means it
        // goes through, with bad values repaired or passed over.
        bool applies;
    };

    // The empty text case holds a space, because a truly empty text would select the host data
    // path. The last entry is loaded again by position after the loop, so new cases belong before
    // it.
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
        // Each case gets its own home and processor, so nothing one input does can affect the
        // next.
        qmtest::TempHome caseHome;
        Proc p;
        p.stopTimer (Proc::pollTimer);
        // Two values away from the defaults, so that a refused load which had reset the parameters
        // would show up as a difference.
        p.setValueToValueTree (ix::seq_clock, 1.0f);
        p.setValueToValueTree (ix::seq_pitch1 + 2, 5.0f);
        const auto before = stateText (p);

        // The host path returns nothing, so for those cases this stays false and the comparison of
        // the state text is the real check.
        bool applied = false;
        if (c.text.isNotEmpty())
            applied = p.setStateFromText (c.text);
        else
            p.setStateInformation (c.data.getData(), (int) c.data.getSize());

        // Holds for both kinds of case: refused or repaired, every parameter must end up finite
        // and within its limits.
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
    // Text that is no finite number is treated like a missing attribute and gives the default, 7
    // for the clock.
    load (b, withAttribute ("seq_clock", "nan"));
    EXPECT_EQ (valueAt (b, ix::seq_clock), 7.0f);
    load (b, withAttribute ("seq_shuffle", "-inf"));
    EXPECT_EQ (valueAt (b, ix::seq_shuffle), 0.5f);
    // A real number out of range goes to the nearest limit instead: 1e30 becomes 12, and -7 below
    // becomes 0.
    load (b, withAttribute ("fx_tp", "1e30"));
    EXPECT_EQ (valueAt (b, ix::fx_tp), 12.0f);
    load (b, withAttribute ("seq_gate", "-7"));
    EXPECT_EQ (valueAt (b, ix::seq_gate), 0.0f);
    // A value between two steps is rounded to the nearer one, so 2.6 becomes 3.
    load (b, withAttribute ("seq_dir", "2.6"));
    EXPECT_EQ (valueAt (b, ix::seq_dir), 3.0f);

    // The case with the unknown snapshot children: "snap99" and "bogus" are passed over, while
    // "snap2" is read into index 1, as the names count from 1.
    load (b, cases[std::size (cases) - 1].text);
    // Starts at -1, so the 0 expected for the pitch must really have been written.
    float v = -1.0f;
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_pitch1"), 1, v));
    EXPECT_EQ (v, 0.0f) << "\"nan\" reads as the default";
    ASSERT_TRUE (b.acidSeqData.getStoredValue (b.acidSeqData.findParam ("seq_oct1"), 1, v));
    EXPECT_EQ (v, 2.0f) << "clamped";
    EXPECT_EQ (valueAt (b, ix::seq_clock), 2.0f);
}

TEST (ProcessorStateFormat, numbersAreReadStrictly)
{
    struct Case { const char* text; bool ok; double value; };
    // Blanks around a number, a leading plus and a missing leading digit are accepted. The whole
    // text has to be used up, so "12abc" and "0x10" fail, and so does "1e999", which overflows a
    // double.
    const Case cases[] = {
        { "0.5", true, 0.5 }, { " -12 ", true, -12.0 }, { "1e3", true, 1000.0 }, { ".25", true, 0.25 },
        { "+7", true, 7.0 }, { "nan", false, 0 }, { "-inf", false, 0 }, { "inf", false, 0 }, { "1e999", false, 0 },
        { "", false, 0 }, { "-", false, 0 }, { "12abc", false, 0 }, { "abc", false, 0 }, { "0x10", false, 0 },
    };

    for (const auto& c : cases)
    {
        // Starts at a value no case expects, so a reader that reports success without writing a
        // result is caught. After a refusal the content is not checked.
        double out = -99.0;
        EXPECT_EQ (Format::parseNumber (c.text, out), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ (out, c.value) << c.text;
    }
}

TEST (ProcessorStateFormat, nestingIsMeasuredOutsideQuotesAndComments)
{
    struct Case { const char* text; int depth; };
    // The result is the deepest level of open elements: a, c and d make 3, and a self-closing
    // element counts as a level too. 0 means no element at all; -1 stands for a document type
    // declaration, a missing or surplus closing tag, or a quote or comment left open. The "/>"
    // inside quotes does not close its element, so that case gives 2.
    const Case cases[] = {
        { "<a/>", 1 },
        { "<?xml version=\"1.0\"?><a><b/><c><d/></c></a>", 3 },
        { "<a x=\"/>\"><b y='>'/></a>", 2 },
        { "<a><!-- <b><c><d> --><![CDATA[<e><f>]]></a>", 1 },
        { "<!DOCTYPE a><a/>", -1 },
        { "no element", 0 },
        { "<a><b/>", -1 },
        { "<a x=\"1", -1 },
        { "<a></a></a>", -1 },
        { "<a><!-- open", -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Format::measureNesting (c.text), c.depth) << c.text;
}
