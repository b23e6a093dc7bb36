/*
 * Reads one face of a font file through FreeType and answers glyph outlines, by character or glyph
 * index, in units where ascender to descender is 1. A face that passes the checks on opening is
 * handed to the typeface, which owns it from then on. Each glyph read loads into the face's single
 * slot and then converts what lies there, so the lock is held from the load to the last use of the
 * slot. Shaping takes a separate path: a HarfBuzz font made once from the stored file name and
 * index.
 */
#include "gui/styles/QmFontFileTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <hb-ot.h>
#include <hb.h>

namespace
{
// Unscaled loading leaves points and advances in font units, so no size has to be set on the face
// and one factor converts both.
constexpr FT_Int32 outlineLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;

// Collects a glyph's outline into a path, font units scaled by `scale` with y pointing down.
struct OutlineToPath
{
    juce::Path path;
    float scale;

    // With ascender 900 and descender -300 the scale is 1/1200, so the font point (600, 300)
    // becomes (0.5, -0.25).
    juce::Point<float> at (const FT_Vector* v) const { return { (float) v->x * scale, (float) v->y * -scale }; }

    static OutlineToPath& of (void* user) { return *static_cast<OutlineToPath*> (user); }

    static int moveTo (const FT_Vector* to, void* user)
    {
        auto& self = of (user);
        // FreeType announces the start of a contour but not its end, so each start closes the
        // contour before it; slotOutline closes the last.
        if (! self.path.isEmpty())
            self.path.closeSubPath();
        self.path.startNewSubPath (self.at (to));
        // Zero lets the walk go on; any other value would stop it with an error.
        return 0;
    }

    static int lineTo (const FT_Vector* to, void* user)
    {
        of (user).path.lineTo (of (user).at (to));
        return 0;
    }

    static int conicTo (const FT_Vector* control, const FT_Vector* to, void* user)
    {
        of (user).path.quadraticTo (of (user).at (control), of (user).at (to));
        return 0;
    }

    static int cubicTo (const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        auto& self = of (user);
        self.path.cubicTo (self.at (control1), self.at (control2), self.at (to));
        return 0;
    }
};
} // namespace

struct QmFontFileTypeface::Face
{
    FT_Library library {};
    FT_Face face {};
    juce::String file;
    int index = 0;

    // Marks the attempt, not its success: shapingFont can stay null afterwards, and the file is
    // not tried again.
    std::once_flag shapingFontMade;
    hb_font_t* shapingFont = nullptr;

