/*
 * Drives the effect panels of a test rack and checks them against the processor's parameters and
 * its MIDI output. The preset tests change parameters, save or write a file, load it through the
 * panel and read the parameters back. The playing tests put one effect into the rack, render the
 * default pattern with play() and compare the notes or controller messages with a plain run or
 * with worked values. After switching an effect off, they also check that its notes or messages
 * are gone while its settings stay.
 */
#include "RackRig.h"

#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midifx/QmMidiFX_CC.h"
#include "gui/midifx/QmMidiFX_Transp.h"
#include "tests/plugin/PlayingHost.h"

#include <gtest/gtest.h>

#include <map>

// What the harmonizer, CC, MIDI controller, note chance, note echo and transpose panels share:
// their presets, and that what they show is what the processor plays.
namespace
{
using qmtest::RackRig;

// Indices for getPanel(). The numbers in an order string are built from them: (type + 1) * 10,
// plus 1 when the panel is minimised, so "30" is panel 2 open and "21" is panel 1 minimised.
constexpr int panelTypes[] = { 1, 2, 5, 6, 7, 8 };

juce::File presetFolder (RackRig& rig, int type)
{
    return juce::File (rig.processor.midiFxPresetFolders[QmMidiFxTypes::folderIndex (type)]);
}

// Loads a preset file through the panel's header menu.
void loadPreset (QmMidiFxPanelBase& panel, const juce::File& file)
{
    // Called for its side effect: building the menu fills presets.fileList. It has to come after
    // the file is written, or the search below does not find it.
    panel.getMyMenu();
    const int index = panel.presets.fileList.indexOf (file.getFullPathName());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_GE (index, 0) << file.getFullPathName();
    // The handler takes the position in fileList, not the menu's item ID.
    panel.presetLoadHandler (index);
}

TEST (EffectPanels, presetsRoundTripEveryValueSourceDepthPowerAndMinimise)
{
    RackRig rig;
    auto& state = rig.processor.getValueTreeState();

    for (int type : panelTypes)
    {
        SCOPED_TRACE (type);
        auto& panel = rig.rack().getPanel (type);
        panel.initialize();

        // Every saved value away from its default; sources before depths.
        auto ids = panel.makeStateTree();
        std::map<juce::String, float> expected;

        // The first pass sets every id without "_moddep", the second only those with it.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < ids.getNumProperties(); ++i)
            {
                const auto id = ids.getPropertyName (i).toString();
                auto* p = state.getParameter (id);
                // Properties that are not parameters are skipped. Power is left out here because
                // it is switched through its button further down.
                if (p == nullptr || id == QmMidiFxPanelBase::powerProperty || id.contains ("_moddep") != (pass == 1))
                    continue;
                // These are normalised values. A default of 1 becomes 0 and a default of 0 or 0.5
                // becomes 0.7, so each parameter is moved by at least 0.2 of its range.
                p->setValueNotifyingHost (p->getDefaultValue() > 0.5f ? 0.0f : 0.7f);
                // Read back instead of computed, because rig.param() is compared later and a
                // stepped parameter may not land exactly on 0.7.
                expected[id] = rig.param (id);
            }

        // The page is a view setting that presets must leave out. It is 1 while saving and 0 while
        // loading, so a page that slipped into the file would show up at the end.
        rig.setParam ("fx_ccctrl_page", 1.0f);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        panel.minimizeButton.setToggleState (true, juce::sendNotification);

        const auto xml = panel.getXmlStateForSaveingPreset ("round");
        EXPECT_FALSE (xml->hasAttribute ("fx_ccctrl_page"));
        const auto file = presetFolder (rig, type).getChildFile ("round" + QmMidiFxTypes::extension (type));
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (xml->writeTo (file));

        // Back to defaults, with power on again, so that the state checked after loading can only
        // have come from the file.
        panel.initialize();
        rig.setParam ("fx_ccctrl_page", 0.0f);
        ASSERT_TRUE (panel.isPowerOn());

        loadPreset (panel, file);

        for (const auto& [id, value] : expected)
            EXPECT_FLOAT_EQ (rig.param (id), value) << id;
        EXPECT_FALSE (panel.isPowerOn());
        EXPECT_TRUE (panel.isMinimised());
        EXPECT_EQ (rig.param ("fx_ccctrl_page"), 0.0f) << "loading keeps the page";
        // Leaves the panel at its defaults before the next type takes its turn in the same rig.
        panel.initialize();
    }
}

TEST (EffectPanels, aDepthWithoutSourceIsTakenAndANonNumberChangesNothing)
{
    RackRig rig;
    auto& harm = rig.rack().getPanel (2);
    juce::ValueTree tree ("MidiFX_Harmonizer");
    // Slot 1 names no source (0) and yet has a depth, which must arrive as 0.5 and not be dropped.
    // Slot 2 is the ordinary case, with source 4 and a negative depth.
    tree.setProperty ("fx_harm_vel2_modsrc1", 0, nullptr)
        .setProperty ("fx_harm_vel2_moddep1", 0.5, nullptr)
        .setProperty ("fx_harm_vel2_modsrc2", 4, nullptr)
        .setProperty ("fx_harm_vel2_moddep2", -0.5, nullptr);
    harm.updateFxStateFromVt (tree);
    EXPECT_FLOAT_EQ (rig.param ("fx_harm_vel2_moddep1"), 0.5f);
    EXPECT_EQ (rig.param ("fx_harm_vel2_modsrc2"), 4.0f);
    EXPECT_FLOAT_EQ (rig.param ("fx_harm_vel2_moddep2"), -0.5f);

    auto& cc = rig.rack().getPanel (8);
    rig.setParam ("fx_ccctrl_val3", 0.25f);
    const auto file = presetFolder (rig, 8).getChildFile ("bad.midifxcc");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // Only val3 is malformed. Target 5 and the power attribute are readable, but the file is taken
    // whole or not at all, so target3 stays 0 and the panel stays on. The power attribute is
    // called fx_harm_onoff in other effects' files too.
    file.replaceWithText ("<MidiFX_MidiCC fx_ccctrl_val3=\"nan\" fx_ccctrl_target3=\"5\" fx_harm_onoff=\"0\"/>");
    loadPreset (cc, file);
    EXPECT_EQ (rig.param ("fx_ccctrl_val3"), 0.25f);
    EXPECT_EQ (rig.param ("fx_ccctrl_target3"), 0.0f);
    EXPECT_TRUE (cc.isPowerOn());
    EXPECT_EQ (rig.message(), "Preset file could not be read:\n" + file.getFullPathName());
}

//==============================================================================
// Through the processor: the default pattern played for one bar with one effect in the rack.
struct Played
{
    std::vector<int> notes;                  // note-on numbers
    std::vector<juce::MidiMessage> others;   // controllers, pitch bends, pressures
};

Played play (RackRig& rig)
{
    auto& p = rig.processor;
    qmtest::settle (p);
    Played played;

    // Two seconds of samples, which is one bar of 4/4 at 120 BPM, in blocks of 512. Note-offs,
    // velocities and times are dropped, so comparing two runs compares only the order and pitch of
    // the note-ons.
    for (const auto& e : qmtest::renderProcessor (p, 2 * (juce::int64) qmtest::PlayingHead::sampleRate, 512))
    {
        if (e.message.isNoteOn())
            played.notes.push_back (e.message.getNoteNumber());
        else if (e.message.isController() || e.message.isPitchWheel() || e.message.isChannelPressure())
            played.others.push_back (e.message);
    }

    return played;
}

int countOf (const std::vector<int>& notes, int note) { return (int) std::count (notes.begin(), notes.end(), note); }

TEST (EffectPanels, harmonizerAndTransposeChangeWhatIsPlayed)
{
    RackRig rig;
    const auto plain = play (rig).notes;
    ASSERT_FALSE (plain.empty());
    const int root = plain.front();
    // The counts below rely on the pattern having no notes of its own a fifth above or below root;
    // such notes would add to the totals.
    const int n = countOf (plain, root);

    rig.setOrder ("MIDIFX:30");
    rig.setParam ("fx_harm_pshift1", 7.0f);
    auto played = play (rig).notes;
    EXPECT_EQ (countOf (played, root), n);
    EXPECT_EQ (countOf (played, root + 7), n) << "voice 1 adds a fifth above every note";

    // Switching off must give back the plain notes without touching the pitch setting, which is
    // checked right after.
    rig.rack().getPanel (2).powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (play (rig).notes, plain);
    EXPECT_EQ (rig.param ("fx_harm_pshift1"), 7.0f);

    // The transpose key of offset 19, clicked.
    rig.setOrder ("MIDIFX:20");
    auto& tp = dynamic_cast<QmMidiFX_Transp&> (rig.rack().getPanel (1));
    // Offset 12 is the key for no transposition, so offset 19 means 19 - 12 = 7 semitones.
    // triggerClick() only posts the click, hence the message pump before the parameter is read.
    tp.keyboard.keyFor (19).triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return rig.param ("fx_tp") == 7.0f; }));
    played = play (rig).notes;
    // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ (played.size(), plain.size());
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ (played[i], plain[i] + 7);

    tp.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (play (rig).notes, plain);
}

