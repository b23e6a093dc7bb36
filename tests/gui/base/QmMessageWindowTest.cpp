/*
 * Checks the message window and the overwrite question, first alone and then as pop-ups in a real
 * editor. The tests without an editor compare layout numbers, text sizes and painted pixels. Those
 * on the PopUpsFromAPanel fixture open a call-out through a panel, find it again in the editor,
 * press or dismiss it and pump messages, because button presses and closing are delivered later
 * through the message queue. Answers arrive in AnsweringPanel, whose list the tests compare. The
 * last test draws the dialogs on a contact sheet and compares it with a reference.
 */
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/widgets/QmOverWritePresetWndw.h"

#include "files/QmQuotedText.h"

#include "CallOuts.h"
#include "ComposedNames.h"
#include "ContactSheet.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "MouseEvents.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using R = juce::Rectangle<int>;

// The box colour is written out again in the folder message test, where the call-out must take the
// same one from the theme.
const juce::Colour box (0xff414b64), text (0xffccced4), black (juce::Colours::black);

// A panel that records the answers of the overwrite questions it opens.
struct AnsweringPanel : QmPelorin2_GuiBase
{
    // Keeps the ids in the order they arrive, so a missing, doubled or stray answer shows when the
    // lists are compared.
    void calloutBoxButtonIsClicked (int id) override { answers.push_back (id); }
    std::vector<int> answers;
};

using qmtest::contentOf;
using qmtest::openCallOut;

void click (juce::Component& c)
{
    // Calls the handler directly, so its effect is there on return with no messages to pump.
    // Buttons are pressed with triggerClick instead, which posts a message.
    c.mouseDown (qmtest::mouseEvent (c, juce::ModifierKeys::leftButtonModifier));
}

// The margin follows the height, about 35 percent of it, and is the same on all four sides: at 195
// x 130 it is 45, which leaves 195 - 90 = 105 by 130 - 90 = 40. The text sits 6 further in at the
// left, top and right, and 8 at the bottom.
TEST (QmMessageWindow, layoutKeepsItsProportionsAtEverySize)
{
    struct Case
    {
        R bounds, box, text;
    };

    const Case cases[] = {
        { { 0, 0, 195, 130 }, { 45, 45, 105, 40 }, { 51, 51, 93, 26 } },
        { { 0, 0, 1140, 650 }, { 227, 227, 686, 196 }, { 256, 256, 628, 125 } },
        { { 0, 0, 400, 1 }, {}, {} },
        { { 0, 0, 400, 0 }, {}, {} },
        { { 0, 0, 10, 200 }, {}, {} }, // narrower than its margins
    };

    for (const auto& c : cases)
    {
        const auto layout = QmMessageWindow::layoutFor (c.bounds);
        // An empty rectangle may still carry a position or a negative-looking origin, so every
        // empty result is turned into R() before the comparison.
        EXPECT_EQ (layout.boxArea.isEmpty() ? R() : layout.boxArea, c.box) << c.bounds.toString();
        EXPECT_EQ (layout.textArea.isEmpty() ? R() : layout.textArea, c.text) << c.bounds.toString();
    }
}

TEST (QmMessageWindow, aShortTextIsSetLargeEnoughToReadInACallOutBox)
{
    // One line in an area 26 high gets 0.4 of it, 10.4 points. Four lines in 125 get 20, not the
    // 50 that share would give, and an empty text is treated like a single line.
    EXPECT_FLOAT_EQ (QmMessageWindow::textPointHeight ("title\n \nline\nline", 125), 20.0f);
    EXPECT_FLOAT_EQ (QmMessageWindow::textPointHeight ("Preset folder not found", 26), 10.4f);
    EXPECT_FLOAT_EQ (QmMessageWindow::textPointHeight ("", 26), 10.4f);
}

