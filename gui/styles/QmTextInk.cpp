#include "gui/styles/QmTextInk.h"

#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmTextShaper.h"

#include <cmath>

namespace QmTextInk
{
namespace
{
constexpr const char* ellipsis = "...";

// The width the framework measures a fitted line by: from its first glyph's left to its last
// glyph's right, white space at both ends trimmed.
float lineWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text.trim(), 0.0f, 0.0f);
    const auto n = glyphs.getNumGlyphs();
    return n == 0 ? 0.0f : glyphs.getGlyph (n - 1).getRight() - glyphs.getGlyph (0).getLeft();
}

bool fitsSqueezed (float width, float room, float minimumScale)
{
    // As the framework decides whether a line fits squeezed.
    return width * minimumScale < room;
}

bool isAscii (const juce::String& text) noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (t.getAndAdvance() >= 0x80)
            return false;

    return true;
}

float effectiveMinimumScale (float minimumScale)
{
    return minimumScale == 0.0f ? juce::Font::getDefaultMinimumHorizontalScaleFactor() : minimumScale;
}
} // namespace

juce::GlyphArrangement fittedLine (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Justification justification, float minimumScale)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, cutAtLogicalEnd (font, text, area.getWidth(), minimumScale), area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), justification, 1, minimumScale);
    return glyphs;
}

juce::Rectangle<float> inkOf (juce::GlyphArrangement glyphs)
{
    juce::Rectangle<float> ink;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        juce::Path outline;
        glyphs.getGlyph (i).createPath (outline);

        if (! outline.isEmpty())
            ink = ink.isEmpty() ? outline.getBounds() : ink.getUnion (outline.getBounds());
    }

    return ink;
}

bool laysOutInReadingOrder (const juce::Font& font, const juce::String& text)
{
    auto* typeface = dynamic_cast<QmFallbackTypeface*> (font.getTypefacePtr().get());
    return typeface != nullptr && typeface->laysOutShaped (text);
}

juce::String cutAtLogicalEnd (const juce::Font& font, const juce::String& text, float width, float minimumScale)
{
    if (text.containsAnyOf ("\r\n") || ! laysOutInReadingOrder (font, text))
        return text;

    const auto scale = effectiveMinimumScale (minimumScale);
    const auto trimmed = text.trim();

    if (fitsSqueezed (lineWidth (font, trimmed), width, scale))
        return text;

    // The places a cut may fall: before a character that does not belong to the one before it.
    juce::Array<int> cuts;
    {
        int i = 0;
        for (auto t = trimmed.getCharPointer(); ! t.isEmpty(); ++i)
            if (! QmTextShaper::continuesCluster (t.getAndAdvance()) && i > 0)
                cuts.add (i);
    }

    // A start cut short may lose the letter that gave the whole its direction: a mark keeps it.
    // The ellipsis goes in where the text is cut and reads with the words it ends: where they
    // run against the paragraph (a Hebrew name after a Latin word), a mark of their direction
    // after it keeps it beside them rather than at the paragraph's end.
    const auto direction = (juce::juce_wchar) (QmTextShaper::readsRightToLeft (trimmed) ? 0x200f : 0x200e);
    const auto shortened = [&] (int length)
    {
        const auto kept = trimmed.substring (0, length).trimEnd();
        auto line = juce::String::charToString (direction) + kept + ellipsis;

        if (const auto atCut = QmTextShaper::directionAtEnd (kept); atCut != 0 && atCut != direction)
            line += juce::String::charToString (atCut);

        return line;
    };

    // The longest start that fits: shorter starts are never wider.
    int low = 0, high = cuts.size() - 1, best = -1;
    while (low <= high)
    {
        const auto middle = (low + high) / 2;
        if (fitsSqueezed (lineWidth (font, shortened (cuts[middle])), width, scale))
        {
            best = middle;
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }

    return shortened (best >= 0 ? cuts[best] : 0);
}

namespace
{
// The baseline of a line as the framework lays it out (its first glyph's). The font's descenders
// reach its descent below it: a field sized for its font lets plain descenders touch its bottom,
// so letters that reach no lower than they do are not out of the field.
float baselineOf (juce::GlyphArrangement& laidOut)
{
    return laidOut.getNumGlyphs() > 0 ? laidOut.getGlyph (0).getBaselineY() : 0.0f;
}

// fittedLine, with the letters kept inside the area (to the tolerance). With keepDescenders,
// a line whose letters reach out no further than the font's descenders is left as it is laid
// out; any other line that reaches out is placed again, all its letters inside the area.
juce::GlyphArrangement fittedLineWithin (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                         juce::Justification justification, float minimumScale, float tolerance,
                                         bool keepDescenders)
{
    // A line taller than the area is centred on it and hangs out at both ends: its letters
    // move into the room there is, and where there is not room enough the font gets smaller.
    auto glyphs = fittedLine (font, text, area, justification, minimumScale);
    auto ink = inkOf (glyphs);

    if (ink.isEmpty())
        return glyphs;

    if (keepDescenders && ink.getY() >= area.getY() - tolerance
        && ink.getBottom() <= juce::jmax (area.getBottom(), baselineOf (glyphs) + font.getDescent()) + tolerance)
        return glyphs;

    if (ink.getHeight() > area.getHeight() + tolerance)
    {
        glyphs = fittedLine (font.withHeight (font.getHeight() * area.getHeight() / ink.getHeight()), text, area,
                             justification, minimumScale);
        ink = inkOf (glyphs);
    }

    if (const auto below = ink.getBottom() - area.getBottom(); below > tolerance)
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, -juce::jmin (below, ink.getY() - area.getY()));
    else if (const auto above = area.getY() - ink.getY(); above > tolerance)
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, juce::jmin (above, area.getBottom() - ink.getBottom()));

    return glyphs;
}
} // namespace

