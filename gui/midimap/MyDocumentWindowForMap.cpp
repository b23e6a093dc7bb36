/*
 * Passes the window's close button on to the editor; outside an editor a click does nothing.
 */
#include "gui/midimap/MyDocumentWindowForMap.h"

#include "gui/base/QmEditorHost.h"

MyDocumentWindowForMap::MyDocumentWindowForMap (const juce::String& name, juce::Colour background,
                                                int buttons, bool addToDesktop)
    : juce::DocumentWindow (name, background, buttons, addToDesktop)
{
    setLookAndFeel (baseLookAndFeel);
}

MyDocumentWindowForMap::~MyDocumentWindowForMap()
{
    // The shared style is a member, destroyed before the base window, so it is released first.
    setLookAndFeel (nullptr);
}

void MyDocumentWindowForMap::closeButtonPressed()
{
    if (auto* editor = QmEditorHost::find (*this))
        editor->closeMidiMapWndw();
}
