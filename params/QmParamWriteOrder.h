#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// Tells a host's late copy of an earlier parameter write from a new value.
//
// A host hands each of its writes to the plug-in twice: to the controller, which the framework
// applies at once on the host's thread while the transport stands still, and to the processor,
// in a later block's input, which the framework applies on the audio thread before the block.
// When the block input falls behind (a starved audio thread, a host queue that lost entries)
// it may carry a value the parameter had before its latest write, and applying it would put
// that write back. The plug-in's own writes (editor, recall, state load) reach the host's
// block input the same way, echoed.
//
// So every write off the audio thread is noted here for a short while: its value, as the
// parameter's latest, and a mark of it among the parameter's recent values. A value arriving
// on the audio thread that is one of those recent values but not the latest is such a late
// copy: the latest stands, and the parameter is noted for putting back, which the message
// thread does and so tells the host. Any other value on the audio thread (the host's
// automation) is new. A write stays recent until the start of the block after the next one,
// so the input of the next block sees every write made since the previous block began.
//
// Threads: noteWrite from any thread but the audio thread; isLateCopy and blockStarted on the
// audio thread only (one at a time); takeCorrections on the message thread. Lock-free and
// allocation-free after construction.
class QmParamWriteOrder
{
public:
    static constexpr int maxParams = 4096;

    explicit QmParamWriteOrder (int numParams);

    // Marks the calling thread as one that runs blocks: what it changes arrives through a
    // block's input (unless it is the message thread). Called by the processor at the start
    // of every block.
    static void markAudioThread() noexcept;
    static bool isAudioThread() noexcept;

    // A write of parameter i (normalised) off the audio thread.
    void noteWrite (int i, float normalised) noexcept;

    // Audio thread: whether a value arriving for parameter i is a late copy of a recent write
    // that a newer one followed. If so, the parameter is noted for putting back; any other
    // value is a write of its own.
    bool isLateCopy (int i, float normalised) noexcept;

    // Audio thread, at the start of each block: writes older than the previous block's start
    // stop counting as recent.
    void blockStarted() noexcept;

    // Message thread: calls put (index, latestValue) for each parameter that still holds a
    // late copy (no write reached it since).
    template <typename Put>
    void takeCorrections (Put&& put)
    {
        if (! correctionsPending.exchange (false))
            return;

        for (int w = 0; w < numWords; ++w)
        {
            for (auto bits = corrections[(size_t) w].exchange (0); bits != 0; bits &= bits - 1)
            {
                const int i = w * 64 + lowestBit (bits);
                auto& p = params[(size_t) i];

                if (p.lateHeld.exchange (false))
                    put (i, p.correctValue.load());
            }
        }
    }

private:
    static int lowestBit (std::uint64_t bits) noexcept;
    static std::uint64_t markOf (float normalised) noexcept;

    struct Param
    {
        std::atomic<float> latest { 0.0f };
        // Marks of the values written since the current block began, and in the block before.
        std::atomic<std::uint64_t> current { 0 }, previous { 0 };
        // Whether the parameter holds a late copy that no write has followed yet, and the
        // value that puts it right.
        std::atomic<bool> lateHeld { false };
        std::atomic<float> correctValue { 0.0f };
    };

    static constexpr int numWords = maxParams / 64;
    using Bits = std::array<std::atomic<std::uint64_t>, (size_t) numWords>;

    const int count;
    std::unique_ptr<Param[]> params;
    // Parameters with marks in `current` (any thread sets, the audio thread takes), and those
    // whose marks went to `previous` at the last block start (audio thread only).
    Bits written {};
    std::array<std::uint64_t, (size_t) numWords> aged {};
    std::atomic<bool> anyWritten { false };
    bool anyAged = false;
    Bits corrections {};
    std::atomic<bool> correctionsPending { false };
};
