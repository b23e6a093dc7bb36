#include "tools/picture/PictureTexts.h"

#include "gui/base/QmMessageWindow.h"
#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "tools/picture/PictureGlyphPaths.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <limits>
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
    // Filled in one colour (not a gradient or an image), so what it shows can be foreseen.
    bool plainColour;
    // Drawn as a glyph (its own transform under the context's, to draw it again the same
    // way), or found in a filled path.
    bool fromPath;
    juce::AffineTransform glyphTransform, context;
};

// A software renderer that notes each glyph, whether drawn as such or found in a filled path,
// and draws nothing of it.
class GlyphNotes : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int number, const juce::AffineTransform& t) override
    {
        const auto& font = getFont();
        const auto h = font.getHeight();
        const auto context = stack->transform.getTransform();
        glyphs.push_back ({ number, font,
                            juce::AffineTransform::scale (h * font.getHorizontalScale(), h).followedBy (t).followedBy (context),
                            stack->fillType.colour, stack->fillType.isColour(), false, t, context });
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        const auto context = stack->transform.getTransform();

        for (const auto& found : PictureGlyphPaths::forEditor().find (path))
            glyphs.push_back ({ found.number, found.font, found.transform.followedBy (t).followedBy (context),
                                stack->fillType.colour, stack->fillType.isColour(), true, {}, {} });
    }

    // Images cost time here and show nothing that is measured.
    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}

    std::vector<Glyph> glyphs;
};

// A software renderer that draws everything but the texts: the ground that lies right under
// each glyph.
class Textless : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int, const juce::AffineTransform&) override {}

    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (PictureGlyphPaths::without (path, PictureGlyphPaths::forEditor().find (path)), t);
    }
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

// Characters back from glyph numbers, for messages: Latin, Greek, Cyrillic, the Vietnamese
// letters, punctuation, currency and letterlike signs, arrows and the kana of each typeface met.
juce::juce_wchar characterOf (const juce::Font& font, int glyph)
{
    static std::map<juce::String, std::map<int, juce::juce_wchar>> tables;
    const auto key = font.getTypefaceName() + "/" + font.getTypefaceStyle() + "/" + (font.isBold() ? "b" : "");
    auto& table = tables[key];

    if (table.empty())
    {
        const std::pair<juce::juce_wchar, juce::juce_wchar> ranges[] { { 32, 0x250 }, { 0x370, 0x530 }, { 0x1ea0, 0x2000 }, { 0x2010, 0x2070 },
                                                                       { 0x20a0, 0x20c0 }, { 0x2100, 0x2200 },
                                                                       { 0x3040, 0x3100 } };

        for (const auto& [from, to] : ranges)
        {
            for (auto ch = from; ch < to; ++ch)
            {
                juce::Array<int> numbers;
                juce::Array<float> offsets;
                font.getGlyphPositions (juce::String::charToString (ch), numbers, offsets);

                if (numbers.size() == 1)
                    table.emplace (numbers[0], ch);
            }
        }
    }

    const auto found = table.find (glyph);
    return found != table.end() ? found->second : (juce::juce_wchar) '?';
}

// The character a glyph of the editor's fallback typeface carries in its number (a stand-in's
// or an installed face's glyph keeps it below the slot); 0 for the face's own glyphs, the
// composites of shaped text and the invisible glyph, which carry none.
juce::juce_wchar carriedCharacter (const juce::Font& font, int glyph)
{
    if ((glyph & QmFallbackTypeface::standInGlyph) == 0 || dynamic_cast<QmFallbackTypeface*> (font.getTypefacePtr().get()) == nullptr)
        return 0;

    const auto slot = (glyph & ~QmFallbackTypeface::standInGlyph) >> QmFallbackTypeface::slotShift;
    return slot < QmFallbackTypeface::compositeSlot ? (juce::juce_wchar) (glyph & QmFallbackTypeface::characterBits) : 0;
}

