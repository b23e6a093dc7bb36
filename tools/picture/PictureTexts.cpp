#include "tools/picture/PictureTexts.h"

#include "gui/base/QmReadableColour.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <map>
#include <memory>

namespace
{
struct Glyph
{
    int number;
    juce::Font font;
    // From the glyph's outline (unit height) to the picture.
    juce::AffineTransform transform;
    juce::Colour colour;
};

// A software renderer that notes each glyph with its whole transform and draws nothing else of
// it: only what a component asks to draw matters here, not its pixels.
class GlyphNotes : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int number, const juce::AffineTransform& t) override
    {
        const auto& font = getFont();
        const auto h = font.getHeight();
        glyphs.push_back ({ number, font,
                            juce::AffineTransform::scale (h * font.getHorizontalScale(), h)
                                .followedBy (t)
                                .followedBy (stack->transform.getTransform()),
                            stack->fillType.colour });
    }

    // Images, fills and lines cost time here and show nothing that is measured.
    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}

    std::vector<Glyph> glyphs;
};

juce::String className (const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? juce::String (name.get()) : juce::String (type.name());
}

// From the component's own coordinates to the editor's.
juce::AffineTransform toEditor (const juce::Component& c, const juce::Component& editor)
{
    juce::AffineTransform t;

    for (auto* p = &c; p != nullptr && p != &editor; p = p->getParentComponent())
        t = t.followedBy (juce::AffineTransform::translation ((float) p->getX(), (float) p->getY())
                              .followedBy (p->getTransform()));

    return t;
}

// A component drawn see-through on purpose (its own alpha or a parent's below 1): a panel's way
// of showing it inactive, as a disabled one is.
bool isFaded (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (p->getAlpha() < 0.99f)
            return true;

    return false;
}

// Characters back from glyph numbers, for messages: the Latin letters of each typeface met.
juce::juce_wchar characterOf (const juce::Font& font, int glyph)
{
    static std::map<juce::String, std::map<int, juce::juce_wchar>> tables;
    const auto key = font.getTypefaceName() + "/" + font.getTypefaceStyle() + "/" + (font.isBold() ? "b" : "");
    auto& table = tables[key];

    if (table.empty())
    {
        for (juce::juce_wchar ch = 32; ch < 0x250; ++ch)
        {
            juce::Array<int> numbers;
            juce::Array<float> offsets;
            font.getGlyphPositions (juce::String::charToString (ch), numbers, offsets);

            if (numbers.size() == 1)
                table.emplace (numbers[0], ch);
        }
    }

    const auto found = table.find (glyph);
    return found != table.end() ? found->second : (juce::juce_wchar) '?';
}

juce::Path outlineOf (const Glyph& g)
{
    juce::Path p;
    g.font.getTypefacePtr()->getOutlineForGlyph (g.number, p);
    p.applyTransform (g.transform);
    return p;
}

bool sameLinearPart (const juce::AffineTransform& a, const juce::AffineTransform& b)
{
    const auto close = [] (float x, float y) { return std::abs (x - y) <= 1.0e-3f * juce::jmax (1.0f, std::abs (x)); };
    return close (a.mat00, b.mat00) && close (a.mat01, b.mat01) && close (a.mat10, b.mat10) && close (a.mat11, b.mat11);
}

struct Run
{
    std::vector<Glyph> glyphs;
    // Where a word space lies before a glyph (the renderer draws no glyph for blanks).
    std::vector<bool> spaceBefore;
    juce::Path outline;
};

// Splits a component's glyphs into texts: a new text starts where the colour, the font or the
// direction changes, or where the next glyph does not follow on the same line (it starts left
// of the last one's middle, or far to its right, or on another line).
std::vector<Run> runsOf (const std::vector<Glyph>& glyphs)
{
    std::vector<Run> runs;
    juce::Rectangle<float> lastBox;

    for (const auto& g : glyphs)
    {
        const auto outline = outlineOf (g);
        const auto inverse = g.transform.inverted();
        bool joins = false, spaced = false;

        if (! runs.empty())
        {
            const auto& last = runs.back().glyphs.back();

            if (last.colour == g.colour && last.font == g.font && sameLinearPart (last.transform, g.transform))
            {
                // In the glyph's own units (1 = the font height), along its line.
                const auto origin = juce::Point<float> (g.transform.getTranslationX(), g.transform.getTranslationY())
                                        .transformedBy (inverse);
                const auto lastOrigin = juce::Point<float> (last.transform.getTranslationX(), last.transform.getTranslationY())
                                            .transformedBy (inverse);
                const auto lastBoxLocal = lastBox.transformedBy (inverse);
                const bool sameLine = std::abs (origin.y - lastOrigin.y) < 0.05f;
                const bool follows = lastBoxLocal.isEmpty() ? origin.x > lastOrigin.x
                                                            : origin.x > lastBoxLocal.getCentreX() && origin.x < lastBoxLocal.getRight() + 0.6f;
                joins = sameLine && follows;
                spaced = ! lastBoxLocal.isEmpty() && origin.x > lastBoxLocal.getRight() + 0.15f;
            }
        }

        if (! joins)
            runs.push_back ({});

        runs.back().glyphs.push_back (g);
        runs.back().spaceBefore.push_back (joins && spaced);
        runs.back().outline.addPath (outline);

        if (! outline.isEmpty())
            lastBox = outline.getBounds();
        else if (! joins)
            lastBox = {};
    }

    return runs;
}

