/*
 * Opens the modulation window's preset menus and the overwrite question on a real X screen, grabs
 * their pictures and clicks with the real pointer. A temporary folder stands in for the preset
 * folders, and the whole suite runs once at 100 and once at 200 percent. SetUp brings the editor
 * to the front, each test then opens a unit and its menu or question, and the message loop is
 * pumped between steps because windows appear and close through it. Without a display the tests
 * are skipped.
 */
#include "tests/gui/base/EditorRig.h"

#include "tests/gui/base/CallOuts.h"

#include "gui/widgets/QmOverWritePresetWndw.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "MessagePump.h"
#include "ModParams.h"
#include "ScreenGrab.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// The menu window the framework put on the desktop, on the X screen.
juce::Rectangle<int> shownMenu()
{
    // The result is empty while no menu is showing, which callers use as the sign to go on
    // waiting. A window without a peer has no native handle to ask for its place, so it is passed
    // over.
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
            if (window->getName() == "menu" && window->isVisible() && window->getPeer() != nullptr)
                return qmtest::windowOnScreen (window->getPeer()->getNativeHandle());

    return {};
}

// The two preset menus of the modulation window shown for real over an editor on the screen,
// at 100 % and 200 %, with a preset folder holding a sub-folder and files; their pictures go
// beside the contact sheets.
class ModPresetMenus : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // This leaves SetUp before an editor is opened. The test body is then skipped, but
        // TearDown still runs.
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "menus go on the desktop";

        for (const char* path : { "Soft.qmmpe", "Bass/Deep.qmmpe", "Bass/Rise.qmmpe", "Gate.qmstplfo3", "Fast/Trill.qmstplfo3" })
        {
            folder[path].getParentDirectory().createDirectory();
            // The same short text goes into every file, so the overwrite test can tell by
            // comparison whether a file was written.
            folder[path].replaceWithText ("<x/>");
        }

        // Both stores look at the same folder, so the file counts in the tests also show that each
        // one lists only its own extension.
        rig.processor.mpePresetFolder = folder.dir().getFullPathName();
        rig.processor.stepLfoPresetFolder = folder.dir().getFullPathName();
        // The scale is set before the editor is opened, so it comes up at the size under test: 200
        // gives a factor of 2.
        rig.processor.setScaleFactor ((float) GetParam() / 100.0f);
        // Parameter ids count units from 1, while openModFloatWndw() and getUnitPanel() count from
        // 0. Unit 1 gets the envelope and unit 2 the step LFO that the tests open.
        qmtest::setModParam (rig.processor, "mod_unit1_type", 3.0f);
        qmtest::setModParam (rig.processor, "mod_unit2_type", 2.0f);

        auto& editor = rig.open();
        editor.addToDesktop (0);
        editor.setVisible (true);
        qmtest::pumpMessages (100);
        editor.toFront (true);
        qmtest::pumpMessages (100);
    }

    void TearDown() override
    {
        // Menus live on the desktop, not in the editor, so one left open by a failed test is
        // closed here before the next test looks for its own.
        juce::PopupMenu::dismissAllActiveMenus();
        qmtest::pumpMessages (100);
    }

    void picture (const juce::String& name)
    {
        // Waits up to a second for the window to appear, then a little longer so that it is fully
        // drawn. The bounds are read again after that.
        qmtest::pumpMessagesUntil ([] { return ! shownMenu().isEmpty(); }, 1000);
        qmtest::pumpMessages (300);
        const auto menu = shownMenu();
        // Returns from this helper only, so the calling test goes on to its file count even when
        // no menu appeared.
        ASSERT_FALSE (menu.isEmpty());
        qmtest::ContactSheet::writePicture (qmtest::grabScreen (menu.expanded (12)), name + "-" + juce::String (GetParam()));
        juce::PopupMenu::dismissAllActiveMenus();
        qmtest::pumpMessages (100);
    }

    // Declared before the rig, so the folder outlasts the processor and editor that use it.
    qmtest::TempFolder folder;
    qmtest::EditorRig rig;
};

TEST_P (ModPresetMenus, bothPresetMenusShowTheirItemsAndFiles)
{
    auto& frame = rig.frame();
    frame.openModFloatWndw (0);
    auto& mpe = frame.getModFloatingWndw()->getUnitPanel (0).getMpePanel();
    mpe.openPresetMenu (&mpe.getPresetBar().getNameButton());
    picture ("shown-envelope-preset-menu");
    // Soft, Deep and Rise: the two in the sub-folder count as well.
    EXPECT_EQ (mpe.presets.fileList.size(), 3);

    frame.openModFloatWndw (1);
    auto& slfo = frame.getModFloatingWndw()->getUnitPanel (1).getStepLfoPanel();
    slfo.openPopupMenu();
    picture ("shown-step-lfo-preset-menu");
    EXPECT_EQ (slfo.presets.fileList.size(), 2);
}

TEST_P (ModPresetMenus, theEnvelopeOverwriteQuestionOffersOkAndCancelToTheRealPointer)
{
    auto& frame = rig.frame();
    frame.openModFloatWndw (0);
    auto& mpe = frame.getModFloatingWndw()->getUnitPanel (0).getMpePanel();
    const auto file = folder["Soft.qmmpe"];
    // With a current file set that already exists, saving has to ask first instead of writing.
    mpe.presets.currentPath = file.getFullPathName();

    const auto ask = [&]
    {
        mpe.presetMenuHandler (QmModPresetStore::saveItem);
        qmtest::pumpMessages (200);
        // Null when no call-out is open, so each caller checks the result before using it.
        return qmtest::contentOf<QmOverWritePresetWndw> (qmtest::openCallOut (rig.editor()));
    };

    const auto clickOn = [&] (juce::Component& c)
    {
        const auto p = c.localPointToGlobal (c.getLocalBounds().getCentre());
        qmtest::BareXServer::click (p.x, p.y);
        // True once the call-out has closed. The question's component is then no longer to be
        // used, which is why the test asks again for a new one.
        return qmtest::pumpMessagesUntil ([&] { return qmtest::openCallOut (rig.editor()) == nullptr; });
    };

    auto* question = ask();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getChoices(), QmOverWritePresetWndw::Choices::okOrCancel);
    EXPECT_EQ (question->getFirstButton().getButtonText(), "OK");
    EXPECT_EQ (question->getSecondButton().getButtonText(), "Cancel");
    qmtest::ContactSheet::writePicture (qmtest::grabScreen (question->getScreenBounds().expanded (24)),
                                        "shown-envelope-overwrite-question-" + juce::String (GetParam()));

    ASSERT_TRUE (clickOn (question->getSecondButton()));
    qmtest::pumpMessages (100);
    EXPECT_EQ (file.loadFileAsString(), "<x/>") << "Cancel writes nothing";

    // Cancel left the current path as it was, so the same save brings up the question a second
    // time.
    question = ask();
    ASSERT_NE (question, nullptr);
    ASSERT_TRUE (clickOn (question->getFirstButton()));
    qmtest::pumpMessages (100);
    // Only the difference from the starting text is checked, not what the envelope is written as.
    EXPECT_NE (file.loadFileAsString(), "<x/>") << "OK writes the envelope over the preset";
}

// The parameter is also the percentage in the picture names, so the two runs do not overwrite each
// other's pictures.
INSTANTIATE_TEST_SUITE_P (AtSizes, ModPresetMenus, ::testing::Values (100, 200),
                          [] (const auto& info) { return "percent" + std::to_string (info.param); });
} // namespace
