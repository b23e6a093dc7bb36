#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include <benchmark/benchmark.h>

// What the first editor open pays for its fonts: parsing all six embedded faces.
static void BM_ParseSixEmbeddedFaces (benchmark::State& state)
{
    using Face = QmEmbeddedTypefaces::Face;

    for (auto _ : state)
        for (auto face : { Face::asapRegular, Face::asapMedium, Face::asapSemiBold, Face::asapBold, Face::mogra, Face::chelseaMarket })
            benchmark::DoNotOptimize (QmEmbeddedTypefaces::load (face));
}
BENCHMARK (BM_ParseSixEmbeddedFaces)->Unit (benchmark::kMillisecond);

// One caption fitted into a 60 x 20 control, painted at twice the size.
static void BM_DrawTextCaptionAt2x (benchmark::State& state)
{
    QmDefaultLookAndFeelHolder defaultLook;
    juce::Image image (juce::Image::ARGB, 120, 40, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        defaultLook.get().drawText (g, "Sync Rate", "Medium", { 0.0f, 0.0f, 60.0f, 20.0f }, 0.6f,
                                    juce::Colours::white, juce::Justification::centred);
    }
}
BENCHMARK (BM_DrawTextCaptionAt2x)->Unit (benchmark::kMicrosecond);

// Lays a preset name out for the menu bar, once an iteration.
static void layOutForTheMenuBar (benchmark::State& state, const char* utf8Name)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const juce::Font font ("Medium", 20.0f, juce::Font::bold);
    const auto name = juce::String::fromUTF8 (utf8Name);

    for (auto _ : state)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, name, 0.0f, 0.0f, 200.0f, 24.0f, juce::Justification::centred, 1, 0.3f);
        benchmark::DoNotOptimize (glyphs.getNumGlyphs());
    }
}

// A preset name with letters no embedded face holds: the face's runs and the system sans's
// run joined.
static void BM_LayOutMixedPresetName (benchmark::State& state)
{
    layOutForTheMenuBar (state, "Bass ščž Łódź Привет 2");
}
BENCHMARK (BM_LayOutMixedPresetName)->Unit (benchmark::kMicrosecond);

// A preset name in scripts only installed fonts have (Japanese, Korean), once the fonts are
// found: what every later layout of such a name pays.
static void BM_LayOutPresetNameFromInstalledFonts (benchmark::State& state)
{
    layOutForTheMenuBar (state, "Bass ベース東京 베이스 2");
}
BENCHMARK (BM_LayOutPresetNameFromInstalledFonts)->Unit (benchmark::kMicrosecond);

// A preset name read right to left and joined (Hebrew and Arabic in the stand-in's font file,
// beside Latin and digits), once its fonts are open: bidirectional order, shaping and the
// glyphs handed to the framework one per character.
static void BM_LayOutShapedPresetName (benchmark::State& state)
{
    layOutForTheMenuBar (state, "Bass שלום سلام 24");
}
BENCHMARK (BM_LayOutShapedPresetName)->Unit (benchmark::kMicrosecond);

// The first layout of a letter that neither an embedded face nor the system's sans has: the
// stand-in's check, the search through fontconfig (initialised by the first iteration only),
// loading the installed face and its glyph. Each iteration starts from a fresh face and a fresh
// set of installed faces.
static void BM_FirstLayOutOfALetterFromAnInstalledFont (benchmark::State& state)
{
    using Face = QmEmbeddedTypefaces::Face;
    const auto letter = juce::String::fromUTF8 ("東");

    for (auto _ : state)
    {
        QmInstalledFaces installed;
        const auto embedded = QmEmbeddedTypefaces::get (Face::asapMedium);
        auto* fallback = dynamic_cast<QmFallbackTypeface*> (embedded.get());
        const juce::Typeface::Ptr typeface = new QmFallbackTypeface (
            fallback->getFace(), {}, fallback->getStandIn(),
            [&installed] (juce::juce_wchar c) -> QmFallbackTypeface::InstalledFace { return { installed.faceFor (c, false), 1.0f }; });
        benchmark::DoNotOptimize (typeface->getStringWidth (letter));
    }
}
BENCHMARK (BM_FirstLayOutOfALetterFromAnInstalledFont)->Unit (benchmark::kMillisecond);