// Coverage of a path in a picture-sized single-channel image, anti-aliased.
void fillCoverage (juce::Image& mask, const juce::Path& path)
{
    juce::Graphics g (mask);
    g.setColour (juce::Colours::white);
    g.fillPath (path);
}

juce::Colour groundOf (const std::vector<juce::Colour>& pixels)
{
    std::map<juce::uint32, int> counts;

    for (const auto& c : pixels)
        ++counts[c.getARGB()];

    const auto most = std::max_element (counts.begin(), counts.end(), [] (auto& a, auto& b) { return a.second < b.second; });

    if (most->second * 4 >= (int) pixels.size())
        return juce::Colour (most->first);

    // No colour dominates (a gradient, a picture): the middle one by luminance.
    auto sorted = pixels;
    std::nth_element (sorted.begin(), sorted.begin() + (long) sorted.size() / 2, sorted.end(),
                      [] (juce::Colour a, juce::Colour b) { return relativeLuminance (a) < relativeLuminance (b); });
    return sorted[sorted.size() / 2];
}

void measure (PictureText& t, const juce::Path& outline, const juce::Image& picture, const juce::Image& allMask)
{
    const auto pictureArea = picture.getBounds();
    const auto visible = t.visible.getSmallestIntegerContainer().getIntersection (pictureArea);
    const int margin = juce::jmax (2, juce::roundToInt (0.3f * t.fontHeight));
    const auto around = t.bounds.getSmallestIntegerContainer().expanded (margin).getIntersection (visible);

    if (around.isEmpty())
        return;

    // The text's own coverage, in an image of the area around it.
    juce::Image ownMask (juce::Image::SingleChannel, around.getWidth(), around.getHeight(), true);
    {
        juce::Graphics g (ownMask);
        g.setColour (juce::Colours::white);
        g.fillPath (outline, juce::AffineTransform::translation ((float) -around.getX(), (float) -around.getY()));
    }

    const juce::Image::BitmapData px (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData own (ownMask, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData all (allMask, juce::Image::BitmapData::readOnly);

    const auto coveredNear = [&] (int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pictureArea.contains (x + dx, y + dy) && *all.getPixelPointer (x + dx, y + dy) != 0)
                    return true;
        return false;
    };

    std::vector<juce::Colour> inner, edge, behind;

    for (int y = around.getY(); y < around.getBottom(); ++y)
    {
        for (int x = around.getX(); x < around.getRight(); ++x)
        {
            const auto coverage = *own.getPixelPointer (x - around.getX(), y - around.getY());

            if (coverage >= 250)
                inner.push_back (px.getPixelColour (x, y));
            else if (coverage >= 160)
                edge.push_back (px.getPixelColour (x, y));
            else if (! coveredNear (x, y))
                behind.push_back (px.getPixelColour (x, y));
        }
    }

    // Small texts at small sizes have few fully covered pixels: take the nearly covered ones too.
    if (inner.size() < 3)
        inner.insert (inner.end(), edge.begin(), edge.end());

    if (inner.size() < 3 || behind.empty())
        return;

    t.ground = groundOf (behind);
    std::sort (inner.begin(), inner.end(), [] (juce::Colour a, juce::Colour b) { return relativeLuminance (a) < relativeLuminance (b); });
    // The middle of the glyphs' inner pixels: anti-aliased edges and what else lies on the
    // glyphs pull it less than an average would.
    t.ink = inner[inner.size() / 2];
    t.contrast = contrastRatio (t.ink, t.ground);
}
} // namespace

bool PictureText::isCut() const
{
    return ! room.expanded (1.0f).contains (bounds);
}

bool PictureText::isCovered() const
{
    return underAnother && contrast < 1.5;
}

bool PictureText::overlaps (const PictureText& other) const
{
    return bounds.reduced (0.5f).intersects (other.bounds.reduced (0.5f));
}

