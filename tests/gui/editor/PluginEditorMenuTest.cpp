#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmProductInfo.h"
#include "gui/files/QmManualPage.h"

#include "../base/CallOuts.h"
#include "DesktopStandIn.h"
#include "../base/EditorRig.h"
#include "MenuRecorder.h"
#include "ButtonClick.h"
#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
void press (juce::Button& button)
{
    qmtest::clickAndSettle (button, 10);
}

using Menu = QmMainMenuHandler;

// Reads the value from the settings file and not from the processor, so it proves that a choice
// was really written. Pending writes are waited for first, or the file could still hold the old
// value. A file that does not parse and a key that is not there both give "<missing>", which keeps
// them apart from a stored empty value.
juce::String storedSetting (Qmpelorin2AudioProcessor& p, const juce::String& key)
{
    PluginSettingState::waitForWrites();

    if (auto xml = juce::parseXML (p.getSettingsFileLocation()))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");

    return "<missing>";
}

// The order of the members matters: desktop and menus are built before the rig and destroyed after
// it, so both outlive the editor and the processor that use them.
struct MenuEditor : ::testing::Test
{
    qmtest::DesktopStandIn desktop;
    qmtest::MenuRecorder menus;
    qmtest::EditorRig rig;

    void TearDown() override
    {
        // Runs while the rig still exists, so a call-out left by a test is dismissed before its
        // editor goes. Tests that closed the editor themselves have none to ask, hence the null
        // check.
        if (rig.opened != nullptr)
            if (auto* b = qmtest::openCallOut (rig.editor()))
                b->dismiss();
        qmtest::pumpMessages (20);
    }

    // Opens the plug-in menu from the menu bar and answers it.
    void choose (int id)
    {
        press (rig.menuBar().menuButton);
        // Stops here if no menu was recorded. The assertion leaves only this helper, and the
        // calling test carries on with its own checks.
        ASSERT_GT (menus.count(), 0);
        menus.choose (id);
    }
};
} // namespace

TEST_F (MenuEditor, theMenuButtonShowsThePluginMenuWithTheCurrentColourTicked)
{
    rig.processor.colorModeIndex = 7;
    auto& editor = rig.open();
    press (rig.menuBar().menuButton);

    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), editor.getMainPanel());
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 228);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 27);
    EXPECT_EQ (rig.menuBar().menuButton.getState(), juce::Button::buttonNormal);

    juce::StringArray ticked;
    for (const auto& item : menus.items())
        if (item.ticked)
            ticked.add (item.text);
    // Comparing the whole list also proves that no second item is ticked.
    EXPECT_EQ (ticked, juce::StringArray ("Purple"));
}

TEST_F (MenuEditor, aColourChoiceRecoloursStoresAndTicksIt)
{
    rig.open();
    choose (100000036); // "Black"

    EXPECT_EQ (rig.processor.colorModeIndex, 4);
    EXPECT_EQ (storedSetting (rig.processor, "colormode"), "4");
    EXPECT_EQ (rig.mainPanel().colorIndex, 4);
    EXPECT_EQ (rig.menuBar().menuButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff2e2f33));
    EXPECT_EQ (rig.menuBar().saveButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff2e2f33));

    // The menu is opened again because the ticks are compared with the new choice; each item is
    // checked, so the former colour must have lost its tick.
    press (rig.menuBar().menuButton);
    for (const auto& item : menus.items())
        EXPECT_EQ (item.ticked, item.text == "Black") << item.text;

    // The next editor opens in it.
    rig.open();
    EXPECT_EQ (rig.mainPanel().colorIndex, 4);
}

