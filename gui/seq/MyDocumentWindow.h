#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The frame of the floating modulation window: a document window that lives inside the editor
// (never on the desktop). Its close button asks the editor to hide it; it is never deleted by
// that and can be shown again.
class MyDocumentWindow : public juce::DocumentWindow
{
public:
    MyDocumentWindow (const juce::String& name, juce::Colour background, int requiredButtons, bool addToDesktop);
    ~MyDocumentWindow() override;

    void closeButtonPressed() override;

private:
    juce::SharedResourcePointer<QmCLAF_Base> baseLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindow)
};
