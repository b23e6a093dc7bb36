#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/widgets/QmOverWritePresetWndw.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/files/QmManualPage.h"

#include "DesktopStandIn.h"
#include "../base/PresetFolderOnScreen.h"

#include "ContactSheet.h"
#include "ScreenGrab.h"

namespace
{
using qmtest::itemCentre;
using qmtest::onScreen;
using qmtest::shownMenus;

using qmtest::ContactSheet;

// The real editor with a preset folder of a few presets.
class PresetMenusOnScreen : public qmtest::PresetFolderOnScreen
{
protected:
    void preparePresets() override
    {
        for (const char* path : { "Bass/Bass 1.zip", "Bass/Sub Bass.zip", "Bass/Acid/Squelch.zip", "Leads/Lead 1.zip",
                                  "Leads/Lead 2.zip", "Arp 1.zip", "Init.zip" })
            ASSERT_TRUE (presets[path].create());
        ASSERT_TRUE (presets["Pads"].createDirectory());

        rig.processor.currentPresetFile = presets["Bass/Sub Bass.zip"].getFullPathName();
        rig.processor.presetNameValue = "Sub Bass";
    }

    // The editor's area of the screen with the shown menus.
    juce::Image grabEditorAndMenus()
    {
        auto area = onScreen (rig.editor()).withHeight (juce::jmin (rig.editor().getHeight(), 700));
        for (auto* menu : shownMenus())
            area = area.getUnion (onScreen (*menu).expanded (8));
        return qmtest::grabScreen (area.withWidth (juce::jmin (area.getWidth(), 1900)));
    }
};
} // namespace

TEST_P (PresetMenusOnScreen, theMenuButtonShowsThePluginMenuAtThePointerAndGreyRecolours)
{
    clickOn (rig.menuBar().menuButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_EQ (shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";

    int x = 0, y = 0;
    qmtest::BareXServer::pointerPosition (x, y);
    auto* menu = shownMenus()[0];
    const auto area = onScreen (*menu);
    EXPECT_LT (area.getPosition().getDistanceFrom ({ x, y }), 40) << area.toString() << " pointer " << x << "," << y;
    EXPECT_GE (area.getWidth(), (int) (0.2 * rig.editor().getWidth()) - 2);

    // "Color Mode" is item 6 (a separator leads the menu); hovering opens its sub-menu.
    const auto colourItem = itemCentre (*menu, 6);
    qmtest::BareXServer::movePointer (colourItem.x, colourItem.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 2; }));
    qmtest::pumpMessages (300);
    ContactSheet::writePicture (grabEditorAndMenus(), "shown-plugin-menu-" + tag());

    // "Grey" is the fourth colour.
    auto* colours = shownMenus()[1];
    const auto grey = itemCentre (*colours, 3);
    qmtest::BareXServer::movePointer (grey.x, grey.y);
    qmtest::pumpMessages (300);
    qmtest::BareXServer::click (grey.x, grey.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return rig.processor.colorModeIndex == 3; }));

    EXPECT_EQ (rig.menuBar().menuButton.findColour (juce::TextButton::buttonColourId),
               QmPelorin2_ColorTheme().menuButton[3]);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));
}

TEST_P (PresetMenusOnScreen, thePresetButtonShowsTheFolderAsSubMenus)
{
    clickOn (rig.menuBar().presetButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_GE (shownMenus().size(), 1u);

    // Bass, Leads, Pads, then Arp 1 and Init; Bass opens on hover.
    auto* menu = shownMenus()[0];
    EXPECT_EQ (menu->getNumChildComponents(), 5);
    const auto bass = itemCentre (*menu, 0);
    qmtest::BareXServer::movePointer (bass.x, bass.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 2; }));
    qmtest::pumpMessages (300);
    ContactSheet::writePicture (grabEditorAndMenus(), "shown-preset-menu-" + tag());
}

TEST_P (PresetMenusOnScreen, saveAsOpensTheFrameworkChooserInTheLastFolderAndCancelChangesNothing)
{
    const auto d = presets["D"];
    ASSERT_TRUE (d.createDirectory());
    rig.processor.lastSaveFolder = d.getFullPathName();
    const auto entriesBefore = presets.entries();

    clickOn (rig.menuBar().saveAsButton);

    auto* dialog = waitForChooser();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "Save preset as...");
    auto* browser = findInside<juce::FileBrowserComponent> (*dialog, [] (auto&) { return true; });
    auto* cancel = cancelButtonOf (*dialog);
    ASSERT_NE (browser, nullptr);
    ASSERT_NE (cancel, nullptr);
    EXPECT_EQ (browser->getRoot(), d);
    EXPECT_TRUE (browser->isSaveMode());

    // Whole on the screen at every size: inside the editor only where it fits there.
    if (auto* parent = dialog->getParentComponent())
        EXPECT_TRUE (parent->getLocalBounds().contains (dialog->getBounds())) << dialog->getBounds().toString();
    else
        EXPECT_EQ (dialog->getScreenBounds(), dialog->getBounds()
                                                  .withCentre (rig.editor().getScreenBounds().getCentre())
                                                  .constrainedWithin (rig.editor().getParentMonitorArea().reduced (12)))
            << "centred on the editor as far as the screen allows";

    EXPECT_TRUE (rig.editor().getParentMonitorArea().contains (dialog->getScreenBounds()));

    if (GetParam().percent != 200)
        ContactSheet::writePicture (qmtest::grabScreen (dialog->getScreenBounds()), "shown-save-as-chooser-" + tag());

    // The answer deletes the dialog.
    juce::Component::SafePointer<juce::Component> shown (dialog);
    clickOn (*cancel);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shown == nullptr; }));
    EXPECT_FALSE (rig.editor().hasOpenChooser());
    qmtest::pumpMessages (100);

    EXPECT_EQ (presets.entries(), entriesBefore);
    EXPECT_EQ (rig.processor.presetNameValue.toString(), "Sub Bass");
    EXPECT_EQ (rig.processor.currentPresetFile, presets["Bass/Sub Bass.zip"].getFullPathName());
    EXPECT_EQ (rig.processor.lastSaveFolder, d.getFullPathName());
}

