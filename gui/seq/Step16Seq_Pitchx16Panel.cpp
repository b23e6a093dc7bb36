/*
 * Draws no bars itself but lays out a bar and a label per step and routes mouse events from the
 * row to the bar sliders. calcGuiBaseStuff computes the rectangles and the drag limits, resized
 * applies them, and the mouse handlers use the same rectangles for hit tests. The pointer current
 * links the handlers: it names the slider that receives the events, and it is null when there is
 * none.
 */
#include "gui/seq/Step16Seq_Pitchx16Panel.h"

Step16Seq_Pitchx16Panel::Step16Seq_Pitchx16Panel()
{
    setUpKnobs (barStyle.get(), "Set the step pitch value");

    for (auto& knob : knobs)
    {
        knob.valueKnob.setSliderStyle (juce::Slider::LinearBarVertical);
        // A press on a bar reaches the row, which hands it on; the slots keep their own.
        knob.setInterceptsMouseClicks (false, true);
        knob.valueKnob.setInterceptsMouseClicks (false, false);
    }

    setTooltip ("Set the step pitch value");
}

Step16Seq_Pitchx16Panel::~Step16Seq_Pitchx16Panel()
{
    // The knobs belong to the base class and outlive barStyle, which is a member here, so the
    // style has to be detached in this body.
    releaseKnobStyle();
}

void Step16Seq_Pitchx16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindKnobs (state, "step16_pitch");
}

void Step16Seq_Pitchx16Panel::colorMapping()
{
    applyCommonColours();
    const int c = colorIndex;
    const auto thumb = c == 0 || c == 6 ? theme->accentStep16[c].darker (0.1f) : theme->accentStep16[c].brighter (0.1f);

    for (auto& knob : knobs)
        knob.valueKnob.setColour (juce::Slider::thumbColourId, thumb);

    repaint();
}

void Step16Seq_Pitchx16Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int h = getHeight();
    // With a height of 120 the bars end at 99 and the labels start at 100 with a height of 20,
    // which leaves one pixel between them.
    const int barShare = (int) (0.83 * h);
    const int gap = controlGap (barShare);

    for (int j = 0; j < numSteps; ++j)
    {
        barRects[(size_t) j] = columnRect (j, gap, barShare - gap);
        labelRects[(size_t) j] = columnRect (j, barShare + 1, h - barShare - 1).reduced (1, 0);
    }

    // Drags are tested on this fixed line through the bars, so a pointer that leaves the row above
    // or below still finds a bar by its x. The right limit is one less than getRight() because
    // contains() leaves the right edge out.
    dragLine = h / 2;
    dragLeft = barRects.front().getX() + 1;
    dragRight = barRects.back().getRight() - 1;
}

void Step16Seq_Pitchx16Panel::resized()
{
    calcGuiBaseStuff();

    for (int j = 0; j < numSteps; ++j)
    {
        knobs[(size_t) j].setBounds (barRects[(size_t) j]);
        labels[(size_t) j].setBounds (labelRects[(size_t) j]);
    }
}

juce::Slider* Step16Seq_Pitchx16Panel::getSliderAtLocation (const juce::Point<int>& p)
{
    for (int j = 0; j < numSteps; ++j)
        if (barRects[(size_t) j].contains (p))
            return &knobs[(size_t) j].valueKnob;

    return nullptr;
}

void Step16Seq_Pitchx16Panel::mouseDown (const juce::MouseEvent& e)
{
    // The bar is looked up afresh, whatever hovering left in current. A press between two bars
    // sets it to null.
    current = getSliderAtLocation (e.getPosition());

    if (current != nullptr)
        current->mouseDown (e.getEventRelativeTo (current));
}

void Step16Seq_Pitchx16Panel::mouseDrag (const juce::MouseEvent& e)
{
    // jlimit needs its lower bound first, and in a very narrow row dragLeft can pass dragRight,
    // hence the jmin and jmax.
    const int x = juce::jlimit (juce::jmin (dragLeft, dragRight), juce::jmax (dragLeft, dragRight), e.getPosition().getX());
    auto* under = getSliderAtLocation ({ x, dragLine });

    // Over a gap between bars nothing is sent and current stays, so its gesture goes on if the
    // pointer returns.
    if (under == nullptr)
        return;

    // The bar being left gets its mouseUp before the next one gets a mouseDown, which keeps each
    // gesture closed. The new bar takes this event as a press, so it is not sent again as a drag.
    if (under != current)
    {
        if (current != nullptr)
            current->mouseUp (e.getEventRelativeTo (current));

        current = under;
        current->mouseDown (e.getEventRelativeTo (current));
        return;
    }

    current->mouseDrag (e.getEventRelativeTo (current));
}

void Step16Seq_Pitchx16Panel::mouseUp (const juce::MouseEvent& e)
{
    if (current != nullptr)
        current->mouseUp (e.getEventRelativeTo (current));

    current = nullptr;
}

void Step16Seq_Pitchx16Panel::mouseEnter (const juce::MouseEvent& e)
{
    // Hovering sets current too, so getCurrentSlider() can be non-null with no button pressed.
    current = getSliderAtLocation (e.getPosition());

    if (current != nullptr)
    {
        current->mouseEnter (e.getEventRelativeTo (current));
        current->repaint();
    }
}

void Step16Seq_Pitchx16Panel::mouseExit (const juce::MouseEvent& e)
{
    if (current != nullptr)
        current->mouseExit (e.getEventRelativeTo (current));

    current = nullptr;
}
