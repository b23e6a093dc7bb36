#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One point of the velocity curve editor: a break point (a corner of the line) or a curve
// point (pulls the line into a curve). Its position is kept as fractions of the editor's
// size; mouse events go to the editor, which owns every edit.
//
// Message thread only.
class ControlPoint : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    enum Role
    {
        startPoint = 0,
        endPoint = 1,
        innerPoint = 2
    };

    ControlPoint();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void setBreakPointFlag (bool isBreak);
    bool isBreakPoint() const noexcept { return breakFlag; }
    juce::Point<float> centre() const;

    float xFactor = 0.0f, yFactor = 1.0f;
    int pointRole = innerPoint;
    juce::Colour baseColour { juce::Colour (0xff232629).brighter (2.3f) };

private:
    bool breakFlag = true;
    juce::Rectangle<float> drawArea;
    juce::Path cross;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlPoint)
};
