#include "ModWindowRig.h"

#include "DesktopStandIn.h"
#include "MenuRecorder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using qmtest::ModWindowRig;

constexpr int numSteps = 16;

class StepLfoEditor : public ::testing::Test
{
protected:
    // Step 0 means a setting of the whole unit and adds no number: with unit 0, "_slfo_start"
    // becomes mod1_slfo_start, while "_slfo_vl" with step 3 becomes mod1_slfo_vl3.
    juce::String id (const char* suffix, int step = 0) const
    {
        return "mod" + juce::String (unit + 1) + suffix + (step > 0 ? juce::String (step) : juce::String());
    }

    float param (const char* suffix, int step = 0) { return qmtest::modParam (rig.processor, id (suffix, step)); }
    void setParam (const char* suffix, int step, float v) { qmtest::setModParam (rig.processor, id (suffix, step), v); }

    // Every step's five settings, by step index 0..15.
    struct Step
    {
        float level, wave, on, menu, knob;
        // Values are compared exactly, without a tolerance, so a step left alone must read back
        // precisely as it was set.
        bool operator== (const Step& o) const
        {
            return level == o.level && wave == o.wave && on == o.on && menu == o.menu && knob == o.knob;
        }
    };

    std::array<Step, numSteps> steps()
    {
        std::array<Step, numSteps> s {};
        for (int k = 0; k < numSteps; ++k)
            s[(size_t) k] = { param ("_slfo_vl", k + 1), param ("_slfo_w", k + 1), param ("_slfo_on", k + 1),
                              param ("_slfo_m1_r", k + 1), param ("_slfo_m2_r", k + 1) };
        return s;
    }

    void setEveryStep (const Step& s)
    {
        for (int k = 1; k <= numSteps; ++k)
        {
            setParam ("_slfo_vl", k, s.level);
            setParam ("_slfo_w", k, s.wave);
            setParam ("_slfo_on", k, s.on);
            setParam ("_slfo_m1_r", k, s.menu);
            setParam ("_slfo_m2_r", k, s.knob);
        }
    }

    // Initialisation follows declaration order: editor is looked up in rig with unit, so both have
    // to be declared above it.
    const int unit = 0;
    ModWindowRig rig;
    QmMod_StepLfoPanel& editor = rig.stepLfo (unit);
};

TEST_F (StepLfoEditor, rowActionsTouchOnlyTheWindowAndSpareLockedSteps)
{
    // Window 15, 16, 1, 2 (indices 14, 15, 0, 1) with step 16 locked.
    setParam ("_slfo_start", 0, 14.0f);
    // The parameter is one less than the number of steps, so 3 gives 4 steps; from index 14 they
    // run 14, 15 and wrap to 0 and 1.
    setParam ("_slfo_size", 0, 3.0f);
    setParam ("_slfo_lk", 16, 1.0f);
    editor.stepLockChanged();

    const Step set { 0.7f, 3.0f, 0.0f, 5.0f, 0.8f };
    setEveryStep (set);
    const std::set<int> acted { 14, 0, 1 };

    for (int row = 0; row < 4; ++row)
        editor.strip.rowButtons[(size_t) row].getClearButton().onClick();

    auto after = steps();
    for (int k = 0; k < numSteps; ++k)
    {
        const Step cleared { 0.0f, 12.0f, 1.0f, 0.0f, 0.5f };
        EXPECT_EQ (after[(size_t) k], acted.count (k) > 0 ? cleared : set) << "step " << k + 1;
    }

    setEveryStep (set);
    // The draws are random, so several rounds are run and the acted steps are checked for range
    // alone: a draw may happen to equal the old value.
    for (int round = 0; round < 5; ++round)
    {
        for (int row = 0; row < 4; ++row)
            editor.strip.rowButtons[(size_t) row].getRandomiseButton().onClick();

        after = steps();
        for (int k = 0; k < numSteps; ++k)
        {
            if (acted.count (k) == 0)
                EXPECT_EQ (after[(size_t) k], set) << "step " << k + 1;

            EXPECT_GE (after[(size_t) k].menu, 0.0f);
            EXPECT_LE (after[(size_t) k].menu, 24.0f) << "a drawn rate is an item 1..25";
            EXPECT_GE (after[(size_t) k].wave, 0.0f);
            EXPECT_LE (after[(size_t) k].wave, 12.0f);
        }
    }
}

