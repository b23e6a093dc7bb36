/*
 * Draws the copy question and the record length entry in two states each, without an editor, and
 * compares the sheet with its stored reference. Each state has to be set before the add that
 * pictures it, and the name given there fetches the picture again for the comparisons at the end.
 */
#include "ContactSheet.h"
#include "ImageProbe.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/perform/QmRecLengCountWndw.h"
#include "gui/perform/RecLengKnob.h"
#include "gui/perform/SnapButtonBase.h"

#include <gtest/gtest.h>

// The copy question and the length entry as they open at the design size (1140 x 650).
TEST (PerformWindowsSheet, theCopyQuestionAndTheLengthEntry)
{
    // Declared first so that it's destroyed last, after the components that draw with it.
    QmDefaultLookAndFeelHolder defaultLook;
    qmtest::ContactSheet sheet ("perform-windows");

    SnapButtonBase owner (6);
    const juce::Colour window (0xffd35c37), text (0xffdddddd);
    // Snapshot indices count from zero while the text counts from one: 2 and 6 are shown as 3 and
    // 7.
    SnapButtonBase::QmConfirmWndw question (2, 6, owner, "Copy Snapshot from 3 into 7 ?", window, text,
                                            window.darker (0.5f), window.brighter (0.3f), text, text);
    question.setSize ((int) (0.23 * 1140), (int) (0.11 * 1140));
    sheet.section ("Copy question");
    sheet.add ("normal", question);
    // Sets the hover look directly, so no pointer is needed.
    question.okButton.setState (juce::Button::buttonOver);
    sheet.add ("OK hovered", question);

    // The text fits its area on one line.
    EXPECT_GT (question.textArea.getHeight(), 10);
    EXPECT_TRUE (question.getLocalBounds().contains (question.okButton.getBounds()));
    EXPECT_TRUE (question.getLocalBounds().contains (question.cancelButton.getBounds()));
    EXPECT_LT (question.okButton.getRight(), question.cancelButton.getX());

    RecLengKnob knob;
    QmRecLengCountWndw entry ("Enter the record length (0~128)", knob.theme->panelBg[0], juce::Colour (0xffdddddd), knob);
    // Both sides come from the height of 650, giving 162 x 84 after truncation; the question above
    // takes both from the width.
    entry.setSize ((int) (0.25 * 650), (int) (0.13 * 650));
    sheet.section ("Length entry");
    sheet.add ("empty", entry);
    entry.getEditor().setText ("16", false);
    sheet.add ("typed", entry);
    EXPECT_TRUE (entry.getLocalBounds().contains (entry.getEditorArea()));
    EXPECT_LT (entry.getMessageArea().getBottom(), entry.getEditorArea().getY());

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // Hovering OK lights OK alone; typing shows in the entry's field alone.
    const auto hovered = qmtest::differingArea (sheet.picture ("normal"), sheet.picture ("OK hovered"));
    // An empty area would mean that hovering changed nothing in the picture.
    EXPECT_FALSE (hovered.isEmpty());
    EXPECT_TRUE (question.okButton.getBounds().contains (hovered)) << hovered.toString();
    const auto typed = qmtest::differingArea (sheet.picture ("empty"), sheet.picture ("typed"));
    EXPECT_FALSE (typed.isEmpty());
    EXPECT_TRUE (entry.getEditorArea().contains (typed)) << typed.toString();
}