// The texts a component holds, as typed: what it draws is most often one of them.
juce::StringArray textsOf (const juce::Component& c)
{
    juce::StringArray texts;

    if (auto* button = dynamic_cast<const juce::Button*> (&c))
        texts.add (button->getButtonText());
    if (auto* label = dynamic_cast<const juce::Label*> (&c))
        texts.add (label->getText());
    if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
        texts.add (box->getText());
    if (auto* editor = dynamic_cast<const juce::TextEditor*> (&c))
        texts.add (editor->getText());
    if (auto* message = dynamic_cast<const QmMessageWindow*> (&c))
        texts.add (message->getMessage());

    texts.add (c.getName());
    texts.add (c.getTitle());
    texts.removeEmptyStrings();
    return texts;
}

// The part of a text, as typed, whose drawn glyphs are the run's: laid out in the run's font,
// the text gives a glyph per character, and the framework draws those of all but white space.
// Empty when the run's glyphs are no part of the text's.
juce::String typedTextOf (const std::vector<Glyph>& run, const juce::String& text)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    run.front().font.getGlyphPositions (text, numbers, offsets);

    if (numbers.size() != text.length())
        return {};

    std::vector<int> drawn; // the characters whose glyphs are drawn

    for (int i = 0; i < text.length(); ++i)
        if (! juce::CharacterFunctions::isWhitespace (text[i]))
            drawn.push_back (i);

    for (size_t first = 0; first + run.size() <= drawn.size(); ++first)
    {
        size_t k = 0;

        while (k < run.size() && numbers[drawn[first + k]] == run[k].number)
            ++k;

        if (k == run.size())
            return text.substring (drawn[first], first + k < drawn.size() ? drawn[first + k] : text.length()).trimEnd();
    }

    return {};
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

// A run's text: its characters from the glyph numbers, in the order drawn, with a blank where
// a word space lies. Glyphs of shaped text (Hebrew, Arabic, the Indic scripts, ...) carry no
// character; such a run reads as the part of one of its owner's texts that draws it, and as
// "?" for each such glyph where none does.
juce::String textOf (const Run& run, const juce::Component& owner)
{
    juce::String text;
    bool whole = true;

    for (size_t k = 0; k < run.glyphs.size(); ++k)
    {
        const auto& g = run.glyphs[k];
        auto c = carriedCharacter (g.font, g.number);

        if (c == 0)
            c = characterOf (g.font, g.number);

        whole = whole && c != '?';
        text << (run.spaceBefore[k] ? " " : "") << juce::String::charToString (c);
    }

    if (! whole)
        for (const auto& typed : textsOf (owner))
            if (const auto part = typedTextOf (run.glyphs, typed); part.isNotEmpty())
                return part;

    return text;
}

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

            if (last.colour == g.colour && last.font == g.font && last.fromPath == g.fromPath
                && sameLinearPart (last.transform, g.transform))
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

// The text drawn again the same way (glyphs as the renderer drew them, paths filled) into an
// image of the area: white on black, or in its own colours over the ground it lies on.
juce::Image drawnAgain (const std::vector<Glyph>& glyphs, juce::Rectangle<int> area, const juce::Image* ground)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    const auto offset = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY());

    if (ground != nullptr)
        g.drawImageAt (*ground, -area.getX(), -area.getY());

    for (const auto& glyph : glyphs)
    {
        g.setColour (ground != nullptr ? glyph.colour : juce::Colours::white);

        if (glyph.fromPath)
        {
            g.fillPath (outlineOf (glyph), offset);
            continue;
        }

        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (glyph.context.followedBy (offset));
        auto& context = g.getInternalContext();
        context.setFont (glyph.font);
        context.drawGlyph (glyph.number, glyph.glyphTransform);
    }

    return image;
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

