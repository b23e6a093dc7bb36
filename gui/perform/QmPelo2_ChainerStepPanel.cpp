/*
 * Runs a row of rotary sliders, each bound to one snapshot parameter. The constructor styles them
 * and setAttachments() binds them. The owner has to fill stepAreas before the layout runs, because
 * resize_guiBounds() only copies those rectangles to the sliders.
 */
#include "gui/perform/QmPelo2_ChainerStepPanel.h"

#include "gui/base/QmHoverCursor.h"

QmPelo2_ChainerStepPanel::QmPelo2_ChainerStepPanel()
{
    for (auto& s : stepSliders)
    {
        addAndMakeVisible (s);
        s.setLookAndFeel (&slotStyle.get());
        s.setName ("ChainerStep");
        s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // In radians clockwise from the top: 234 to 486 degrees, a sweep of 252 with the gap at
        // the bottom.
        s.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        QmHoverCursor::set (s, juce::MouseCursor::UpDownResizeCursor);
        s.setColour (juce::Slider::backgroundColourId, theme->panelBg[colorIndex]);
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
        s.setColour (juce::Slider::textBoxOutlineColourId, theme->ctrlModOutline[colorIndex].brighter (0.1f));
        s.setTooltip ("Set the snapshot of this step");
    }
}

QmPelo2_ChainerStepPanel::~QmPelo2_ChainerStepPanel()
{
    // The last slot's binding first.
    while (! stepAttachments.isEmpty())
        stepAttachments.removeLast();

    // slotStyle is declared after the sliders and so is destroyed before them; they must let go of
    // it here.
    for (auto& s : stepSliders)
        s.setLookAndFeel (nullptr);
}

void QmPelo2_ChainerStepPanel::setAttachments (juce::AudioProcessorValueTreeState& parameters)
{
    // Old bindings go first, so a slider is not tied to two parameters when this is called again.
    stepAttachments.clear();

    for (int k = 0; k < numSlots; ++k)
        stepAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (
            parameters, "snapshot_chainer_step" + juce::String (k + 1), stepSliders[(size_t) k]));
}

void QmPelo2_ChainerStepPanel::setStepSize (int n)
{
    // With n = 4 slots 0 to 3 are enabled; 0 or less disables all of them.
    for (int k = 0; k < numSlots; ++k)
        stepSliders[(size_t) k].setEnabled (k < n);
}

void QmPelo2_ChainerStepPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_ChainerStepPanel::resized()
{
    resize_guiBounds();
}

void QmPelo2_ChainerStepPanel::resize_guiBounds()
{
    // A slot without a rectangle gets an empty one, which avoids reading past the end of
    // stepAreas.
    for (int k = 0; k < numSlots; ++k)
        stepSliders[(size_t) k].setBounds (k < stepAreas.size() ? stepAreas.getReference (k) : juce::Rectangle<int>());
}

void QmPelo2_ChainerStepPanel::colorMapping()
{
    for (auto& s : stepSliders)
    {
        s.setColour (juce::Slider::backgroundColourId, theme->panelBg[colorIndex]);
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
    }

    repaint();
}
