#include "gui/styles/QmButtonFaces.h"

#include "gui/styles/QmStyleProps.h"

namespace QmButtonFaces
{
namespace
{
constexpr juce::uint32 greyFrameColour = 0xffaaaaaa;
constexpr float sideMarkThickness = 1.5f;
} // namespace

juce::Colour offColour (const juce::Button& button)
{
    return button.findColour (juce::TextButton::buttonColourId);
}

juce::Colour onColour (const juce::Button& button)
{
    return button.findColour (juce::TextButton::buttonOnColourId);
}

juce::Colour toggleTextColour (const juce::Button& button)
{
    return button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                      : juce::TextButton::textColourOffId);
}

juce::Colour pressTextColour (const juce::Button& button)
{
    return button.findColour (button.isDown() ? juce::TextButton::textColourOnId
                                              : juce::TextButton::textColourOffId);
}

void flatBackground (juce::Graphics& g, const juce::Button& button)
{
    g.fillAll (offColour (button));
}

void framedFlatBackground (juce::Graphics& g, const juce::Button& button, bool highlighted, int frameColourId)
{
    flatBackground (g, button);

    if (highlighted)
    {
        g.setColour (button.findColour (frameColourId));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void noText (juce::Graphics&, const juce::Button&)
{
}

juce::Rectangle<float> insetArea (juce::Rectangle<float> bounds, float fraction)
{
    return bounds.reduced (juce::jmax (1.0f, fraction * bounds.getHeight()));
}

juce::Rectangle<float> reducedIconArea (const juce::Button& button)
{
    const auto area = button.getLocalBounds().toFloat().reduced (1.0f);
    const QmStyleProps props (button);

    if (! props.has ("reduce"))
        return area;

    return area.reduced (props.number ("reduce", 0.0f) * area.getHeight());
}

void greyFrame (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setColour (juce::Colour (greyFrameColour));
    g.drawRect (bounds, 1.0f);
}

void sideMarks (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (area.isEmpty())
        return;

    g.setColour (colour);
    g.drawLine (area.getX(), area.getY(), area.getX(), area.getBottom(), sideMarkThickness);
    g.drawLine (area.getRight(), area.getY(), area.getRight(), area.getBottom(), sideMarkThickness);
}

juce::Font font (const juce::String& typefaceName, float height)
{
    return juce::Font (typefaceName, height, juce::Font::bold);
}

void fittedText (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Rectangle<int> area,
                 float minimumScale)
{
    if (text.isEmpty() || area.isEmpty())
        return;

    g.setFont (f);
    g.drawFittedText (text, area, juce::Justification::centred, 1, minimumScale);
}
} // namespace QmButtonFaces
