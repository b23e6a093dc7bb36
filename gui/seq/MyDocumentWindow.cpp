/*
 * Hooks the window into the editor: its close button asks the host found from this component to
 * hide it, and each layout, also after setResizerSize, gives the corner resizer the stored size.
 */
#include "gui/seq/MyDocumentWindow.h"

#include "gui/base/QmEditorHost.h"

MyDocumentWindow::MyDocumentWindow (const juce::String& name, juce::Colour background, int buttonsWanted,
                                    bool addToDesktop)
    : juce::DocumentWindow (name, background, buttonsWanted, addToDesktop)
{
    setLookAndFeel (baseLookAndFeel);
}

MyDocumentWindow::~MyDocumentWindow()
{
    setLookAndFeel (nullptr);
}

void MyDocumentWindow::closeButtonPressed()
{
    if (auto* host = QmEditorHost::find (*this))
        host->closeModFloatWndw();
}

void MyDocumentWindow::resized()
{
    juce::DocumentWindow::resized();

    // The base layout above places the corner itself, so this must follow; the pointer is null
    // without corner resizing.
    if (resizableCorner != nullptr)
        resizableCorner->setBounds (getWidth() - resizerSize, getHeight() - resizerSize, resizerSize, resizerSize);
}

void MyDocumentWindow::setResizerSize (int pixels)
{
    resizerSize = juce::jmax (1, pixels);
    resized();
}
