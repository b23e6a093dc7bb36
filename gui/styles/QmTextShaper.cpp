#include "gui/styles/QmTextShaper.h"

#include "files/QmQuotedText.h"

#include "gui/styles/QmFontFileTypeface.h"

#include <fribidi.h>
#include <hb.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>

namespace
{
using ShaperCharacter = juce::uint32;

// A stretch of a paragraph at one embedding level, in one font and one script.
struct ShaperRun
{
    int begin = 0, end = 0; // in the paragraph
    int level = 0;
    int font = -1;
    hb_script_t script = HB_SCRIPT_COMMON;
};

struct ShaperParagraph
{
    const ShaperCharacter* text;
    int length;
    const int* ownFont;     // each character's font as given (-1: invisible)
    std::vector<int> font;  // invisible characters given the font of the run they stand in
};

bool isNeutralScript (hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Fills the gaps of a sequence (values equal to none) from the value before, and leading
// gaps from the first value after.
template <typename T>
void fillGaps (std::vector<T>& values, T none)
{
    auto last = none;
    for (auto& v : values)
    {
        if (v == none)
            v = last;
        else
            last = v;
    }

    auto next = none;
    for (auto v = values.rbegin(); v != values.rend(); ++v)
    {
        if (*v == none)
            *v = next;
        else
            next = *v;
    }
}

// Lays a run out through its typeface, one glyph per visible character, as text was laid out
// before: mirrored characters in reverse order where the run goes right to left.
void layOutByTypeface (const ShaperParagraph& p, int offset, const ShaperRun& run, const std::vector<QmTextShaper::Font>& fonts,
                       QmTextShaper::Line& line, float& pen)
{
    const bool rightToLeft = (run.level & 1) != 0;
    std::vector<int> order ((size_t) (run.end - run.begin));
    std::iota (order.begin(), order.end(), run.begin);
    if (rightToLeft)
        std::reverse (order.begin(), order.end());

    juce::String visible;
    for (auto at : order)
    {
        if (p.ownFont[at] < 0)
            continue;

        FriBidiChar c = p.text[at];
        if (rightToLeft)
            fribidi_get_mirror_char (c, &c);
        visible += juce::String::charToString ((juce::juce_wchar) c);
    }

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    const auto scale = run.font >= 0 ? fonts[(size_t) run.font].scale : 1.0f;
    if (run.font >= 0 && visible.isNotEmpty())
        fonts[(size_t) run.font].typeface->getGlyphPositions (visible, glyphs, offsets);

    const auto start = pen;
    int k = 0;
    for (auto at : order)
    {
        QmTextShaper::Cluster cluster;
        cluster.firstCharacter = offset + at;
        cluster.numCharacters = 1;
        cluster.firstGlyph = (int) line.glyphs.size();
        cluster.x = pen;

        if (p.ownFont[at] >= 0 && k < glyphs.size())
        {
            cluster.x = start + offsets[k] * scale;
            cluster.advance = (offsets[k + 1] - offsets[k]) * scale;
            cluster.numGlyphs = 1;
            line.glyphs.push_back ({ run.font, glyphs[k], false, cluster.x, 0.0f });
            pen = cluster.x + cluster.advance;
            ++k;
        }

        line.clusters.push_back (cluster);
    }
}

// Shapes a run with HarfBuzz in the font's file, the whole paragraph given as context (so
// letters join across the run's ends). False, with nothing added, when the font cannot be
// shaped or lacks a letter of the run (its missing-glyph box stays the typeface's).
bool shapeRun (const ShaperParagraph& p, int offset, const ShaperRun& run, const std::vector<QmTextShaper::Font>& fonts,
               QmTextShaper::Line& line, float& pen)
{
    if (run.font < 0)
        return false;

    const auto& font = fonts[(size_t) run.font];
    auto* shapingFont = font.shaping != nullptr ? font.shaping->getShapingFont() : nullptr;
    if (shapingFont == nullptr)
        return false;

    const std::unique_ptr<hb_buffer_t, decltype (&hb_buffer_destroy)> buffer (hb_buffer_create(), &hb_buffer_destroy);
    hb_buffer_add_utf32 (buffer.get(), p.text, p.length, (unsigned int) run.begin, run.end - run.begin);
    hb_buffer_set_direction (buffer.get(), (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script (buffer.get(), run.script);
    hb_buffer_set_language (buffer.get(), hb_language_get_default());
    hb_buffer_set_flags (buffer.get(), (hb_buffer_flags_t) (HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES
                                                            | (run.begin == 0 ? HB_BUFFER_FLAG_BOT : 0)
                                                            | (run.end == p.length ? HB_BUFFER_FLAG_EOT : 0)));
    hb_shape (shapingFont, buffer.get(), nullptr, 0);

    unsigned int count = 0;
    const auto* infos = hb_buffer_get_glyph_infos (buffer.get(), &count);
    const auto* positions = hb_buffer_get_glyph_positions (buffer.get(), &count);

    for (unsigned int i = 0; i < count; ++i)
        if (infos[i].codepoint == 0)
            return false;

    // Each cluster covers the characters from its own up to the next cluster's in the text;
    // the first also those before it (format characters HarfBuzz took out).
    std::vector<int> starts;
    for (unsigned int i = 0; i < count; ++i)
        starts.push_back ((int) infos[i].cluster);
    std::sort (starts.begin(), starts.end());
    starts.erase (std::unique (starts.begin(), starts.end()), starts.end());

    const auto unit = font.shaping->getUnitScale() * font.scale;
    auto x = pen;

    if (count == 0)
        line.clusters.push_back ({ offset + run.begin, run.end - run.begin, (int) line.glyphs.size(), 0, x, 0.0f });

    for (unsigned int i = 0; i < count;)
    {
        auto j = i;
        while (j < count && infos[j].cluster == infos[i].cluster)
            ++j;

        const auto k = std::lower_bound (starts.begin(), starts.end(), (int) infos[i].cluster) - starts.begin();
        const auto first = k == 0 ? run.begin : starts[(size_t) k];
        const auto last = (size_t) k + 1 < starts.size() ? starts[(size_t) k + 1] : run.end;

        QmTextShaper::Cluster cluster { offset + first, last - first, (int) line.glyphs.size(), (int) (j - i), x, 0.0f };
        for (; i < j; ++i)
        {
            line.glyphs.push_back ({ run.font, (int) infos[i].codepoint, true, x + (float) positions[i].x_offset * unit,
                                     -(float) positions[i].y_offset * unit });
            x += (float) positions[i].x_advance * unit;
        }

        cluster.advance = x - cluster.x;
        line.clusters.push_back (cluster);
    }

    pen = x;
    return true;
}

void layOutParagraph (ShaperParagraph& p, int offset, const std::vector<QmTextShaper::Font>& fonts, QmTextShaper::Line& line,
                      float& pen)
{
    const auto length = p.length;
    if (length == 0)
        return;

    std::vector<FriBidiCharType> types ((size_t) length);
    std::vector<FriBidiBracketType> brackets ((size_t) length);
    std::vector<FriBidiLevel> levels ((size_t) length, 0);
    std::vector<FriBidiStrIndex> visualToLogical ((size_t) length);
    std::iota (visualToLogical.begin(), visualToLogical.end(), 0);

    fribidi_get_bidi_types (p.text, length, types.data());
    fribidi_get_bracket_types (p.text, length, types.data(), brackets.data());
    // The direction of the first strong letter; left to right where there is none.
    FriBidiParType direction = FRIBIDI_PAR_ON;

    if (fribidi_get_par_embedding_levels_ex (types.data(), brackets.data(), length, &direction, levels.data()) == 0
        || fribidi_reorder_line (0, types.data(), length, 0, direction, levels.data(), nullptr, visualToLogical.data()) == 0)
    {
        std::fill (levels.begin(), levels.end(), (FriBidiLevel) 0);
        std::iota (visualToLogical.begin(), visualToLogical.end(), 0);
    }

    p.font.assign (p.ownFont, p.ownFont + length);
    fillGaps (p.font, -1);

    std::vector<hb_script_t> scripts ((size_t) length);
    auto* unicode = hb_unicode_funcs_get_default();
    for (int i = 0; i < length; ++i)
    {
        const auto script = hb_unicode_script (unicode, p.text[i]);
        scripts[(size_t) i] = isNeutralScript (script) ? HB_SCRIPT_INVALID : script;
    }
    fillGaps (scripts, HB_SCRIPT_INVALID);

    std::vector<ShaperRun> runs;
    for (int i = 0; i < length; ++i)
    {
        const auto script = scripts[(size_t) i] == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : scripts[(size_t) i];
        if (runs.empty() || runs.back().level != levels[(size_t) i] || runs.back().font != p.font[(size_t) i] || runs.back().script != script)
            runs.push_back ({ i, i, levels[(size_t) i], p.font[(size_t) i], script });
        runs.back().end = i + 1;
    }

    // A run's characters stand together on the line: the runs go in the order of their first
    // character there.
    std::vector<int> visualPosition ((size_t) length);
    for (int v = 0; v < length; ++v)
        visualPosition[(size_t) visualToLogical[(size_t) v]] = v;

    const auto firstOnLine = [&] (const ShaperRun& run)
    {
        return *std::min_element (visualPosition.begin() + run.begin, visualPosition.begin() + run.end);
    };
    std::sort (runs.begin(), runs.end(), [&] (const ShaperRun& a, const ShaperRun& b) { return firstOnLine (a) < firstOnLine (b); });

    for (const auto& run : runs)
    {
        // Only what the run draws counts: a format character standing in it draws nothing.
        bool needsShaping = false;
        for (int i = run.begin; i < run.end && ! needsShaping; ++i)
            needsShaping = p.ownFont[i] >= 0 && QmTextShaper::needsShaping ((juce::juce_wchar) p.text[i]);

        if (! needsShaping || ! shapeRun (p, offset, run, fonts, line, pen))
            layOutByTypeface (p, offset, run, fonts, line, pen);
    }
}
} // namespace

namespace
{
bool isCombiningMark (juce::juce_wchar c) noexcept
{
    const auto category = hb_unicode_general_category (hb_unicode_funcs_get_default(), (hb_codepoint_t) c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK
           || category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// A jamo vowel or final consonant: part of the syllable its leading consonant starts.
bool continuesSyllable (juce::juce_wchar c) noexcept
{
    return (c >= 0x1160 && c < 0x1200) || (c >= 0xd7b0 && c < 0xd800);
}
} // namespace

bool QmTextShaper::needsShaping (juce::juce_wchar c) noexcept
{
    // Latin, Greek, Cyrillic and Armenian, but for their combining marks.
    if (c < 0x0590)
        return (c >= 0x0300 && c < 0x0370) || (c >= 0x0483 && c < 0x048a);

    // A Hangul syllable typed in its jamo (names of files made on some systems come so).
    if (isHangulJamo (c))
        return true;

    // The wide blocks of CJK, Hangul and private use, but for the kana voicing marks (names
    // of files made on some systems carry them apart from their letters).
    if ((c >= 0x2e80 && c < 0xa800) || (c >= 0xac00 && c < 0xfb1d))
        return c == 0x3099 || c == 0x309a;

    struct Block
    {
        juce::juce_wchar from, to; // [from, to)
    };

    static constexpr Block joiningScripts[] = {
        { 0x0900, 0x0e00 },   // Devanagari, Bengali, Gurmukhi, Gujarati, Oriya, Tamil, Telugu, Kannada, Malayalam, Sinhala
        { 0x0f00, 0x10a0 },   // Tibetan, Myanmar
        { 0x1700, 0x18b0 },   // the Philippine scripts, Khmer, Mongolian
        { 0x1900, 0x1c50 },   // Limbu, Tai Le, New Tai Lue, Buginese, Tai Tham, Balinese, Sundanese, Batak, Lepcha
        { 0x1cd0, 0x1d00 },   // Vedic extensions
        { 0xa800, 0xab00 },   // Syloti Nagri, Phags-pa, Saurashtra, Devanagari extended, Kayah Li, Rejang, Javanese, Cham, Myanmar extended, Tai Viet, Meetei
        { 0xabc0, 0xac00 },   // Meetei Mayek
        { 0x11000, 0x12000 }, // Brahmi and the historic Indic scripts
    };

    for (const auto& block : joiningScripts)
        if (c >= block.from && c < block.to)
            return true;

    // Variation selectors are marks too, but choose a glyph rather than sit on one.
    if ((c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef))
        return false;

    const auto type = fribidi_get_bidi_type ((FriBidiChar) c);
    return FRIBIDI_IS_RTL (type) || FRIBIDI_IS_ARABIC (type) || FRIBIDI_IS_EXPLICIT (type) || FRIBIDI_IS_ISOLATE (type)
           || isCombiningMark (c);
}

bool QmTextShaper::isHangulJamo (juce::juce_wchar c) noexcept
{
    // Leading consonants, vowels and final consonants.
    return (c >= 0x1100 && c < 0x1200) || (c >= 0xa960 && c < 0xa980) || (c >= 0xd7b0 && c < 0xd800);
}

bool QmTextShaper::needsShaping (const juce::String& text) noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (needsShaping (t.getAndAdvance()))
            return true;

    return false;
}

bool QmTextShaper::continuesCluster (juce::juce_wchar c) noexcept
{
    return isCombiningMark (c) || continuesSyllable (c) || c == 0x200c || c == 0x200d
           || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef);
}

bool QmTextShaper::readsRightToLeft (const juce::String& text) noexcept
{
    int isolates = 0;

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        const auto type = fribidi_get_bidi_type ((FriBidiChar) c);

        if (type == FRIBIDI_TYPE_BS)
            break;

        if (type == FRIBIDI_TYPE_LRI || type == FRIBIDI_TYPE_RLI || type == FRIBIDI_TYPE_FSI)
            ++isolates;
        else if (type == FRIBIDI_TYPE_PDI)
            isolates = std::max (0, isolates - 1);
        else if (isolates == 0 && FRIBIDI_IS_LETTER (type) && FRIBIDI_IS_STRONG (type))
            return FRIBIDI_IS_RTL (type);
    }

    return false;
}

juce::juce_wchar QmTextShaper::directionAtEnd (const juce::String& text) noexcept
{
    // The last strong letter at each depth of isolates open: an isolate's end gives back the
    // one before it, as its letters do not reach outside it.
    constexpr int maxDepth = 125; // as deep as the bidirectional algorithm nests
    std::array<juce::juce_wchar, maxDepth + 1> last {};
    int depth = 0, overflow = 0;

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto type = fribidi_get_bidi_type ((FriBidiChar) t.getAndAdvance());

        if (type == FRIBIDI_TYPE_LRI || type == FRIBIDI_TYPE_RLI || type == FRIBIDI_TYPE_FSI)
        {
            if (depth < maxDepth)
                last[(size_t) ++depth] = 0;
            else
                ++overflow;
        }
        else if (type == FRIBIDI_TYPE_PDI)
        {
            if (overflow > 0)
                --overflow;
            else if (depth > 0)
                --depth;
        }
        else if (overflow == 0 && FRIBIDI_IS_LETTER (type) && FRIBIDI_IS_STRONG (type))
        {
            last[(size_t) depth] = FRIBIDI_IS_RTL (type) ? 0x200f : 0x200e;
        }
    }

    return last[(size_t) depth];
}

juce::String QmTextShaper::openAt (const juce::String& paragraph, int index)
{
    std::vector<juce::juce_wchar> characters;
    for (auto t = paragraph.getCharPointer(); ! t.isEmpty();)
        characters.push_back (t.getAndAdvance());

    const auto isIsolate = [] (juce::juce_wchar c) { return QmQuotedText::opensIsolate (c); };

    // The direction of the isolate opened at `at`, from the first strong letter inside it.
    const auto isolateDirection = [&] (size_t at) -> juce::juce_wchar
    {
        if (characters[at] != QmQuotedText::firstStrongIsolate)
            return characters[at];

        auto end = at + 1;
        for (int depth = 0; end < characters.size(); ++end)
        {
            if (characters[end] == QmQuotedText::popDirectionalIsolate && depth-- == 0)
                break;
            if (isIsolate (characters[end]))
                ++depth;
        }

        const juce::String inside (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (characters.data() + at + 1)),
                                   end - at - 1);
        return readsRightToLeft (inside) ? 0x2067 : 0x2066;
    };

