#include <benchmark/benchmark.h>

#include "gui/icons/QmMod2Icons.h"
#include "gui/icons/QmVorlun4Icons.h"

namespace
{
// One icon paint as a style does it on every repaint (nothing is cached): parse the data, fit
// it into a 32 px square and fill it, at scale 2 with the software renderer.
void paintIcon (benchmark::State& state, const QmIcon& icon)
{
    juce::Image image (juce::Image::ARGB, 64, 64, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));

    for (auto _ : state)
    {
        icon.draw (g, { 0.0f, 0.0f, 32.0f, 32.0f }, juce::Colours::white);
        benchmark::ClobberMemory();
    }
}

// The largest icon in the data: seventeen rounded squares.
void BM_IconPaintLargest (benchmark::State& state) { paintIcon (state, QmVorlun4Icons::svgBottom); }
void BM_IconPaintSmall (benchmark::State& state) { paintIcon (state, QmMod2Icons::arrowRightSvgData); }
} // namespace

BENCHMARK (BM_IconPaintLargest);
BENCHMARK (BM_IconPaintSmall);
