/*
 * Turns a pitch value into a note name and lays out one dial with two modulation slots below it. A
 * value change and a scale change take the same path: the name is worked out, stored as a property
 * of the dial, and the dial is repainted. Scale colours travel to the drawing style the same way,
 * as text properties.
 */
#include "gui/seq/HexaSeq_Knob.h"

#include "gui/base/QmHoverCursor.h"

#include <cmath>

HexaSeq_Knob::HexaSeq_Knob()
{
    valueKnob.setTooltip ("Set the pitch value");
    // Angles run clockwise from the top, where 2 pi points straight up again. The arc thus reaches
    // 0.45 pi, or 81 degrees, to either side, and the dial stops at its ends.
    valueKnob.setRotaryParameters (1.45f * juce::MathConstants<float>::pi, 2.55f * juce::MathConstants<float>::pi, true);
    valueKnob.onValueChange = [this] { scaleIsUpdated(); };
    QmHoverCursor::set (valueKnob, juce::MouseCursor::UpDownResizeCursor);
}

juce::String HexaSeq_Knob::pitchName (double value) const
{
    // Fractions are cut, not rounded, so 4.9 is named as 4; a value that is not finite is named as
    // 0.
    return getPitchDisp (std::isfinite (value) ? std::trunc (value) : 0.0);
}

void HexaSeq_Knob::scaleIsUpdated()
{
    valueKnob.getProperties().set ("Pitch", pitchName (valueKnob.getValue()));
    // Changing a property does not redraw a component, so the repaint is needed to show the new
    // name.
    valueKnob.repaint();
}

void HexaSeq_Knob::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    setBgColor (bg);
    valueKnob.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);

    juce::Colour text (0xffd5d5d5);
    // Colours are passed as hex text. These literals have a "0x" prefix but toString() writes
    // none, so whatever reads the properties has to accept both forms.
    juce::String scale1 ("0x30eaeae1"), scale2 ("0xffeaeae1");

    if (c == 0)
    {
        text = bg.darker (0.8f);
        scale1 = "0xff9f9f9f";
        scale2 = "0xff101010";
    }
    else if (c == 6)
    {
        text = bg.darker (0.8f);
        scale1 = bg.darker (0.25f).toString();
        scale2 = bg.darker (0.95f).toString();
    }
    else if (c == 11)
    {
        text = theme->hexaCellEdge[c].darker (0.2f);
        const auto brown = juce::Colour (0xffd9a66a).darker (0.05f);
        scale1 = brown.darker (0.35f).toString();
        scale2 = brown.darker (1.2f).toString();
    }

    setTextColor (text);
    valueKnob.getProperties().set ("scaleColor1", scale1);
    valueKnob.getProperties().set ("scaleColor2", scale2);
    valueKnob.repaint();
}

void HexaSeq_Knob::resized()
{
    const float a = (float) juce::jmax (0, getWidth() - 2), b = (float) juce::jmax (0, getHeight() - 2);
    const float e = juce::jmin (b, 0.37f * b);
    valueKnob.setBounds (1, 1, (int) a, (int) (b - e));

    const float f = 0.18f * a;
    const float l = 0.12f * e;
    const float inner = e - 2.0f * l;
    const float bandHeight = inner - juce::jmax (2.0f, 0.15f * inner);
    const float bandWidth = a - 2.0f * f;
    // The first slot takes its width before the second, which gets what is left, so they cannot
    // overlap. At 92 by 92 the band is 57.6 wide and both sides come to 21; at a band width of 30
    // the second would shrink to about 8. The limits at zero keep a tiny knob from getting
    // negative sizes.
    const float side1 = juce::jmax (0.0f, juce::jmin (bandWidth, bandHeight));
    const float side2 = juce::jmax (0.0f, juce::jmin (bandHeight, bandWidth - side1));
    const float y = b + l - e + 1.0f;
    modSlot1.setBounds ((int) (f + 1.0f), (int) y, (int) side1, (int) side1);
    modSlot2.setBounds ((int) (f + 1.0f + bandWidth - side2), (int) y, (int) side2, (int) side2);
}
