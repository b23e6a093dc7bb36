#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The frame of the floating modulation window: a document window that lives inside the editor
// (never on the desktop). Its close button asks the editor to hide it; it is never deleted by
// that and can be shown again. When resizable it resizes from its bottom-right corner alone.
class MyDocumentWindow : public juce::DocumentWindow
{
public:
    MyDocumentWindow (const juce::String& name, juce::Colour background, int buttonsWanted, bool addToDesktop);
    ~MyDocumentWindow() override;

    void closeButtonPressed() override;
    void resized() override;

    // The side of the corner resizer in pixels; it grows with the editor like the title bar.
    void setResizerSize (int pixels);
    int getResizerSize() const noexcept { return resizerSize; }

private:
    int resizerSize = 18;

    juce::SharedResourcePointer<QmCLAF_Base> baseLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindow)
};
