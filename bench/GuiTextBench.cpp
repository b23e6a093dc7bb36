#include "gui/base/QmDefaultLookAndFeelHolder.h"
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
