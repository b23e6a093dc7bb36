#pragma once

#include "modulation/QmMPE_EnvShape.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One point of the envelope point field: a child component the user drags directly. A break
// point draws as a filled circle, a curve point as a cross; both grow an outline while the
// pointer is over them or drags them. The pointer itself is hidden over a point, so the point
// is what the user sees moving.
//
// Right presses, releases and double clicks go on to the field (in its coordinates), which
// adds, converts and removes points and takes a moved point's factors on release. While
// dragged, at least 60 % of the point stays inside the field on every side.
//
// Message thread only.
class EnvControlPoint : public juce::Component
{
public:
    EnvControlPoint (bool isBreakPoint, float xFactor, float yFactor);
    ~EnvControlPoint() override;

    // The factors from a position in the field's coordinates (the field is the parent).
    void updatePosFactor (juce::Point<float> positionInField);
    void updatePosFactor (const juce::MouseEvent& e);

    QmMPE_EnvShape::Point getPoint() const noexcept { return { breakFlag, xFactor, yFactor }; }
    // Where the point lies now, as factors of the field: a dragged point takes them only on
    // release, until then they follow its bounds.
    QmMPE_EnvShape::Point getPlacedPoint() const;
    bool isDragging() const noexcept { return dragging; }
    void setPoint (QmMPE_EnvShape::Point p) noexcept;
    bool isBreakPoint() const noexcept { return breakFlag; }
    void setBreakPoint (bool isBreak) noexcept { breakFlag = isBreak; }
    void setColour (juce::Colour c);
    juce::Colour getColour() const noexcept { return colour; }
    bool isActive() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 outlineGrey = 0xff302e32;

private:
    // The factors of a position in the field's coordinates, limited as a released point's.
    QmMPE_EnvShape::Point factorsAt (juce::Point<float> positionInField) const;
    void drawBreakPoint (juce::Graphics&);
    void drawCurvePoint (juce::Graphics&);

    bool breakFlag = true;
    float xFactor = 0.0f, yFactor = 1.0f;
    bool dragging = false;
    juce::Rectangle<float> circle;
    juce::Path cross;
    juce::Colour colour { 0xffb3e7ff };
    juce::ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvControlPoint)
};
