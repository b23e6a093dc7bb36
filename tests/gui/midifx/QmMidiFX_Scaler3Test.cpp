/*
 * Tests the second scale's panel, from key clicks through the stored key tree to the notes the
 * effect plays. Keys are stored by interval above the root, while the keyboard buttons are indexed
 * by pitch class, so a root change shifts the view and leaves the tree alone. Scale2Rig puts the
 * effect in the rack and gives short access to body and tree. Follow-up work runs on timers; the
 * tests call those callbacks by hand, after a change and before checking its result.
 */
#include "GlyphRecorder.h"
#include "RackRig.h"

#include "gui/midifx/QmMidiFX_Scaler3.h"
#include "midifx/MidiFxScale2Data.h"
#include "tests/plugin/PlayingHost.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

// A rack holding the second scale (with transpose before it).
struct Scale2Rig : RackRig
{
    Scale2Rig()
    {
        // The order comes first: the panel must be in the rack before panel() can return it.
        setOrder ("MIDIFX:20 100");
        panel().setBounds (0, 0, 243, 186);
    }

    QmMidiFX_Scaler3& panel() { return dynamic_cast<QmMidiFX_Scaler3&> (rack().getPanel (9)); }
    ScaleType1Panel& body() { return panel().body; }
    juce::ValueTree& keyTree() { return processor.scale2Tree; }
    // Going through a string reads a number and the text "1" alike, as a tree loaded from XML
    // holds text. A missing key counts as 0.
    int key (const char* name) { return keyTree()[name].toString().getIntValue(); }

    // The body's delayed work after a root or tree change, at once.
    void runTimers() { body().timerCallback (ScaleType1Panel::rootTimer); }

    void setKeys (std::initializer_list<int> intervalsOn)
    {
        // The index into the key names is the interval in semitones, so the numbers passed in must
        // be valid indices. Clearing first makes the result independent of the set before.
        const auto& names = MidiFxScale2Data::getKeyNames();
        for (size_t i = 0; i < names.size(); ++i)
            keyTree().setProperty (names[i], 0, nullptr);
        for (int i : intervalsOn)
            keyTree().setProperty (names[(size_t) i], 1, nullptr);
        runTimers();
    }

    // A click on a key: it toggles, then reports.
    void clickKey (int pitchClass)
    {
        // Takes the key's place on the keyboard, with C as 0, not its interval above the root. The
        // state is changed silently and onClick called once by hand, in the order of a real click.
        auto& k = body().keys[(size_t) pitchClass];
        k.setToggleState (! k.getToggleState(), juce::dontSendNotification);
        k.onClick();
        body().timerCallback (ScaleType1Panel::keysTimer);
    }

    juce::String shownOn()
    {
        juce::StringArray on;
        for (auto& k : body().keys)
            if (k.getToggleState())
                on.add (k.getButtonText());
        return on.joinIntoString (" ");
    }
};

TEST (SecondScalePanel, keyClicksAreStoredByIntervalAboveTheRoot)
{
    Scale2Rig rig;
    rig.setParam ("fx_scale2_root", 2.0f);
    rig.runTimers();
    ASSERT_EQ (rig.body().rootIndex(), 2);

    rig.clickKey (4);   // E, a whole tone above D
    // Key 4 minus root 2 is interval 2, stored as "wkey2". The keys start switched on, so the
    // first click clears it and the second sets it again.
    EXPECT_EQ (rig.key ("scale_type1_wkey2"), 0);
    rig.clickKey (4);
    EXPECT_EQ (rig.key ("scale_type1_wkey2"), 1);

    rig.clickKey (0);   // C, ten semitones above D
    // 0 - 2 wraps round the octave to interval 10, stored as "bkey5".
    EXPECT_EQ (rig.key ("scale_type1_bkey5"), 0);
    EXPECT_EQ (rig.key ("scale_type1_wkey1"), 1) << "the root key is not touched";
}

