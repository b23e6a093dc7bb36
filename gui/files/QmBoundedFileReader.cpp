/*
 * Turns a file into bytes, bytes into text and text into XML, each step running only when the one
 * before gave a result. A failure at any step comes out as an empty optional or a null pointer, so
 * the caller learns that reading failed but not where.
 */
#include "gui/files/QmBoundedFileReader.h"

#include "plugin/QmPelo2_StateFormat.h"

#include <cstring>
#include <limits>

std::optional<juce::MemoryBlock> QmBoundedFileReader::readBytes (const juce::File& file, juce::int64 maxBytes)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    return readBytes (in, maxBytes);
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

        // Tested before the write, so out never grows past maxBytes. A file of exactly maxBytes
        // passes: with a limit of 32768, two full chunks fit and one more byte refuses the whole
        // file.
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

    // An empty file is a success with empty text, not a failure.
    if (size == 0)
        return juce::String();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    // The size test comes first because the length is cast to int below. A zero byte would end the
    // string early and lose what follows it.
    if (size > (size_t) std::numeric_limits<int>::max() || std::memchr (data, 0, size) != nullptr
        || ! juce::CharPointer_UTF8::isValidString (data, (int) size))
        return {};

    return juce::String::fromUTF8 (data, (int) size);
}

std::optional<juce::String> QmBoundedFileReader::readText (const juce::File& file, juce::int64 maxBytes)
{
    if (const auto bytes = readBytes (file, maxBytes))
        return toText (*bytes);

    return {};
}

std::unique_ptr<juce::XmlElement> QmBoundedFileReader::parseXml (const juce::String& text)
{
    return QmPelo2_StateFormat::parseText (text);
}

std::unique_ptr<juce::XmlElement> QmBoundedFileReader::readXml (const juce::File& file, juce::int64 maxBytes)
{
    if (const auto text = readText (file, maxBytes))
        return parseXml (*text);

    return {};
}