    std::vector<juce::juce_wchar> open;
    const auto end = std::min ((size_t) std::max (index, 0), characters.size());

    for (size_t i = 0; i < end; ++i)
    {
        const auto c = characters[i];

        if ((c >= 0x202a && c <= 0x202b) || (c >= 0x202d && c <= 0x202e))
            open.push_back (c);
        else if (isIsolate (c))
            open.push_back (isolateDirection (i));
        else if (c == 0x202c && ! open.empty() && open.back() < 0x2066)
            open.pop_back(); // an embedding's end ends nothing outside its isolate
        else if (c == 0x2069)
        {
            // An isolate's end closes everything opened inside it too.
            const auto isolate = std::find_if (open.rbegin(), open.rend(), [] (juce::juce_wchar o) { return o >= 0x2066; });
            if (isolate != open.rend())
                open.erase (std::prev (isolate.base()), open.end());
        }
    }

    auto prefix = juce::String::charToString (readsRightToLeft (paragraph) ? 0x200f : 0x200e);
    for (auto c : open)
        prefix += juce::String::charToString (c);
    return prefix;
}

namespace
{
constexpr auto nfcOptions = (utf8proc_option_t) (UTF8PROC_COMPOSE | UTF8PROC_STABLE);

int combiningClassOf (utf8proc_int32_t c) noexcept
{
    return utf8proc_get_property (c)->combining_class;
}

// Whether text composes across the place before c: not where c is a character of class 0
// that is no mark and no Hangul vowel or final consonant, for no such character composes with
// one before it or begins with a character that does (so NFC of a text is NFC of its parts cut
// there, which each character of Unicode 15 bears out).
bool startsStretch (utf8proc_int32_t c) noexcept
{
    const auto* property = utf8proc_get_property (c);
    const auto category = property->category;
    return property->combining_class == 0 && category != UTF8PROC_CATEGORY_MN && category != UTF8PROC_CATEGORY_MC
           && category != UTF8PROC_CATEGORY_ME && ! (c >= 0x1160 && c < 0x1200) && ! (c >= 0xd7b0 && c < 0xd800);
}

// NFC of a stretch of characters.
std::vector<utf8proc_int32_t> nfcOf (const utf8proc_int32_t* characters, int count)
{
    std::vector<utf8proc_uint8_t> bytes;
    for (int i = 0; i < count; ++i)
    {
        if (! utf8proc_codepoint_valid (characters[i])) // not a character (a lone surrogate): left as typed
            return { characters, characters + count };

        utf8proc_uint8_t encoded[4];
        bytes.insert (bytes.end(), encoded, encoded + utf8proc_encode_char (characters[i], encoded));
    }

    // Decomposed and put in canonical order, then composed, in place.
    std::vector<utf8proc_int32_t> buffer ((size_t) count * 4 + 4);
    auto length = utf8proc_decompose (bytes.data(), (utf8proc_ssize_t) bytes.size(), buffer.data(), (utf8proc_ssize_t) buffer.size(), nfcOptions);
    if (length > (utf8proc_ssize_t) buffer.size())
    {
        buffer.resize ((size_t) length);
        length = utf8proc_decompose (bytes.data(), (utf8proc_ssize_t) bytes.size(), buffer.data(), length, nfcOptions);
    }

    if (length >= 0)
        length = utf8proc_normalize_utf32 (buffer.data(), length, nfcOptions);

    if (length < 0)
        return { characters, characters + count };

    buffer.resize ((size_t) length);
    return buffer;
}
} // namespace

