#include "plugin/QmPelo2_StateReader.h"

#include "core/QmTreeProperties.h"
#include "params/QmNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr std::string_view rootName ("QMPELORIN2");
constexpr std::string_view presetNameName ("presetName");
constexpr std::string_view envelopeTablePrefix ("mpetblstr");
constexpr std::string_view base64Prefix ("base64:");

// The framework's reader refuses deeper text; here it is only handed back.
constexpr int maxDepth = 32;

bool isBlank (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

// The characters the framework's reader takes into a name, as far as they are ASCII.
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

bool equalsIgnoringCase (std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;

    for (size_t i = 0; i < a.size(); ++i)
    {
        auto x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = (char) (x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (char) (y - 'A' + 'a');
        if (x != y)
            return false;
    }

    return true;
}

juce::String toString (std::string_view text)
{
    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()));
}
} // namespace

//==============================================================================
class QmPelo2_StateReader::Parser
{
public:
    Parser (const QmPelo2_StateReader& r, const char* text, size_t length)
        : reader (r), p (text), end (text + length)
    {
    }

    bool run (Result& out)
    {
        const auto numParams = reader.names.size();
        out.numbers.assign (numParams, 0.0);
        out.hasNumber.assign (numParams, false);

        // The XML declaration and other processing instructions before the element.
        for (;;)
        {
            skipBlanks();

            if (! startsWith ("<?"))
                break;

            // Searched for after the "<?", as the framework's reader does.
            p += 2;
            const auto close = std::string_view (p, (size_t) (end - p)).find ("?>");

            if (close == std::string_view::npos)
                return false;

            p += close + 2;
        }

        if (! take ('<') || name() != rootName)
            return false;

        bool hasChildren = false;
        std::array<bool, 4> tableSeen {};

        const auto takeRootAttribute = [&]
        {
            if (attributeName == presetNameName)
            {
                out.presetName = valueText();
                out.hasPresetName = true;
                return;
            }

            if (const auto found = reader.indexByName.find (attributeName); found != reader.indexByName.end())
            {
                double number = 0.0;

                if (parseNumber (number))
                {
                    out.numbers[(size_t) found->second] = number;
                    out.hasNumber[(size_t) found->second] = true;
                }

                return;
            }

            if (attributeName.size() == envelopeTablePrefix.size() + 1
                && attributeName.substr (0, envelopeTablePrefix.size()) == envelopeTablePrefix)
            {
                const int unit = attributeName.back() - '1';

                if (unit >= 0 && unit < 4 && ! tableSeen[(size_t) unit])
                {
                    out.envelopeTables[(size_t) unit] = valueText();
                    tableSeen[(size_t) unit] = true;
                }
            }
        };

        if (! attributes (takeRootAttribute, hasChildren))
            return false;

        if (hasChildren && ! rootChildren (out))
            return false;

        // Nothing but blanks may follow: the framework's reader would ignore it, but the
        // nesting check before it looks at the whole text.
        skipBlanks();
        return p == end;
    }

private:
    enum class AttributeState { attribute, emptyEnd, openEnd, failed };

    bool startsWith (std::string_view s) const noexcept
    {
        return (size_t) (end - p) >= s.size() && std::memcmp (p, s.data(), s.size()) == 0;
    }

    void skipBlanks() noexcept
    {
        while (p < end && isBlank (*p))
            ++p;
    }

    bool take (char c) noexcept
    {
        if (p < end && *p == c)
        {
            ++p;
            return true;
        }

        return false;
    }

    std::string_view name() noexcept
    {
        const auto* start = p;

        while (p < end && isNameChar (*p))
            ++p;

        return { start, (size_t) (p - start) };
    }

    // The next attribute into attributeName and the value fields, or the end of the tag.
    AttributeState nextAttribute()
    {
        skipBlanks();

        if (startsWith ("/>"))
        {
            p += 2;
            return AttributeState::emptyEnd;
        }

        if (take ('>'))
            return AttributeState::openEnd;

        attributeName = name();

        // A name the framework would read on (a character beyond ASCII), or none at all.
        if (attributeName.empty() || p == end || (unsigned char) *p >= 0x80
            || attributeName.substr (0, base64Prefix.size()) == base64Prefix)
            return AttributeState::failed;

        skipBlanks();

        if (! take ('='))
            return AttributeState::failed;

        skipBlanks();

        if (p == end || (*p != '"' && *p != '\''))
            return AttributeState::failed;

        const char quote = *p++;
        const auto* start = p;
        bool plain = true;

        while (p < end && *p != quote)
        {
            if (*p == '&')
                plain = false;

            ++p;
        }

        if (p == end)
            return AttributeState::failed;

        rawValue = { start, (size_t) (p - start) };
        ++p;

        if (plain)
        {
            decodedValid = false;
            return AttributeState::attribute;
        }

        decodedValid = decode (rawValue, decoded);
        return decodedValid ? AttributeState::attribute : AttributeState::failed;
    }

