#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

#include <array>

// A short text in a coloured box on black: the About text over the whole editor, or a
// message in a call-out box. A click on it asks the editor to hide its About window; inside a
// call-out box it closes with the box. "\n" in the text starts a new line.
//
// A text that fits its box is set as it always was. One that does not (a long path, a notice
// of many lines) is set line by line (QmMessageLines: a path breaks between its folders): the
// box grows around it, centred, up to nine tenths of the window; beyond that its letters get
// smaller, down to seven tenths, then its paths lose folders from their middle. No line leaves
// the box and the box never leaves the window.
class QmMessageWindow : public QmPelorin2_GuiBase
{
public:
    QmMessageWindow (juce::String message, juce::Colour boxColor, juce::Colour textColor,
                     juce::Colour, juce::Colour, juce::Colour, juce::Colour);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    struct Layout
    {
        juce::Rectangle<int> boxArea, textArea;
    };

    // Margins of 0.35 x the height around the box, the text inset by 0.15 x the box height
    // with its bottom tenth cut off. A box too low to hold anything (under 2 units) is left
    // empty, and the text area with it.
    static Layout layoutFor (juce::Rectangle<int> bounds);

    // How a text is set in a window of these bounds: the box, the text area and, for a text
    // that does not fit today's layout, the lines it is set in and their point height (no
    // lines: drawn as it always was).
    struct Setting
    {
        Layout areas;
        juce::StringArray lines;
        float pointHeight = 0.0f;
    };

    static Setting settingFor (const juce::String& text, juce::Rectangle<int> bounds);

    // Point height of the text: 0.16 of the text area, at least 0.4 of it shared by the lines.
    static float textPointHeight (const juce::String& text, int textAreaHeight);

    // The font the text is drawn in at that height.
    static juce::Font textFont (float pointHeight);

    // The narrowest width at which a window of this height shows each line of the text on a
    // line of its own, unbroken.
    static int widthForUnbrokenLines (const juce::String& text, int height);

    // The size of a message in a call-out box over an editor of this size: sized for
    // "Preset folder not found", taller by a fifth of the editor for each further line (a
    // reason under the headline), and wide enough that no line breaks inside its phrase, up to
    // nine tenths of the editor's width and height (a long path then breaks between its
    // folders), and never so large that the call-out box around it would leave the editor.
    static juce::Point<int> calloutSize (const juce::String& text, int editorWidth, int editorHeight);

    // The framework's call-out box adds this much on every side of its content.
    static constexpr int calloutBorder = 20;

    const juce::Rectangle<int>& getTextArea() const noexcept { return textArea; }
    const juce::Rectangle<int>& getBoxArea() const noexcept { return boxArea; }
    const juce::String& getMessage() const noexcept { return message; }
    // The lines it is set in line by line; empty while it is set as it always was.
    const juce::StringArray& getSetLines() const noexcept { return setting.lines; }

private:
    juce::Rectangle<int> textArea;
    juce::Rectangle<int> boxArea;
    juce::String message;
    Setting setting;
    juce::Colour boxColor;
    juce::Colour textColor;
    // Kept as given; not drawn.
    std::array<juce::Colour, 4> extraColors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMessageWindow)
};
