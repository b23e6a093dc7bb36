#include "gui/styles/QmEmbeddedTypefaces.h"

#include "gui/logic/QmTypedTextFont.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmFontDataTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include "QmFontData.h"

#include <mutex>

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
        case Face::asapMedium:    return { QmFontData::asap500normal_ttf, QmFontData::asap500normal_ttfSize };
        case Face::asapSemiBold:  return { QmFontData::asap600normal_ttf, QmFontData::asap600normal_ttfSize };
        case Face::asapBold:      return { QmFontData::asap700normal_ttf, QmFontData::asap700normal_ttfSize };
        case Face::mogra:         return { QmFontData::mogra400normal_ttf, QmFontData::mogra400normal_ttfSize };
        case Face::chelseaMarket: return { QmFontData::chelseamarket400normal_ttf, QmFontData::chelseamarket400normal_ttfSize };
        case Face::asapRegular:   break;
    }

    return { QmFontData::asap400normal_ttf, QmFontData::asap400normal_ttfSize };
}

// The framework's font list is a single-threaded singleton: the look-ups in it (the stand-in
// and a fallback) go through one lock, so two threads that ask at once never build it twice.
std::mutex& fontListLock()
{
    static std::mutex lock;
    return lock;
}

// The face in the data, read without the framework's font list; none when the data gives no
// usable face.
QmFontDataTypeface::Ptr parse (const void* data, size_t size)
{
    auto typeface = QmFontDataTypeface::open (data, size);

    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;

    return typeface;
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
// faces; each is looked up once, when a face first meets a letter it lacks, and kept like the
// embedded faces. Text of the embedded faces alone never builds the framework's font list.
juce::Typeface::Ptr standInFor (Face face)
{
    const std::scoped_lock lock (fontListLock());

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
QmFallbackTypeface::ShapingFaceFinder shapingFaceOf (Face face)
{
    return [face]
    {
        const auto standIn = standInFor (face);
        return QmInstalledFaces::shared().faceOfFamily (standIn->getName(), standIn->getStyle());
    };
}

juce::Typeface::Ptr fallbackSans()
{
    const std::scoped_lock lock (fontListLock());
    return platformSans (juce::Font::getDefaultStyle());
}

juce::Typeface::Ptr loadIn (Face face, QmFallbackTypeface::Order order)
{
    const auto bytes = bytesOf (face);

    if (auto parsed = parse (bytes.data, (size_t) bytes.size))
    {
        const auto emHeight = parsed->getEmHeight();
        auto characters = parsed->mappedCharacters();
        return new QmFallbackTypeface (parsed, std::move (characters), [face] { return standInFor (face); },
                                       installedFacesFor (face, emHeight), shapingFaceOf (face), order);
    }

    return fallbackSans();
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
    if (auto parsed = parse (data, size))
        return parsed;

    return fallbackSans();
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
