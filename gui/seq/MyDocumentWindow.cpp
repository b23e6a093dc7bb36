#include "gui/seq/MyDocumentWindow.h"

#include "gui/base/PluginEditor.h"

MyDocumentWindow::MyDocumentWindow (const juce::String& name, juce::Colour background, int requiredButtons,
                                    bool addToDesktop)
    : juce::DocumentWindow (name, background, requiredButtons, addToDesktop)
{
    setLookAndFeel (baseLookAndFeel);
}

MyDocumentWindow::~MyDocumentWindow()
{
    setLookAndFeel (nullptr);
}

void MyDocumentWindow::closeButtonPressed()
{
    if (auto* editor = findParentComponentOfClass<Qmpelorin2AudioProcessorEditor>())
        editor->closeModFloatWndw();
}