    ~Face()
    {
        if (shapingFont != nullptr)
            hb_font_destroy (shapingFont);
        // The face goes before the library it was made from, since closing the library destroys
        // its remaining faces.
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    // Needs ascender above descender, which open checks before any caller divides by the
    // difference.
    float unitScale() const { return 1.0f / (float) (face->ascender - face->descender); }

    // An outline glyph, loaded into the face's slot; false for none.
    bool loadOutlineByIndex (FT_UInt glyph) const
    {
        // Glyph 0 is the missing-glyph mark, so a character the map lacks fails here instead of
        // yielding that mark.
        return glyph != 0 && FT_Load_Glyph (face, glyph, outlineLoadFlags) == 0
               && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }

    bool loadOutline (juce::juce_wchar c) const { return loadOutlineByIndex (FT_Get_Char_Index (face, (FT_ULong) c)); }

    // The glyph in the face's slot as a path; false when FreeType cannot walk its outline.
    bool slotOutline (juce::Path& path) const
    {
        OutlineToPath outline { {}, unitScale() };
        FT_Outline_Funcs funcs {};
        funcs.move_to = &OutlineToPath::moveTo;
        funcs.line_to = &OutlineToPath::lineTo;
        funcs.conic_to = &OutlineToPath::conicTo;
        funcs.cubic_to = &OutlineToPath::cubicTo;

        // On failure the caller's path is left as it was. A glyph without contours, such as a
        // space, succeeds with an empty path.
        if (FT_Outline_Decompose (&face->glyph->outline, &funcs, &outline) != 0)
            return false;

        if (! outline.path.isEmpty())
            outline.path.closeSubPath();

        path.swapWithPath (outline.path);
        return true;
    }
};

QmFontFileTypeface::Ptr QmFontFileTypeface::open (const juce::File& file, int faceIndex)
{
    auto ft = std::make_unique<Face>();

    if (FT_Init_FreeType (&ft->library) != 0)
    {
        // The destructor releases every handle that is not null, so a failed call's handle is
        // cleared first.
        ft->library = {};
        return nullptr;
    }

    if (FT_New_Face (ft->library, file.getFullPathName().toRawUTF8(), (FT_Long) faceIndex, &ft->face) != 0)
    {
        ft->face = {};
        return nullptr;
    }

    // Characters are looked up as Unicode and the height is a divisor, so a face without such a
    // map or with no positive height is refused; ft then frees what was opened.
    if (! FT_IS_SCALABLE (ft->face) || FT_Select_Charmap (ft->face, FT_ENCODING_UNICODE) != 0
        || ft->face->ascender - ft->face->descender <= 0)
        return nullptr;

    ft->file = file.getFullPathName();
    ft->index = faceIndex;
    return new QmFontFileTypeface (std::move (ft));
}

QmFontFileTypeface::QmFontFileTypeface (std::unique_ptr<Face> face) : ft (std::move (face))
{
    setCharacteristics (ft->face->family_name, ft->face->style_name != nullptr ? ft->face->style_name : "Regular",
                        (float) ft->face->ascender * ft->unitScale(), L' ');
    // With ascender 900, descender -300 and 1000 units per em, the ascent is 0.75 and the em
    // 0.833.
    unitScale = ft->unitScale();
    emHeight = (float) ft->face->units_per_EM * unitScale;
}

QmFontFileTypeface::~QmFontFileTypeface() = default;

bool QmFontFileTypeface::draws (juce::juce_wchar c) const
{
    const std::scoped_lock guard (lock);
    return ft->loadOutline (c);
}

bool QmFontFileTypeface::loadGlyphIfPossible (juce::juce_wchar c)
{
    const std::scoped_lock guard (lock);

    juce::Path outline;
    if (! ft->loadOutline (c) || ! ft->slotOutline (outline))
        return false;

    // The advance comes from the slot that loadOutline filled, so no other glyph may be loaded in
    // between.
    addGlyph (c, outline, (float) ft->face->glyph->metrics.horiAdvance * unitScale);
    return true;
}

bool QmFontFileTypeface::getOutlineForGlyphIndex (int glyphIndex, juce::Path& path) const
{
    const std::scoped_lock guard (lock);
    path.clear();
    // The sign is tested before the cast, which would turn a negative index into a huge one. Any
    // failure leaves the path empty.
    return glyphIndex > 0 && ft->loadOutlineByIndex ((FT_UInt) glyphIndex) && ft->slotOutline (path);
}

hb_font_t* QmFontFileTypeface::getShapingFont() const
{
    // HarfBuzz reads the file on its own (mapped, not through FreeType), so shaping needs no
    // lock; its OpenType functions, the default, read only that data. Units: the font's own.
    std::call_once (ft->shapingFontMade,
                    [this]
                    {
                        auto* blob = hb_blob_create_from_file_or_fail (ft->file.toRawUTF8());
                        if (blob == nullptr)
                            return;

                        auto* face = hb_face_create (blob, (unsigned int) ft->index);
                        // The HarfBuzz face holds its own reference to the data.
                        hb_blob_destroy (blob);

                        // HarfBuzz answers unreadable data with an empty face, not null, so the
                        // glyph count tells whether it is usable.
                        if (hb_face_get_glyph_count (face) > 0)
                        {
                            const auto upem = (int) hb_face_get_upem (face);
                            ft->shapingFont = hb_font_create (face);
                            hb_ot_font_set_funcs (ft->shapingFont);
                            // At this scale shaping results come in font units, ready to be
                            // multiplied by getUnitScale.
                            hb_font_set_scale (ft->shapingFont, upem, upem);
                            // Frozen before it is handed out, so threads can share it without one
                            // changing it.
                            hb_font_make_immutable (ft->shapingFont);
                        }

                        hb_face_destroy (face);
                    });

    // The caller borrows the pointer; it is destroyed with this typeface's Face.
    return ft->shapingFont;
}
