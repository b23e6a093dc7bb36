#include "gui/midimap/MyDocumentWindowForMap.h"

#include "gui/editor/PluginEditor.h"

MyDocumentWindowForMap::MyDocumentWindowForMap (const juce::String& name, juce::Colour background,
                                                int buttons, bool addToDesktop)
    : juce::DocumentWindow (name, background, buttons, addToDesktop)
{
    setLookAndFeel (baseLookAndFeel);
}

MyDocumentWindowForMap::~MyDocumentWindowForMap()
{
    setLookAndFeel (nullptr);
}

void MyDocumentWindowForMap::closeButtonPressed()
{
    if (auto* editor = findParentComponentOfClass<Qmpelorin2AudioProcessorEditor>())
        editor->closeMidiMapWndw();
}