TEST (SecondScalePanel, aRootChangeMovesThePatternWithoutRewritingTheKeys)
{
    Scale2Rig rig;
    rig.setKeys ({ 0, 2, 4, 5, 7, 9, 11 });
    EXPECT_EQ (rig.shownOn(), "C D E F G A B");

    int writes = 0;
    struct Counter : juce::ValueTree::Listener
    {
        int& n;
        explicit Counter (int& c) : n (c) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++n; }
    } counter (writes);
    // Attached after setKeys(), so that the writes made there are not counted.
    rig.keyTree().addListener (&counter);

    rig.setParam ("fx_scale2_root", 2.0f);
    rig.runTimers();
    // The counter is a local object and the tree outlives it, so it has to be detached before the
    // test ends.
    rig.keyTree().removeListener (&counter);

    // The same seven intervals above D, listed from C upwards: 11 above D wraps to C# and
    // therefore comes first.
    EXPECT_EQ (rig.shownOn(), "C# D E F# G A B");
    EXPECT_EQ (writes, 0);

    // The root key is the one that cannot be switched, greyed.
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ (rig.body().keys[(size_t) k].isEnabled(), k != 2) << k;
        EXPECT_EQ (rig.body().keys[(size_t) k].findColour (juce::TextButton::buttonOnColourId) == juce::Colour (0xffd0d0d0),
                   k == 2) << k;
    }
}

TEST (SecondScalePanel, presetsCarryRootShiftKeysPowerAndName)
{
    Scale2Rig rig;
    auto& panel = rig.panel();
    rig.setParam ("fx_scale2_root", 5.0f);
    rig.setParam ("fx_scale2_rootshft", 1.0f);
    rig.setKeys ({ 0, 3, 7 });

    const auto saved = panel.getXmlStateForSaveingPreset ("minor triad");
    // Interval 3 is "bkey2" and was switched on; interval 2 is "wkey2" and was not.
    EXPECT_EQ (saved->getStringAttribute ("scale_type1_bkey2"), "1");
    EXPECT_EQ (saved->getStringAttribute ("scale_type1_wkey2"), "0");
    EXPECT_TRUE (saved->hasAttribute ("fx_harm_onoff"));

    // No keys: every key on; root and shift stay.
    juce::ValueTree bare ("MidiFX_Scale2");
    // This tree has a name and a power state but neither keys, root nor shift, which shows what a
    // load does with missing entries.
    bare.setProperty ("presetname", "open", nullptr).setProperty ("fx_scale2_onoff", 0, nullptr);
    panel.updateFxStateFromVt (bare);
    rig.runTimers();

    for (const auto* name : MidiFxScale2Data::getKeyNames())
        EXPECT_EQ (rig.key (name), 1) << name;

    EXPECT_EQ (rig.param ("fx_scale2_root"), 5.0f);
    EXPECT_EQ (rig.param ("fx_scale2_rootshft"), 1.0f);
    EXPECT_FALSE (panel.isPowerOn()) << "power read from the older name";
    EXPECT_EQ (rig.body().presetButton.getButtonText(), "open");
    EXPECT_EQ (rig.keyTree()["sc_presetname"].toString(), "open");

    // A later command: a step of its own. Root and shift come back with the keys.
    rig.setParam ("fx_scale2_root", 9.0f);
    rig.setParam ("fx_scale2_rootshft", 0.0f);
    rig.processor.setNewTransaction();
    // After the trip through XML the values are text, so loading has to convert them back to
    // numbers.
    const auto tree = juce::ValueTree::fromXml (*saved);
    panel.updateFxStateFromVt (tree);
    rig.runTimers();
    EXPECT_EQ (rig.param ("fx_scale2_root"), 5.0f);
    EXPECT_EQ (rig.param ("fx_scale2_rootshft"), 1.0f);
    EXPECT_TRUE (panel.isPowerOn()) << "power from \"fx_harm_onoff\"";
    EXPECT_EQ (rig.key ("scale_type1_bkey2"), 1);
    EXPECT_EQ (rig.key ("scale_type1_wkey2"), 0);
    EXPECT_EQ (rig.body().presetButton.getButtonText(), "minor triad");

    // Keys restored through the undo manager: an undo brings the open set back, and the
    // keyboard follows.
    rig.processor.undoManager.undo();
    // The undo changes the tree; the buttons catch up in the delayed work run here.
    rig.runTimers();
    EXPECT_EQ (rig.key ("scale_type1_wkey2"), 1);
    // The open set has every key on, so this key is lit whichever root the undo leaves.
    EXPECT_EQ (rig.body().keys[(size_t) ((5 + 2) % 12)].getToggleState(), true);
}

