/*
 * Computes the unit rectangles and frame outline of a macro row from its size alone, without
 * touching a component.
 */
#include "gui/modulation/QmMacroRowLayout.h"

namespace QmMacroRowLayout
{
std::array<juce::Rectangle<int>, 4> unitBounds (int w, int h, bool knobRow)
{
    const int wi = juce::jmax (0, w - 2);
    const int m = juce::jmax (1, (int) (0.07 * h));
    const int i = juce::jmax (0, h - 2 * m);
    const int m2 = juce::jmin (i, juce::jmax (1, (int) (0.07 * i)));

    int top = m + m2, height = i - m2;

    if (knobRow)
    {
        // m2 never exceeds i, so a row with no height left shifts by 0 instead of 1.
        const int e = i - m2 > 0 ? 1 : i - m2;
        top += e;
        height -= e;
    }

    const int u = (int) (0.23 * wi);
    // Width 212 gives wi 210, u 48 and x0 8, so the units start at 8, 57, 106 and 155.
    const int x0 = 1 + (int) ((wi - 4 * u - 3) * 0.5);

    std::array<juce::Rectangle<int>, 4> units;

    for (int k = 0; k < 4; ++k)
        units[(size_t) k] = { x0 + k * (u + 1), top, juce::jmax (0, u), juce::jmax (0, height) };

    return units;
}

juce::Path framePath (int w, int h)
{
    juce::Path box, frame;
    box.addRoundedRectangle (0.0f, 0.0f, (float) juce::jmax (0, w), (float) juce::jmax (0, h), 2.0f);
    juce::PathStrokeType (2.0f).createStrokedPath (frame, box);
    return frame;
}
} // namespace QmMacroRowLayout