TEST (EffectPanels, noteChanceAndNoteEchoRemoveAndAddNotes)
{
    RackRig rig;
    const auto plain = play (rig).notes;
    const int root = plain.front();

    rig.setOrder ("MIDIFX:60");
    rig.setParam ("fx_chance_ch", 0.0f);
    EXPECT_EQ (countOf (play (rig).notes, root), 0) << "chance 0 % removes the notes";
    // Target keys are numbered from 1 by pitch class. A root of 60 gives 60 % 12 + 1 = 1, so
    // fx_chance_tarkey1 is switched off.
    rig.setParam ("fx_chance_tarkey" + juce::String (root % 12 + 1), 0.0f);
    EXPECT_EQ (play (rig).notes, plain) << "outside the target keys they pass unchanged";
    rig.setParam ("fx_chance_tarkey" + juce::String (root % 12 + 1), 1.0f);
    rig.rack().getPanel (5).powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (play (rig).notes, plain);

    // Echoes one semitone up each: the k-th sounding echo is root + k.
    rig.setOrder ("MIDIFX:70");
    rig.setParam ("fx_necho_pitch", 1.0f);
    // Echoes pending at the end of one bar sound at the start of the next: every setting is
    // played twice and the second bar counted.
    const auto steady = [&] { play (rig); return play (rig).notes; };
    auto played = steady();
    const int first = countOf (played, root + 1);
    EXPECT_GT (first, 0);
    EXPECT_GT (countOf (played, root + 4), 0) << "four echoes by default";

    // The pitch rises per echo that sounds, not per step. With step 2 silent, the remaining echoes
    // are root + 1 to root + 3, and root + 4 disappears.
    rig.setParam ("fx_necho_steponoff2", 0.0f);
    played = steady();
    EXPECT_EQ (countOf (played, root + 4), 0) << "step 2 off leaves three echoes";
    EXPECT_EQ (countOf (played, root + 1), first);

    rig.setParam ("fx_necho_steponoff2", 1.0f);
    // The parameter is one below the number of echoes: 3 gives four, 0 gives one.
    rig.setParam ("fx_necho_repeat", 0.0f);
    played = steady();
    EXPECT_EQ (countOf (played, root + 1), first);
    EXPECT_EQ (countOf (played, root + 2), 0) << "Repeat 0: one echo per note";

    rig.rack().getPanel (6).powerButton.setToggleState (false, juce::sendNotification);
    // Needs steady() as well, because echoes from the last setting may still be pending when the
    // panel is switched off.
    EXPECT_EQ (steady(), plain);
    EXPECT_EQ (rig.param ("fx_necho_repeat"), 0.0f);
}

