#include "files/QmBoundedFileReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>
#include <filesystem>
#include <limits>
#include <system_error>

namespace
{
using Problem = QmBoundedFileReader::Problem;

// Skips past the first occurrence of `terminator` at or after `p`; false when there is none.
bool skipPast (juce::String::CharPointerType& p, const char* terminator) noexcept
{
    const auto length = (int) std::strlen (terminator);

    for (; ! p.isEmpty(); ++p)
    {
        if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (terminator), length) == 0)
        {
            p += length;
            return true;
        }
    }

    return false;
}

// Counts one attribute value or text run as the parser will decode it: each reference
// ("&...;") becomes one character.
class ReferenceRun
{
public:
    // Takes the character at p and moves p past what it stands for.
    void take (juce::String::CharPointerType& p, juce::juce_wchar end) noexcept
    {
        ++decoded;

        if (*p != '&')
        {
            ++p;
            return;
        }

        ++references;

        for (++p; ! p.isEmpty() && *p != end; ++p)
        {
            if (*p == ';')
            {
                ++p;
                return;
            }
        }
    }

    // The parser's extra work for the run; the run starts again.
    juce::int64 close() noexcept
    {
        const auto work = references * decoded;
        references = decoded = 0;
        return work;
    }

private:
    juce::int64 references = 0, decoded = 0;
};

// The attribute names of one tag, and the values the framework would take on trust.
class TagAttributes
{
public:
    void startTag() noexcept
    {
        names.clear();
        token = {};
        tokenStart = nullptr;
    }

    // A character of the tag outside quoted values: names are the runs before '='.
    void takeMarkup (const char* at, juce::juce_wchar c) noexcept
    {
        const bool separator = c == '=' || c == '>' || c == '/' || juce::CharacterFunctions::isWhitespace (c);

        if (! separator)
        {
            if (tokenStart == nullptr)
                tokenStart = at;
            return;
        }

        if (tokenStart != nullptr)
        {
            token = { tokenStart, (size_t) (at - tokenStart) };
            tokenStart = nullptr;
        }
    }

    // A quoted value (its raw text) of the name read last; false for one the framework must
    // not be handed.
    bool takeValue (std::string_view value)
    {
        names.push_back (token);

        if (token.substr (0, base64Prefix.size()) == base64Prefix)
            return declaresNoMoreThanItHolds (value);

        return true;
    }

    bool repeatsAName()
    {
        if (names.size() < 2)
            return false;

        std::sort (names.begin(), names.end());
        return std::adjacent_find (names.begin(), names.end()) != names.end();
    }

private:
    static constexpr std::string_view base64Prefix { "base64:" };

    // The framework reads "<bytes>.<text>" and allocates <bytes> first; six bits a character
    // is all the text can fill. A reference could hide a sign or a digit: none is taken.
    static bool declaresNoMoreThanItHolds (std::string_view value) noexcept
    {
        const auto dot = value.find ('.');

        if (dot == std::string_view::npos)
            return true; // the framework keeps it as text

        if (dot == 0 || dot > 9 || value.find ('&') != std::string_view::npos)
            return false;

        juce::int64 declared = 0;

        for (size_t i = 0; i < dot; ++i)
        {
            if (value[i] < '0' || value[i] > '9')
                return false;

            declared = declared * 10 + (value[i] - '0');
        }

        return declared <= (juce::int64) ((value.size() - dot - 1) * 3 / 4 + 3);
    }

    std::vector<std::string_view> names;
    std::string_view token;
    const char* tokenStart = nullptr;
};

Problem fileProblem (const juce::File& file)
{
    namespace fs = std::filesystem;
    const fs::path path (file.getFullPathName().toStdString());
    std::error_code error;

    if (! fs::exists (fs::symlink_status (path, error)))
        return Problem::missing;

    // A link in a circle or to nothing.
    const auto status = fs::status (path, error);

    if (error || ! fs::exists (status))
        return Problem::cannotOpen;

    return fs::is_regular_file (status) ? Problem::none : Problem::notAFile;
}

void tell (Problem* why, Problem problem)
{
    if (why != nullptr)
        *why = problem;
}
} // namespace

juce::String QmBoundedFileReader::describe (Problem problem)
{
    switch (problem)
    {
        case Problem::none:              return "it is fine";
        case Problem::missing:           return "it is missing";
        case Problem::notAFile:          return "it is not a file";
        case Problem::cannotOpen:        return "it cannot be opened";
        case Problem::tooLarge:          return "it is too large";
        case Problem::notText:           return "it is not text";
        case Problem::noElement:             return "it is empty or not XML";
        case Problem::incomplete:        return "it is cut short";
        case Problem::documentType:      return "it holds a document type";
        case Problem::tooDeep:           return "it is nested too deeply";
        case Problem::tooManyReferences: return "it holds too many character references";
        case Problem::badAttribute:      return "it holds a malformed binary value";
        case Problem::repeatedAttribute: return "it names an attribute twice in one element";
        case Problem::notXml:            return "it is not readable XML";
    }

    return {};
}

