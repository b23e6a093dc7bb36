// The picture tool's preset name in scripts the embedded faces and the system's sans lack
// (Japanese, Chinese, Korean, Thai), drawn by the installed fonts that have them: each name lays
// out without a missing-glyph box, and at half, the design and twice the size, in a light and a
// dark mode, the menu bar's preset field shows it whole and readable (the texts check finds no
// fault). A name in letters no installed font has keeps the box, in a field of the same size.
// The same for names read right to left or shaped (Hebrew, Arabic, Devanagari and a name
// mixing Latin, Hebrew and digits). The menu bars go to contact sheets, one per mode and size.
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include "ComposedNames.h"
#include "ContactSheet.h"
#include "CutMixedNames.h"
#include "EditorPictureKit.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "ShapedGlyphOutline.h"

#include <gtest/gtest.h>

namespace
{
using namespace editorpictures;

struct ScriptName
{
    const char* script;
    const char* name; // UTF-8
};

const ScriptName scriptNames[] = {
    { "Japanese", "ベース東京 2" },
    { "Chinese", "低音合成器" },
    { "Korean", "베이스 리드" },
    { "Thai", "เบสหนัก" },
};

// Read right to left (DejaVu Sans, the stand-in, has Hebrew and Arabic) or shaped (Devanagari
// needs an installed font).
const ScriptName shapedNames[] = {
    { "Hebrew", "בס עמוק" },
    { "Arabic", "باص عميق" },
    { "Devanagari", "गहरा बास क्षेत्र" },
    { "Mixed", "Bass שלום 24" },
};

// Names a reader takes in as a whole, whatever stands at their ends or sits on their letters:
// right to left with a neutral character at the start or the end, Thai with a tone mark over
// a vowel sign, Latin with its accents typed apart from the letters (as names of files made
// on some systems come), Vietnamese with stacked marks and Hebrew with its points.
const ScriptName namesOnTheirOwn[] = {
    { "Hebrew after a number", "2 שלום" },
    { "Hebrew before a mark", "שלום!" },
    { "Hebrew bracketed", "[בס] עמוק" },
    { "Thai", "น้ำ" },
    { "Latin decomposed", "Cafe\u0301 O\u0308lbaum" },
    { "Vietnamese decomposed", "Vie\u0323\u0302t Nam" },
    { "Hebrew pointed", "\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd" },
};

// Names with marks above and below their letters: Thai with a tone mark stacked over a vowel
// sign and a vowel sign under its letter, Hebrew with its lowest points, Arabic with kasras.
const ScriptName markedNames[] = {
    { "Thai stacked", "ที่สุด" },
    { "Thai", "น้ำ" },
    { "Hebrew pointed", "\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd \u05d1\u05bc\u05b0" },
    { "Arabic with kasras", "\u0628\u0650\u0633\u0652\u0645\u0650" },
};

// Old Hungarian letters: neither the embedded faces, nor the system's sans, nor the fonts the
// test set-up installs have them.
const char* const noFontHas = "\xf0\x90\xb2\x80\xf0\x90\xb2\x81\xf0\x90\xb2\x82";

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// The names whose script an installed font has; the test set-up installs them all.
std::vector<ScriptName> installedScripts()
{
    std::vector<ScriptName> found;
    for (const auto& s : scriptNames)
        if (QmInstalledFaces::shared().faceFor (utf8 (s.name)[0], false) != nullptr)
            found.push_back (s);
    return found;
}

// The shaped names whose letters a font here has (the stand-in or an installed one).
std::vector<ScriptName> shapedScripts()
{
    std::vector<ScriptName> found;
    for (const auto& s : shapedNames)
        if (juce::String (s.script) != "Devanagari" || QmInstalledFaces::shared().faceFor (utf8 (s.name)[0], false) != nullptr)
            found.push_back (s);
    return found;
}

// The outline of each letter (white space left out) as the preset field's face lays the name out;
// a mark drawn with its letter (Thai vowel and tone marks) leaves its own place empty.
std::vector<juce::Path> laidOutLetters (const juce::String& name, QmFallbackTypeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (name, glyphs, offsets);

    std::vector<juce::Path> outlines;
    for (int i = 0; i < glyphs.size(); ++i)
    {
        if (juce::CharacterFunctions::isWhitespace (name[i]) || glyphs[i] == QmFallbackTypeface::invisibleGlyph)
            continue;

        juce::Path outline;
        typeface.getOutlineForGlyph (glyphs[i], outline);
        outlines.push_back (outline);
    }
    return outlines;
}

juce::Path missingGlyphMark (juce::Typeface& typeface)
{
    juce::Path mark;
    typeface.getOutlineForGlyph (0x10fffd, mark); // a code point no font maps
    return mark;
}

struct Look
{
    const char* colour;
    const char* size;
};

std::ostream& operator<< (std::ostream& os, const Look& l)
{
    return os << l.colour << " at " << l.size << " %";
}

class PresetNameScripts : public ::testing::TestWithParam<Look>
{
};
} // namespace

