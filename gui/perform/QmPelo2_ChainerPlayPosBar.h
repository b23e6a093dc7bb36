#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The thin bar over the chainer's slots that marks the slot being played. It follows the
// engine's chain position (-1: nothing marked; 0..15: that slot, larger values the last). The
// marker is a child drawable, so a position change repaints only the marker.
//
// Message thread only.
class QmPelo2_ChainerPlayPosBar : public juce::Component,
                                  public juce::Value::Listener
{
public:
    static constexpr int numCells = 16;

    QmPelo2_ChainerPlayPosBar (juce::Colour background, juce::Colour marker, const juce::Value& position);
    ~QmPelo2_ChainerPlayPosBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;

    void setBgColor (juce::Colour);

    const juce::Array<juce::Rectangle<float>>& getCells() const noexcept { return cells; }
    const juce::DrawablePath& getMarker() const noexcept { return marker; }
    bool isShownInItsWindow() const;

private:
    juce::Colour bgColour, markerColour;
    juce::Array<juce::Rectangle<float>> cells;
    juce::Path markerPath;
    juce::DrawablePath marker;
    juce::Value position;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_ChainerPlayPosBar)
};
