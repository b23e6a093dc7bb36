#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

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
// parameter's latest, and marks of it and of the value before among the parameter's recent
// values (a write of the value a parameter already holds reaches nobody, yet the block input
// may bring it late; a state load marks only what it loads, which stands as a whole). A value
// that arrives through a block input and is one of those recent values but not the latest is
// a late copy: the parameter takes its latest value back, and the value reaches nobody else.
// Any other value arriving through a block input (the host's automation) is new. A write
// stays recent until the start of the block after the next one (so the next block's input
// sees every write made since the previous block began), and never longer than recentForMs.
//
// Two kinds of late copy are told apart only by the whole block input. One whose newer write
// came less than onItsWayMs before it: that write may still be on its way (a host that drains
// its queue once a block hands a write made as it drains to the next block). And a block input that
// brings y where the parameter's writes went x, y, x: a host that hands its queue's values to
// the controller while it drains that queue for the block makes exactly this (the last x is a
// value it drained before y, its last write); a host queue that lost the latest x makes it
// too. Such values are taken as the block brings them, unless the same block input also
// brings a late copy of neither kind, which shows that the host's queue lost writes: then they
// are late copies as well, put back when the block starts.
//
// The host is then told the value the parameter holds, by the message thread: a host that
// keeps its own copy of each value and fills it from its block input (which brought the late
// copy) then ends with the value it wrote last. Nothing else is told back: a host that fills
// its copy from what it wrote has it already, and a plug-in's telling arrives late, after
// writes the host may have made since.
//
// A value arrives through a block input when it comes on a thread that runs blocks, but not
// the message thread, whose writes are the plug-in's own. A thread's first block brings its
// input before the thread is known to run blocks: what such a thread brings that would be a
// late copy is taken as a write, and put back if the same thread then starts a block.
//
// Threads: take from any thread, blockStarted on the audio thread only (one at a time),
// takeAnnouncements on the message thread. Lock-free and allocation-free after construction.
class QmParamWriteOrder
{
public:
    static constexpr int maxParams = 4096;

    // Milliseconds since some fixed time, as juce::Time::getMillisecondCounter gives them;
    // without one, that counter is the clock.
    using Clock = std::uint32_t (*)() noexcept;

    explicit QmParamWriteOrder (int numParams, std::uint32_t recentForMs = 10000, std::uint32_t onItsWayMs = 5,
                                Clock clock = nullptr);

    // Parameter i changed from one normalised value to another on the calling thread, as part
    // of a state load or not. For a late copy, the value to give the parameter back at once
    // (without telling anyone: the message thread tells the host), and the caller routes the
    // late copy nowhere; nothing for any other value, a write or new.
    std::optional<float> take (int i, float before, float after, bool loading = false) noexcept;

    // Audio thread, at the start of each block: the thread is one that runs blocks from now
    // on, and writes older than the previous block's start stop counting as recent. Late
    // copies the block input brought that could only be told once the whole input was in
    // (the two kinds above; a thread's first block) get putBackNow (index, value), which must
    // pass the value through take again on this thread (as a new value of the block input);
    // the host is told as after every late copy.
    template <typename PutBackNow>
    void blockStarted (PutBackNow&& putBackNow)
    {
        using Fn = std::remove_reference_t<PutBackNow>;

        settleBlockInput (startsFirstBlock(),
                          [] (void* fn, int i, float latest) { (*static_cast<Fn*> (fn)) (i, latest); },
                          const_cast<void*> (static_cast<const void*> (std::addressof (putBackNow))));
        ageWrites();
    }

    void blockStarted() noexcept
    {
        blockStarted ([] (int, float) {});
    }

    // Message thread: calls tell (index) for each parameter whose value the host is to be
    // told since the last call.
    template <typename Tell>
    void takeAnnouncements (Tell&& tell)
    {
        if (! announcementsPending.exchange (false))
            return;

        for (int w = 0; w < numWords; ++w)
            for (auto bits = announcements[(size_t) w].exchange (0); bits != 0; bits &= bits - 1)
                tell (w * 64 + lowestBit (bits));
    }

private:
    static bool onMessageThread() noexcept;
    static int lowestBit (std::uint64_t bits) noexcept;
    static std::uint64_t markOf (float normalised) noexcept;

    void noteWrite (int i, float before, float after, bool loading) noexcept;
    std::uint32_t now() const noexcept;
    // Whether value would be a late copy for parameter i; if so, latest is the value it
    // followed.
    bool followsNewer (int i, float value, float& latest) const noexcept;
    // Whether a late copy of parameter i may be no loss, which only the whole block input
    // tells: the newer write came just before, or the writes went x, y, x with y the value.
    bool waitsForTheWholeInput (int i, float value) const noexcept;
    void announceLater (int i) noexcept;
    // True once per thread, at the first block it starts.
    static bool startsFirstBlock() noexcept;
    // Puts back the late copies of the block input just taken that wait for the whole input,
    // and those the calling thread took as writes before its first block.
    void settleBlockInput (bool firstBlock, void (*putBackNow) (void*, int, float), void* context) noexcept;
    void ageWrites() noexcept;

    struct Param
    {
        std::atomic<float> latest { 0.0f };
        // The latest write's value before, and the write before it, from and to.
        std::atomic<float> latestBefore { 0.0f }, earlierBefore { 0.0f }, earlierAfter { 0.0f };
        std::atomic<std::uint32_t> writtenAt { 0 };
        // Marks of the values written since the current block began, and in the block before.
        std::atomic<std::uint64_t> current { 0 }, previous { 0 };
    };

    static constexpr int numWords = maxParams / 64;
    using Bits = std::array<std::atomic<std::uint64_t>, (size_t) numWords>;

    const int count;
    const std::uint32_t recentFor, onItsWay;
    const Clock clock;
    const std::uint64_t owner;
    std::unique_ptr<Param[]> params;
    // Parameters with marks in `current` (any thread sets, the audio thread takes), and those
    // whose marks went to `previous` at the last block start (audio thread only).
    Bits written {};
    std::array<std::uint64_t, (size_t) numWords> aged {};
    std::atomic<bool> anyWritten { false };
    bool anyAged = false;
    Bits announcements {};
    std::atomic<bool> announcementsPending { false };

    // The block input taken since the last block start that waits for the whole input (audio
    // thread only), and whether it brought a late copy of neither kind.
    struct Waiting
    {
        int index;
        float latest;
    };

    std::unique_ptr<Waiting[]> waiting;
    int numWaiting = 0;
    bool inputLostWrites = false;
};