bool QmTextShaper::changesWhenComposed (const juce::String& text) noexcept
{
    // NFC changes a text where a character is not its own NFC (a letter Unicode keeps apart,
    // such as U+0958, or one that stands for another, such as U+212B), where its decomposition
    // would go before the marks ahead of it in canonical order, or where it composes with the
    // last character of class 0 before it. The last is asked of the pair alone, blocked or not:
    // it may say "changes" where NFC finds a mark between them, never the other way round.
    utf8proc_int32_t starter = -1;
    int lastClass = 0; // of the last character of the decomposition of the character before

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = (utf8proc_int32_t) t.getAndAdvance();

        // Nothing below Latin-1's letters decomposes or composes with what stands before it.
        if (c < 0xc0)
        {
            starter = c;
            lastClass = 0;
            continue;
        }

        constexpr int room = 8; // the longest canonical decomposition has 4 characters
        utf8proc_int32_t decomposed[room];
        const auto length = utf8proc_decompose_char (c, decomposed, room, (utf8proc_option_t) (UTF8PROC_DECOMPOSE | UTF8PROC_STABLE), nullptr);
        if (length <= 0 || length > room)
            return true;

        const auto firstClass = combiningClassOf (decomposed[0]);
        if (firstClass != 0 && lastClass > firstClass)
            return true;

        lastClass = combiningClassOf (decomposed[length - 1]);
        if (utf8proc_normalize_utf32 (decomposed, length, nfcOptions) != 1 || decomposed[0] != c)
            return true;

        if (starter >= 0)
        {
            utf8proc_int32_t pair[] = { starter, c };
            if (utf8proc_normalize_utf32 (pair, 2, nfcOptions) != 2)
                return true;
        }

        if (combiningClassOf (c) == 0)
            starter = c;
    }

    return false;
}

