#include "gui/styles/QmEmbeddedTypefaces.h"

#include "gui/logic/QmTypedTextFont.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include "QmFontData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <optional>

namespace QmEmbeddedTypefaces
{
namespace
{
struct FontBytes
{
    const char* data;
    int size;
};

FontBytes bytesOf (Face face)
{
    switch (face)
    {
        case Face::asapMedium:    return { QmFontData::asap500normal_woff, QmFontData::asap500normal_woffSize };
        case Face::asapSemiBold:  return { QmFontData::asap600normal_woff, QmFontData::asap600normal_woffSize };
        case Face::asapBold:      return { QmFontData::asap700normal_woff, QmFontData::asap700normal_woffSize };
        case Face::mogra:         return { QmFontData::mogra400normal_woff, QmFontData::mogra400normal_woffSize };
        case Face::chelseaMarket: return { QmFontData::chelseamarket400normal_woff, QmFontData::chelseamarket400normal_woffSize };
        case Face::asapRegular:   break;
    }

    return { QmFontData::asap400normal_woff, QmFontData::asap400normal_woffSize };
}

// The framework's font list is a single-threaded singleton: parsing goes through one lock,
// so two threads that ask for different faces at once never build it twice.
std::mutex& parseLock()
{
    static std::mutex lock;
    return lock;
}

// What FreeType reads of a face: the characters its character map holds, and its em as a
// fraction of the height the framework lays it out in (ascender to descender).
struct FaceFacts
{
    std::vector<juce::juce_wchar> characters;
    float emHeight = 1.0f;
};

// Read on a private FreeType library; no value when FreeType cannot read the data (the
// framework's FreeType typeface dereferences a face that failed to load, so the data is always
// tried here first).
std::optional<FaceFacts> readFace (const void* data, size_t size)
{
    FT_Library library {};

    if (FT_Init_FreeType (&library) != 0)
        return std::nullopt;

    std::optional<FaceFacts> facts;
    FT_Face face {};

    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0)
    {
        if (face->num_glyphs > 0)
        {
            facts.emplace();
            FT_UInt glyph = 0;

            for (auto c = FT_Get_First_Char (face, &glyph); glyph != 0; c = FT_Get_Next_Char (face, c, &glyph))
                facts->characters.push_back ((juce::juce_wchar) c);

            if (face->ascender - face->descender > 0 && face->units_per_EM > 0)
                facts->emHeight = (float) face->units_per_EM / (float) (face->ascender - face->descender);
        }

        FT_Done_Face (face);
    }

    FT_Done_FreeType (library);
    return facts;
}

struct Parsed
{
    juce::Typeface::Ptr typeface;
    FaceFacts facts;
};

// The face in the data and what FreeType reads of it; none when the data gives no usable face.
// Called under the parse lock.
std::optional<Parsed> parse (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return std::nullopt;

    auto facts = readFace (data, size);

    if (! facts)
        return std::nullopt;

    auto typeface = juce::Typeface::createSystemTypefaceFor (data, size);

    if (typeface == nullptr || typeface->getName().isEmpty())
        return std::nullopt;

    return Parsed { typeface, std::move (*facts) };
}

juce::Typeface::Ptr platformSans (const juce::String& style)
{
    // Asks the platform directly: the look-and-feel route would lead back here.
    return juce::Font::getDefaultTypefaceForFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), style, 12.0f));
}

// The family that stands in for missing letters: DejaVu Sans where it is installed (the set-up
// installs it; it covers Greek, Cyrillic, Armenian, Georgian and more), else the system's sans,
// which the framework picks from a short list whose first entries cover far fewer scripts.
juce::String standInFamily()
{
    const juce::String wide ("DejaVu Sans");
    if (juce::Font::findAllTypefaceNames().contains (wide))
        return wide;

    return platformSans (juce::Font::getDefaultStyle())->getName();
}

// The stand-in family in the first of the styles that it has.
juce::Typeface::Ptr platformSansIn (std::initializer_list<const char*> preferredStyles)
{
    const auto family = standInFamily();
    const auto styles = juce::Font::findAllTypefaceStyles (family);

    for (const auto* style : preferredStyles)
        if (styles.contains (style, true))
            return juce::Font::getDefaultTypefaceForFont (juce::Font (family, style, 12.0f));

    return platformSans (juce::Font::getDefaultStyle());
}

juce::Typeface::Ptr keptStandIn (juce::Typeface::Ptr typeface)
{
    typeface->getStringWidth ("0"); // as in loadForKeeps below
    return typeface;
}

bool isBoldFace (Face face)
{
    return face == Face::asapBold || face == Face::asapSemiBold;
}

