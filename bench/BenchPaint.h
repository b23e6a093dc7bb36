#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Paints a component with its children once per benchmark iteration into a software image at
// the given scale (2 for a high-density screen): the cost of one full repaint.
inline void paintEachIteration (benchmark::State& state, juce::Component& component, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (scale * (float) component.getWidth()),
                       juce::roundToInt (scale * (float) component.getHeight()), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
}
