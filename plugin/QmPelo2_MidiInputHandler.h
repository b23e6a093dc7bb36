#pragma once

#include "core/HostNoteTrigger.h"
#include "core/QmSpscQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// Sorts the host's incoming MIDI on the audio thread: notes on mapped keys become note
// triggers (for the main engine in this block and, through a queue, for the message
// thread), controllers become parameter changes or a MIDI-learn assignment, note-ons
// become step-input notes while step input is on, and the last program change is kept
// for MIDI thru. The host's events stay in its buffer.
//
// Threads: processMidiInput, mergeKeyboardEvents and the program-change calls run on the
// audio thread; the pop calls and the keyboard listener on the message thread. Every
// hand-off is a bounded single-producer, single-consumer queue plus an atomic "work
// pending" flag, so neither side locks, waits or allocates. A full queue drops what does
// not fit.
class QmPelo2_MidiInputHandler : public juce::MidiKeyboardState::Listener
{
public:
    static constexpr int numCcs = 128;
    static constexpr int noKey = 129;
    static constexpr int transposeSpan = 24;   // the base and the 24 keys above it
    static constexpr int snapshotSpan = 11;    // snapshots 0 to 11
    static constexpr int triggerCapacity = 256;
    static constexpr int ccCapacity = 256;
    static constexpr int stepInputCapacity = 128;
    static constexpr int keyboardCapacity = 128;

    // The live key ranges of one block; noKey where a range or key is switched off.
    struct KeyMap
    {
        int transposeBase = noKey;
        int snapshotBase = noKey;
        int triggerKey = noKey;
    };

    // One incoming controller on a mapped CC: the catalogue index it drives and 0..1.
    struct CcChange
    {
        int paramIndex = -1;
        float value = 0.0f;
    };

    // ccParamIndex: catalogue index per CC number (-1 none), rebuilt by the message thread.
    // learnArmed: set by the message thread, cleared here when a controller is learned.
    // learnedCc: the learned CC number handed to the message thread (-1 none).
    QmPelo2_MidiInputHandler (const std::array<std::atomic<int>, numCcs>& ccParamIndex,
                              std::atomic<bool>& learnArmed, std::atomic<int>& learnedCc);
    ~QmPelo2_MidiInputHandler() override;

    // 1.0 for 127, the value times 0.00787401 otherwise.
    static float ccToNormalised (int controllerValue) noexcept;

    //==========================================================================
    // Audio thread.

    // Sorts one block's events. Triggers are appended to triggerList while it has
    // room below triggerCapacity (the caller reserves that much).
    void processMidiInput (const juce::MidiBuffer& midi, const KeyMap& keys, bool stepInputOn,
                           std::vector<HostNoteTrigger>& triggerList) noexcept;

    // Adds the on-screen keyboard's queued notes at sample 0. midi must have room for them.
    void mergeKeyboardEvents (juce::MidiBuffer& midi) noexcept;

    // Adds the last program change, if one is pending, at its own sample position limited
    // to the block, and clears the pending flag.
    void addPendingProgramChange (juce::MidiBuffer& midi, int numSamples) noexcept;
    bool isProgramChangePending() const noexcept { return programChangePending.load(); }

    //==========================================================================
    // Message thread.

    // True once per block that queued work of that kind.
    bool takeTriggerWork() noexcept     { return triggerWork.exchange (false); }
    bool takeCcWork() noexcept          { return ccWork.exchange (false); }
    bool takeStepInputWork() noexcept   { return stepInputWork.exchange (false); }

    bool popTrigger (HostNoteTrigger& trigger) noexcept   { return triggerQueue.pop (trigger); }
    bool popCcChange (CcChange& change) noexcept          { return ccQueue.pop (change); }
    bool popStepInputNote (int& note) noexcept            { return stepInputQueue.pop (note); }
    void discardCcChanges() noexcept                      { ccQueue.discardAll(); }

    // The on-screen keyboard of the step-input panel. Its note-ons are queued only while
    // keyboardForwarding is on (the processor mirrors the step-input switch into it); the
    // framework's own merge is not used, since it locks against the message thread.
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    // Written by the message thread, read by the keyboard listener (message thread).
    std::atomic<bool> keyboardForwarding { false };

private:
    struct KeyboardEvent
    {
        std::uint8_t status = 0;
        std::uint8_t note = 0;
        std::uint8_t velocity = 0;
    };

    void sortNote (int note, bool isOn, int samplePos, const KeyMap& keys,
                   std::vector<HostNoteTrigger>& triggerList) noexcept;
    void sortController (int controller, int value) noexcept;

    const std::array<std::atomic<int>, numCcs>& ccTable;
    std::atomic<bool>& learnArmed;
    std::atomic<int>& learnedCc;

    QmSpscQueue<HostNoteTrigger, triggerCapacity> triggerQueue;   // audio -> message
    QmSpscQueue<CcChange, ccCapacity> ccQueue;                    // audio -> message
    QmSpscQueue<int, stepInputCapacity> stepInputQueue;           // audio -> message
    QmSpscQueue<KeyboardEvent, keyboardCapacity> keyboardQueue;   // message -> audio

    // Raised by the audio thread, taken by the message thread.
    std::atomic<bool> triggerWork { false };
    std::atomic<bool> ccWork { false };
    std::atomic<bool> stepInputWork { false };

    // The last program change: written and read on the audio thread only.
    std::array<std::uint8_t, 2> lastProgramChange {};
    int lastProgramChangePos = 0;
    // Set when a program change arrives, cleared when it is passed on (both audio thread);
    // atomic so the editor may show it.
    std::atomic<bool> programChangePending { false };
};
