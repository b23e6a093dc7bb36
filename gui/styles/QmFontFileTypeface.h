#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <mutex>

struct hb_font_t;

// A face of an installed font file, read through FreeType straight from the file. The
// framework's own font list only knows the file types it scans for and the first face of a
// file; the fonts that carry whole scripts often come as collections (".ttc") whose wanted face
// is any of several. Glyphs are read on first use and kept, with outlines and advances in the
// framework's units (height 1 from descender to ascender), as the framework's faces do.
class QmFontFileTypeface : public juce::CustomTypeface
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<QmFontFileTypeface>;

    // The face at faceIndex of the file; null when FreeType cannot read it as a scalable face.
    static Ptr open (const juce::File& file, int faceIndex);

    ~QmFontFileTypeface() override;

    // Whether the face has an outline for the character (its character map names a glyph
    // other than the missing-glyph mark, and that glyph is not a bitmap).
    bool draws (juce::juce_wchar c) const;

    // The em as a fraction of the height the face is laid out in (ascender to descender).
    float getEmHeight() const noexcept { return emHeight; }

    // Font units in the height the face is laid out in: 1 / (ascender - descender).
    float getUnitScale() const noexcept { return unitScale; }

    // The outline of a glyph by its index in the font (what a shaping engine answers), in the
    // units of the glyphs by character; false when the font has no outline for it.
    bool getOutlineForGlyphIndex (int glyphIndex, juce::Path& path) const;

    // The font as HarfBuzz reads it from the same file, made on first request and kept with
    // the face; null when HarfBuzz cannot read the file. Safe to shape with from any thread.
    hb_font_t* getShapingFont() const;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar c) override;

private:
    struct Face;
    std::unique_ptr<Face> ft;
    mutable std::mutex lock; // FreeType's face is not safe to share between threads
    float emHeight = 1.0f, unitScale = 1.0f;

    explicit QmFontFileTypeface (std::unique_ptr<Face>);
};
