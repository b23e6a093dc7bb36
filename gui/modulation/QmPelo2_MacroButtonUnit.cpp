/*
 * Puts a macro button, its caption and a drag handle into one cell and ties the button to its
 * parameter. The constructor sets names, colours and styles, setAttachments binds the parameter
 * later, and colorMapping takes the panel colour again after a theme change. The index counts from
 * 0 while names and identifiers start at 5, so index 0 is "Macro5" on "mod_macro5".
 */
#include "gui/modulation/QmPelo2_MacroButtonUnit.h"

#include "gui/base/QmParamAttach.h"

QmPelo2_MacroButtonUnit::QmPelo2_MacroButtonUnit (int buttonIndex)
    : index (buttonIndex),
      dragHandle ("Macro" + juce::String (buttonIndex + 5),
                  juce::SharedResourcePointer<QmPelorin2_ColorTheme>()->macroColour[0]),
      button (buttonIndex)
{
    const auto name = "Macro" + juce::String (index + 5);
    const auto bg = theme->panelBg[colorIndex];

    addAndMakeVisible (dragHandle);
    addAndMakeVisible (button);
    addAndMakeVisible (label);

    button.setButtonText (name);
    button.setColour (juce::TextButton::buttonColourId, bg);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xfffdede4));
    button.setColour (juce::TextButton::textColourOffId, bg);
    button.setColour (juce::TextButton::textColourOnId, bg);
    button.setLookAndFeel (buttonStyle);
    button.setTooltip ("Macro button, Right-click to change momentary/toggle mode");

    label.setText (name, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setLookAndFeel (labelStyle);
    label.setColour (juce::Label::backgroundColourId, bg);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffb5b5b5));
    // Clicks on the caption pass through to the unit beneath it.
    label.setInterceptsMouseClicks (false, false);
}

QmPelo2_MacroButtonUnit::~QmPelo2_MacroButtonUnit()
{
    // The binding is dropped before the button is taken down, and the shared styles are released
    // by hand before the controls are destroyed.
    attachment.reset();
    button.setLookAndFeel (nullptr);
    label.setLookAndFeel (nullptr);
}

void QmPelo2_MacroButtonUnit::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    const auto id = "mod_macro" + juce::String (index + 5);
    // The old binding goes before the new one is made, so two never drive the button at once.
    attachment.reset();
    attachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, button);
    button.paramId = id;
}

void QmPelo2_MacroButtonUnit::colorMapping()
{
    const auto bg = theme->panelBg[colorIndex];
    label.setColour (juce::Label::backgroundColourId, bg);
    button.setColour (juce::TextButton::textColourOffId, bg);
    button.setColour (juce::TextButton::buttonColourId, bg);
    repaint();
}

void QmPelo2_MacroButtonUnit::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_MacroButtonUnit::resized()
{
    const int x = 1, w = juce::jmax (0, getWidth() - 2), h = getHeight();
    // The caption takes the lower 40 percent less a small space above it. In a unit of 83 by 53,
    // lab is 21 and r is 4, so the label sits at y 36 with height 17.
    const int lab = juce::jmin (h, (int) (0.4 * h));
    const int r = juce::jmin (lab, (int) (0.2 * lab));
    label.setBounds (x, h - lab + r, w, lab - r);

    const int th = h - lab;
    // The button takes 60 percent of the width and the handle sits in the rest with a 10 percent
    // margin on each side. In the same example the button is 48 by 32, and the handle is at x 52,
    // y 3, measuring 27 by 26.
    const int bw = juce::jmin (w, (int) (0.6 * w));
    button.setBounds (x, 0, bw, th);

    const int rem = w - bw;
    const int mx = (int) (0.1 * rem), my = (int) (0.1 * th);
    dragHandle.setBounds (x + bw + mx, my, juce::jmax (0, rem - 2 * mx), juce::jmax (0, th - 2 * my));
}
