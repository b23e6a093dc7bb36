#include "gui/styles/QmReadingOrderLines.h"

#include "gui/styles/QmTextShaper.h"

namespace QmReadingOrderLines
{
void draw (juce::Graphics& g, const juce::TextLayout& layout, const juce::String& text, juce::Justification justification,
           juce::Rectangle<float> area)
{
    // Where the layout places its block, as TextLayout::draw places it.
    const auto origin = justification.appliedToRectangle ({ 0.0f, 0.0f, layout.getWidth(), layout.getHeight() }, area).getPosition();

    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto& line = layout.getLine (i);
        if (line.runs.isEmpty())
            continue;

        const auto start = line.stringRange.getStart();
        auto lineText = text.substring (start, line.stringRange.getEnd()).trim();
        if (lineText.isEmpty())
            continue;

        // The line as it stands in its paragraph: the paragraph's direction and what is open
        // where the line starts.
        const auto paragraphStart = text.substring (0, start).lastIndexOfAnyOf ("\r\n") + 1;
        auto paragraphEnd = text.indexOfAnyOf ("\r\n", start);
        if (paragraphEnd < 0)
            paragraphEnd = text.length();
        const auto paragraph = text.substring (paragraphStart, paragraphEnd);
        const auto leadingBlanks = text.substring (start, line.stringRange.getEnd()).length()
                                   - text.substring (start, line.stringRange.getEnd()).trimStart().length();
        lineText = QmTextShaper::openAt (paragraph, start + leadingBlanks - paragraphStart) + lineText;

        // One font and colour a line: the layout's first run's (a line of the alert's text is
        // all of one attribute).
        const auto& run = *line.runs.getFirst();
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (run.font, lineText, 0.0f, 0.0f);

        const auto was = line.getLineBoundsX();
        const auto width = glyphs.getBoundingBox (0, -1, true).getWidth();
        auto left = was.getStart();

        if (justification.testFlags (juce::Justification::horizontallyCentred))
            left = was.getStart() + (was.getLength() - width) * 0.5f;
        else if (justification.testFlags (juce::Justification::right))
            left = was.getEnd() - width;

        g.setColour (run.colour);
        glyphs.draw (g, juce::AffineTransform::translation (origin.x + left, origin.y + line.lineOrigin.y));
    }
}
} // namespace QmReadingOrderLines