TEST (PresetNameScriptGlyphs, namesLayOutWithoutABoxAndLettersNoFontHasKeepIt)
{
    const auto scripts = installedScripts();
    if (scripts.empty())
        GTEST_SKIP() << "fontconfig finds no installed font for Japanese, Chinese, Korean or Thai";

    // The preset field's face (the style draws the name in "Medium").
    QmDefaultLookAndFeelHolder defaultLook;
    auto* typeface = dynamic_cast<QmFallbackTypeface*> (juce::Font ("Medium", 20.0f, juce::Font::plain).getTypefacePtr().get());
    ASSERT_NE (typeface, nullptr);
    const auto faceBox = missingGlyphMark (*typeface->getFace()), standInBox = missingGlyphMark (*typeface->getStandIn());

    for (const auto& s : scripts)
    {
        SCOPED_TRACE (s.script);
        for (const auto& letter : laidOutLetters (utf8 (s.name), *typeface))
        {
            EXPECT_FALSE (letter.isEmpty());
            EXPECT_NE (letter, faceBox);
            EXPECT_NE (letter, standInBox);
        }
    }

    const auto unfound = laidOutLetters (utf8 (noFontHas), *typeface);
    ASSERT_EQ (unfound.size(), 3u);
    for (const auto& letter : unfound)
        EXPECT_EQ (letter, standInBox);
}

namespace
{
// Each name in the menu bar's preset field, beside a Latin one: the field as large as the Latin
// name's, the name whole inside it and readable. The bars go to one contact sheet.
void expectEachNameWholeInThePresetField (const juce::StringArray& names, const Look& look, const juce::String& sheet)
{
    std::vector<juce::Image> bars;
    juce::Rectangle<float> latinField;

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        const Measured m (shotOf ({ { "preset-name", name }, { "panel", "menubar" } }, look.colour, look.size));
        ASSERT_NE (m.opened.panel(), nullptr);
        bars.push_back (m.picture);

        auto& field = m.opened.editor()->getMainPanel()->getMenuPanel().presetButton;
        ASSERT_EQ (field.getButtonText(), name);

        const auto area = m.areaOf (field);
        if (latinField.isEmpty())
            latinField = area;
        EXPECT_EQ (area, latinField);

        std::vector<const PictureText*> shown;
        for (const auto& t : m.texts)
            if (t.owner == &field)
                shown.push_back (&t);

        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown[0]->faults (m.texts).isEmpty()) << shown[0]->faults (m.texts).joinIntoString (", ") << ": " << shown[0]->describe();
        EXPECT_TRUE (area.contains (shown[0]->bounds)) << shown[0]->describe();
    }

    qmtest::ContactSheet::writePicture (stacked (bars), sheet + look.colour + "-" + look.size);
}
} // namespace

TEST (PresetNameScriptGlyphs, shapedNamesLayOutInTheirFontsWithoutABox)
{
    QmDefaultLookAndFeelHolder defaultLook;
    auto* typeface = dynamic_cast<QmFallbackTypeface*> (juce::Font ("Medium", 20.0f, juce::Font::plain).getTypefacePtr().get());
    ASSERT_NE (typeface, nullptr);
    const auto standInBox = missingGlyphMark (*typeface->getStandIn());

    for (const auto& s : shapedScripts())
    {
        SCOPED_TRACE (s.script);
        const auto shaped = typeface->shape (utf8 (s.name));
        ASSERT_FALSE (shaped.line.glyphs.empty());

        for (const auto& g : shaped.line.glyphs)
        {
            if (g.font == 0) // the face's own glyphs include the blank of a space
                continue;

            const auto outline = qmtest::outlineOf (shaped, g, false);
            EXPECT_FALSE (outline.isEmpty());
            EXPECT_NE (outline, standInBox);
        }
    }
}