QmTextShaper::Composed QmTextShaper::compose (const juce::String& text)
{
    std::vector<utf8proc_int32_t> typed;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        typed.push_back ((utf8proc_int32_t) t.getAndAdvance());
    const auto length = (int) typed.size();

    Composed result;

    if (! changesWhenComposed (text))
    {
        result.text = text;
        result.typedAt.resize ((size_t) length + 1);
        std::iota (result.typedAt.begin(), result.typedAt.end(), 0);
        return result;
    }

    std::vector<utf8proc_int32_t> characters;

    // The characters typed from start to end composed: kept where NFC keeps them, else in the
    // first two parts that compose apart as they do together (so a Tamil letter and the
    // halves of its vowel sign become the letter and the sign, as typed whole), else all at
    // the start.
    std::function<void (int, int)> add = [&] (int start, int end)
    {
        const auto* first = typed.data() + start;
        const auto whole = first[0] < 0xc0 && end == start + 1 ? std::vector<utf8proc_int32_t> { first[0] } : nfcOf (first, end - start);

        if (std::equal (whole.begin(), whole.end(), first, first + (end - start)))
        {
            for (auto at = start; at < end; ++at)
            {
                characters.push_back (typed[(size_t) at]);
                result.typedAt.push_back (at);
            }
            return;
        }

        for (auto cut = start + 1; cut < end; ++cut)
        {
            auto parts = nfcOf (first, cut - start);
            const auto rest = nfcOf (typed.data() + cut, end - cut);
            parts.insert (parts.end(), rest.begin(), rest.end());

            if (parts == whole)
            {
                add (start, cut);
                add (cut, end);
                return;
            }
        }

        for (auto c : whole)
        {
            characters.push_back (c);
            result.typedAt.push_back (start);
        }
    };

    for (int start = 0; start < length;)
    {
        auto end = start + 1;
        while (end < length && ! startsStretch (typed[(size_t) end]))
            ++end;

        add (start, end);
        start = end;
    }

    result.typedAt.push_back (length);
    characters.push_back (0);
    result.text = juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (characters.data())));
    return result;
}

