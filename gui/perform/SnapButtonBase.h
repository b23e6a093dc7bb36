#pragma once

#include "gui/styles/QmCLAF_FlatButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One snapshot button of the snapshot page. A right click opens the MIDI-learn menu of its
// parameter; a drag held longer than 200 ms carries the snapshot ("snap1".."snap12") to
// another button, which then asks in a call-out box whether to copy it there. A button never
// takes its own snapshot.
//
// Message thread only.
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    // Drags shorter than this (from the press) start nothing.
    static constexpr int dragDelayMs = 200;

    explicit SnapButtonBase (int snapIndex);
    SnapButtonBase (const SnapButtonBase& other);
    ~SnapButtonBase() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // Asks the processor of the editor above to copy snapshot src onto dst.
    void processCopyAndPasteSnapshot (int src, int dst);

    // The drag description of a snapshot index: "snap1" for 0.
    static juce::String descriptionFor (int index) { return "snap" + juce::String (index + 1); }

    // The copy question now open, or null.
    juce::CallOutBox* getOpenBox() const noexcept { return openBox.getComponent(); }

    const int snapIndex;
    juce::String paramId;
    juce::StringArray snapNames;

    // The copy question: "OK" copies (if the button that asked still exists) and closes the
    // box; "Cancel" only closes it.
    class QmConfirmWndw : public juce::Component
    {
    public:
        QmConfirmWndw (int src, int dst, SnapButtonBase& owner, const juce::String& message, juce::Colour bg,
                       juce::Colour text, juce::Colour button, juce::Colour buttonOn, juce::Colour buttonText,
                       juce::Colour buttonTextOn);
        ~QmConfirmWndw() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // A non-null button copies (source and destination differ), then the box closes.
        void exitWndw (juce::Button* button);

        juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };
        juce::Rectangle<int> textArea;
        juce::RectangleList<int> buttonAreas;
        const juce::String message;

    private:
        void calcGuiBaseStuff();

        juce::SharedResourcePointer<QmCLAF_FlatButton> buttonStyle;
        juce::Colour bgColour, textColour;
        const int srcIndex, dstIndex;
        juce::Component::SafePointer<SnapButtonBase> ownerButton;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmConfirmWndw)
    };

private:
    juce::Component::SafePointer<juce::CallOutBox> openBox;

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};
