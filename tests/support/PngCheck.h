#pragma once

#include <juce_core/juce_core.h>

namespace qmtest
{
// Whether a PNG file is whole, checked before the framework's decoder sees it: the decoder
// (libpng under the framework's error handling) takes some damaged files down with the whole
// process instead of failing to read them. Checked: the signature; every chunk's length, type
// and CRC; IHDR first and sound (size, bit depth and colour type, methods); a palette where
// the colours need one; the IDAT chunks together, their data inflating (zlib) to exactly the
// rows IHDR gives, each with a known filter; IEND last, with nothing after it.
//
// What is wrong is said with where ("chunk 3 (IDAT) at byte 45: its CRC is 0x..., its bytes
// give 0x..."), or nothing when the file is whole.
class PngCheck
{
public:
    static juce::String damageOf (const juce::MemoryBlock& bytes);

    // A file that cannot be read is said as such.
    static juce::String damageOf (const juce::File& file);
};
} // namespace qmtest
