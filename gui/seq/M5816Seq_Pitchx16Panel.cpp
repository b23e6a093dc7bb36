/*
 * Lays out and colours a row of per-step knobs with a label under each, using controls that the
 * base class holds. resized first has calcGuiBaseStuff work out the rectangles and then applies
 * them, so calcGuiBaseStuff alone moves no child.
 */
#include "gui/seq/M5816Seq_Pitchx16Panel.h"

M5816Seq_Pitchx16Panel::M5816Seq_Pitchx16Panel()
{
    setUpKnobs (knobStyle.get(), "Set the pitch value");
}

M5816Seq_Pitchx16Panel::~M5816Seq_Pitchx16Panel()
{
    // Must happen here: knobStyle belongs to this class and goes before the base that holds the
    // knobs.
    releaseKnobStyle();
}

void M5816Seq_Pitchx16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindKnobs (state, "m5816_pitch");
}

void M5816Seq_Pitchx16Panel::colorMapping()
{
    applyCommonColours();

    for (auto& knob : knobs)
    {
        knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->stepKnobThumb[colorIndex]);
        knob.setKnobTHumbBgColor (knobThumbFill());
    }

    repaint();
}

void M5816Seq_Pitchx16Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int h = getHeight();
    // A first column 30 wide in a panel 100 high gives 42 to the knob and 57 to the label.
    const int knobShare = juce::jmin ((int) (1.43 * firstColumnWidth()), h);
    const int gap = controlGap (knobShare);

    for (int j = 0; j < numSteps; ++j)
    {
        knobRects[(size_t) j] = columnRect (j, gap, knobShare - gap);
        labelRects[(size_t) j] = columnRect (j, knobShare + 1, h - knobShare - 1).reduced (1, 0);
    }
}

void M5816Seq_Pitchx16Panel::resized()
{
    calcGuiBaseStuff();

    for (int j = 0; j < numSteps; ++j)
    {
        knobs[(size_t) j].setBounds (knobRects[(size_t) j]);
        labels[(size_t) j].setBounds (labelRects[(size_t) j]);
    }
}
