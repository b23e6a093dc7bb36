#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rounded boxes behind the sequencer frame's children: the frame's ground, the control and
// clock boxes, the main box behind the mode editors, and the strip of the mode selector, page
// selector and pages. It is cached as an image at the scale it is shown at (so the editor's
// scaling never resamples it), and redrawn only when the frame lays out or changes colour.
//
// Message thread only.
class SeqFrameBackground : public juce::Component
{
public:
    struct Geometry
    {
        juce::Rectangle<float> leftBox, mainBox, clockBox, modeSelBox, iconSelBox, pageBox, strip;
    };

    struct Colours
    {
        juce::Colour section, frame, editor;
        int mode = 0;
    };

    SeqFrameBackground();

    void setShapes (const Geometry&, const Colours&);
    void paint (juce::Graphics&) override;

    // The outline of the left and clock boxes, and of the main box, by colour mode.
    static juce::Colour sideBoxOutline (const Colours&);
    static juce::Colour mainBoxOutline (const Colours&);

private:
    Geometry geometry;
    Colours colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqFrameBackground)
};