    // Every attribute of the tag, each handed to `each`, up to the tag's end; false when the
    // text is not in the plain form.
    template <typename Each>
    bool attributes (Each&& each, bool& hasChildren)
    {
        for (;;)
        {
            const auto state = nextAttribute();

            if (state == AttributeState::failed)
                return false;

            if (state != AttributeState::attribute)
            {
                hasChildren = state == AttributeState::openEnd;
                return true;
            }

            each();
        }
    }

    juce::String valueText() const { return decodedValid ? decoded : toString (rawValue); }

    // QmNumberText::parseFinite (valueText()). A plain value made only of the characters of a
    // numeral is read where it stands, without a string: the framework's number reader stops
    // at the closing quote there as at the end of the string, and no blanks can surround it.
    bool parseNumber (double& number) const
    {
        const auto numeralChar = [] (char c)
        {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        };

        if (decodedValid || rawValue.empty()
            || ! std::all_of (rawValue.begin(), rawValue.end(), numeralChar))
            return QmNumberText::parseFinite (valueText(), number);

        const auto first = rawValue.front();

        if (first == 'e' || first == 'E'
            || std::none_of (rawValue.begin(), rawValue.end(), [] (char c) { return c >= '0' && c <= '9'; }))
            return false;

        juce::CharPointer_UTF8 text (rawValue.data());
        const double value = juce::CharacterFunctions::readDoubleValue (text);

        if (text.getAddress() != rawValue.data() + rawValue.size() || ! std::isfinite (value))
            return false;

        number = value;
        return true;
    }

    // The character references the framework's reader expands the same way; false for any
    // other use of '&'.
    static bool decode (std::string_view raw, juce::String& result)
    {
        juce::MemoryOutputStream out;
        size_t i = 0;

        while (i < raw.size())
        {
            const auto amp = raw.find ('&', i);
            out.write (raw.data() + i, (amp == std::string_view::npos ? raw.size() : amp) - i);

            if (amp == std::string_view::npos)
                break;

            const auto semicolon = raw.find (';', amp);

            if (semicolon == std::string_view::npos)
                return false;

            const auto entity = raw.substr (amp + 1, semicolon - amp - 1);
            i = semicolon + 1;

            if (equalsIgnoringCase (entity, "amp"))       out.writeByte ('&');
            else if (equalsIgnoringCase (entity, "quot")) out.writeByte ('"');
            else if (equalsIgnoringCase (entity, "apos")) out.writeByte ('\'');
            else if (equalsIgnoringCase (entity, "lt"))   out.writeByte ('<');
            else if (equalsIgnoringCase (entity, "gt"))   out.writeByte ('>');
            else if (! numericReference (entity, out))
                return false;
        }

        result = out.toUTF8();
        return true;
    }

    static bool numericReference (std::string_view entity, juce::MemoryOutputStream& out)
    {
        if (entity.size() < 2 || entity[0] != '#')
            return false;

        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const auto digits = entity.substr (hex ? 2 : 1);

        if (digits.empty() || digits.size() > (hex ? 6u : 7u))
            return false;

        juce::int64 code = 0;

        for (const char c : digits)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c)
                                  : (c >= '0' && c <= '9' ? c - '0' : -1);

            if (digit < 0)
                return false;

