#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

class Qmpelorin2AudioProcessor;
class Qmpelorin2AudioProcessorEditor;

// One way a picture can vary (colour mode, size, bottom pages, the panel drawn, ...): an
// option "--<name>" taking one value, a comma list or "all", and the placeholder "{<name>}"
// of the output path. The tool draws every combination of the values given.
//
// To add one (a sequencer mode, a bottom page, rack content): append an entry to axes() with
// its values, its default and what it sets, before the editor opens (processor, settings,
// state) or once it is open (clicks, pages).
struct PictureAxis
{
    juce::String name;
    juce::String help;
    // What a new instance shows, so that a picture with the defaults is what a host's window
    // shows when the plug-in is first opened.
    juce::String defaultValue;
    // Every value "all" stands for.
    juce::StringArray allValues;
    // The value as written in file names, or empty when the text is not a value of the axis.
    std::function<juce::String (const juce::String& text)> normalise;
    std::function<void (Qmpelorin2AudioProcessor&, const juce::String& value)> beforeOpen;
    std::function<void (Qmpelorin2AudioProcessorEditor&, const juce::String& value)> afterOpen;
    // The option takes any text as one value (no comma list, no "all").
    bool wholeText = false;
    // What it sets before the processor is made (the home folder, which the processor reads).
    std::function<void (const juce::String& value)> beforeProcessor;
    // The values it takes, as the message about a value it does not take names them; empty
    // when those are the values "all" stands for.
    juce::String accepts;

    // "a, b or c": the values it takes.
    juce::String acceptedValues() const;
};

// Sets HOME for a shot's "home" value, inside the home the process has (made when missing):
// one 150 characters long ("long"), one with folders read right to left ("rtl"), or that home
// itself ("short").
void usePictureHome (const juce::String& value);

// One picture: a value for every axis, by axis name.
using PictureShot = std::map<juce::String, juce::String>;

const std::vector<PictureAxis>& pictureAxes();
