#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// An octave selector of five cells, octaves -2 to +2 (cell i is octave i - 2), drawn as a
// tent: the middle cell full height, the outer ones shorter. The value is the octave; the
// panel that uses it sets the range (-2..2), the colours and the start value. Nothing
// constructs it.
class M5816OctSlider : public juce::Slider
{
public:
    static constexpr int numCells = 5;

    // The cell under a point (left and top edges inside, right and bottom outside), else -1.
    int getMouseOverIndex (juce::Point<float> p) const;
    // The selected cell: value + 2, truncated and limited to 0..4.
    int getCurOct() const;

    juce::Rectangle<float> getCell (int i) const { return cells[(size_t) i]; }
    // Where cell i is drawn: half a pixel right, one narrower, its inset off top and bottom.
    juce::Rectangle<float> getDrawnCell (int i) const;
    int getHoverIndex() const noexcept { return hoverIndex; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    std::array<juce::Rectangle<float>, numCells> cells;
    std::array<float, numCells> insets {};
    bool isHovered = false;
    int hoverIndex = -1;
};