juce::String PictureText::describe() const
{
    // The last few classes say enough.
    auto names = juce::StringArray::fromTokens (ownerPath, ">", {});
    names.removeRange (0, names.size() - 3);
    names.trim();
    const auto style = owner != nullptr ? className (typeid (owner->getLookAndFeel())) : juce::String();
    return "\"" + text + "\" of " + names.joinIntoString (" > ") + " {" + style + "} at " + bounds.toString() + " (shows in " + visible.toString()
           + "), ink " + ink.toDisplayString (false) + " on " + ground.toDisplayString (false) + ": "
           + juce::String (contrast, 2) + ":1";
}

double relativeLuminance (juce::Colour c)
{
    return QmReadableColour::relativeLuminance (c);
}

double contrastRatio (juce::Colour a, juce::Colour b)
{
    return QmReadableColour::contrast (a, b);
}

std::vector<PictureText> findPictureTexts (juce::Component& editor, juce::Component& root, juce::Rectangle<int> area,
                                           const juce::Image& picture)
{
    const auto toPicture = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY());
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, picture.getWidth()), juce::jmax (1, picture.getHeight()), false);
    std::vector<PictureText> texts;
    std::vector<juce::Path> outlines;

    // Every component visited, in painting order, with the area it shows in.
    struct Painted
    {
        juce::Component* component;
        juce::Rectangle<float> visible;
    };
    std::vector<Painted> painted;
    std::vector<size_t> paintedOwner; // per text, its owner's place in painted

    std::function<void (juce::Component&, juce::Rectangle<float>, const juce::String&)> visit;
    visit = [&] (juce::Component& c, juce::Rectangle<float> parentVisible, const juce::String& parentPath)
    {
        // The editor itself is off-screen and need not be visible.
        if (! c.isVisible() && &c != &editor && &c != &root)
            return;

        const auto t = toEditor (c, editor).followedBy (toPicture);
        const auto visible = c.getLocalBounds().toFloat().transformedBy (t).getIntersection (parentVisible);
        const auto path = parentPath.isEmpty() ? className (typeid (c)) : parentPath + " > " + className (typeid (c));

        if (visible.isEmpty())
            return;

        painted.push_back ({ &c, visible });
        const auto place = painted.size() - 1;
        GlyphNotes notes (scratch);
        {
            juce::Graphics g (notes);
            g.reduceClipRegion (visible.getSmallestIntegerContainer());
            g.addTransform (t);
            c.paint (g);
            c.paintOverChildren (g);
        }

        for (auto& run : runsOf (notes.glyphs))
        {
            const auto& first = run.glyphs.front();

            if (first.colour.isTransparent() || run.outline.isEmpty())
                continue;

            PictureText text;

            for (size_t k = 0; k < run.glyphs.size(); ++k)
                text.text << (run.spaceBefore[k] ? " " : "") << juce::String::charToString (characterOf (run.glyphs[k].font, run.glyphs[k].number));

            text.owner = &c;
            text.ownerPath = path;
            text.bounds = run.outline.getBounds();
            text.visible = visible;
            text.room = c.getLocalBounds().toFloat().transformedBy (t);

            if (auto* parent = c.getParentComponent(); parent != nullptr && &c != &root)
                text.room = text.room.getIntersection (parent->getLocalBounds().toFloat().transformedBy (toEditor (*parent, editor).followedBy (toPicture)));
            text.fontHeight = std::hypot (first.transform.mat01, first.transform.mat11);
            text.enabled = c.isEnabled() && ! isFaded (c);
            text.drawn = first.colour;

            if (text.bounds.getIntersection (visible).isEmpty())
                continue;

            texts.push_back (text);
            outlines.push_back (run.outline);
            paintedOwner.push_back (place);
        }

        for (auto* child : c.getChildren())
            visit (*child, visible, path);
    };

    // Where root's parents let it show.
    auto rootVisible = picture.getBounds().toFloat();

    for (auto* p = root.getParentComponent(); p != nullptr && &root != &editor; p = p->getParentComponent())
    {
        rootVisible = rootVisible.getIntersection (p->getLocalBounds().toFloat().transformedBy (toEditor (*p, editor).followedBy (toPicture)));

        if (p == &editor)
            break;
    }

    visit (root, rootVisible, {});

    juce::Image allMask (juce::Image::SingleChannel, scratch.getWidth(), scratch.getHeight(), true);
    for (const auto& p : outlines)
        fillCoverage (allMask, p);

    for (size_t i = 0; i < texts.size(); ++i)
    {
        measure (texts[i], outlines[i], picture, allMask);

        for (auto k = paintedOwner[i] + 1; k < painted.size() && ! texts[i].underAnother; ++k)
            texts[i].underAnother = ! painted[k].component->isParentOf (texts[i].owner)
                                    && painted[k].visible.contains (texts[i].bounds.getIntersection (texts[i].visible));
    }

    return texts;
}