TEST_F (StepLfoEditor, stepsOutsideTheWindowDimAfterThePause)
{
    setParam ("_slfo_start", 0, 14.0f);
    setParam ("_slfo_size", 0, 3.0f);
    EXPECT_TRUE (editor.isTimerRunning (QmMod_StepLfoPanel::dimTimer));
    // Calling the callback directly takes the place of the pause running out, so the test need not
    // wait. The timer is also expected to stop itself here.
    editor.timerCallback (QmMod_StepLfoPanel::dimTimer);
    EXPECT_FALSE (editor.isTimerRunning (QmMod_StepLfoPanel::dimTimer));

    for (int k = 0; k < numSteps; ++k)
    {
        const bool in = k == 14 || k == 15 || k == 0 || k == 1;
        auto& bar = editor.stepPanel.getStepSlider (k);
        EXPECT_EQ (bar.isEnabled(), in) << k;
        // Alphas are kept in 8 bits.
        EXPECT_NEAR (bar.getAlpha(), in ? 1.0f : 0.2f, 0.005f) << k;
        // 0.25 of 255 is 63.75, so the stored alpha is 63 or 64, that is 0.247 or 0.251; the
        // tolerance of 0.005 admits both.
        EXPECT_NEAR (editor.lockRow.getCell (k).getAlpha(), in ? 1.0f : 0.25f, 0.005f) << k;
        EXPECT_NEAR (editor.onOffRow.getCell (k).getAlpha(), in ? 1.0f : 0.25f, 0.005f) << k;
        EXPECT_NEAR (editor.rateRow.getMenu (k).getAlpha(), in ? 1.0f : 0.25f, 0.005f) << k;
        EXPECT_TRUE (editor.onOffRow.getCell (k).isEnabled()) << "only the bars are disabled";
    }
}

TEST_F (StepLfoEditor, presetFilesAndClipboardTextCarryTheFiveRowsByName)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder a, b;
    rig.processor.stepLfoPresetFolder = b.dir().getFullPathName();
    b["inB.qmstplfo3"].replaceWithText ("<steplfo3 presetname=\"inB\"/>");

    setParam ("_slfo_vl", 3, 0.6f);
    setParam ("_slfo_w", 3, 4.0f);
    setParam ("_slfo_lk", 3, 1.0f);
    setParam ("_slfo_on", 5, 0.0f);
    setParam ("_slfo_m1_r", 7, 9.0f);
    setParam ("_slfo_start", 0, 2.0f);

    // Save as into A while the folder is B.
    editor.presetMenuHandler (QmModPresetStore::saveAsItem);
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.start, b.dir());
    // The name is chosen without an extension; the file read below shows that .qmstplfo3 was added
    // and that presetname follows the chosen name.
    desktop.choose (a["Wobble"]);

    const auto xml = juce::parseXML (a["Wobble.qmstplfo3"]);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "steplfo3");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Wobble");
    juce::StringArray children;
    for (auto* c : xml->getChildIterator())
        children.add (c->getTagName());
    EXPECT_EQ (children, juce::StringArray ("stepwave", "steplock", "steprate", "steponoff", "numbsliders"));

    editor.getMyPresetMenu();
    EXPECT_EQ (editor.presets.fileList, juce::StringArray (b["inB.qmstplfo3"].getFullPathName())) << "the menu lists B";
    editor.presetMenuHandler (QmModPresetStore::saveAsItem);
    EXPECT_EQ (desktop.openChooser()->request.start, a.dir()) << "the next Save as starts in A";
    desktop.cancel();

    // Copy: the same rows under "steplfo"; pasting it (or the file's text) restores all five.
    editor.presetMenuHandler (QmModPresetStore::copyItem);
    const auto copied = juce::parseXML (desktop.clipboard);
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->getTagName(), "steplfo");
    EXPECT_EQ (copied->getNumChildElements(), 5);

    // Both root tags, steplfo and steplfo3, have to be accepted. The braces copy the strings, so
    // overwriting desktop.clipboard in the loop does not change the texts still to come.
    for (const auto& text : { desktop.clipboard, a["Wobble.qmstplfo3"].loadFileAsString() })
    {
        // Each setting checked below is first moved off its saved value; otherwise a paste that
        // did nothing would pass.
        setParam ("_slfo_vl", 3, 0.0f);
        setParam ("_slfo_w", 3, 12.0f);
        setParam ("_slfo_lk", 3, 0.0f);
        setParam ("_slfo_on", 5, 1.0f);
        setParam ("_slfo_m1_r", 7, 0.0f);
        setParam ("_slfo_start", 0, 0.0f);
        editor.presets.presetName = "";

        desktop.clipboard = text;
        editor.presetMenuHandler (QmModPresetStore::pasteItem);
        EXPECT_NEAR (param ("_slfo_vl", 3), 0.6f, 1.0e-4f);
        EXPECT_EQ (param ("_slfo_w", 3), 4.0f);
        EXPECT_EQ (param ("_slfo_lk", 3), 1.0f);
        EXPECT_EQ (param ("_slfo_on", 5), 0.0f);
        EXPECT_EQ (param ("_slfo_m1_r", 7), 9.0f);
        EXPECT_EQ (param ("_slfo_start", 0), 2.0f);
        EXPECT_EQ (editor.presets.presetName.toString(), "Wobble");
    }
}

