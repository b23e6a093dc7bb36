#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class Qmpelorin2AudioProcessorEditor;

// What the tool can draw: the whole editor or one panel of it, found in an open editor
// (null when the panel is not there, for example the bottom strip with the bottom hidden).
// A panel is drawn as the editor shows it, over what lies behind it. New panels are new entries.
struct PicturePanel
{
    juce::String name;
    std::function<juce::Component* (Qmpelorin2AudioProcessorEditor&)> find;
    // For a panel the window never shows whole at once: draws the found panel itself, at the
    // editor's scale. Null: the panel's area of the editor as the window shows it.
    std::function<juce::Image (Qmpelorin2AudioProcessorEditor&, juce::Component& found)> drawApart;
};

const std::vector<PicturePanel>& picturePanels();
const PicturePanel* findPicturePanel (const juce::String& name);