TEST_F (MenuEditor, sizeItemsSetTheWindowForTheBottomStateAndStoreTheScale)
{
    struct Case
    {
        int percent, width, shownHeight, hiddenHeight;
    };

    // Sizes are 1140 by 650 with the bottom shown, or by 441 with it hidden, times the percentage.
    // Halves round up: 441 at 50 % is 220.5 and gives 221, at 150 % it is 661.5 and gives 662.
    const Case cases[] = { { 50, 570, 325, 221 }, { 100, 1140, 650, 441 }, { 150, 1710, 975, 662 }, { 200, 2280, 1300, 882 } };

    for (const bool shown : { true, false })
    {
        rig.setBottomShown (shown);
        auto& editor = rig.open();

        for (const auto& c : cases)
        {
            // The size ids run in steps of ten percent from 50 %: 100 % is 100000019 + 5 =
            // 100000024, and 200 % is 100000019 + 15 = 100000034.
            choose (100000019 + (c.percent - 50) / 10);
            EXPECT_EQ (editor.getWidth(), c.width) << c.percent;
            EXPECT_EQ (editor.getHeight(), shown ? c.shownHeight : c.hiddenHeight) << c.percent << " shown " << shown;
            EXPECT_FLOAT_EQ (rig.processor.scaleFactor, (float) c.width / 1140.0f) << c.percent;
            EXPECT_FLOAT_EQ (storedSetting (rig.processor, "window_scalefactor").getFloatValue(), (float) c.width / 1140.0f);
        }

        // "Reset Window Size": scale 1 for what the window shows.
        choose (100000014);
        // The last case left the window at 200 %, so the reset has to bring it from 2280 back to
        // 1140 wide.
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 1140, shown ? 650 : 441));
    }
}

TEST_F (MenuEditor, initialiseSetsDefaultsExceptTheChannelAndALockedRack)
{
    for (const bool locked : { false, true })
    {
        rig.open();
        auto& state = rig.processor.getValueTreeState();
        const char* ids[] = { "seq_midich", "fx_tp", "seq_velo" };
        std::map<juce::String, float> set;
        for (const char* id : ids)
        {
            state.getParameter (id)->setValueNotifyingHost (0.9f);
            set[id] = state.getParameter (id)->getValue(); // stepped parameters snap
        }
        rig.processor.midiFxTree.setProperty ("midifx_lock", locked ? 1 : 0, nullptr);
        // An order unlike the default one, so that both a reset and a kept rack can be told from
        // the result.
        rig.processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
        rig.processor.presetNameValue = "Lead";
        rig.processor.currentPresetFile = "/presets/Lead.zip";
        // Gives the envelope random points first; without them the single point expected at the
        // end would prove little.
        rig.frame().getModFloatingWndw()->getUnitPanel (0).getMpePanel().getEnvPanel().getField().randomizeBreakCurvePoints();

        choose (100000003);

        const auto valueOf = [&] (const char* id) { return state.getParameter (id)->getValue(); };
        const auto defaultOf = [&] (const char* id) { return state.getParameter (id)->getDefaultValue(); };
        EXPECT_FLOAT_EQ (valueOf ("seq_midich"), set["seq_midich"]);
        EXPECT_FLOAT_EQ (valueOf ("seq_velo"), defaultOf ("seq_velo"));
        // fx_tp belongs to what the lock protects: locked it keeps the value read back above,
        // unlocked it returns to its default. seq_velo resets in both rounds, and seq_midich in
        // neither.
        EXPECT_FLOAT_EQ (valueOf ("fx_tp"), locked ? set["fx_tp"] : defaultOf ("fx_tp")) << locked;
        EXPECT_EQ (rig.processor.presetNameValue.toString(), "init*");
        // The processor's name is checked at once, but the button's text only after pending
        // messages have run.
        qmtest::pumpMessages (10);
        EXPECT_EQ (rig.menuBar().presetButton.getButtonText(), "init*");
        EXPECT_EQ (rig.processor.currentPresetFile, "");
        EXPECT_EQ (rig.processor.midiFxTree.getProperty ("midifx_order").toString(),
                   locked ? "MIDIFX:50" : "MIDIFX:20 10 40") << "the rack resets unless locked";
        EXPECT_EQ (rig.frame().getModFloatingWndw()->getUnitPanel (0).getMpePanel().getEnvPanel().getField().getNumPoints(), 1)
            << "the envelopes are cleared";
    }
}

