#pragma once

#include "gui/styles/QmCLAF_FlatButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QmPelorin2_GuiBase;

// The overwrite question, shown in a call-out box: "Overwrite" answers 0 and "Save as new" 1
// to the panel that opened it, then the box closes. A click on the window's background does
// nothing. An answer given after the panel has gone (a rebuilt editor) reaches nobody.
class QmOverWritePresetWndw : public juce::Component
{
public:
    QmOverWritePresetWndw (QmPelorin2_GuiBase& owner, juce::String question, juce::Colour windowColor,
                           juce::Colour textColor, juce::Colour buttonColor, juce::Colour buttonOnColor,
                           juce::Colour buttonTextOffColor, juce::Colour buttonTextOnColor);
    ~QmOverWritePresetWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    // Reports the button's answer (its command id) to the owner and closes the call-out box.
    void exitWndw (juce::Button* button);

    struct Layout
    {
        juce::Rectangle<int> titleArea, overwriteArea, saveAsNewArea;
    };

    static Layout layoutFor (juce::Rectangle<int> bounds);

    enum Answer
    {
        overwriteAnswer = 0,
        saveAsNewAnswer = 1
    };

    juce::TextButton& getOverwriteButton() noexcept { return overwriteButton; }
    juce::TextButton& getSaveAsNewButton() noexcept { return saveAsNewButton; }
    const juce::Rectangle<int>& getTitleArea() const noexcept { return titleArea; }

private:
    // Before the buttons, so they let go of it first.
    juce::SharedResourcePointer<QmCLAF_FlatButton> buttonStyle;
    juce::Rectangle<int> titleArea;
    juce::Rectangle<int> area;
    juce::RectangleList<int> buttonAreas;
    juce::String question;
    juce::Colour windowColor, textColor;
    juce::Colour buttonColor, buttonOnColor, buttonTextOffColor, buttonTextOnColor;
    juce::TextButton overwriteButton { "Overwrite" };
    juce::TextButton saveAsNewButton { "Save as new" };
    juce::Component::SafePointer<QmPelorin2_GuiBase> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmOverWritePresetWndw)
};
