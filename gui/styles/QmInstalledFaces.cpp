#include "gui/styles/QmInstalledFaces.h"

#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
 #include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>

namespace
{
// fontconfig keeps one configuration per process, which the host and its toolkit may share:
// it is initialised once, on the first search, and never finished here.
bool fontconfigReady()
{
    static const bool ready = []
    {
#if defined(__SANITIZE_ADDRESS__)
        // Debian 12's fontconfig loses a few hundred bytes inside its own start, once per
        // process. Its frames carry no frame pointers, so a leak checker cannot tell that leak
        // by its stack: it is exempted here, and only here.
        const __lsan::ScopedDisabler startLeaksInsideFontconfig;
#endif
        return FcInit() == FcTrue;
    }();
    return ready;
}

struct FontFace
{
    juce::String file;
    int index;
};

// The installed font face fontconfig chooses for the character, as it would for a sans-serif
// text of that weight; none when even its best choice lacks the character.
std::optional<FontFace> installedFontWith (juce::juce_wchar c, bool bold)
{
    if (! fontconfigReady())
        return std::nullopt;

    const std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> pattern (FcPatternCreate(), &FcPatternDestroy);
    const std::unique_ptr<FcCharSet, decltype (&FcCharSetDestroy)> wanted (FcCharSetCreate(), &FcCharSetDestroy);
    if (pattern == nullptr || wanted == nullptr)
        return std::nullopt;

    FcCharSetAddChar (wanted.get(), (FcChar32) c);
    FcPatternAddCharSet (pattern.get(), FC_CHARSET, wanted.get());
    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> ("sans-serif"));
    // Outlines only: bitmap and colour-bitmap fonts cannot be drawn as paths at every scale.
    FcPatternAddBool (pattern.get(), FC_SCALABLE, FcTrue);
#ifdef FC_COLOR
    FcPatternAddBool (pattern.get(), FC_COLOR, FcFalse);
#endif
    FcPatternAddInteger (pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> match (FcFontMatch (nullptr, pattern.get(), &result),
                                                                          &FcPatternDestroy);
    if (match == nullptr)
        return std::nullopt;

    // The matcher always names some font; it weighs the character among the other wishes.
    FcCharSet* characters = nullptr;
    FcChar8* file = nullptr;
    int index = 0;

    if (FcPatternGetCharSet (match.get(), FC_CHARSET, 0, &characters) != FcResultMatch
        || FcCharSetHasChar (characters, (FcChar32) c) != FcTrue
        || FcPatternGetString (match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;

    FcPatternGetInteger (match.get(), FC_INDEX, 0, &index);
    return FontFace { juce::String::fromUTF8 (reinterpret_cast<const char*> (file)), index };
}

// The installed font face of the family in the style, as fontconfig chooses it; none when its
// choice is of another family (it always names some font).
std::optional<FontFace> installedFontOf (const juce::String& family, const juce::String& style)
{
    if (! fontconfigReady())
        return std::nullopt;

    const std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> pattern (FcPatternCreate(), &FcPatternDestroy);
    if (pattern == nullptr)
        return std::nullopt;

    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));
    FcPatternAddString (pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*> (style.toRawUTF8()));
    FcPatternAddBool (pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> match (FcFontMatch (nullptr, pattern.get(), &result),
                                                                          &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (match == nullptr || FcPatternGetString (match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;

    FcChar8* matchedFamily = nullptr;
    for (int i = 0; FcPatternGetString (match.get(), FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
    {
        if (family.equalsIgnoreCase (juce::String::fromUTF8 (reinterpret_cast<const char*> (matchedFamily))))
        {
            int index = 0;
            FcPatternGetInteger (match.get(), FC_INDEX, 0, &index);
            return FontFace { juce::String::fromUTF8 (reinterpret_cast<const char*> (file)), index };
        }
    }

    return std::nullopt;
}
} // namespace

QmInstalledFaces& QmInstalledFaces::shared()
{
    // A typeface with a glyph made while the static is built makes the framework's leak
    // counters of typefaces, glyphs and paths outlive it, so the faces it keeps at exit are not
    // reported as leaks.
    static QmInstalledFaces faces = []
    {
        juce::CustomTypeface counted;
        counted.addGlyph ('.', juce::Path(), 0.0f);
        return QmInstalledFaces();
    }();

    return faces;
}

QmFontFileTypeface::Ptr QmInstalledFaces::faceFor (juce::juce_wchar c, bool bold)
{
    const auto key = (juce::int64) c * 2 + (bold ? 1 : 0);
    const std::scoped_lock guard (lock);

    if (const auto known = answers.find (key); known != answers.end())
        return known->second;

    auto face = search (c, bold);
    answers.emplace (key, face);
    return face;
}

QmFontFileTypeface::Ptr QmInstalledFaces::search (juce::juce_wchar c, bool bold)
{
    // A face this weight already uses keeps a name in one font, and asks nothing of the system.
    auto& used = served[bold ? 1 : 0];
    for (const auto& face : used)
        if (face->draws (c))
            return face;

    const auto font = installedFontWith (c, bold);
    if (! font)
        return nullptr;

    const auto face = loadOnce (font->file, font->index);
    if (face == nullptr || ! face->draws (c))
        return nullptr;

    if (std::find (used.begin(), used.end(), face) == used.end())
        used.push_back (face);
    return face;
}

QmFontFileTypeface::Ptr QmInstalledFaces::faceOfFamily (const juce::String& family, const juce::String& style)
{
    const std::scoped_lock guard (lock);
    const auto font = installedFontOf (family, style);
    return font ? loadOnce (font->file, font->index) : nullptr;
}

QmFontFileTypeface::Ptr QmInstalledFaces::loadOnce (const juce::String& file, int index)
{
    const auto fileAndIndex = file + "#" + juce::String (index);
    auto known = loaded.find (fileAndIndex);
    if (known == loaded.end())
        known = loaded.emplace (fileAndIndex, QmFontFileTypeface::open (juce::File (file), index)).first;
    return known->second;
}