juce::String QmTextShaper::composed (const juce::String& text)
{
    return changesWhenComposed (text) ? compose (text).text : text;
}

void QmTextShaper::toTypedPlaces (Line& line, const std::vector<int>& typedAt)
{
    const auto placeOf = [&] (int at) { return typedAt[(size_t) juce::jlimit (0, (int) typedAt.size() - 1, at)]; };

    std::vector<Cluster> clusters;
    bool pending = false; // the last cluster kept has none of its own yet

    // Clusters beside each other on the line have their glyphs one after the other, and the
    // one's room ends where the other's begins.
    const auto join = [] (Cluster& into, const Cluster& c)
    {
        const auto left = std::min (into.x, c.x), right = std::max (into.x + into.advance, c.x + c.advance);
        into.firstGlyph = std::min (into.firstGlyph, c.firstGlyph);
        into.numGlyphs += c.numGlyphs;
        into.x = left;
        into.advance = right - left;
    };

    for (auto c : line.clusters)
    {
        const auto first = placeOf (c.firstCharacter), end = placeOf (c.firstCharacter + c.numCharacters);
        c.firstCharacter = first;
        c.numCharacters = end - first;

        if (c.numCharacters > 0 && pending)
        {
            join (c, clusters.back());
            clusters.back() = c;
            pending = false;
        }
        else if (c.numCharacters > 0 || clusters.empty())
        {
            clusters.push_back (c);
            pending = c.numCharacters == 0;
        }
        else
        {
            join (clusters.back(), c);
        }
    }

    line.clusters = std::move (clusters);
}