// The system's sans-serif face that draws what an embedded face lacks, bold beside the bold
// faces; each is looked up once and kept, like the embedded faces.
juce::Typeface::Ptr standInFor (Face face)
{
    if (isBoldFace (face))
    {
        static const auto bold = keptStandIn (platformSansIn ({ "Bold", "SemiBold", "DemiBold", "Regular", "Book", "Normal" }));
        return bold;
    }

    static const auto regular = keptStandIn (platformSansIn ({ "Regular", "Book", "Normal", "Roman", "Medium" }));
    return regular;
}

// What the stand-in lacks as well (whole scripts such as Japanese or Thai) comes from the
// installed fonts, bold beside the bold faces, their letters at the size of the face's (the
// same em: fonts with tall lines for stacked marks would otherwise draw them small).
QmFallbackTypeface::InstalledFaceFinder installedFacesFor (Face face, float emHeight)
{
    return [bold = isBoldFace (face), emHeight] (juce::juce_wchar c) -> QmFallbackTypeface::InstalledFace
    {
        if (auto installed = QmInstalledFaces::shared().faceFor (c, bold))
            return { installed, emHeight / installed->getEmHeight() };
        return {};
    };
}

// The stand-in as read from its font file (through fontconfig, on first need): its runs in
// scripts that are shaped are drawn by glyph index, in the same font at the same size.
QmFallbackTypeface::ShapingFaceFinder shapingFaceOf (const juce::Typeface::Ptr& standIn)
{
    return [family = standIn->getName(), style = standIn->getStyle()]
    { return QmInstalledFaces::shared().faceOfFamily (family, style); };
}

juce::Typeface::Ptr loadIn (Face face, QmFallbackTypeface::Order order)
{
    const auto bytes = bytesOf (face);
    const std::scoped_lock lock (parseLock()); // the stand-in's lookup reads the font list too

    if (auto parsed = parse (bytes.data, (size_t) bytes.size))
    {
        const auto standIn = standInFor (face);
        return new QmFallbackTypeface (parsed->typeface, std::move (parsed->facts.characters), standIn,
                                       installedFacesFor (face, parsed->facts.emHeight), shapingFaceOf (standIn), order);
    }

    return platformSans (juce::Font::getDefaultStyle());
}

// Kept for the module's life. Loading one glyph while the static is being built makes the
// framework's leak counters of glyphs and paths outlive it, so the glyphs it still holds at
// exit are not reported as leaks.
juce::Typeface::Ptr loadForKeeps (Face face)
{
    auto typeface = load (face);
    typeface->getStringWidth ("0");
    return typeface;
}

template <Face face>
juce::Typeface::Ptr cached()
{
    static const juce::Typeface::Ptr typeface = loadForKeeps (face);
    return typeface;
}

juce::Typeface::Ptr typedOrderRegular()
{
    static const juce::Typeface::Ptr typeface = []
    {
        auto regular = loadIn (Face::asapRegular, QmFallbackTypeface::Order::typed);
        regular->getStringWidth ("0"); // as in loadForKeeps
        return regular;
    }();
    return typeface;
}
} // namespace

Face faceForName (const juce::String& typefaceName)
{
    if (typefaceName == "Medium")
        return Face::asapMedium;
    if (typefaceName == "SemiBold")
        return Face::asapSemiBold;
    if (typefaceName == "Bold" || typefaceName == "Black")
        return Face::asapBold;
    if (typefaceName == "Logo")
        return Face::mogra;
    if (typefaceName == "Numb")
        return Face::chelseaMarket;

    return Face::asapRegular;
}

juce::Typeface::Ptr get (Face face)
{
    switch (face)
    {
        case Face::asapMedium:    return cached<Face::asapMedium>();
        case Face::asapSemiBold:  return cached<Face::asapSemiBold>();
        case Face::asapBold:      return cached<Face::asapBold>();
        case Face::mogra:         return cached<Face::mogra>();
        case Face::chelseaMarket: return cached<Face::chelseaMarket>();
        case Face::asapRegular:   break;
    }

    return cached<Face::asapRegular>();
}

juce::Typeface::Ptr forName (const juce::String& typefaceName)
{
    if (typefaceName == QmTypedTextFont::typefaceName)
        return typedOrderRegular();

    return get (faceForName (typefaceName));
}

juce::Typeface::Ptr load (Face face)
{
    return loadIn (face, QmFallbackTypeface::Order::reading);
}

juce::Typeface::Ptr loadOrFallback (const void* data, size_t size)
{
    const std::scoped_lock lock (parseLock());

    if (auto parsed = parse (data, size))
        return parsed->typeface;

    return platformSans (juce::Font::getDefaultStyle());
}
} // namespace QmEmbeddedTypefaces

juce::Typeface::Ptr getRegFont()
{
    return QmEmbeddedTypefaces::get (QmEmbeddedTypefaces::Face::asapRegular);
}

juce::Typeface::Ptr getBoldFont()
{
    return QmEmbeddedTypefaces::get (QmEmbeddedTypefaces::Face::asapBold);
}