TEST_P (PresetNameScripts, eachNameShowsWholeAndReadableInThePresetField)
{
    const auto scripts = installedScripts();
    if (scripts.empty())
        GTEST_SKIP() << "fontconfig finds no installed font for Japanese, Chinese, Korean or Thai";

    juce::StringArray names { "Bass Lead 2" }; // the field a Latin name gets, for comparison
    for (const auto& s : scripts)
        names.add (utf8 (s.name));
    names.add (utf8 (noFontHas));

    expectEachNameWholeInThePresetField (names, GetParam(), "preset-name-scripts-");
}

TEST_P (PresetNameScripts, eachShapedNameShowsWholeAndReadableInThePresetField)
{
    juce::StringArray names { "Bass Lead 2" };
    for (const auto& s : shapedScripts())
        names.add (utf8 (s.name));

    expectEachNameWholeInThePresetField (names, GetParam(), "preset-name-shaped-scripts-");
}

TEST_P (PresetNameScripts, namesWithNeutralEndsOrMarksShowWholeInThePresetField)
{
    juce::StringArray names { "Bass Lead 2" };
    for (const auto& s : namesOnTheirOwn)
        if (juce::String (s.script) != "Thai" || QmInstalledFaces::shared().faceFor (0x0e19, false) != nullptr)
            names.add (utf8 (s.name));

    expectEachNameWholeInThePresetField (names, GetParam(), "preset-name-on-its-own-");
}

namespace
{
// The menu bar showing the name: its picture, and the preset field's area in it.
struct FieldShot
{
    juce::Image bar, field, fieldWithoutText;
    juce::Rectangle<float> area;
    float scale = 1.0f;
};

FieldShot fieldShot (const juce::String& name, const Look& look)
{
    const Measured m (shotOf ({ { "preset-name", name }, { "panel", "menubar" } }, look.colour, look.size));
    auto& field = m.opened.editor()->getMainPanel()->getMenuPanel().presetButton;
    EXPECT_EQ (field.getButtonText(), name);

    FieldShot shot;
    shot.bar = m.picture;
    shot.area = m.areaOf (field);
    shot.scale = juce::Component::getApproximateScaleFactorForComponent (&field);
    const auto pixels = shot.area.getSmallestIntegerContainer();
    shot.field = m.picture.getClippedImage (pixels).createCopy();
    shot.fieldWithoutText = pictureWithoutTexts (*m.opened.editor(), m.opened.area(), m.picture).getClippedImage (pixels).createCopy();
    return shot;
}

// Where the name changes the field's picture: never on the rows the field's outline (a pixel of
// the design wide along its top and bottom) touches.
void expectNoInkOnTheOutline (const FieldShot& shot)
{
    const auto inked = qmtest::differingArea (shot.field, shot.fieldWithoutText);
    ASSERT_FALSE (inked.isEmpty());
    const auto top = shot.area.getY() - std::floor (shot.area.getY());
    const auto firstFree = (int) std::ceil (top + shot.scale - 0.001f);
    const auto lastFree = (int) std::floor (top + shot.area.getHeight() - shot.scale + 0.001f) - 1;
    EXPECT_GE (inked.getY(), firstFree) << "ink on the top outline: the name inks rows " << inked.getY() << " to "
                                        << inked.getBottom() - 1 << ", the free rows are " << firstFree << " to " << lastFree;
    EXPECT_LE (inked.getBottom() - 1, lastFree) << "ink on the bottom outline: the name inks rows " << inked.getY() << " to "
                                                << inked.getBottom() - 1 << ", the free rows are " << firstFree << " to " << lastFree;
}
} // namespace