// A message in a call-out box sets each of its lines on a line of its own at its full width:
// a headline never breaks inside its phrase ("Preset could not be / saved:") nor is squeezed,
// with a short reason or a long one, at any editor size.
TEST (QmMessageWindow, everyLineOfACallOutStandsWholeOnALineOfItsOwn)
{
    // Must outlive the windows and fonts below, so it is declared before them.
    QmDefaultLookAndFeelHolder defaultLook;
    const char* texts[] = {
        "Preset folder not found",
        "Preset could not be saved:\nthe disk is read-only",
        "Preset could not be saved:\nthere is no permission to write there",
        "The take could not be written:\nothers may write into the folder:\n/home/sam/projects/album-2019/.cache\n"
        "its group \"band\" may write into it, and \"bandmate\" is in it",
        "CC table could not be saved:\na link that leads in a circle has its name",
    };

    for (const int editorHeight : { 260, 650, 1300 })
        for (const auto* message : texts)
        {
            SCOPED_TRACE (juce::String (message) + " at " + juce::String (editorHeight));
            const auto size = QmMessageWindow::calloutSize (message, editorHeight * 1140 / 650, editorHeight);
            QmMessageWindow window (message, box, text, black, black, black, black);
            window.setSize (size.x, size.y);

            const auto area = window.getTextArea().toFloat();
            juce::GlyphArrangement laidOut;
            // Lays the text out again in the window's text area, with up to 10 lines and squeezing
            // down to a tenth allowed. With such loose limits a text that is too wide would still
            // fit, so the checks below look for wrapping and squeezing separately.
            laidOut.addFittedText (QmMessageWindow::textFont (QmMessageWindow::textPointHeight (message, area.getHeight())),
                                   message, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                   juce::Justification::centred, 10, 0.1f);

            const auto lines = juce::StringArray::fromLines (message);
            // Glyphs on one drawn line share a baseline, so the number of different values is the
            // number of lines drawn.
            std::set<float> baselines;
            juce::String drawn;
            for (const auto& glyph : laidOut)
            {
                baselines.insert (glyph.getBaselineY());
                drawn += juce::String::charToString (glyph.getCharacter());
            }

            EXPECT_EQ ((int) baselines.size(), lines.size()) << "one line of text, one line drawn";
            // Compares the glyphs with the text, blanks and line ends aside, so a letter that was
            // dropped or replaced by an ellipsis fails here.
            EXPECT_EQ (drawn.removeCharacters (" \n"), lines.joinIntoString ("").removeCharacters (" "));

            const auto font = QmMessageWindow::textFont (QmMessageWindow::textPointHeight (message, area.getHeight()));
            // Measured at the font's natural width: a line that fits like this needs no squeezing.
            for (const auto& line : lines)
                EXPECT_LE (font.getStringWidthFloat (line), area.getWidth()) << "not squeezed: " << line;
        }
}

TEST (QmMessageWindow, paintsTheBoxAndItsTextOnBlackAndOnlyBlackWhenTooLow)
{
    QmDefaultLookAndFeelHolder defaultLook;
    QmMessageWindow window ("Preset folder not found", box, text, black, black, black, black);

    window.setSize (195, 130);
    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    // Only the size is compared, 105 x 40 as in the layout test for the same 195 x 130 window.
    EXPECT_EQ (qmtest::boundsOfColour (image, box, 0).withZeroOrigin(), R (0, 0, 105, 40));
    EXPECT_EQ (image.getPixelAt (10, 10), black);
    // Half brightness separates text from box: the box's brightest channel is 0x64, about 0.39,
    // and the text's is 0xd4, about 0.83.
    const auto inked = qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getBrightness() > 0.5f; });
    EXPECT_FALSE (inked.isEmpty());
    EXPECT_TRUE (R (45, 45, 105, 40).contains (inked));

    // At a height of 1 the layout has neither box nor text area, so the whole picture has to be
    // black.
    window.setSize (300, 1);
    const auto low = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (qmtest::boundsWhere (low, [] (juce::Colour c) { return c != juce::Colours::black; }).isEmpty());
}

