#pragma once

#include "tools/picture/PictureAxes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class Qmpelorin2AudioProcessor;
class Qmpelorin2AudioProcessorEditor;

// A fresh processor with its editor opened off-screen as one picture asks (every axis applied,
// before and after the editor opens); the tool draws it, and tests measure what it draws.
class PictureEditor
{
public:
    // Axes the shot leaves out take their defaults.
    explicit PictureEditor (const PictureShot& shot);
    ~PictureEditor();

    // Null when the processor made no editor.
    Qmpelorin2AudioProcessorEditor* editor() const { return openedEditor; }
    Qmpelorin2AudioProcessor& processor() { return *ownProcessor; }

    // The shot's panel, found in the open editor (null when it is not there).
    juce::Component* panel() const;
    // The panel's area of the editor, in the editor's pixels (empty without a panel).
    juce::Rectangle<int> area() const;
    // The panel as the editor shows it (invalid without a panel), or as it draws itself apart
    // from the window (PicturePanel::drawApart; area() is then not where its picture lies).
    juce::Image draw() const;

    // Every axis at its default, then the given values.
    static PictureShot shotWith (std::initializer_list<std::pair<const juce::String, juce::String>> values);

private:
    PictureShot shot;
    std::unique_ptr<Qmpelorin2AudioProcessor> ownProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> opened;
    Qmpelorin2AudioProcessorEditor* openedEditor = nullptr;
    juce::Component* shotPanel = nullptr;
    std::function<juce::Image (Qmpelorin2AudioProcessorEditor&, juce::Component&)> drawApart;
};