TEST_P (PresetNameScripts, aLongNameOfBothDirectionsShowsTheEllipsisWhereItIsCut)
{
    std::vector<juce::Image> bars;

    for (const auto& name : qmtest::cutMixedNames())
    {
        SCOPED_TRACE (name.toStdString());
        const Measured m (shotOf ({ { "preset-name", name }, { "panel", "menubar" } }, GetParam().colour, GetParam().size));
        ASSERT_NE (m.opened.panel(), nullptr);
        bars.push_back (m.picture);

        auto& field = m.opened.editor()->getMainPanel()->getMenuPanel().presetButton;
        ASSERT_EQ (field.getButtonText(), name);
        for (const auto& t : m.texts)
            if (t.owner == &field)
                EXPECT_TRUE (t.faults (m.texts).isEmpty() && m.areaOf (field).contains (t.bounds)) << t.describe();

        // The glyphs as the field draws them at this size.
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (&field);
        qmtest::expectTheEllipsisAtTheCut (qmtest::recordPaint (field, scale), name, scale);
    }

    qmtest::ContactSheet::writePicture (stacked (bars), juce::String ("preset-name-cut-mixed-") + GetParam().colour + "-" + GetParam().size);
}

TEST_P (PresetNameScripts, marksAboveAndBelowTheLineKeepOffTheFieldsBorder)
{
    std::vector<juce::Image> bars;

    for (const auto& s : markedNames)
    {
        if (juce::String (s.script).startsWith ("Thai") && QmInstalledFaces::shared().faceFor (0x0e19, false) == nullptr)
            continue;

        SCOPED_TRACE (s.script);
        const auto shot = fieldShot (utf8 (s.name), GetParam());
        bars.push_back (shot.bar);
        expectNoInkOnTheOutline (shot);
    }

    qmtest::ContactSheet::writePicture (stacked (bars), juce::String ("preset-name-marks-") + GetParam().colour + "-" + GetParam().size);
}

TEST_P (PresetNameScripts, aKoreanNameTypedInItsLettersShowsAsTypedWhole)
{
    if (QmInstalledFaces::shared().faceFor (0xbca0, false) == nullptr)
        GTEST_SKIP() << "fontconfig finds no installed font for Korean (fonts-wqy-microhei)";

    // "베이스 리드" in conjoining jamo, as names of files made on some systems come.
    const auto whole = fieldShot (utf8 ("베이스 리드"), GetParam());
    const auto inLetters = fieldShot (utf8 ("\u1107\u1166\u110b\u1175\u1109\u1173 \u1105\u1175\u1103\u1173"), GetParam());
    EXPECT_TRUE (qmtest::differingArea (whole.bar, inLetters.bar).isEmpty()) << qmtest::differingArea (whole.bar, inLetters.bar).toString();

    qmtest::ContactSheet::writePicture (stacked ({ whole.bar, inLetters.bar }),
                                        juce::String ("preset-name-korean-in-letters-") + GetParam().colour + "-" + GetParam().size);
}

namespace
{
class ComposedNamesInTheField : public ::testing::TestWithParam<Look>
{
};

// Capitals whose marks stand above the capitals' height, and the small Greek letters that
// stack two marks, in Greek, Cyrillic and Latin: each alone and a name of each script, typed
// whole (NFC) and as its letter and marks (NFD).
const qmtest::ComposedName marksAboveCapitals[] = {
    { "Greek Iota with dialytika", "\u03aa", "\u0399\u0308" },
    { "Greek Upsilon with dialytika", "\u03ab", "\u03a5\u0308" },
    { "Greek iota with dialytika and tonos", "\u0390", "\u03b9\u0308\u0301" },
    { "Greek upsilon with dialytika and tonos", "\u03b0", "\u03c5\u0308\u0301" },
    { "Greek Alpha with tonos", "\u0386", "\u0391\u0301" },
    { "Cyrillic Short I", "\u0419", "\u0418\u0306" },
    { "Cyrillic Short U", "\u040e", "\u0423\u0306" },
    { "Cyrillic Zhe with breve", "\u04c1", "\u0416\u0306" },
    { "Cyrillic I with grave", "\u040d", "\u0418\u0300" },
    { "Cyrillic Ie with grave", "\u0400", "\u0415\u0300" },
    { "Cyrillic A with breve", "\u04d0", "\u0410\u0306" },
    { "Latin A with ring above", "\u00c5", "A\u030a" },
    { "Latin A with ring above and acute", "\u01fa", "A\u030a\u0301" },
    { "a Greek name", "\u03aa\u03ab\u0390\u03b0\u0386 \u0386\u03bb\u03c6\u03b1",
      "\u0399\u0308\u03a5\u0308\u03b9\u0308\u0301\u03c5\u0308\u0301\u0391\u0301 \u0391\u0301\u03bb\u03c6\u03b1" },
    { "a Cyrillic name with descenders", "\u0419\u040e\u04c1\u040d\u0400\u04d0 \u0439\u0443\u0440",
      "\u0418\u0306\u0423\u0306\u0416\u0306\u0418\u0300\u0415\u0300\u0410\u0306 \u0438\u0306\u0443\u0440" },
    { "a Latin name with descenders", "\u00c5ngstr\u00f6m \u01fagy", "A\u030angstro\u0308m A\u030a\u0301gy" },
};

class MarksAboveCapitals : public ::testing::TestWithParam<Look>
{
};
} // namespace

