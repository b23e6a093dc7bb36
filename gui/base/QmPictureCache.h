#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A panel's picture rendered once into an image at the pixel density it is shown at (the
// editor's scale times the screen's), and only copied to the screen when the panel paints. The
// editor scales by a transform, which resizes no panel, so the density is read from the
// graphics context at paint time: a new scale, a new size or an invalidation rebuilds the
// image, anything else is a copy.
//
// Message thread only.
class QmPictureCache
{
public:
    // Draws into g in pixel units: (0, 0, width × scale, height × scale).
    using Builder = std::function<void (juce::Graphics& g, float scale)>;

    explicit QmPictureCache (Builder builder);

    void invalidate() noexcept { valid = false; }

    // Makes sure the image is built for size and scale; true when it was (re)built.
    bool prepare (juce::Rectangle<int> size, float scale);
    // The picture over area (the panel's local bounds), at g's pixel density.
    void draw (juce::Graphics& g, juce::Rectangle<int> area);
    // Copies image at the cached image's pixel density over area.
    static void blit (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);

    // The context's pixel density (1 where it cannot tell).
    static float pixelScaleOf (juce::Graphics& g);

    const juce::Image& getImage() const noexcept { return image; }
    float getScale() const noexcept { return scale; }
    bool isValid() const noexcept { return valid; }

private:
    Builder build;
    juce::Image image;
    juce::Rectangle<int> builtSize;
    float scale = 1.0f;
    bool valid = false;
};
