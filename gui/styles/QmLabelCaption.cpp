#include "gui/styles/QmLabelCaption.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmTextInk.h"

namespace QmLabelCaption
{
juce::Colour background (const juce::Label& label)
{
    return label.findColour (juce::Label::backgroundColourId);
}

juce::Colour textColour (const juce::Label& label)
{
    // On an opaque ground of its own an enabled caption reads, whatever colour the panel gave
    // it; a colour that reads already stays as it is.
    const auto text = label.findColour (juce::Label::textColourId);
    const auto ground = background (label);
    return ground.isOpaque() && label.isEnabled() ? QmReadableColour::readableOn (text, ground) : text;
}

void drawLine (juce::Graphics& g, const juce::Label& label, const juce::String& text, const juce::Font& font,
               juce::Colour colour, juce::Justification justification, float minimumScale)
{
    const auto area = label.getLocalBounds().toFloat();

    if (text.isEmpty() || area.isEmpty())
        return;

    // A line taller than the label is centred on it and hangs its descenders out below: such
    // letters move up into the room above them, and where there is not room enough the font
    // gets smaller.
    auto glyphs = QmTextInk::fittedLineInside (font, text, area, justification, minimumScale);

    g.setColour (colour);
    glyphs.draw (g);
}

void drawFilled (juce::Graphics& g, const juce::Label& label, const juce::Font& font)
{
    g.fillAll (background (label));
    drawLine (g, label, label.getText(), font, textColour (label), label.getJustificationType());
}

void drawReadout (juce::Graphics& g, juce::Label& label, juce::String (*format) (double))
{
    // Text that does not begin with a number reads as 0.
    g.fillAll (background (label));
    drawLine (g, label, format (label.getTextValue().toString().getDoubleValue()),
              QmStyleFont::height ("SemiBold", 0.62f * (float) label.getHeight()), textColour (label),
              label.getJustificationType());
}

void drawStepCaption (const QmCLAF_Base& style, juce::Graphics& g, const juce::Label& label, bool framed)
{
    g.fillAll (background (label));

    if (framed)
    {
        g.setColour (textColour (label).withAlpha (0.3f));
        g.drawRect (label.getLocalBounds(), 1);
    }

    style.drawText (g, label.getText(), "SemiBold", label.getLocalBounds().toFloat(), 0.95f, textColour (label),
                    label.getJustificationType());
}
} // namespace QmLabelCaption
