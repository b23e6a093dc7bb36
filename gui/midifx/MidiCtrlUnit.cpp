/*
 * Sets up one controller output from its name, which selects the kind, the tooltip and the
 * parameter prefix, and stacks the knob above its one or two boxes.
 */
#include "gui/midifx/MidiCtrlUnit.h"

MidiCtrlUnit::MidiCtrlUnit (const juce::String& name)
    : QmFxOutputUnit (name == "PB" ? Kind::pitchBend : Kind::controller),
      unitName (name)
{
    // The name is the knob's caption; "PB" also snaps to its centre.
    knob.valueKnob.setName (name);
    knob.valueKnob.setTooltip (name == "MW"   ? "Sets the modwheel control value"
                               : name == "PB" ? "Sets the pitchbend control value"
                                              : "Sets the aftertouch control value");
}

void MidiCtrlUnit::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // "MW" binds to names starting with "fx_midictrl_mw".
    attachOutput (state, "fx_midictrl_" + unitName.toLowerCase());
}

void MidiCtrlUnit::resized()
{
    calcGuiBaseStuff();
}

void MidiCtrlUnit::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();

    // For H = 100 the knob gets 60 and d is 40, so f = 2, g = 4 and l = 19. The range box spans 66
    // to 81 and the minimum box 85 to 100, each then shrunk by 1 px per side.
    const int e = juce::jmin ((int) (0.605 * H), H);
    knob.setBounds (0, 0, W, e);

    const int d = H - e;
    const int f = juce::jmin ((int) (0.05 * d), d);
    const int g = juce::jmax (1, (int) (0.11 * d));
    const int d2 = d - f;
    const int l = juce::jmin ((int) (0.5 * d2), d2);

    const auto box = [W] (int top, int height)
    { return juce::Rectangle<int> (0, top, W, juce::jmax (0, height)).reduced (1); };

    rangeBox.setBounds (box (e + f + g, l - g));

    if (hasMinimum())
        minBox.setBounds (box (e + f + g + l, d2 - l - g));
}

void MidiCtrlUnit::colorMapping()
{
    colourOutput();
}
