/*
 * Lays out choices in rows of three with a pair of modulation slots beside them, and binds those
 * slots to the same parameter id as the choice. resize_guiBounds computes both the cells and
 * pairBounds, which resized then applies to the slots.
 */
#include "gui/seq/SlottedChoiceButton.h"

SlottedChoiceButton::SlottedChoiceButton (const juce::StringArray& choiceTexts, int rowCount, float strip,
                                          bool slotsSideBySide)
    : ParamChoiceButton (choiceTexts, "Seq Dir", 3),
      modPair (slotsSideBySide),
      rows (rowCount),
      stripFraction (strip)
{
    addAndMakeVisible (modPair);
    modPair.setBgColor (theme->panelBg[colorIndex]);
    modPair.setThumbColor (theme->ctrlModOutline[colorIndex]);
}

void SlottedChoiceButton::afterBinding (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    modPair.setAttachments (state, id);
}

void SlottedChoiceButton::colorMapping()
{
    modPair.setBgColor (theme->panelBg[colorIndex]);
    modPair.setThumbColor (theme->ctrlModOutline[colorIndex]);
    ParamChoiceButton::colorMapping();
}

void SlottedChoiceButton::resize_guiBounds()
{
    const auto inner = innerArea();
    const int strip = (int) (stripFraction * (float) inner.getWidth());
    const int rest = inner.getWidth() - strip;
    // An inner area of 210 x 52 with strip 0.18 and two rows gives a strip of 37, a rest of 173
    // and cells of 56 x 24, so the block starts 2 pixels in on both axes.
    const int cw = (int) (0.328 * rest);
    const int ch = rows > 1 ? (int) (0.48 * inner.getHeight()) : inner.getHeight();

    // The block of cells is centred in the area left of the strip.
    const int x0 = inner.getX() + (rest - 3 * cw) / 2;
    const int y0 = inner.getY() + (inner.getHeight() - rows * ch) / 2;

    // Cells fill row by row: index 4 is the middle of the second row.
    for (size_t i = 0; i < cellBounds.size(); ++i)
        cellBounds[i] = { x0 + (int) (i % 3) * cw, y0 + (int) (i / 3) * ch, cw, ch };

    const int h = inner.getHeight();
    const int left = (int) (0.1 * strip + 0.03 * h), right = (int) (0.03 * h);
    // The limits keep the size from going negative when the button is very small.
    pairBounds = { inner.getRight() - strip + left, inner.getY() + 1, juce::jmax (0, strip - left - right),
                   juce::jmax (0, h - 2) };
}

void SlottedChoiceButton::resized()
{
    ParamChoiceButton::resized();
    modPair.setBounds (pairBounds);
}