TEST_P (MarksAboveCapitals, stayOffTheFieldsOutlineInBothNormalForms)
{
    std::vector<juce::Image> bars;

    for (const auto& n : marksAboveCapitals)
    {
        SCOPED_TRACE (n.why);
        const auto composed = fieldShot (qmtest::utf8Of (n.composed), GetParam());
        const auto decomposed = fieldShot (qmtest::utf8Of (n.decomposed), GetParam());

        {
            SCOPED_TRACE ("typed whole");
            expectNoInkOnTheOutline (composed);
        }
        {
            SCOPED_TRACE ("typed as a letter and its marks");
            expectNoInkOnTheOutline (decomposed);
        }

        const auto differing = qmtest::differingArea (composed.bar, decomposed.bar);
        EXPECT_TRUE (differing.isEmpty()) << "the two forms draw differently in " << differing.toString();
        bars.push_back (composed.bar);
    }

    qmtest::ContactSheet::writePicture (stacked (bars), juce::String ("preset-name-marks-above-capitals-") + GetParam().colour + "-"
                                                            + GetParam().size);
}

TEST_P (ComposedNamesInTheField, aNameTypedDecomposedDrawsAsTypedComposed)
{
    // The whole menu bar, pixel for pixel: the field's fit, the name's size and place, and
    // every glyph.
    std::vector<juce::Image> bars;

    for (const auto& n : qmtest::composedNames())
    {
        SCOPED_TRACE (n.why);
        const auto composed = fieldShot (qmtest::utf8Of (n.composed), GetParam());
        const auto decomposed = fieldShot (qmtest::utf8Of (n.decomposed), GetParam());
        const auto differing = qmtest::differingArea (composed.bar, decomposed.bar);
        EXPECT_TRUE (differing.isEmpty()) << "the bars differ in " << differing.toString() << " (the field is at "
                                          << composed.area.toString() << ")";
        bars.push_back (composed.bar);
        bars.push_back (decomposed.bar);
    }

    qmtest::ContactSheet::writePicture (stacked (bars), juce::String ("preset-name-composed-") + GetParam().colour + "-" + GetParam().size);
}

// Half, the design, twice and three times the size, in a light mode and a dark one.
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, ComposedNamesInTheField,
                          ::testing::Values (Look { "Grey", "50" }, Look { "Grey", "100" }, Look { "Grey", "200" },
                                             Look { "Grey", "300" }, Look { "DarkBlue", "50" }, Look { "DarkBlue", "100" },
                                             Look { "DarkBlue", "200" }, Look { "DarkBlue", "300" }),
                          [] (const auto& info) { return std::string (info.param.colour) + info.param.size; });

// Half, the design, twice and three times the size, in a light mode and a dark one.
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, MarksAboveCapitals,
                          ::testing::Values (Look { "Grey", "50" }, Look { "DarkBlue", "100" }, Look { "Grey", "200" },
                                             Look { "DarkBlue", "300" }),
                          [] (const auto& info) { return std::string (info.param.colour) + info.param.size; });

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, PresetNameScripts,
                          ::testing::Values (Look { "Grey", "50" }, Look { "Grey", "100" }, Look { "Grey", "200" },
                                             Look { "DarkBlue", "50" }, Look { "DarkBlue", "100" }, Look { "DarkBlue", "200" }),
                          [] (const auto& info) { return std::string (info.param.colour) + info.param.size; });