QmBoundedFileReader::Shape QmBoundedFileReader::measure (const juce::String& text)
{
    Shape shape;
    int depth = 0;
    ReferenceRun run;
    TagAttributes attributes;
    auto p = text.getCharPointer();

    const auto refuse = [&shape] (Problem problem)
    {
        shape.problem = problem;
        return shape;
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            run.take (p, '<');
            continue;
        }

        shape.referenceWork += run.close();
        auto next = p + 1;

        if (*next == '?')
        {
            if (! skipPast (p, "?>"))
                return refuse (Problem::incomplete);
            continue;
        }

        if (*next == '!')
        {
            if (juce::CharacterFunctions::compareUpTo (next, juce::CharPointer_ASCII ("!--"), 3) == 0)
            {
                if (! skipPast (p, "-->"))
                    return refuse (Problem::incomplete);
                continue;
            }

            if (juce::CharacterFunctions::compareUpTo (next, juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            {
                if (! skipPast (p, "]]>"))
                    return refuse (Problem::incomplete);
                continue;
            }

            // "<!DOCTYPE" and anything else of that kind.
            return refuse (Problem::documentType);
        }

        if (*next == '/')
        {
            if (--depth < 0 || ! skipPast (p, ">"))
                return refuse (Problem::incomplete);
            continue;
        }

        shape.depth = juce::jmax (shape.depth, ++depth);

        // To the end of the tag, skipping quoted values, which may hold '>' and "/>".
        juce::juce_wchar previous = 0;
        bool closed = false;
        attributes.startTag();

        for (++p; ! p.isEmpty();)
        {
            const auto c = *p;

            if (c == '"' || c == '\'')
            {
                const auto* valueStart = (p + 1).getAddress();

                for (++p; ! p.isEmpty() && *p != c;)
                    run.take (p, c);

                if (p.isEmpty())
                    break;

                if (! attributes.takeValue ({ valueStart, (size_t) (p.getAddress() - valueStart) }))
                    return refuse (Problem::badAttribute);

                shape.referenceWork += run.close();
                previous = c;
                ++p;
                continue;
            }

            attributes.takeMarkup (p.getAddress(), c);
            ++p;

            if (c == '>')
            {
                if (previous == '/')
                    --depth;

                closed = true;
                break;
            }

            previous = c;
        }

        if (! closed)
            return refuse (Problem::incomplete);

        shape.repeatsAName = shape.repeatsAName || attributes.repeatsAName();
    }

    shape.referenceWork += run.close();
    return depth == 0 ? shape : refuse (Problem::incomplete);
}

std::optional<juce::MemoryBlock> QmBoundedFileReader::readBytes (const juce::File& file, juce::int64 maxBytes, Problem* why)
{
    if (const auto problem = fileProblem (file); problem != Problem::none)
    {
        tell (why, problem);
        return {};
    }

    juce::FileInputStream in (file);

    if (! in.openedOk())
    {
        tell (why, Problem::cannotOpen);
        return {};
    }

    auto bytes = readBytes (in, maxBytes);
    tell (why, bytes ? Problem::none : Problem::tooLarge);
    return bytes;
}

std::optional<juce::MemoryBlock> QmBoundedFileReader::readBytes (juce::InputStream& in, juce::int64 maxBytes)
{
    constexpr int chunk = 1 << 14;
    juce::MemoryOutputStream out;

    for (;;)
    {
        char buffer[chunk];
        const int n = in.read (buffer, chunk);

        if (n <= 0)
            break;

        if ((juce::int64) out.getDataSize() + n > maxBytes)
            return {};

        out.write (buffer, (size_t) n);
    }

    return out.getMemoryBlock();
}

std::optional<juce::String> QmBoundedFileReader::toText (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    if (size == 0)
        return juce::String();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    if (size > (size_t) std::numeric_limits<int>::max() || std::memchr (data, 0, size) != nullptr
        || ! juce::CharPointer_UTF8::isValidString (data, (int) size))
        return {};

    return juce::String::fromUTF8 (data, (int) size);
}

std::optional<juce::String> QmBoundedFileReader::readText (const juce::File& file, juce::int64 maxBytes, Problem* why)
{
    const auto bytes = readBytes (file, maxBytes, why);

    if (! bytes)
        return {};

    auto text = toText (*bytes);

    if (! text)
        tell (why, Problem::notText);

    return text;
}

QmBoundedFileReader::Problem QmBoundedFileReader::checkXml (const juce::String& text, Repeats repeats)
{
    const auto shape = measure (text);

    if (shape.problem != Problem::none)
        return shape.problem;

    if (shape.depth == 0)
        return Problem::noElement;

    if (shape.depth > maxNesting)
        return Problem::tooDeep;

    if (shape.referenceWork > maxReferenceWork)
        return Problem::tooManyReferences;

    if (shape.repeatsAName && repeats == Repeats::refused)
        return Problem::repeatedAttribute;

    return Problem::none;
}

std::unique_ptr<juce::XmlElement> QmBoundedFileReader::parseXml (const juce::String& text, Problem* why, Repeats repeats)
{
    if (const auto problem = checkXml (text, repeats); problem != Problem::none)
    {
        tell (why, problem);
        return {};
    }

    juce::XmlDocument document (text);
    auto xml = document.getDocumentElement();
    tell (why, xml != nullptr ? Problem::none : Problem::notXml);
    return xml;
}

std::unique_ptr<juce::XmlElement> QmBoundedFileReader::readXml (const juce::File& file, juce::int64 maxBytes, Problem* why)
{
    if (const auto text = readText (file, maxBytes, why))
        return parseXml (*text, why);

    return {};
}
