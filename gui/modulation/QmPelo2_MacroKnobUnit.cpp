/*
 * Pairs a rotary knob with a drag handle and ties the knob to one macro parameter. The constructor
 * styles the knob, setAttachments() connects it to the parameter tree, and resized() splits the
 * height between the two.
 */
#include "gui/modulation/QmPelo2_MacroKnobUnit.h"

#include "gui/base/QmParamAttach.h"

QmPelo2_MacroKnobUnit::QmPelo2_MacroKnobUnit (int knobIndex)
    : index (knobIndex),
      dragHandle ("Macro" + juce::String (knobIndex + 1),
                  juce::SharedResourcePointer<QmPelorin2_ColorTheme>()->macroColour[0])
{
    addAndMakeVisible (dragHandle);
    addAndMakeVisible (knob);

    const auto bg = theme->panelBg[colorIndex];
    knob.setName ("Macro" + juce::String (index + 1));
    knob.setLookAndFeel (knobStyle);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The angles run clockwise from the top, so the sweep covers 1.6 pi (288 degrees) and is
    // centred on 2 pi, straight up.
    knob.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
    knob.setTooltip ("Macro knob");
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, bg.brighter (0.2f));
    knob.setColour (juce::Slider::backgroundColourId, bg);
    knob.setColour (juce::Slider::trackColourId, juce::Colour (0xffb5b5b5));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffb5b5b5));
}

QmPelo2_MacroKnobUnit::~QmPelo2_MacroKnobUnit()
{
    // The attachment refers to the knob, so it goes while the knob is still whole.
    attachment.reset();
    knob.setLookAndFeel (nullptr);
}

void QmPelo2_MacroKnobUnit::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    const auto id = "mod_macro" + juce::String (index + 1);
    // Drops the earlier binding before a new one is made on the same knob.
    attachment.reset();
    attachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, knob);
    knob.paramId = id;
}

void QmPelo2_MacroKnobUnit::colorMapping()
{
    knob.setColour (juce::Slider::backgroundColourId, theme->panelBg[colorIndex]);
    repaint();
}

void QmPelo2_MacroKnobUnit::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_MacroKnobUnit::resized()
{
    const int w = getWidth(), h = getHeight();
    // The handle takes 29 % of the height, rounded down, and the knob the rest: h = 50 gives 14
    // and 36.
    const int c = juce::jmin (h, (int) (0.29 * h));
    knob.setBounds (0, 0, w, h - c);
    dragHandle.setBounds (0, h - c, w, c);
}