TEST_F (MenuEditor, presetFolderItemsGoThroughTheDesktop)
{
    qmtest::TempFolder folder, other;
    rig.processor.presetLocationValue = folder.dir().getFullPathName();
    rig.open();

    choose (100000007);
    EXPECT_EQ (desktop.openedFolders, juce::Array<juce::File> ({ folder.dir() }));
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    // Missing: made and opened.
    rig.processor.presetLocationValue = folder["missing"].getFullPathName();
    choose (100000007);
    EXPECT_TRUE (folder["missing"].isDirectory());
    EXPECT_EQ (desktop.openedFolders, juce::Array<juce::File> ({ folder.dir(), folder["missing"] }));
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    // One that cannot be made (a file is in the way): why and where at the Menu button,
    // nothing launched; none set: not found.
    ASSERT_TRUE (folder["file"].replaceWithText ("x"));
    const std::pair<juce::String, juce::String> unusable[] = {
        { folder["file"].getChildFile ("sub").getFullPathName(),
          "Preset folder cannot be used:\na file stands where a folder should be:\n" + folder["file"].getFullPathName() },
        { "", "Preset folder not found" },
    };

    for (const auto& [location, said] : unusable)
    {
        rig.processor.presetLocationValue = location;
        choose (100000007);
        // Still the two folders opened above: neither unusable location reaches the desktop.
        EXPECT_EQ (desktop.openedFolders.size(), 2);
        auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (rig.editor()));
        ASSERT_NE (message, nullptr);
        EXPECT_EQ (message->getMessage(), said);
        // Dismissed and pumped in each round, so the next one finds its own message and not this
        // one.
        qmtest::openCallOut (rig.editor())->dismiss();
        qmtest::pumpMessages (20);
    }

    // Choosing the folder: cancelled, a file, then a folder.
    rig.processor.presetLocationValue = folder.dir().getFullPathName();
    ASSERT_TRUE (folder["file.zip"].create());
    // The folder has to come last. The two answers before it must leave the location alone, which
    // is why each chooser is expected to start in the first folder.
    for (const auto& answer : { juce::File(), folder["file.zip"], other.dir() })
    {
        choose (100000006);
        ASSERT_NE (desktop.openChooser(), nullptr);
        EXPECT_EQ (desktop.openChooser()->request.title, "Select Preset Folder of QM-Pelorin2");
        EXPECT_EQ (desktop.openChooser()->request.mode, QmDesktopServices::ChooserMode::chooseFolder);
        EXPECT_EQ (desktop.openChooser()->request.start, folder.dir());
        ASSERT_TRUE (desktop.choose (answer));
        const auto expected = answer == other.dir() ? other.dir() : folder.dir();
        EXPECT_EQ (rig.processor.presetLocationValue.toString(), expected.getFullPathName());
        // "<missing>" after the first two answers shows that a cancelled or unsuitable choice
        // writes nothing to the settings.
        EXPECT_EQ (storedSetting (rig.processor, "presetLocation"),
                   answer == other.dir() ? other.dir().getFullPathName() : juce::String ("<missing>"));
    }
}

TEST_F (MenuEditor, aChooserStillOpenWhenTheEditorClosesNeverAnswers)
{
    rig.open();
    choose (100000006);
    ASSERT_NE (desktop.openChooser(), nullptr);
    rig.close();
    EXPECT_EQ (desktop.openChooser(), nullptr);
}

TEST_F (MenuEditor, aboutAndLinksShowOurTitleAndOpenOurAddresses)
{
    auto& editor = rig.open();
    choose (100000013);
    ASSERT_NE (editor.getMessageWndw(), nullptr);
    EXPECT_TRUE (editor.getMessageWndw()->getMessage().startsWith ("QM-Pelorin2 1.4.7 MIDI sequencer\n \n"));
    EXPECT_EQ (editor.getMessageWndw()->getBounds(), editor.getLocalBounds());

    for (const int id : { 100000008, 100000010 })
        choose (id);
    EXPECT_EQ (desktop.launchedAddresses, juce::StringArray ({ QmProductInfo::siteAddress, QmProductInfo::contactAddress }));
    // Both addresses were launched, yet no answer is awaited, unlike the manual page below, which
    // waits to hear whether it opened.
    EXPECT_EQ (desktop.numLaunchesWaiting(), 0) << "a link that did not open says nothing";
}