TEST_F (StepLfoEditor, textNamingSomeRowsChangesOnlyThoseAndOtherTextNothing)
{
    qmtest::DesktopStandIn desktop;
    setParam ("_slfo_vl", 1, 0.9f);
    setParam ("_slfo_on", 2, 0.0f);
    setParam ("_slfo_m1_r", 1, 4.0f);
    editor.presetMenuHandler (QmModPresetStore::copyItem);
    const auto full = juce::parseXML (desktop.clipboard);

    // Only levels, waves and locks.
    juce::XmlElement partial ("steplfo");
    // addChildElement takes ownership of what it is given, so the rows are copied rather than
    // taken from full, which still owns its own children.
    partial.addChildElement (new juce::XmlElement (*full->getChildByName ("stepwave")));
    partial.addChildElement (new juce::XmlElement (*full->getChildByName ("steplock")));

    // The copied text holds 0.9, 0 and 4. After these changes only the level may go back to its
    // copied value; the other two must keep 1 and 8.
    setParam ("_slfo_vl", 1, 0.1f);
    setParam ("_slfo_on", 2, 1.0f);
    setParam ("_slfo_m1_r", 1, 8.0f);
    desktop.clipboard = partial.toString();
    editor.presetMenuHandler (QmModPresetStore::pasteItem);
    EXPECT_NEAR (param ("_slfo_vl", 1), 0.9f, 1.0e-4f);
    EXPECT_EQ (param ("_slfo_on", 2), 1.0f) << "no on/off row in the text";
    EXPECT_EQ (param ("_slfo_m1_r", 1), 8.0f) << "no rate row in the text";

    // Foreign XML, text that is no XML, and the right root without a known row: all three must be
    // refused with the message, and the level keeps the 0.9 of the earlier paste.
    for (const char* text : { "<mpe1><poinst1 xfactor=\"0\" yfactor=\"0\" breakflag=\"1\"/></mpe1>", "not xml",
                              "<steplfo><other/></steplfo>" })
    {
        desktop.clipboard = text;
        editor.presetMenuHandler (QmModPresetStore::pasteItem);
        EXPECT_EQ (rig.message(), "Clipboard holds no step LFO") << text;
        EXPECT_NEAR (param ("_slfo_vl", 1), 0.9f, 1.0e-4f) << text;
    }

    // No folder at all: "Save as..." says so rather than nothing.
    rig.processor.stepLfoPresetFolder = {};
    editor.presetMenuHandler (QmModPresetStore::saveAsItem);
    EXPECT_EQ (rig.message(), QmModPresetStore::folderNotFound);
    EXPECT_EQ (desktop.openChooser(), nullptr);
}

TEST_F (StepLfoEditor, theMenuButtonShowsThePresetMenuInAnEditorOnly)
{
    qmtest::MenuRecorder menus;
    editor.strip.menuButton.onClick();
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items().front().text, "Save");

    // This panel is never added to a parent, so it sits in no editor and the recorder's count must
    // stay at 1.
    QmMod_StepLfoPanel loose (rig.processor.stepLfoData[1], 1);
    loose.openPopupMenu();
    EXPECT_EQ (menus.count(), 1) << "no menu outside an editor";
}

TEST (StepLfoEditorEndToEnd, unitTwoWithEveryBarAtTheTopDrivesItsLevelAndClearSilencesIt)
{
    ModWindowRig rig;
    auto& editor = rig.stepLfo (1);
    qmtest::setModParam (rig.processor, "mod_unit2_onoff", 1.0f);   // units 2 to 4 start off

    for (int k = 1; k <= numSteps; ++k)
        qmtest::setModParam (rig.processor, "mod2_slfo_vl" + juce::String (k), 1.0f);

    EXPECT_NEAR (rig.levelAfterAWhile (1), 1.0f, 0.02f);

    // Clearing sets the wave to 12 and on to 1, neither of which silences a step, so the drop to 0
    // has to come from the levels, which row button 0 clears.
    editor.strip.rowButtons[0].getClearButton().onClick();
    EXPECT_NEAR (rig.levelAfterAWhile (1), 0.0f, 0.02f);
}
} // namespace
