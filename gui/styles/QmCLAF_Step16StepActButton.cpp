/*
 * Draws a step cell in two passes that both rely on QmStepCellFaces: the joined cell, then its
 * content. The button's text serves as a key: five exact strings select an icon and anything else
 * is written out, so rewording a button can turn its icon into letters.
 */
#include "gui/styles/QmCLAF_Step16StepActButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStepCellFaces.h"

void QmCLAF_Step16StepActButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    QmStepCellFaces::joinedCell (g, button, shouldDrawButtonAsHighlighted);
}

void QmCLAF_Step16StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QmVorlun4Icons;

    const auto colour = QmStepCellFaces::textColour (button);
    const auto textArea = QmStepCellFaces::textArea (button);
    const auto text = button.getButtonText();
    const auto t = textArea.toFloat();
    // Leaves 58 % of each dimension: a text area of 100 by 50 gives 58 by 29. The "M<" and "R<"
    // icons start from the full text area instead and so come out larger.
    const auto a = t.reduced (0.21f * t.getWidth(), 0.21f * t.getHeight());

    // The arrows, the skip sign and the loudspeaker stretch to the cell's shape; the reload
    // arrow keeps its own.
    if (text == "x1")
        svgOrderArrowRight.draw (g, a.withTrimmedLeft (0.1f * a.getWidth()), colour, /* keepProportions */ false);
    else if (text == "<")
        svgOrderArrowLeft.draw (g, a.withWidth (0.9f * a.getWidth()), colour, /* keepProportions */ false);
    else if (text == "S<")
        svgSkip.draw (g, a, colour, /* keepProportions */ false);
    else if (text == "M<")
        svgMute.draw (g, t.reduced (0.05f * t.getWidth(), 0.15f * t.getHeight()), colour, /* keepProportions */ false);
    else if (text == "R<")
        svgReload.draw (g, t.reduced (0.1f * t.getWidth(), 0.1f * t.getHeight()), colour);
    else
    {
        // The comparisons above are exact and case-sensitive, so "X1" ends up here as plain text.
        g.setColour (colour);
        QmButtonFaces::fittedText (g, text, QmButtonFaces::font ("SemiBold", 0.8f * t.getHeight()), textArea, 0.5f);
    }
}
