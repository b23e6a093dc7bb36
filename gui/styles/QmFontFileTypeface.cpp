#include "gui/styles/QmFontFileTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{
constexpr FT_Int32 outlineLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;

// Collects a glyph's outline into a path, font units scaled by `scale` with y pointing down.
struct OutlineToPath
{
    juce::Path path;
    float scale;

    juce::Point<float> at (const FT_Vector* v) const { return { (float) v->x * scale, (float) v->y * -scale }; }

    static OutlineToPath& of (void* user) { return *static_cast<OutlineToPath*> (user); }

    static int moveTo (const FT_Vector* to, void* user)
    {
        auto& self = of (user);
        if (! self.path.isEmpty())
            self.path.closeSubPath();
        self.path.startNewSubPath (self.at (to));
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

    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    float unitScale() const { return 1.0f / (float) (face->ascender - face->descender); }

    // The outline glyph of a character, loaded into the face's slot; false for none.
    bool loadOutline (juce::juce_wchar c) const
    {
        const auto glyph = FT_Get_Char_Index (face, (FT_ULong) c);
        return glyph != 0 && FT_Load_Glyph (face, glyph, outlineLoadFlags) == 0
               && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }
};

QmFontFileTypeface::Ptr QmFontFileTypeface::open (const juce::File& file, int faceIndex)
{
    auto ft = std::make_unique<Face>();

    if (FT_Init_FreeType (&ft->library) != 0)
    {
        ft->library = {};
        return nullptr;
    }

    if (FT_New_Face (ft->library, file.getFullPathName().toRawUTF8(), (FT_Long) faceIndex, &ft->face) != 0)
    {
        ft->face = {};
        return nullptr;
    }

    if (! FT_IS_SCALABLE (ft->face) || FT_Select_Charmap (ft->face, FT_ENCODING_UNICODE) != 0
        || ft->face->ascender - ft->face->descender <= 0)
        return nullptr;

    return new QmFontFileTypeface (std::move (ft));
}

QmFontFileTypeface::QmFontFileTypeface (std::unique_ptr<Face> face) : ft (std::move (face))
{
    setCharacteristics (ft->face->family_name, ft->face->style_name != nullptr ? ft->face->style_name : "Regular",
                        (float) ft->face->ascender * ft->unitScale(), L' ');
    emHeight = (float) ft->face->units_per_EM * ft->unitScale();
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

    if (! ft->loadOutline (c))
        return false;

    OutlineToPath outline { {}, ft->unitScale() };
    FT_Outline_Funcs funcs {};
    funcs.move_to = &OutlineToPath::moveTo;
    funcs.line_to = &OutlineToPath::lineTo;
    funcs.conic_to = &OutlineToPath::conicTo;
    funcs.cubic_to = &OutlineToPath::cubicTo;

    if (FT_Outline_Decompose (&ft->face->glyph->outline, &funcs, &outline) != 0)
        return false;

    if (! outline.path.isEmpty())
        outline.path.closeSubPath();

    addGlyph (c, outline.path, (float) ft->face->glyph->metrics.horiAdvance * outline.scale);
    return true;
}
