#pragma once

#include "gui/styles/QmCLAF_FlatButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QmPelorin2_GuiBase;

// The overwrite question, shown in a call-out box, in one of two forms: "Overwrite" (answer
// 0) and "Save as new" (answer 1), or, with a question mark beside the question, "OK" (0) and
// "Cancel" (2). The button's answer goes to the panel that opened it, then the box closes; a
// click outside the box closes it without an answer. A click on the window's background does
// nothing. An answer given after the panel has gone (a rebuilt editor) reaches nobody.
class QmOverWritePresetWndw : public juce::Component
{
public:
    enum class Choices
    {
        overwriteOrSaveAsNew,
        okOrCancel
    };

    QmOverWritePresetWndw (QmPelorin2_GuiBase& owner, juce::String question, juce::Colour windowColor,
                           juce::Colour textColor, juce::Colour buttonColor, juce::Colour buttonOnColor,
                           juce::Colour buttonTextOffColor, juce::Colour buttonTextOnColor,
                           Choices choices = Choices::overwriteOrSaveAsNew);
    ~QmOverWritePresetWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    // Reports the button's answer (its command id) to the owner and closes the call-out box.
    void exitWndw (juce::Button* button);

    struct Layout
    {
        juce::Rectangle<int> titleArea, firstArea, secondArea;
    };

    static Layout layoutFor (juce::Rectangle<int> bounds);

    // The question mark's square at the left of the title area, and the text's place beside it.
    static juce::Rectangle<int> questionMarkArea (juce::Rectangle<int> titleArea);
    static juce::Rectangle<int> textBesideQuestionMark (juce::Rectangle<int> titleArea);

    enum Answer
    {
        overwriteAnswer = 0,
        saveAsNewAnswer = 1,
        cancelAnswer = 2
    };

    // "Overwrite" or "OK".
    juce::TextButton& getFirstButton() noexcept { return firstButton; }
    // "Save as new" or "Cancel".
    juce::TextButton& getSecondButton() noexcept { return secondButton; }
    const juce::Rectangle<int>& getTitleArea() const noexcept { return titleArea; }
    Choices getChoices() const noexcept { return choices; }

private:
    // Before the buttons, so they let go of it first.
    juce::SharedResourcePointer<QmCLAF_FlatButton> buttonStyle;
    juce::Rectangle<int> titleArea;
    juce::Rectangle<int> area;
    juce::RectangleList<int> buttonAreas;
    juce::String question;
    juce::Colour windowColor, textColor;
    juce::Colour buttonColor, buttonOnColor, buttonTextOffColor, buttonTextOnColor;
    const Choices choices;
    juce::TextButton firstButton;
    juce::TextButton secondButton;
    juce::Component::SafePointer<QmPelorin2_GuiBase> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmOverWritePresetWndw)
};
