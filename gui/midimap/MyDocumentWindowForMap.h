#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The floating "Midi Input Map" window inside the editor: a document window drawn with the
// shared base look-and-feel. Its close button hands the closing to the editor, which
// removes it and refreshes the map page.
class MyDocumentWindowForMap : public juce::DocumentWindow
{
public:
    MyDocumentWindowForMap (const juce::String& name, juce::Colour background, int buttons,
                            bool addToDesktop);
    ~MyDocumentWindowForMap() override;

    void closeButtonPressed() override;

private:
    juce::SharedResourcePointer<QmCLAF_Base> baseLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindowForMap)
};