juce::GlyphArrangement fittedLineInside (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                         juce::Justification justification, float minimumScale, float tolerance)
{
    return fittedLineWithin (font, text, area, justification, minimumScale, tolerance, false);
}

namespace
{
// How the graphics puts a component's rows on the device's: device y = origin + scale x y. The
// component's top-level window (or the picture drawn of it) starts on a whole device pixel.
struct DeviceRows
{
    float origin = 0.0f, scale = 1.0f;

    float toDevice (float y) const { return origin + scale * y; }
};

DeviceRows deviceRowsOf (const juce::Graphics& g, const juce::Component& component)
{
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto* top = component.getTopLevelComponent();
    const auto y0 = top->getLocalPoint (&component, juce::Point<float>()).getY();
    const auto y1 = top->getLocalPoint (&component, juce::Point<float> (0.0f, 1.0f)).getY();
    const auto topToDevice = y1 > y0 ? scale / (y1 - y0) : 1.0f;
    return { y0 * topToDevice, scale };
}

// The line fitted into the area with its letters between two rows of device pixels (first and
// last + 1, as device y), as the framework draws them: each glyph's baseline on the nearest
// whole device pixel. A line whose letters lie between them, or reach below them no further
// than the font's descenders as the framework places the line, is left as it is; one that
// reaches out moves onto the nearest baseline that keeps all its letters between the rows, and
// one too tall for them is laid out again in a font that small enough.
juce::GlyphArrangement fittedLineBetweenRows (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                              juce::Justification justification, float minimumScale, DeviceRows rows,
                                              float top, float bottom)
{
    constexpr float slack = 0.001f; // of a device pixel: what float sums leave
    auto glyphs = fittedLine (font, text, area, justification, minimumScale);

    // How low the descenders reach as the framework draws the line (device y): on the lower of
    // the two rows where its baseline might round either way.
    const auto descenders = std::round (rows.toDevice (baselineOf (glyphs)) + 0.01f) + rows.scale * font.getDescent();

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const auto ink = inkOf (glyphs);
        if (ink.isEmpty())
            return glyphs;

        const auto baseline = glyphs.getGlyph (0).getBaselineY();
        const auto above = rows.scale * (ink.getY() - baseline), below = rows.scale * (ink.getBottom() - baseline);

        // The baselines (device y) that keep the letters between the rows, and the one drawn:
        // a baseline half way between two rows may be drawn on either.
        const auto lowest = top - above, highest = bottom - below;
        const auto unrounded = rows.toDevice (baseline);
        const auto drawn = std::round (unrounded);
        const auto roundsAsComputed = std::abs (unrounded - std::floor (unrounded) - 0.5f) > 0.01f;

        // As laid out, descenders may reach as low as they do; a line placed again keeps all its
        // letters between the rows.
        const auto deepest = attempt == 0 ? juce::jmax (bottom, descenders) : bottom;
        const auto keeps = [&] (float row) { return row >= lowest - slack && row <= deepest - below + slack; };

        if (roundsAsComputed ? keeps (drawn) : attempt == 0 && keeps (std::floor (unrounded)) && keeps (std::ceil (unrounded)))
            return glyphs;

        const auto first = std::ceil (lowest - slack), last = std::floor (highest + slack);
        if (first <= last)
        {
            glyphs.moveRangeOfGlyphs (0, -1, 0.0f, (juce::jlimit (first, last, drawn) - unrounded) / rows.scale);
            return glyphs;
        }

        // Letters of this height always find a whole pixel to stand on between the rows.
        const auto room = bottom - top - 1.0f;
        if (attempt > 0 || room <= 0.0f)
            break;

        glyphs = fittedLine (font.withHeight (font.getHeight() * (room - slack) / (below - above)), text, area, justification,
                             minimumScale);
    }

    return glyphs;
}
} // namespace

juce::GlyphArrangement nameLine (const juce::Graphics& g, const juce::Font& font, const juce::String& text,
                                 juce::Rectangle<float> area, juce::Justification justification, float minimumScale,
                                 FieldBorder border)
{
    // Whatever its script, a name is laid out as the framework lays it out, and only where its
    // letters reach out of the room (above it, or below both it and the font's descenders) is
    // it placed again. A text of ASCII alone carries no mark and is drawn as laid out, without
    // measuring its letters: most of the editor's captions.
    if (isAscii (text))
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                              minimumScale);
        return glyphs;
    }

    if (border.field != nullptr)
    {
        // Off the pixels the border touches: from the first row below it to the last above it.
        const auto rows = deviceRowsOf (g, *border.field);
        constexpr float slack = 0.001f;
        return fittedLineBetweenRows (font, text, area, justification, minimumScale, rows,
                                      std::ceil (rows.toDevice (area.getY() + border.width) - slack),
                                      std::floor (rows.toDevice (area.getBottom() - border.width) + slack));
    }

    // A device pixel in the area's units: the picture's own rounding may leave that much.
    const auto pixel = 1.0f / juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    return fittedLineWithin (font, text, area, justification, minimumScale, pixel, true);
}

void drawName (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
               float minimumScale, FieldBorder border)
{
    if (text.isEmpty() || area.isEmpty())
        return;

    nameLine (g, g.getCurrentFont(), text, area.toFloat(), justification, minimumScale, border).draw (g);
}
} // namespace QmTextInk
