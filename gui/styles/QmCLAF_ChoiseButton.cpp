/*
 * Paints a toggle button as two neighbouring fields, each holding a word or a small picture. The
 * background pass does all the work: it reads the button's properties, splits the bounds, fills
 * both halves and then draws a choice on each. The two picture paths are members that are rescaled
 * at each use, so they carry state from one paint to the next.
 */
#include "gui/styles/QmCLAF_ChoiseButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
constexpr float pictureStroke = 1.5f;

// One side: the picture when the choice names it, else the choice as text.
void drawChoice (juce::Graphics& g, const juce::String& choice, const char* pictureName, juce::Path& picture,
                 juce::Rectangle<float> area, const juce::Font& font)
{
    // Each side knows one picture name: "tri" works for the first choice and "rect" for the
    // second. Swapped, they are written as plain words.
    if (choice != pictureName)
    {
        QmButtonFaces::fittedText (g, choice, font, area.toNearestInt(), 0.3f);
        return;
    }

    // Fitting into nothing would leave the picture where the previous button put it.
    if (area.isEmpty())
        return;

    // The stroke takes the colour the caller set last, so setColour must come before each
    // drawChoice call.
    picture.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    g.strokePath (picture, juce::PathStrokeType (pictureStroke));
}
} // namespace

QmCLAF_ChoiseButton::QmCLAF_ChoiseButton()
{
    // The path stays open, so the stroke shows a peak without a base line.
    triangle.startNewSubPath (0.0f, 100.0f);
    triangle.lineTo (50.0f, 0.0f);
    triangle.lineTo (100.0f, 100.0f);

    squareWave.startNewSubPath (0.0f, 50.0f);
    squareWave.lineTo (0.0f, 0.0f);
    squareWave.lineTo (50.0f, 0.0f);
    squareWave.lineTo (50.0f, 100.0f);
    squareWave.lineTo (100.0f, 100.0f);
    squareWave.lineTo (100.0f, 50.0f);
}

void QmCLAF_ChoiseButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    const QmStyleProps props (button);
    g.fillAll (props.colour ("bgcolor", juce::Colour (0xff202020)));

    const auto bounds = button.getLocalBounds().toFloat();
    const auto edge = bounds.reduced (1.0f);
    auto inner = bounds.reduced (2.0f, 3.0f);
    // removeFromLeft also shrinks inner, which from here on is the right half. A button of 100 by
    // 24 has an edge width of 98 and an inner width of 96, so the left part gets 49 and the right
    // keeps 47.
    const auto left = inner.removeFromLeft (0.5f * edge.getWidth());
    const auto padding = 0.03f * left.getWidth();
    const auto first = left.reduced (padding, 0.0f);
    const auto second = inner.reduced (padding, 0.0f);

    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);
    const auto textOn = button.findColour (juce::TextButton::textColourOnId);
    const auto textOff = button.findColour (juce::TextButton::textColourOffId);
    const auto isOn = button.getToggleState();

    g.setColour (isOn ? off : on);
    g.fillRect (first);
    g.setColour (isOn ? on : off);
    g.fillRect (second);

    // The split left inner's height alone, so a 24 pixel high button still has 18 here, and the
    // default 0.83 gives a font height of 14.94.
    const auto font = QmButtonFaces::font ("SemiBold", props.number ("fontsize", 0.83f) * inner.getHeight());

    g.setColour (isOn ? textOff : textOn);
    drawChoice (g, props.text ("choice1", "----"), "tri", triangle, first, font);
    g.setColour (isOn ? textOn : textOff);
    drawChoice (g, props.text ("choice2", "----"), "rect", squareWave, second, font);

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::sideMarks (g, edge, textOn);
}

void QmCLAF_ChoiseButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
