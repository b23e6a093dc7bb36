// The editor in a real window with its bottom pages hidden from the menu bar's "Bottom"
// switch, used with the real pointer: the window shows the menu bar and the whole sequencer
// frame as they are with the pages shown, and every part of the frame answers.
#include "gui/seq/QmPelo2_AcidPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "../base/EditorRig.h"
#include "MessagePump.h"
#include "PointerWindow.h"
#include "SameLayout.h"
#include "ScreenGrab.h"
#include "../base/ShownMenus.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using qmtest::BareXServer;

class BottomPagesHidden : public ::testing::TestWithParam<float>
{
protected:
    qmtest::EditorRig rig;
    qmtest::PointerPutBack putBack;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        rig.processor.setScaleFactor (GetParam());
        rig.openOnScreen ({ 10, 10 });
    }

    void TearDown() override { rig.close(); }

    Qmpelorin2AudioProcessorEditor& editor() { return rig.editor(); }

    float parameter (const juce::String& id)
    {
        auto* p = rig.processor.getValueTreeState().getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getValue()) : -1.0f;
    }

    void click (juce::Component& c)
    {
        ASSERT_TRUE (c.isShowing());
        const auto p = c.localPointToGlobal (c.getLocalBounds().getCentre());
        ASSERT_TRUE (qmtest::onScreen (editor()).contains (p)) << "outside the window: " << p.toString();
        BareXServer::click (p.x, p.y);
        qmtest::pumpMessages (60);
    }

    // The window as the X server shows it, with the pointer resting on the product name; kept
    // in the contact sheets for a look.
    juce::Image windowPicture (const juce::String& name)
    {
        auto& bar = rig.menuBar();
        const auto rest = bar.localPointToGlobal (juce::Point<int> (8, bar.getHeight() / 2));
        BareXServer::movePointer (rest.x, rest.y);
        qmtest::pumpMessages (120);

        const auto picture = qmtest::grabScreen (qmtest::onScreen (editor()));
        const auto folder = qmtest::ContactSheet::folder().getChildFile ("bottom-hidden");
        folder.createDirectory();
        const auto file = folder.getChildFile (name + "-" + juce::String (GetParam()) + "x.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
        return picture;
    }
};

TEST_P (BottomPagesHidden, theWindowShowsTheWholeFrameAsShownAndEveryPartOfItAnswers)
{
    const int w = editor().getWidth();
    const int shownHeight = editor().getHeight();
    const auto shownLayout = editor().createComponentSnapshot (editor().getLocalBounds(), true, 1.0f);

    auto& bar = rig.menuBar();
    click (bar.bottomButton);
    const int hiddenHeight = (int) std::ceil (441 * w / 1140.0);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return editor().getHeight() == hiddenHeight; })) << editor().getHeight();
    EXPECT_EQ (editor().getWidth(), w);
    EXPECT_EQ ((int) rig.processor.uiStateTree["bottompanel"], 0);

    // The window equals the top of the shown layout: the menu bar and the frame.
    const auto hidden = windowPicture ("hidden");
    ASSERT_EQ (hidden.getBounds(), juce::Rectangle<int> (w, hiddenHeight));
    const auto top = shownLayout.getClippedImage ({ w, hiddenHeight });
    EXPECT_LE (qmtest::SameLayout::differingShare (hidden, top), qmtest::SameLayout::maxDifferingShare);

    // Every mode name.
    auto& frame = rig.frame();
    for (const int mode : { 1, 2, 3, 4, 5, 0 })
    {
        click (frame.getModeButton().getChoice (mode));
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return (int) parameter ("seq_mode") == mode; })) << mode;
    }

    // The clock's triplet choice, a page of the page selector, the last step of the last row.
    click (frame.getClockPanel().typeSelector.getChoice (1));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return (int) parameter ("seq_clktype") == 1; }));

    click (frame.getPageSelector().getButton (1));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return frame.getBottomPage() == 1; }));
    click (frame.getPageSelector().getButton (0));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return frame.getBottomPage() == 0; }));

    click (frame.getAcidPanel()->getLockRow().getButton (15));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return parameter ("seq_lock16") == 1.0f; }));
    click (frame.getAcidPanel()->getLockRow().getButton (15));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return parameter ("seq_lock16") == 0.0f; }));
    click (frame.getClockPanel().typeSelector.getChoice (0));

    // Shown again: the full layout.
    click (bar.bottomButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return editor().getHeight() == shownHeight; }));
    EXPECT_TRUE (rig.mainPanel().getFxMainPanel().isShowing());
    EXPECT_TRUE (rig.mainPanel().getBottomPanel().isShowing());
    EXPECT_LE (qmtest::SameLayout::differingShare (windowPicture ("shown-again"), shownLayout),
               qmtest::SameLayout::maxDifferingShare);
}

INSTANTIATE_TEST_SUITE_P (Scales, BottomPagesHidden, ::testing::Values (1.0f, 2.0f),
                          [] (const auto& info) { return info.param == 1.0f ? std::string ("x1") : std::string ("x2"); });
} // namespace