TEST (QmOverWritePresetWndw, layoutColoursAndButtonsAtTheSizeOfADesignSizedEditor)
{
    QmDefaultLookAndFeelHolder defaultLook;
    AnsweringPanel owner;
    const juce::Colour window (0xffd35c37), texts (0xffdddddd);
    // Without a choices argument the question offers "Overwrite" and "Save as new".
    QmOverWritePresetWndw question (owner, "Overwrite existing file?", window, texts, window.darker (0.5f),
                                    window.brighter (0.3f), texts, texts);
    question.setSize (216, 114);

    EXPECT_EQ (question.getTitleArea(), R (17, 23, 182, 17));
    EXPECT_EQ (question.getFirstButton().getBounds(), R (21, 62, 75, 33));
    EXPECT_EQ (question.getSecondButton().getBounds(), R (120, 62, 75, 33));
    EXPECT_EQ (question.getFirstButton().getButtonText(), "Overwrite");
    EXPECT_EQ (question.getSecondButton().getButtonText(), "Save as new");
    // The command id is the answer the owner receives: pressing the second button below reports 1.
    EXPECT_EQ (question.getFirstButton().getCommandID(), 0);
    EXPECT_EQ (question.getSecondButton().getCommandID(), 1);

    auto& b = question.getSecondButton();
    // This is the window colour after darker (0.5), which divides each channel by 1.5: 0xd3 is
    // 211, and 211 / 1.5 gives 140, or 0x8c. The next one moves each channel towards white by
    // brighter (0.3).
    EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff8c3d24));
    EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffdd8165));
    EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), texts);
    EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), texts);

    const auto image = question.createComponentSnapshot (question.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (2, 2), window);
    // The area spans both buttons: the second starts 120 - 21 = 99 to the right of the first and
    // is 75 wide itself.
    EXPECT_EQ (qmtest::boundsOfColour (image, juce::Colour (0xff8c3d24), 0).getWidth(), 75 + 99);
    // The button labels have the title's colour, so the picture is cut at 45, above the buttons
    // that start at 62. The ink may reach 5 pixels above and below the title area.
    const auto titleInk = qmtest::boundsWhere (image.getClippedImage ({ 0, 0, 216, 45 }),
                                               [&] (juce::Colour c) { return qmtest::near (c, texts, 30); });
    EXPECT_TRUE (R (17, 18, 182, 27).contains (titleInk)) << titleInk.toString();

    // Only the buttons answer.
    click (question);
    EXPECT_TRUE (owner.answers.empty());
    question.getSecondButton().triggerClick();
    // triggerClick only posts the press, so the owner hears of it while messages are pumped.
    qmtest::pumpMessages (20);
    EXPECT_EQ (owner.answers, std::vector<int> { 1 });
}

// A panel with an anchor button inside a real editor. The members' order matters: the home exists
// before the processor and editor are built and goes last, and the panel and anchor go before the
// editor that holds them.
class PopUpsFromAPanel : public ::testing::Test
{
protected:
    qmtest::TempHome home; // scales stored by earlier editors stay out
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor { processor };
    AnsweringPanel panel;
    juce::TextButton anchor;

    void SetUp() override
    {
        editor.addAndMakeVisible (panel);
        // The anchor's place in the editor is the sum of both offsets: 100 + 20 and 50 + 30, so
        // (120, 80). The folder message test relies on it.
        panel.setBounds (100, 50, 400, 300);
        panel.addAndMakeVisible (anchor);
        anchor.setBounds (20, 30, 60, 20);
    }

    void TearDown() override
    {
        // Boxes left open close before the editor goes.
        if (auto* b = openCallOut (editor))
            b->dismiss();
        // dismiss only posts the closing, so the box is really gone after the messages have run.
        qmtest::pumpMessages (30);
    }
};