TEST (EffectPanels, controllerPanelsSendWhatTheirKnobsRead)
{
    RackRig rig;

    // Each call plays a fresh bar and keeps the messages that match, in playing order.
    const auto sent = [&] (auto&& match)
    {
        std::vector<juce::MidiMessage> found;
        for (const auto& m : play (rig).others)
            if (match (m))
                found.push_back (m);
        return found;
    };

    rig.setOrder ("MIDIFX:80");
    rig.setParam ("fx_midictrl_mw", 1.0f);
    auto mw = sent ([] (const juce::MidiMessage& m) { return m.isControllerOfType (1); });
    // Exactly one message in the bar: a value that does not move must not be sent again with every
    // block.
    ASSERT_EQ (mw.size(), 1u);
    EXPECT_EQ (mw[0].getControllerValue(), 127);

    rig.setParam ("fx_midictrl_pb", 0.5f);
    auto pb = sent ([] (const juce::MidiMessage& m) { return m.isPitchWheel(); });
    ASSERT_FALSE (pb.empty());
    // The centre of the pitch wheel is 8192, and half of the upper 8192 steps is added: 8192 +
    // 4096 = 12288. Only the last message counts, as others may come before it.
    EXPECT_EQ (pb.back().getPitchWheelValue(), 12288);

    rig.rack().getPanel (7).powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_TRUE (sent ([] (const juce::MidiMessage& m) { return m.isControllerOfType (1); }).empty());
    EXPECT_EQ (rig.param ("fx_midictrl_mw"), 1.0f);

    rig.setOrder ("MIDIFX:90");
    auto& cc = dynamic_cast<QmMidiFX_CC&> (rig.rack().getPanel (8));
    // Slots are counted from 0 but their parameters from 1, so slot 1 belongs to fx_ccctrl_val2.
    auto& slot = cc.getSlot (1);
    // Menu IDs are the controller number plus 2, so 76 selects controller 74. The synchronous
    // notification makes the choice take effect before the next bar is played.
    slot.menu.setSelectedId (74 + 2, juce::sendNotificationSync);
    rig.setParam ("fx_ccctrl_val2min", 0.5f);
    rig.setParam ("fx_ccctrl_val2max", 0.5f);
    rig.setParam ("fx_ccctrl_val2", 0.5f);
    auto cc74 = sent ([] (const juce::MidiMessage& m) { return m.isControllerOfType (74); });
    ASSERT_EQ (cc74.size(), 1u);
    // The minimum is 0.5, and half the value at half the range adds 0.5 * 0.5 * (1 - 0.5) = 0.125.
    // That makes 0.625 * 127 = 79.375, sent as 79, and the knob must read the same number.
    EXPECT_EQ (cc74[0].getControllerValue(), 79);
    EXPECT_EQ (slot.knob.valueKnob.getTextFromValue (slot.knob.valueKnob.getValue()), "79");
}
} // namespace