TEST_F (MenuEditor, theManualItemOpensTheBundledPageOrSaysWhyNot)
{
    // A bundle as a host finds it, in a folder whose name needs escaping in an address.
    qmtest::TempFolder folder;
    const auto bundle = folder["My Plug-ins/QM-Pelorin2.vst3"];
    const auto page = bundle.getChildFile ("Contents/Resources/manual/index.html");
    ASSERT_TRUE (page.create());
    // Makes the page lookup take this file as the running module, so it finds the manual under the
    // same Contents folder. It holds until the end of the test.
    QmManualPage::ScopedModuleFile running (bundle.getChildFile ("Contents/x86_64-linux/QM-Pelorin2.so"));
    rig.open();

    const auto messageAtMenu = [this]() -> juce::String
    {
        auto* box = qmtest::openCallOut (rig.editor());
        auto* message = qmtest::contentOf<QmMessageWindow> (box);
        if (message == nullptr)
            return "<none>";
        const auto text = message->getMessage();
        box->dismiss();
        qmtest::pumpMessages (20);
        return text;
    };

    choose (Menu::manualPageCommand);
    ASSERT_EQ (desktop.launchedAddresses.size(), 1);
    EXPECT_TRUE (desktop.launchedAddresses[0].startsWith ("file:///")) << desktop.launchedAddresses[0];
    // Turned back into a file, the address must give the same path, so the spaces in the folder
    // name survived the escaping.
    EXPECT_EQ (juce::URL (desktop.launchedAddresses[0]).getLocalFile(), page);
    EXPECT_EQ (messageAtMenu(), "<none>") << "said before the desktop answered";
    ASSERT_TRUE (desktop.answerLaunch (true));
    EXPECT_EQ (messageAtMenu(), "<none>");

    // No program opened it: said, with the page's place, once the desktop answered.
    choose (Menu::manualPageCommand);
    ASSERT_TRUE (desktop.answerLaunch (false));
    EXPECT_EQ (messageAtMenu(), "Manual page could not be opened:\n" + page.getFullPathName());

    // Removed from the bundle: said at the Menu button, and no browser is asked.
    ASSERT_TRUE (page.deleteFile());
    choose (Menu::manualPageCommand);
    EXPECT_EQ (messageAtMenu(), "Manual page not found");
    // Two from the earlier choices; the third found no page and launched nothing.
    EXPECT_EQ (desktop.launchedAddresses.size(), 2);

    // An answer that comes after the editor closed is never told.
    ASSERT_TRUE (page.create());
    choose (Menu::manualPageCommand);
    EXPECT_EQ (desktop.numLaunchesWaiting(), 1);
    rig.close();
    // Unlike the answers above, this one is expected to return false: the launch was waiting until
    // the editor closed.
    EXPECT_FALSE (desktop.answerLaunch (false));
}

TEST_F (MenuEditor, idsNoMenuOffersCopyTheStateButNeverPasteIt)
{
    auto& editor = rig.open();
    auto* tp = rig.processor.getValueTreeState().getParameter ("fx_tp");
    tp->setValueNotifyingHost (0.75f);

    // Called on the editor directly, since the menu offers no item with these ids to choose.
    editor.menuItemSelected (Menu::copyStateCommand);
    const auto copied = juce::parseXML (desktop.clipboard);
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->getTagName(), "QMPELORIN2");

    tp->setValueNotifyingHost (0.25f);
    editor.menuItemSelected (Menu::pasteStateCommand);
    // The clipboard holds the state copied at 0.75, so a paste that took effect would show here.
    EXPECT_FLOAT_EQ (tp->getValue(), 0.25f);
    EXPECT_TRUE (editor.isTimerRunning (Qmpelorin2AudioProcessorEditor::sizeStoreTimer));

    // Unused, negative and zero ids must all pass without effect; 0 is also what a JUCE popup menu
    // returns when it is dismissed without a choice.
    for (const int id : { (int) Menu::unusedCommand, 100000004, 100000011, -5, 0, 7 })
        editor.menuItemSelected (id);
    EXPECT_FLOAT_EQ (tp->getValue(), 0.25f);

    // The corner switch: off, then on again.
    editor.menuItemSelected (Menu::toggleResizeCornerCommand);
    // The corner is on at first, so the first toggle turns it off. Flag, window and settings file
    // must agree.
    EXPECT_FALSE (rig.processor.resizeRightCorner);
    EXPECT_FALSE (editor.isResizable());
    EXPECT_EQ (storedSetting (rig.processor, "resize_rightcorner"), "0");
    editor.menuItemSelected (Menu::toggleResizeCornerCommand);
    EXPECT_TRUE (rig.processor.resizeRightCorner);
    EXPECT_TRUE (editor.isResizable());
}
