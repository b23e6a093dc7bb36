/*
 * Paints a step cell in two passes that keep no state between them: the background pass lays down
 * the rounded cell, and the text pass puts an icon or a word over it. The button's text picks the
 * symbol and also the separate path of the "Lock" row, which both passes find with the same test.
 * Fill colours follow from the on and off colours, the toggle state and the highlight.
 */
#include "gui/styles/QmCLAF_StepButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStepCellFaces.h"

namespace
{
constexpr float stepCorner = 4.0f;

// The padlock row draws its own way: no outline, nothing at all while off and at rest.
bool isLockRow (const juce::Button& button)
{
    return button.getButtonText() == "Lock";
}

// Side margins of 12 % and top and bottom margins of 3 % of the height, so a wide cell keeps
// the margins of a narrow one.
juce::Rectangle<float> cellArea (juce::Rectangle<float> bounds)
{
    // A button of 50 by 20 gives a cell at x 2.4 and y 0.6 that is 45.2 wide and 18.8 high. A
    // button narrower than 0.24 of its height gets width 0 instead of a negative one.
    const auto h = bounds.getHeight();
    return { bounds.getX() + 0.12f * h, bounds.getY() + 0.03f * h,
             juce::jmax (0.0f, bounds.getWidth() - 0.24f * h), juce::jmax (0.0f, h - 0.06f * h) };
}
} // namespace

void QmCLAF_StepButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto cell = cellArea (button.getLocalBounds().toFloat());
    const auto inner = cell.reduced (1.0f);
    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);
    const auto outline = off.darker (0.8f);
    const auto isOn = button.getToggleState();
    const auto highlighted = shouldDrawButtonAsHighlighted;

    // An outline round nothing would still show as a line.
    if (cell.isEmpty())
        return;

    if (isLockRow (button))
    {
        if (highlighted)
        {
            g.setColour (outline.withAlpha (0.4f));
            g.fillRoundedRectangle (inner, stepCorner);
        }

        // Comes after the highlight fill, which is a pixel smaller on each side, so an opaque on
        // colour hides it and the darker shade alone marks the highlight.
        if (isOn)
        {
            g.setColour (highlighted ? on.darker (0.29f) : on);
            g.fillRoundedRectangle (cell, stepCorner);
        }

        return;
    }

    if (isOn)
        g.setColour (highlighted ? on.darker (0.29f) : on);
    else
        g.setColour (off.darker (highlighted ? 0.25f : 0.15f));

    g.fillRoundedRectangle (cell, stepCorner);

    g.setColour (outline);
    g.drawRoundedRectangle (cell, stepCorner, 1.0f);

    // This ring sits one pixel inside the outline and takes the on colour even while the step is
    // off.
    if (highlighted)
    {
        g.setColour (on.brighter (0.15f));
        g.drawRoundedRectangle (inner, stepCorner, 1.0f);
    }
}

void QmCLAF_StepButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QmVorlun4Icons;

    const auto isOn = button.getToggleState();
    // Repeats the background pass's fill without the highlight, so the two must change together or
    // the text colour is chosen against the wrong ground. A "Lock" cell has no fill while off and
    // at rest, so it passes no ground.
    const auto ground = isOn ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button).darker (0.15f);
    const auto colour = isLockRow (button) ? QmStepCellFaces::textColour (button)
                                           : QmStepCellFaces::textColour (button, ground);
    const auto textArea = QmStepCellFaces::textArea (button);
    const auto text = button.getButtonText();
    const auto t = textArea.toFloat();
    // The margins come off both sides, which leaves the icon 60 % of the width and 70 % of the
    // height.
    const auto icons = t.reduced (0.2f * t.getWidth(), 0.15f * t.getHeight());

    if (text == "OnOff")
        onoffSvgData.draw (g, icons, colour);
    else if (text == "Acc")
        svgBikkuri.draw (g, icons, colour);
    else if (text == "Slide")
        svgSlide.draw (g, icons, colour, true, juce::MathConstants<float>::pi * 0.75f); // turned to point down-left
    else if (text == "Skip")
    {
        g.setColour (colour);
        QmButtonFaces::fittedText (g, text, QmButtonFaces::font ("SemiBold", 0.9f * (float) button.getHeight()),
                                   textArea, 0.3f);
    }
    else if (isLockRow (button))
        (button.getToggleState() ? lockCloseSvg : lockOpenSvg)
            .draw (g, t.reduced (0.1f * t.getWidth(), 0.1f * t.getHeight()), colour);
}
