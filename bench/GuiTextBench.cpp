#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmEmbeddedTypefaces.h"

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

// A preset name with letters no embedded face holds, laid out for the menu bar: the face's
// runs and the system sans's run joined.
static void BM_LayOutMixedPresetName (benchmark::State& state)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const juce::Font font ("Medium", 20.0f, juce::Font::bold);
    const auto name = juce::String::fromUTF8 ("Bass ščž Łódź Привет 2");

    for (auto _ : state)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, name, 0.0f, 0.0f, 200.0f, 24.0f, juce::Justification::centred, 1, 0.3f);
        benchmark::DoNotOptimize (glyphs.getNumGlyphs());
    }
}
BENCHMARK (BM_LayOutMixedPresetName)->Unit (benchmark::kMicrosecond);
