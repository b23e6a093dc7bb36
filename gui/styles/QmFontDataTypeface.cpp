#include "gui/styles/QmFontDataTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
constexpr FT_Int32 dataGlyphLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;

// A TrueType or CFF outline as a path, in the framework's order and arithmetic: points scaled
// as floats first, the implied on-curve point between two conic controls taken as the mean of
// the scaled points, each contour closed. FreeType's own walk takes that point in whole font
// units, which moves some curves by part of a unit, and so some pixels.
bool outlineToPath (const FT_Outline& outline, float scale, juce::Path& path)
{
    const auto at = [&] (int index) { return juce::Point<float> (scale * (float) outline.points[index].x, -scale * (float) outline.points[index].y); };
    const auto tag = [&] (int index) { return FT_CURVE_TAG (outline.tags[index]); };
    const auto mid = [] (juce::Point<float> a, juce::Point<float> b) { return juce::Point<float> ((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f); };

    for (int contour = 0, first = 0; contour < outline.n_contours; first = outline.contours[contour++] + 1)
    {
        const int last = outline.contours[contour];

        for (int p = first; p <= last; ++p)
        {
            const auto point = at (p);

            if (p == first)
            {
                // A contour that starts off the curve starts at its last point, or between
                // the two when that is off the curve too.
                if (tag (p) == FT_CURVE_TAG_CONIC)
                    path.startNewSubPath (tag (last) == FT_CURVE_TAG_ON ? at (last) : mid (point, at (last)));
                else
                    path.startNewSubPath (point);
            }

            if (tag (p) == FT_CURVE_TAG_ON)
            {
                if (p != first)
                    path.lineTo (point);
            }
            else if (tag (p) == FT_CURVE_TAG_CONIC)
            {
                const int next = p == last ? first : p + 1;
                auto end = at (next);

                if (tag (next) == FT_CURVE_TAG_CONIC)
                    end = mid (point, end);
                else
                    ++p;

                path.quadraticTo (point, end);
            }
            else if (tag (p) == FT_CURVE_TAG_CUBIC)
            {
                const int control = p + 1;
                const int next = p == last - 1 ? first : p + 2;

                if (p >= last || tag (control) != FT_CURVE_TAG_CUBIC || tag (next) != FT_CURVE_TAG_ON)
                    return false;

                path.cubicTo (point, at (control), at (next));
                p += 2;
            }
        }

        path.closeSubPath();
    }

    return true;
}
} // namespace

struct QmFontDataTypeface::Face
{
    FT_Library library {};
    FT_Face face {};
    juce::MemoryBlock data; // FreeType reads the face from it for the face's life

    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    float height() const { return (float) (face->ascender - face->descender); }
};

QmFontDataTypeface::Ptr QmFontDataTypeface::open (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;

    auto ft = std::make_unique<Face>();
    ft->data.append (data, size);

    if (FT_Init_FreeType (&ft->library) != 0)
    {
        ft->library = {};
        return nullptr;
    }

    if (FT_New_Memory_Face (ft->library, static_cast<const FT_Byte*> (ft->data.getData()), (FT_Long) size, 0, &ft->face) != 0)
    {
        ft->face = {};
        return nullptr;
    }

    if (ft->face->num_glyphs <= 0 || ft->face->family_name == nullptr)
        return nullptr;

    if (FT_Select_Charmap (ft->face, FT_ENCODING_UNICODE) != 0 && ft->face->num_charmaps > 0)
        FT_Set_Charmap (ft->face, ft->face->charmaps[0]);

    return new QmFontDataTypeface (std::move (ft));
}

QmFontDataTypeface::QmFontDataTypeface (std::unique_ptr<Face> face) : ft (std::move (face))
{
    setCharacteristics (ft->face->family_name, ft->face->style_name, (float) ft->face->ascender / ft->height(), L' ');

    if (ft->height() > 0.0f && ft->face->units_per_EM > 0)
        emHeight = (float) ft->face->units_per_EM / ft->height();
}

QmFontDataTypeface::~QmFontDataTypeface() = default;

std::vector<juce::juce_wchar> QmFontDataTypeface::mappedCharacters() const
{
    const std::scoped_lock guard (lock);
    std::vector<juce::juce_wchar> characters;
    FT_UInt glyph = 0;

    for (auto c = FT_Get_First_Char (ft->face, &glyph); glyph != 0; c = FT_Get_Next_Char (ft->face, c, &glyph))
        characters.push_back ((juce::juce_wchar) c);

    return characters;
}

bool QmFontDataTypeface::loadGlyphIfPossible (juce::juce_wchar c)
{
    const std::scoped_lock guard (lock);
    auto* face = ft->face;
    const auto glyph = FT_Get_Char_Index (face, (FT_ULong) c);

    // The missing-glyph mark too, as the framework does: a character the face lacks draws it.
    if (FT_Load_Glyph (face, glyph, dataGlyphLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto scale = 1.0f / ft->height();
    juce::Path outline;

    if (! outlineToPath (face->glyph->outline, scale, outline))
        return false;

    addGlyph (c, outline, (float) face->glyph->metrics.horiAdvance * scale);

    if (FT_HAS_KERNING (face))
    {
        // Every pair this glyph starts, as the framework keeps them: by character, in the
        // height's units.
        FT_UInt right = 0;

        for (auto rightChar = FT_Get_First_Char (face, &right); right != 0; rightChar = FT_Get_Next_Char (face, rightChar, &right))
        {
            FT_Vector kerning;

            if (FT_Get_Kerning (face, glyph, right, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (c, (juce::juce_wchar) rightChar, (float) kerning.x / ft->height());
        }
    }

    return true;
}
