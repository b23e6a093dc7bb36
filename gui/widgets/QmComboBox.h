#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's drop-down list. Its pop-up is sized from the editor's width, lays long lists
// out in columns and opens at the mouse, through the menu presenter (one undo step, the tests'
// stand-in); outside an editor it opens nothing. Every drop-down list of the editor is one: a
// test of the editor's sources names any framework box.
class QmComboBox : public juce::ComboBox
{
public:
    explicit QmComboBox (const juce::String& tooltip = {});

    void showPopup() override;
    // Hands the box's text colours to its label. The framework would build a new label for
    // each colour set (with the same text, editability, justification and tooltip): most of
    // the cost of building a panel of boxes.
    void colourChanged() override;

    // The menu's options for a box of n items in editor: minimum width 0.055 and item height
    // 0.023 of the editor width (at least 20 and 12), as seen on screen; 1 column up to 8
    // items, 2 up to 16, then 4, at most 16.
    static juce::PopupMenu::Options popupOptions (juce::ComboBox& box, const juce::Component& editor, int numItems);

    // The menu's answer: closes the pop-up state, then selects a chosen item (0: dismissed,
    // nothing changes). A box that has gone meanwhile is left alone.
    static void comboBoxPopupMenuFinishedCallback (int result, juce::ComboBox* box);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmComboBox)
};
