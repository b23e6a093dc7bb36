/*
 * Stacks a caption label over a modulatable number box and colours both from the theme entries
 * picked by colorIndex. The parameter binding goes straight to the box, while the caption only
 * shows text and lets mouse clicks through. paint fills the ground with the baseColor that
 * colorMapping stored last.
 */
#include "gui/seq/HexaSeq_NumbBox.h"

HexaSeq_NumbBox::HexaSeq_NumbBox (const juce::String& captionText, juce::String tooltip)
{
    addAndMakeVisible (caption);
    caption.setText (captionText, juce::dontSendNotification);
    caption.setLookAndFeel (&captionStyle.get());
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (box);
    box.valueKnob.setTooltip (tooltip);
}

HexaSeq_NumbBox::~HexaSeq_NumbBox()
{
    // The label must not keep pointing at the shared style, which is destroyed with its last
    // holder.
    caption.setLookAndFeel (nullptr);
}

void HexaSeq_NumbBox::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    box.setAttachments (state, parameterId);
}

void HexaSeq_NumbBox::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    baseColor = bg;
    caption.setColour (juce::Label::backgroundColourId, bg);
    caption.setColour (juce::Label::textColourId, theme->hexaCell[c]);
    box.setBgColor (bg);
    box.setModknobOutlineColor (theme->stepModOutline[c]);
    box.setNumbBoxOutlineColor (bg.darker (0.48f));
    box.setNumbBoxTextColor (theme->stepNumberText[c].brighter (0.1f));
    repaint();
}

void HexaSeq_NumbBox::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void HexaSeq_NumbBox::resized()
{
    const int w = getWidth(), h = getHeight();
    // For h = 50 the caption takes 20, gap is 6, and the box starts at 26 with a height of 21.
    const int captionHeight = (int) (0.41 * h);
    const int side = (int) (0.05 * w);
    caption.setBounds (side, 0, juce::jmax (0, w - 2 * side), captionHeight);
    const int rest = h - captionHeight;
    const int gap = (int) (0.2 * rest);
    box.setBounds (0, captionHeight + gap, w, (int) (0.9 * (rest - gap)));
}
