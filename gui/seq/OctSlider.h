#pragma once

#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The octave selector of one "Acid" step: five cells for -2..+2 side by side, shorter towards
// both ends, the chosen one filled. A click on a cell chooses it; dragging never changes the
// value; a right click opens the MIDI-learn menu of paramId.
//
// Message thread only.
class OctSlider : public QmSlider
{
public:
    static constexpr int numCells = 5;

    OctSlider();

    // The first cell containing p, or -1.
    int getMouseOverIndex (juce::Point<float> p) const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The cell a value is drawn in: the nearest end for values past -2..+2.
    static int cellForValue (double value);

    juce::String paramId;

    int getHoverCell() const noexcept { return hoverCell; }
    juce::Rectangle<float> getCell (int cell) const { return cells.getRectangle (cell); }
    float getInset (int cell) const { return insets[(size_t) cell]; }

private:
    void track (const juce::MouseEvent& e);

    juce::RectangleList<float> cells;
    bool hover = false;
    int hoverCell = -1;
    std::array<float, numCells> insets {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctSlider)
};