            code = code * (hex ? 16 : 10) + digit;
        }

        if (code < 1 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        out.appendUTF8Char ((juce::juce_wchar) code);
        return true;
    }

    bool rootChildren (Result& out)
    {
        for (;;)
        {
            skipBlanks();

            if (startsWith ("</"))
                return closeTag();

            if (! take ('<'))
                return false;

            const auto type = name();
            int slot = -1;

            for (int k = 0; k < numChildren; ++k)
            {
                if (type == reader.childNames[(size_t) k])
                {
                    slot = k;
                    break;
                }

                // The framework finds children by type in any case; such text goes to it.
                if (equalsIgnoringCase (type, reader.childNames[(size_t) k]))
                    return false;
            }

            if (slot >= 0 && ! out.children[(size_t) slot].isValid())
            {
                if (! element (type, 2, &out.children[(size_t) slot]))
                    return false;
            }
            else if (! element (type, 2, nullptr))
            {
                return false;
            }
        }
    }

    // The framework's reader ends an element at the next '>' whatever the closing tag says.
    bool closeTag()
    {
        const auto* close = static_cast<const char*> (std::memchr (p, '>', (size_t) (end - p)));

        if (close == nullptr)
            return false;

        p = close + 1;
        return true;
    }

    // The rest of an element whose '<' and type have been read; into `tree` when not null.
    bool element (std::string_view type, int depth, juce::ValueTree* tree)
    {
        if (type.empty() || depth > maxDepth || p == end || (unsigned char) *p >= 0x80)
            return false;

        bool hasChildren = false;
        pending.clear();

        const auto takeAttribute = [&]
        {
            if (tree != nullptr)
                pending.emplace_back (identifier (attributeName), valueText());
        };

        if (! attributes (takeAttribute, hasChildren))
            return false;

        juce::ValueTree made;

        // A repeated attribute: the framework's tree keeps both.
        if (tree != nullptr && ! makeTree (identifier (type), made))
            return false;

        if (hasChildren)
        {
            for (;;)
            {
                skipBlanks();

                if (startsWith ("</"))
                {
                    if (! closeTag())
                        return false;
                    break;
                }

                if (! take ('<'))
                    return false;

                const auto childType = name();
                juce::ValueTree child;

                if (! element (childType, depth + 1, tree != nullptr ? &child : nullptr))
                    return false;

                if (tree != nullptr)
                    made.appendChild (child, nullptr);
            }
        }

        if (tree != nullptr)
            *tree = std::move (made);

        return true;
    }

    // A tree of `type` with the pending attributes in their order; false when a name repeats.
    // One made property by property searches its list for every name: a long list is copied
    // from a model of the same names instead, made the first time that list of names is met.
    bool makeTree (const juce::Identifier& type, juce::ValueTree& made)
    {
        const auto setEach = [this] (juce::ValueTree& t)
        {
            for (const auto& e : pending)
                t.setProperty (e.name, e.value, nullptr);

            return t.getNumProperties() == (int) pending.size();
        };

        if (pending.size() < minModelSize)
        {
            made = juce::ValueTree (type);
            return setEach (made);
        }

        auto& models = reader.treeModels;
        const auto key = layoutKey (type);
        const auto found = models.find (key);

        if (found != models.end() && found->second.hasType (type))
        {
            const QmTreeProperties names (found->second);

            if (sameNames (names))
            {
                made = found->second.createCopy();
                const QmTreeProperties view (made);

                if (sameNames (view))
                {
                    for (int i = 0; i < view.size(); ++i)
                        view.setValue (i, pending[(size_t) i].value);

                    return true;
                }
            }
        }

        made = juce::ValueTree (type);

        if (! setEach (made))
            return false;

        if (found == models.end() && models.size() < maxModels)
            models.emplace (key, made.createCopy());

        return true;
    }

    bool sameNames (const QmTreeProperties& tree) const noexcept
    {
        if (! tree.isValid() || tree.size() != (int) pending.size())
            return false;

        for (int i = 0; i < tree.size(); ++i)
            if (tree[i].name != pending[(size_t) i].name)
                return false;

        return true;
    }

    // The type and the names in their order, as one number (pooled names are addresses).
    size_t layoutKey (const juce::Identifier& type) const noexcept
    {
        const auto mix = [] (size_t h, const juce::Identifier& id)
        {
            const auto v = (size_t) reinterpret_cast<std::uintptr_t> (id.getCharPointer().getAddress());
            return (h ^ v) * (size_t) 0x100000001b3ull;
        };

        auto h = mix ((size_t) 0xcbf29ce484222325ull, type);

        for (const auto& e : pending)
            h = mix (h, e.name);

        return h;
    }

    // Shorter lists are made property by property; past the count of models, too.
    static constexpr size_t minModelSize = 24;
    static constexpr size_t maxModels = 256;

    // Pooling a name costs a search of the framework's whole pool: the reader keeps the
    // names it has met, so a load pools only names no earlier load had.
    const juce::Identifier& identifier (std::string_view text)
    {
        auto& known = reader.identifiers;

        if (const auto found = known.find (text); found != known.end())
            return found->second;

        const juce::Identifier id (toString (text));

        // Outside input may bring any number of names: past the limit they are pooled per use.
        if (known.size() >= maxKnownNames)
        {
            unknown = id;
            return unknown;
        }

        // The key views the pooled text, which the stored identifier keeps alive.
        const auto& pooled = id.toString();
        const std::string_view key (pooled.toRawUTF8(), pooled.getNumBytesAsUTF8());
        return known.emplace (key, id).first->second;
    }

    static constexpr size_t maxKnownNames = 20000;

    const QmPelo2_StateReader& reader;
    const char* p;
    const char* const end;

    std::string_view attributeName, rawValue;
    std::vector<juce::NamedValueSet::NamedValue> pending;
    juce::String decoded;
    bool decodedValid = false;

    juce::Identifier unknown;

    // Held for the whole read: the known names are shared by every thread that loads.
    const juce::ScopedLock identifiersLock { reader.identifiersLock };
};

//==============================================================================
QmPelo2_StateReader::QmPelo2_StateReader (const std::vector<juce::String>& paramIds,
                                          const std::array<const char*, numChildren>& childTypes)
{
    names.reserve (paramIds.size());

    for (const auto& id : paramIds)
        names.emplace_back (id.toStdString());

    // After the last name: the views point into the strings.
    indexByName.reserve (names.size() * 2);

    for (size_t i = 0; i < names.size(); ++i)
        indexByName.emplace (names[i], (int) i);

    for (size_t k = 0; k < childTypes.size(); ++k)
        childNames[k] = childTypes[k];
}

bool QmPelo2_StateReader::read (const char* text, size_t length, Result& out) const
{
    if (text == nullptr)
        return false;

    Parser parser (*this, text, length);
    return parser.run (out);
}