// The colour a pixel would show were it fully inked: its distance from the ground stretched by
// how much of it the text covers.
juce::Colour unmixed (juce::Colour shown, juce::Colour ground, float strength)
{
    if (! (strength > 0.0f) || strength >= 1.0f)
        return shown;

    const auto channel = [strength] (juce::uint8 p, juce::uint8 g)
    { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) g + (float) (p - g) / strength)); };

    return juce::Colour (channel (shown.getRed(), ground.getRed()), channel (shown.getGreen(), ground.getGreen()),
                         channel (shown.getBlue(), ground.getBlue()));
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

// Ink: the middle of the picture's pixels where the glyphs cover them fully. Ground: what lies
// right there with the texts left out. Where the picture shows other than the text's colour
// over that ground (beyond rounding), something was drawn over the text after it; pixels
// shared with another text are left out of that count, as printing over one another is a
// fault of its own.
void measure (PictureText& t, const std::vector<Glyph>& glyphs, const juce::Image& picture, const juce::Image& textless,
              const std::vector<juce::Rectangle<float>>& otherTexts, bool faded, std::vector<juce::Point<int>>& coveredPixels)
{
    const auto around = t.bounds.getSmallestIntegerContainer().expanded (1)
                            .getIntersection (t.visible.getSmallestIntegerContainer())
                            .getIntersection (picture.getBounds());

    if (around.isEmpty())
        return;

    // Where the glyphs lie (white on black), and the text as it would show over its ground if
    // nothing were drawn over it.
    const auto mask = drawnAgain (glyphs, around, nullptr);
    const auto expectedImage = drawnAgain (glyphs, around, &textless);
    const juce::Image::BitmapData px (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bare (textless, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData own (mask, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData shown (expectedImage, juce::Image::BitmapData::readOnly);

    struct Sample
    {
        juce::Colour ink, ground;
        // How far the text moves the pixel from its ground towards its full colour (0 to 1).
        float strength;
        bool asDrawn, shared;
    };

    std::vector<Sample> covered;
    float strongest = 0.0f;
    // Where a pixel shows just what the text's colour over its ground would, that colour is the
    // ink, free of the rounding that taking a thin stroke's pixel back to full strength adds.
    const auto drawn = glyphs.front().plainColour && ! faded ? glyphs.front().colour : juce::Colour();

    for (int y = around.getY(); y < around.getBottom(); ++y)
    {
        for (int x = around.getX(); x < around.getRight(); ++x)
        {
            const int local[] { x - around.getX(), y - around.getY() };

            if (own.getPixelColour (local[0], local[1]).getRed() < 128)
                continue;

            const auto ink = px.getPixelColour (x, y), ground = bare.getPixelColour (x, y);
            const auto expected = shown.getPixelColour (local[0], local[1]);
            const auto full = ground.overlaidWith (glyphs.front().colour);
            const int span = channelDistance (full, ground);
            const float strength = span > 0 && glyphs.front().plainColour ? (float) channelDistance (expected, ground) / (float) span : 1.0f;
            const bool shared = std::any_of (otherTexts.begin(), otherTexts.end(),
                                             [x, y] (const auto& r) { return r.contains ((float) x + 0.5f, (float) y + 0.5f); });
            covered.push_back ({ ink, ground, strength, drawn.getAlpha() > 0 && channelDistance (ink, expected) <= 12, shared });
            coveredPixels.push_back ({ x, y });
            strongest = juce::jmax (strongest, strength);
        }
    }

    // Too few pixels at least half covered: the text is too small here to be measured.
    if (covered.size() < 2)
        return;

    // The cores of the strokes, the pixels the glyphs cover most. Their colour taken back to
    // the full strength of the text (where thin strokes at a small size leave no pixel fully
    // inked, what shows is mixed with the ground by how much of the pixel the glyph covers,
    // which says nothing of its colour), and as they show.
    std::vector<juce::Colour> inks, strokes, grounds;
    int unlike = 0, compared = 0;

    for (const auto& s : covered)
    {
        grounds.push_back (s.ground);

        if (s.strength < 0.9f * strongest)
            continue;

        inks.push_back (s.asDrawn ? s.ground.overlaidWith (drawn) : unmixed (s.ink, s.ground, s.strength));
        strokes.push_back (s.ink);

        if (! s.shared)
        {
            ++compared;
            unlike += s.asDrawn ? 0 : 1;
        }
    }

    const auto middle = [] (std::vector<juce::Colour>& colours)
    {
        // The middle one: what else lies on the glyphs pulls it less than an average would.
        std::sort (colours.begin(), colours.end(),
                   [] (juce::Colour a, juce::Colour b) { return relativeLuminance (a) < relativeLuminance (b); });
        return colours[colours.size() / 2];
    };

    t.ground = groundOf (grounds);
    t.ink = middle (inks);
    t.contrast = contrastRatio (t.ink, t.ground);
    t.strokeContrast = contrastRatio (middle (strokes), t.ground);
    // A faded component's texts are blended with its layer, not drawn over their ground: what
    // they show cannot be foreseen from the colour alone.
    t.underAnother = drawn.getAlpha() > 0 && compared > 0 && unlike * 3 > compared;
}
} // namespace

bool PictureText::isCut() const
{
    return ! room.expanded (1.0f).contains (bounds);
}

bool PictureText::isCovered() const
{
    return underAnother && contrast < 1.2;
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
    return "\"" + text + "\" of " + names.joinIntoString (" > ") + " {" + style + "}" + (asPath ? " as a path" : "") + " at "
           + bounds.toString() + " (shows in " + visible.toString() + "), ink " + ink.toDisplayString (false) + " on "
           + ground.toDisplayString (false) + ": " + (contrast > 0.0 ? juce::String (contrast, 2) + ":1" : juce::String ("too small here to measure"))
           + (strokeContrast < contrast - 0.05 ? ", thin strokes here " + juce::String (strokeContrast, 2) + ":1" : juce::String());
}

juce::StringArray PictureText::faults (const std::vector<PictureText>& all) const
{
    juce::StringArray found;

    if (isCovered())
        return found;

    // A text with no pixel even half inked is too small at this size to be measured.
    if (enabled && contrast > 0.0 && contrast < QmReadableColour::minimumContrast && ! underAnother)
        found.add ("contrast");

    if (isCut())
        found.add ("cut");

    // What lies under another component shows that component's pixels where it overlaps.
    for (const auto& other : all)
        if (&other != this && ! underAnother && ! other.underAnother && other.overlaps (*this))
            found.addIfNotAlreadyThere ("overlaps \"" + other.text + "\"");

    return found;
}

bool PictureText::readsBadlyUnderAnother() const
{
    return underAnother && ! isCovered() && enabled && contrast > 0.0 && contrast < QmReadableColour::minimumContrast;
}

double relativeLuminance (juce::Colour c)
{
    return QmReadableColour::relativeLuminance (c);
}

double contrastRatio (juce::Colour a, juce::Colour b)
{
    return QmReadableColour::contrast (a, b);
}

namespace
{
// The share of the pixels given that the component's own painting (without its children)
// covers at least a quarter.
double shareCoveredBy (juce::Component& c, const juce::AffineTransform& toPicture, juce::Rectangle<float> visible,
                       juce::Rectangle<int> area, const std::vector<juce::Point<int>>& pixels)
{
    juce::Image paint (juce::Image::ARGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);
    {
        juce::Graphics g (paint);
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
        g.reduceClipRegion (visible.getSmallestIntegerContainer());
        g.addTransform (toPicture);
        c.paint (g);
        c.paintOverChildren (g);
    }

    int over = 0;

    for (const auto& p : pixels)
        if (area.contains (p) && paint.getPixelAt (p.x - area.getX(), p.y - area.getY()).getAlpha() >= 64)
            ++over;

    return pixels.empty() ? 0.0 : (double) over / (double) pixels.size();
}
} // namespace

juce::Image pictureWithoutTexts (juce::Component& editor, juce::Rectangle<int> area, const juce::Image& picture)
{
    juce::Image image (picture.getFormat(), picture.getWidth(), picture.getHeight(), true);
    Textless renderer (image);
    juce::Graphics g (renderer);
    g.setOrigin (-area.getPosition());
    editor.paintEntireComponent (g, true);
    return image;
}

std::vector<PictureText> findPictureTexts (juce::Component& editor, juce::Component& root, juce::Rectangle<int> area,
                                           const juce::Image& picture)
{
    const auto toPicture = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY());
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, picture.getWidth()), juce::jmax (1, picture.getHeight()), false);
    std::vector<PictureText> texts;
    std::vector<std::vector<Glyph>> glyphsOf;

    // Every component visited, in painting order, with the area it shows in.
    struct Painted
    {
        juce::Component* component;
        juce::Rectangle<float> visible;
        juce::AffineTransform toPicture;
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

        painted.push_back ({ &c, visible, t });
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

            text.text = textOf (run, c);

            text.owner = &c;
            text.ownerPath = path;
            text.bounds = run.outline.getBounds();
            text.visible = visible;
            text.room = c.getLocalBounds().toFloat().transformedBy (t);

            if (auto* parent = c.getParentComponent(); parent != nullptr && &c != &root)
                text.room = text.room.getIntersection (parent->getLocalBounds().toFloat().transformedBy (toEditor (*parent, editor).followedBy (toPicture)));

            // A message's text belongs in its coloured box, and nothing belongs outside the
            // editor (a call-out box wider than it is cut at its edge).
            if (auto* message = dynamic_cast<QmMessageWindow*> (&c))
                text.room = text.room.getIntersection (message->getBoxArea().toFloat().transformedBy (t));

            text.room = text.room.getIntersection (editor.getLocalBounds().toFloat().transformedBy (toPicture));
            text.fontHeight = std::hypot (first.transform.mat01, first.transform.mat11);
            text.enabled = c.isEnabled() && ! isFaded (c);
            text.drawn = first.colour;
            text.asPath = first.fromPath;

            if (text.bounds.getIntersection (visible).isEmpty())
                continue;

            texts.push_back (text);
            glyphsOf.push_back (run.glyphs);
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

    if (texts.empty())
        return texts;

    const auto textless = pictureWithoutTexts (editor, area, picture);

    for (size_t i = 0; i < texts.size(); ++i)
    {
        std::vector<juce::Rectangle<float>> others;

        for (size_t k = 0; k < texts.size(); ++k)
            if (k != i && texts[k].overlaps (texts[i]))
                others.push_back (texts[k].bounds);

        std::vector<juce::Point<int>> coveredPixels;
        measure (texts[i], glyphsOf[i], picture, textless, others, isFaded (*texts[i].owner), coveredPixels);

        // Components painted after the text's own whose paint lies over most of its glyphs
        // (the last one seen names it): a light, a panel dragged over, a window in front.
        const auto area = texts[i].bounds.getSmallestIntegerContainer().expanded (1).getIntersection (picture.getBounds());

        for (auto k = paintedOwner[i] + 1; k < painted.size() && ! coveredPixels.empty(); ++k)
        {
            if (painted[k].component == texts[i].owner || ! painted[k].visible.intersects (texts[i].bounds))
                continue;

            if (shareCoveredBy (*painted[k].component, painted[k].toPicture, painted[k].visible, area, coveredPixels) * 3 > 1)
            {
                texts[i].underAnother = true;
                texts[i].overBy = className (typeid (*painted[k].component));
            }
        }

        // Drawn over by its own component, after the text.
        if (texts[i].underAnother && texts[i].overBy.isEmpty())
            texts[i].overBy = className (typeid (*texts[i].owner)) + " itself";
    }

    return texts;
}