// A preset whose name is stored decomposed (a letter and its marks apart) draws in the message
// as the name typed whole, and its box is sized from what is drawn: the same box, the same
// lines, at every editor size.
TEST_F (PopUpsFromAPanel, aPresetNameStoredDecomposedGetsTheBoxOfTheNameTypedWhole)
{
    const QmDefaultLookAndFeelHolder defaultLook;
    const auto message = [] (const char* name)
    {
        // The name is used for the folder and again for the file, so the message holds it twice.
        // The path is only quoted, no such file is needed.
        const auto file = juce::File ("/home/a.user/QM-Plugins/QM-Pelorin2/" + qmtest::utf8Of (name) + "/"
                                      + qmtest::utf8Of (name) + " 2.qmp");
        return QmQuotedText::headlineWithPlace (Qmpelorin2AudioProcessorEditor::loadFailedMessage, file);
    };

    // The box a panel opens for the text: its size, the lines it is set in, and its picture
    // on the editor.
    struct Shown
    {
        juce::String size;
        int lines = -1;
        juce::Image picture;
    };
    // Opens the message, reads the box and closes it again, so the next call finds its own box. If
    // no box appears, the size stays empty and the line count -1.
    const auto shown = [this] (const juce::String& text)
    {
        panel.openMessageWndw (text, anchor);
        Shown result;
        if (auto* b = openCallOut (editor))
            if (auto* box = contentOf<QmMessageWindow> (b))
                result = { juce::String (box->getWidth()) + " x " + juce::String (box->getHeight()), box->getSetLines().size(),
                           editor.createComponentSnapshot (b->getBounds(), true, 1.0f) };
        qmtest::closeCallOut (editor);
        return result;
    };
    std::vector<juce::Image> pictures;

    for (const int editorHeight : { 325, 650, 1300 })
    {
        editor.setSize (editorHeight * 1140 / 650, editorHeight);

        for (const auto& n : qmtest::composedNames())
        {
            SCOPED_TRACE (juce::String (n.why) + " at " + juce::String (editorHeight));
            const auto composed = message (n.composed), decomposed = message (n.decomposed);
            // The two messages must still differ as strings, or the equal boxes below would prove
            // nothing.
            ASSERT_NE (composed, decomposed);

            const auto whole = shown (composed), apart = shown (decomposed);
            // Two boxes that both failed to open would compare as equal, so the first must have a
            // size before the comparison counts.
            ASSERT_TRUE (whole.size.isNotEmpty()) << "no message shown";
            EXPECT_EQ (apart.size, whole.size) << "the box of the name stored decomposed, and of the name typed whole";
            EXPECT_EQ (apart.lines, whole.lines) << "the lines each is set in";

            // The pictures are kept in pairs for looking at; no check reads them.
            if (juce::String (n.why).startsWith ("Latin") && editorHeight != 325)
                pictures.insert (pictures.end(), { whole.picture, apart.picture });
        }
    }

    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (pictures), "message-name-typed-whole-and-decomposed");
}

TEST_F (PopUpsFromAPanel, folderMessageOpensBesideItsAnchorSizedFromTheEditorHeight)
{
    panel.openPresetFolderNotFoundWndw (anchor);
    auto* b = openCallOut (editor);
    auto* message = contentOf<QmMessageWindow> (b);
    ASSERT_NE (message, nullptr);

    EXPECT_EQ (message->getMessage(), "Preset folder not found");
    // The editor was given no size here, so it must have opened at 1140 x 650, which the fresh
    // home makes possible by holding no stored scale.
    EXPECT_EQ (message->getWidth(), QmMessageWindow::calloutSize ("Preset folder not found", 1140, 650).x);
    // A fifth of the editor's height of 650.
    EXPECT_EQ (message->getHeight(), 130);

    // The box points at the anchor: it lies beside the anchor's area in editor coordinates.
    const R anchorInEditor (120, 80, 60, 20);
    const auto shown = editor.getLocalArea (message, message->getLocalBounds());
    EXPECT_FALSE (shown.intersects (anchorInEditor));
    const auto centre = anchorInEditor.getCentre();
    // Measured from the anchor's centre to the nearest point of the message. The anchor reaches 30
    // sideways and 10 up and down from there, and what remains is room for the border and arrow.
    EXPECT_LT (centre.getDistanceFrom (shown.getConstrainedPoint (centre)), 60);

    // Its colours are the theme's message colours, as the editor set them on the look-and-feel.
    EXPECT_EQ (b->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff414b64));

    // Turns null when the window is deleted, so it shows that the message goes with its box, where
    // a plain pointer would dangle.
    juce::Component::SafePointer<QmMessageWindow> safe (message);
    b->dismiss();
    qmtest::pumpMessages (30);
    EXPECT_EQ (safe.getComponent(), nullptr);
}