TEST_P (PresetMenusOnScreen, theOverwriteQuestionAndTheFailureMessageAtTheMenuBar)
{
    auto& editor = rig.editor();
    const int barHeight = (int) (40 * editor.getWidth() / 1140.0) + 1;
    const auto near = [&] { return juce::Rectangle<int> (0, 0, editor.getWidth(), juce::jmin (editor.getHeight(), 7 * barHeight)); };

    rig.menuBar().openSaveAsOverwriteQuestion();
    qmtest::pumpMessages (200);
    ASSERT_NE (qmtest::contentOf<QmOverWritePresetWndw> (qmtest::openCallOut (editor)), nullptr);
    ContactSheet::writePicture (editor.createComponentSnapshot (near()), "preset-overwrite-question-" + tag());
    qmtest::openCallOut (editor)->dismiss();
    qmtest::pumpMessages (100);

    ASSERT_TRUE (presets["bad.zip"].replaceWithText ("not an archive"));
    editor.filesDropped ({ presets["bad.zip"].getFullPathName() }, 10, 10);
    qmtest::pumpMessages (200);
    auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (editor));
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Preset could not be loaded:\n" + presets["bad.zip"].getFullPathName());
    ContactSheet::writePicture (editor.createComponentSnapshot (near()), "preset-load-failed-" + tag());
}

TEST_P (PresetMenusOnScreen, theManualItemSaysAtTheMenuButtonWhyThePageDidNotOpen)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder bundle { "qm-bundle" };
    QmManualPage::ScopedModuleFile running (bundle["QM-Pelorin2.vst3/Contents/x86_64-linux/QM-Pelorin2.so"]);

    clickOn (rig.menuBar().menuButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_EQ (shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";

    // "Go to Manual Page" is item 13, counting the separators.
    const auto manualItem = itemCentre (*shownMenus()[0], 13);
    qmtest::BareXServer::movePointer (manualItem.x, manualItem.y);
    qmtest::pumpMessages (200);
    qmtest::BareXServer::click (manualItem.x, manualItem.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return qmtest::openCallOut (rig.editor()) != nullptr; }));
    qmtest::pumpMessages (200);

    auto* box = qmtest::openCallOut (rig.editor());
    auto* message = qmtest::contentOf<QmMessageWindow> (box);
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Manual page not found");
    EXPECT_TRUE (desktop.launchedAddresses.isEmpty());

    // It points at the Menu button: the box spans the button's middle, just below it.
    const auto button = rig.menuBar().menuButton.getScreenBounds();
    const auto shown = box->getScreenBounds();
    EXPECT_TRUE (shown.getX() <= button.getCentreX() && button.getCentreX() <= shown.getRight()) << shown.toString();
    EXPECT_NEAR (shown.getY(), button.getBottom(), button.getHeight()) << shown.toString();

    const auto editorArea = rig.editor().getScreenBounds();
    const auto grabAround = [&] (juce::Rectangle<int> box)
    {
        return qmtest::grabScreen (editorArea.withRight (juce::jmin (editorArea.getRight(), box.getRight() + 40))
                                       .withBottom (box.getBottom() + 40));
    };
    ContactSheet::writePicture (grabAround (shown), "manual-page-missing-" + tag());
    box->dismiss();
    qmtest::pumpMessages (100);

    // In the bundle, but no program of the desktop opened it: the page's place, whole, in the box.
    const auto page = QmManualPage::current();
    ASSERT_TRUE (page.create());
    rig.editor().menuItemSelected (QmMainMenuHandler::manualPageCommand);
    ASSERT_TRUE (desktop.answerLaunch (false));
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return qmtest::openCallOut (rig.editor()) != nullptr; }));
    qmtest::pumpMessages (200);

    box = qmtest::openCallOut (rig.editor());
    message = qmtest::contentOf<QmMessageWindow> (box);
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Manual page could not be opened:\n" + page.getFullPathName());
    EXPECT_TRUE (editorArea.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
    ContactSheet::writePicture (grabAround (box->getScreenBounds()), "manual-page-not-opened-" + tag());
}

INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, PresetMenusOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 8 }, qmtest::EditorLook { 100, 1 }, qmtest::EditorLook { 200, 1 },
                                             qmtest::EditorLook { 100, 4 }, qmtest::EditorLook { 200, 8 }),
                          qmtest::lookName);
