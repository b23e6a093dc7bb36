#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <mutex>
#include <vector>

// A face read through FreeType from font data in memory (the embedded faces), with glyph
// outlines, advances, kerning and ascent exactly as the framework's own FreeType typeface
// reads the same data, so text draws pixel for pixel as it does there. The framework's
// typeface builds its list of every installed font file before it reads a face from memory,
// opening each file: most of the cost of a process's first text, and none of it needed for a
// face whose data is at hand. This one reads the data alone.
class QmFontDataTypeface : public juce::CustomTypeface
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<QmFontDataTypeface>;

    // The first face of the data (which is copied); null when FreeType cannot read it or it
    // has no glyphs.
    static Ptr open (const void* data, size_t size);

    ~QmFontDataTypeface() override;

    // The characters the face's character map holds, in the map's order.
    std::vector<juce::juce_wchar> mappedCharacters() const;

    // The em as a fraction of the height the face is laid out in (ascender to descender).
    float getEmHeight() const noexcept { return emHeight; }

protected:
    bool loadGlyphIfPossible (juce::juce_wchar c) override;

private:
    struct Face;
    std::unique_ptr<Face> ft;
    mutable std::mutex lock; // FreeType's face is not safe to share between threads
    float emHeight = 1.0f;

    explicit QmFontDataTypeface (std::unique_ptr<Face>);
};
