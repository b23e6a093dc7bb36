#include "gui/styles/QmEmbeddedTypefaces.h"

#include "QmFontData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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
        case Face::asapMedium:    return { QmFontData::asaplatin500normal_woff, QmFontData::asaplatin500normal_woffSize };
        case Face::asapSemiBold:  return { QmFontData::asaplatin600normal_woff, QmFontData::asaplatin600normal_woffSize };
        case Face::asapBold:      return { QmFontData::asaplatin700normal_woff, QmFontData::asaplatin700normal_woffSize };
        case Face::mogra:         return { QmFontData::mogralatin400normal_woff, QmFontData::mogralatin400normal_woffSize };
        case Face::chelseaMarket: return { QmFontData::chelseamarketlatin400normal_woff, QmFontData::chelseamarketlatin400normal_woffSize };
        case Face::asapRegular:   break;
    }

    return { QmFontData::asaplatin400normal_woff, QmFontData::asaplatin400normal_woffSize };
}

// The framework's font list is a single-threaded singleton: parsing goes through one lock,
// so two threads that ask for different faces at once never build it twice.
std::mutex& parseLock()
{
    static std::mutex lock;
    return lock;
}

// The framework's FreeType typeface dereferences a face that failed to load, so the data is
// tried on a private FreeType library first.
bool freeTypeReads (const void* data, size_t size)
{
    FT_Library library {};

    if (FT_Init_FreeType (&library) != 0)
        return false;

    FT_Face face {};
    auto readable = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;

    if (readable)
    {
        readable = face->num_glyphs > 0;
        FT_Done_Face (face);
    }

    FT_Done_FreeType (library);
    return readable;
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
    return get (faceForName (typefaceName));
}

juce::Typeface::Ptr load (Face face)
{
    const auto bytes = bytesOf (face);
    return loadOrFallback (bytes.data, (size_t) bytes.size);
}

juce::Typeface::Ptr loadOrFallback (const void* data, size_t size)
{
    const std::scoped_lock lock (parseLock());

    if (data != nullptr && size > 0 && freeTypeReads (data, size))
        if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, size); typeface != nullptr && typeface->getName().isNotEmpty())
            return typeface;

    // Asks the platform directly: the look-and-feel route would lead back here.
    return juce::Font::getDefaultTypefaceForFont (juce::Font (juce::Font::getDefaultSansSerifFontName(),
                                                              juce::Font::getDefaultStyle(), 12.0f));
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
