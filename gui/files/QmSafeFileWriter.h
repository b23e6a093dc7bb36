#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Replaces a file without ever losing it: the new content goes to a hidden temporary file
// in the same folder, which takes the target's place (one rename, atomic on one file
// system) only after every byte was written and synced. Until then the old file stays as
// it was; a failed write leaves no temporary file behind. Missing parent folders are
// created. A target that is a symbolic link has the file it points to replaced.
//
// Threads: any; no shared state.
class QmSafeFileWriter
{
public:
    // Opens the stream that writes the temporary file. The default opens a
    // juce::FileOutputStream; tests hand in streams that fail midway.
    using StreamOpener = std::function<std::unique_ptr<juce::OutputStream> (const juce::File& temporary)>;

    static juce::Result write (const juce::File& target, const void* data, size_t numBytes,
                               const StreamOpener& openStream = {});
    static juce::Result write (const juce::File& target, const juce::MemoryBlock& data,
                               const StreamOpener& openStream = {});

    // The text as UTF-8 without a byte-order mark.
    static juce::Result writeText (const juce::File& target, const juce::String& text,
                                   const StreamOpener& openStream = {});
};