bool QmTextShaper::endsParagraph (juce::juce_wchar c) noexcept
{
    return fribidi_get_bidi_type ((FriBidiChar) c) == FRIBIDI_TYPE_BS;
}

QmTextShaper::Line QmTextShaper::layOut (const juce::String& text, const std::vector<Font>& fonts,
                                         const std::vector<int>& fontOfCharacter)
{
    std::vector<ShaperCharacter> characters;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        characters.push_back ((ShaperCharacter) t.getAndAdvance());

    Line line;
    const auto length = (int) characters.size();
    if ((int) fontOfCharacter.size() != length)
        return line;

    float pen = 0.0f;
    int start = 0;

    for (int i = 0; i <= length; ++i)
    {
        if (i < length && ! endsParagraph ((juce::juce_wchar) characters[(size_t) i]))
            continue;

        ShaperParagraph paragraph { characters.data() + start, i - start, fontOfCharacter.data() + start, {} };
        layOutParagraph (paragraph, start, fonts, line, pen);

        if (i < length)
        {
            // The break itself, where it stands in the text.
            ShaperParagraph lineBreak { characters.data() + i, 1, fontOfCharacter.data() + i, {} };
            layOutByTypeface (lineBreak, i, { 0, 1, 0, fontOfCharacter[(size_t) i], HB_SCRIPT_COMMON }, fonts, line, pen);
        }

        start = i + 1;
    }

    line.width = pen;
    return line;
}
