#pragma once

#include <juce_graphics/juce_graphics.h>

// The six faces compiled into the program and the typeface names that select them.
// Every font of the editor is built from one of these names ("Regular", "Medium", "Numb", ...)
// and a height; QmCLAF_Base::getTypefaceForFont resolves it through forName().
namespace QmEmbeddedTypefaces
{
enum class Face
{
    asapRegular,
    asapMedium,
    asapSemiBold,
    asapBold,
    mogra,         // "Logo"
    chelseaMarket  // "Numb"
};

inline constexpr int numFaces = 6;

// The face a typeface name selects (exact, case-sensitive): "Medium", "SemiBold",
// "Bold" and "Black", "Logo", "Numb"; every other name, the framework's default included,
// selects Asap Regular.
Face faceForName (const juce::String& typefaceName);

// The shared typeface of a face: parsed once, on the first request (also when several
// threads ask at once), then kept until the module unloads. It is read from its data alone
// (QmFontDataTypeface), without the framework's list of the installed fonts. Characters the
// face does not hold are drawn in the system's sans-serif face (QmFallbackTypeface), looked up
// in that list when the first such character is met, and those it lacks too in an installed
// font that has them (QmInstalledFaces); bold for "Bold", "Black" and "SemiBold".
// Text in scripts read right to left or whose letters join is laid out in reading order and
// shaped (QmTextShaper), except in the typeface that QmTypedTextFont's name selects: Asap
// Regular in typed order, for the fields where a name is typed.
juce::Typeface::Ptr get (Face face);
juce::Typeface::Ptr forName (const juce::String& typefaceName);

// Parses a face from its embedded data anew, without caching (for measuring).
juce::Typeface::Ptr load (Face face);

// Parses font data; data that does not give a usable face yields the framework's default
// sans, so text never vanishes.
juce::Typeface::Ptr loadOrFallback (const void* data, size_t size);
} // namespace QmEmbeddedTypefaces

// The regular and the bold face, for drawing code that needs a typeface object.
juce::Typeface::Ptr getRegFont();
juce::Typeface::Ptr getBoldFont();