TEST (SecondScalePanel, offDisablesTheBodyAndTheNoteDisplayFollowsOnlyWhilePlaying)
{
    Scale2Rig rig;
    auto& main = rig.mainPanel();
    rig.setKeys ({ 0, 2, 4, 5, 7, 9, 11 });
    rig.runTimers();
    // C# is not in C major, so the display moves it up to the next key of the set.
    EXPECT_EQ (main.getScaledPitchVal (1), 2) << "C# is named D";

    rig.panel().powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (rig.body().isEnabled());
    EXPECT_FALSE (rig.body().keys[4].isEnabled() && rig.body().keys[4].isShowing());
    EXPECT_EQ (main.getScaledPitchVal (1), 1);

    rig.panel().powerButton.setToggleState (true, juce::sendNotification);
    // The order without the 100 takes the effect out of the rack, and the pitch is then named as
    // it is.
    rig.setOrder ("MIDIFX:20");
    EXPECT_EQ (main.getScaledPitchVal (1), 1) << "deleted";
}

// Switched off, the panel still shows which keys the set holds, with their names, faded.
TEST (SecondScalePanel, whileOffTheKeysShowTheSetAndTheirNames)
{
    Scale2Rig rig;
    rig.panel().powerButton.setToggleState (false, juce::sendNotification);
    ASSERT_FALSE (rig.body().isEnabled());

    // A set chosen while off (as a state or preset loaded with the effect off brings it).
    const auto& names = MidiFxScale2Data::getKeyNames();
    // Even intervals on and odd ones off gives the whole-tone set, easy to tell from the set with
    // all keys on.
    for (size_t i = 0; i < names.size(); ++i)
        rig.keyTree().setProperty (names[i], i % 2 == 0 ? 1 : 0, nullptr);
    // The data side is brought up to date first, its rebuild timer is then fired by hand, and the
    // keyboard is refreshed last.
    rig.processor.scale2Data.updateType1ScaleList();
    rig.processor.scale2Data.timerCallback (MidiFxScale2Data::rebuildTimerId);
    rig.runTimers();

    EXPECT_EQ (rig.shownOn(), "C D E F# G# A#");

    // One key that is on and one that is off, as both must show a faded name.
    for (int k : { 0, 1 })
    {
        auto& key = rig.body().keys[(size_t) k];
        const auto drawn = qmtest::recordPaint (key);
        // Stops here if nothing was drawn, as front() on an empty list is undefined.
        ASSERT_FALSE (drawn.glyphs.empty()) << key.getButtonText();
        EXPECT_LT (drawn.glyphs.front().colour.getAlpha(), 255) << "faded while off";
    }
}

TEST (SecondScalePanel, theEffectPlaysTheKeysShown)
{
    Scale2Rig rig;
    auto& p = rig.processor;
    const juce::int64 bar = 2 * (juce::int64) qmtest::PlayingHead::sampleRate;
    // Moves the notes up a semitone ahead of the scale, so that a C# turns up in what is played.
    rig.setParam ("fx_tp", 1.0f);
    rig.runTimers();
    qmtest::settle (p);

    const auto allOn = qmtest::renderNoteOns (p, bar);
    // Without a C# among the notes the comparison below would prove nothing.
    ASSERT_TRUE (std::any_of (allOn.begin(), allOn.end(), [] (auto& n) { return n.note % 12 == 1; }));

    rig.clickKey (1);
    ASSERT_FALSE (rig.body().keys[1].getToggleState());
    rig.runTimers();
    // The rebuild has to run before rendering, or the effect would still play with the old keys.
    p.scale2Data.timerCallback (MidiFxScale2Data::rebuildTimerId);
    qmtest::settle (p);

    const auto without = qmtest::renderNoteOns (p, bar);
    // Both renders must give equally many notes, since they are compared index by index.
    ASSERT_EQ (without.size(), allOn.size());

    // With C# switched off, such a note moves up to D, for example 61 to 62; the others stay
    // unchanged.
    for (size_t i = 0; i < allOn.size(); ++i)
        EXPECT_EQ (without[i].note, allOn[i].note % 12 == 1 ? allOn[i].note + 1 : allOn[i].note);
}
} // namespace