TEST_F (PopUpsFromAPanel, overwriteQuestionReportsTheChosenAnswerAndCloses)
{
    // The whole-state and effect presets offer another file; envelope and step LFO presets
    // only a way back.
    struct Case { bool okOrCancel; const char* first; const char* second; bool pressSecond; int answer; };
    // The first button answers 0 in both kinds of question, but the second answers 1 for "Save as
    // new" and 2 for "Cancel", so the panel can tell saving elsewhere from giving up.
    const Case cases[] = { { false, "Overwrite", "Save as new", false, 0 }, { false, "Overwrite", "Save as new", true, 1 },
                           { true, "OK", "Cancel", false, 0 }, { true, "OK", "Cancel", true, 2 } };
    // Grows by one answer a round and is never cleared: 0, then 0 1, then 0 1 0, then 0 1 0 2. An
    // answer given twice would upset the comparison.
    std::vector<int> answers;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first);
        panel.openOverWritePresetWndw (anchor, c.okOrCancel);
        auto* b = openCallOut (editor);
        auto* question = contentOf<QmOverWritePresetWndw> (b);
        ASSERT_NE (question, nullptr);

        EXPECT_EQ (question->getWidth(), 216);
        EXPECT_EQ (question->getHeight(), 114);
        EXPECT_EQ (question->getFirstButton().getButtonText(), c.first);
        EXPECT_EQ (question->getSecondButton().getButtonText(), c.second);
        EXPECT_EQ (b->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xffd35c37));
        EXPECT_EQ (b->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffdddddd));

        click (*question);
        // A click on the question's background adds no answer, so the list is still that of the
        // rounds before.
        EXPECT_EQ (panel.answers, answers);

        (c.pressSecond ? question->getSecondButton() : question->getFirstButton()).triggerClick();
        // Runs both the posted press and the closing of the box that follows it.
        qmtest::pumpMessages (40);

        answers.push_back (c.answer);
        EXPECT_EQ (panel.answers, answers);
        EXPECT_EQ (openCallOut (editor), nullptr);
    }
}

TEST_F (PopUpsFromAPanel, anAnswerAfterThePanelHasGoneReachesNobody)
{
    // A panel of its own that can be destroyed early; the anchor belongs to the fixture and stays
    // alive.
    auto doomed = std::make_unique<AnsweringPanel>();
    editor.addAndMakeVisible (*doomed);
    doomed->openOverWritePresetWndw (anchor);
    auto* question = contentOf<QmOverWritePresetWndw> (openCallOut (editor));
    ASSERT_NE (question, nullptr);

    doomed.reset(); // the editor rebuilt its panels while the question was open
    // The question outlives the panel that asked, so this press must do without its owner and
    // still close the box. There is no list to compare, since it went with the panel.
    question->getFirstButton().triggerClick();
    qmtest::pumpMessages (40);
    EXPECT_EQ (openCallOut (editor), nullptr);
}

TEST (PopUpsOutsideAnEditor, showNothing)
{
    AnsweringPanel panel;
    juce::TextButton anchor;
    panel.addAndMakeVisible (anchor);
    // Counted beforehand, because other components may already be on the desktop.
    const int onDesktop = juce::Desktop::getInstance().getNumComponents();

    panel.openPresetFolderNotFoundWndw (anchor);
    panel.openOverWritePresetWndw (anchor);
    qmtest::pumpMessages (20);

    // The one child is the anchor. With the next two checks this rules out a box inside the panel,
    // on the desktop or waiting as a modal component.
    EXPECT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), onDesktop);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (PluginEditorMessageWindow, aClickOnTheAboutWindowHidesItAndTheNextReplacesIt)
{
    qmtest::TempHome home; // scales stored by earlier editors stay out
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor (processor);
    juce::Component other;
    editor.addAndMakeVisible (other);

    editor.closeMessageWndw(); // none yet: nothing happens
    editor.showMessageWndw ("QM-Pelorin2\n \nline three");
    auto* first = editor.getMessageWndw();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (first->getBounds(), editor.getLocalBounds());
    // In front of the whole interface (only the corner resizer stays on top).
    EXPECT_GT (editor.getIndexOfChildComponent (first), editor.getIndexOfChildComponent (editor.getMainPanel()));

    // The click hides the window and sends it behind its siblings but does not delete it: the
    // editor still returns the same pointer.
    click (*first);
    EXPECT_FALSE (first->isVisible());
    EXPECT_EQ (editor.getChildren().getFirst(), first);
    EXPECT_EQ (editor.getMessageWndw(), first);

    // The next message deletes this window, so first must not be used after that call; the safe
    // pointer tells that it is gone.
    juce::Component::SafePointer<QmMessageWindow> old (first);
    editor.showMessageWndw ("again");
    EXPECT_EQ (old.getComponent(), nullptr);
    EXPECT_EQ (editor.getMessageWndw()->getMessage(), "again");
}

TEST (MessageWindowSheet, dialogsAtAboutSizeFolderSizeAndTheOverwriteQuestion)
{
    QmDefaultLookAndFeelHolder defaultLook;
    AnsweringPanel owner;
    const juce::String about ("QM-Pelorin2 1.4.7 MIDI sequencer\n \nVST is a trademark of Steinberg Media Technologies "
                              "GmbH\nAudio Units is a trademark of Apple Inc");

    qmtest::ContactSheet sheet ("dialogs");
    sheet.section ("Message window");
    QmMessageWindow aboutWindow (about, juce::Colour (0xff202020), juce::Colour (0xffdddddd), black, black, black, black);
    aboutWindow.setSize (1140, 650);
    sheet.add ("About, over the editor", aboutWindow);
    QmMessageWindow folder ("Preset folder not found", box, text, black, black, black, black);
    folder.setSize (195, 130);
    sheet.add ("folder message", folder);

    sheet.section ("Overwrite question");
    const juce::Colour window (0xffd35c37), texts (0xffdddddd);
    QmOverWritePresetWndw question (owner, "Overwrite existing file?", window, texts, window.darker (0.5f),
                                    window.brighter (0.3f), texts, texts);
    question.setSize (216, 114);
    sheet.add ("question", question);
    // The same component goes on the sheet several times, so the state is set before each add and
    // each cell has to keep the look of that moment.
    question.getFirstButton().setState (juce::Button::buttonOver);
    sheet.add ("Overwrite highlighted", question);
    question.getFirstButton().setState (juce::Button::buttonDown);
    sheet.add ("Overwrite held", question);

    QmOverWritePresetWndw okOrCancel (owner, "Overwrite existing file?", window, texts, window.darker (0.5f),
                                      window.brighter (0.3f), texts, texts, QmOverWritePresetWndw::Choices::okOrCancel);
    okOrCancel.setSize (216, 114);
    sheet.add ("envelope and step LFO question", okOrCancel);
    okOrCancel.getSecondButton().setState (juce::Button::buttonOver);
    sheet.add ("Cancel highlighted", okOrCancel);

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("question", "envelope and step LFO question"));
    EXPECT_TRUE (sheet.differs ("Overwrite highlighted", "Overwrite held"));
    // Hovering a button lights that button alone.
    for (const auto& [rest, lit, button] : { std::tuple { "question", "Overwrite highlighted", &question.getFirstButton() },
                                             { "envelope and step LFO question", "Cancel highlighted", &okOrCancel.getSecondButton() } })
    {
        const auto changed = qmtest::differingArea (sheet.picture (rest), sheet.picture (lit));
        EXPECT_FALSE (changed.isEmpty()) << lit;
        EXPECT_TRUE (button->getBounds().contains (changed)) << lit << ": " << changed.toString();
    }
}
} // namespace
