/*
 * Splits a block's notes, controllers and program changes by status byte and passes them on
 * through queues, a trigger list and stored values. processMidiInput checks the bytes, then
 * sortNote and sortController choose the target; work flags go up after the pushes, so a reader
 * that takes a flag finds the entries. In the other direction the listener callbacks queue
 * keyboard notes, which mergeKeyboardEvents drains into a buffer. A program change waits in
 * members until addPendingProgramChange writes it out.
 */
#include "plugin/QmPelo2_MidiInputHandler.h"

namespace
{
constexpr std::uint8_t noteOffStatus = 0x80;
constexpr std::uint8_t noteOnStatus = 0x90;
constexpr std::uint8_t controllerStatus = 0xB0;
constexpr std::uint8_t programChangeStatus = 0xC0;

bool isDataByte (std::uint8_t b) noexcept { return b < 0x80; }

// Both ends count, so base 48 with span 24 covers 48 to 72. A base of noKey (129) lies above every
// MIDI note and never matches.
bool inRange (int note, int base, int span) noexcept
{
    return note >= base && note <= base + span;
}
} // namespace

QmPelo2_MidiInputHandler::QmPelo2_MidiInputHandler (const std::array<std::atomic<int>, numCcs>& ccParamIndex,
                                                    std::atomic<bool>& armed, std::atomic<int>& learned)
    : ccTable (ccParamIndex), learnArmed (armed), learnedCc (learned)
{
}

QmPelo2_MidiInputHandler::~QmPelo2_MidiInputHandler() = default;

float QmPelo2_MidiInputHandler::ccToNormalised (int controllerValue) noexcept
{
    // 127 is a case of its own because the product would stop just short of 1.0; 64 gives about
    // 0.504.
    return controllerValue >= 127 ? 1.0f : (float) juce::jmax (0, controllerValue) * 0.00787401f;
}

void QmPelo2_MidiInputHandler::processMidiInput (const juce::MidiBuffer& midi, const KeyMap& keys, bool stepInputOn,
                                                 std::vector<HostNoteTrigger>& triggerList) noexcept
{
    bool stepInputNoteSeen = false;

    for (const auto metadata : midi)
    {
        // Outside input: anything too short or with a status where a data byte belongs is
        // skipped rather than read past its end.
        const auto* data = metadata.data;
        const int size = metadata.numBytes;

        // System messages carry no channel, so the mask below would misread their low bits.
        if (data == nullptr || size < 1 || data[0] >= 0xF0)
            continue;

        const auto type = (std::uint8_t) (data[0] & 0xF0);

        if (type == noteOnStatus || type == noteOffStatus)
        {
            if (size < 3 || ! isDataByte (data[1]) || ! isDataByte (data[2]))
                continue;

            // A note-on with velocity 0 is a note-off in MIDI.
            const bool isOn = type == noteOnStatus && data[2] > 0;

            if (stepInputOn)
            {
                if (isOn)
                {
                    stepInputQueue.push (data[1]);
                    stepInputNoteSeen = true;
                }

                // Step input takes over all notes, note-offs and mapped keys included, so none
                // becomes a trigger.
                continue;
            }

            sortNote (data[1], isOn, metadata.samplePosition, keys, triggerList);
        }
        else if (type == controllerStatus)
        {
            if (size >= 3 && isDataByte (data[1]) && isDataByte (data[2]))
                sortController (data[1], data[2]);
        }
        else if (type == programChangeStatus)
        {
            if (size >= 2 && isDataByte (data[1]))
            {
                // A later program change overwrites an earlier one that is still pending.
                lastProgramChange = { data[0], data[1] };
                lastProgramChangePos = metadata.samplePosition;
                programChangePending.store (true);
            }
        }
    }

    if (stepInputNoteSeen)
        stepInputWork.store (true);
}

void QmPelo2_MidiInputHandler::sortNote (int note, bool isOn, int samplePos, const KeyMap& keys,
                                         std::vector<HostNoteTrigger>& triggerList) noexcept
{
    HostNoteTrigger trigger;
    trigger.note = note;
    trigger.samplePos = samplePos;

    // The transpose range wins over the snapshot range, and either over the trigger key.
    if (inRange (note, keys.transposeBase, transposeSpan))
    {
        // Transpose and snapshot keys act on the press alone; only the trigger key reports its
        // release.
        if (! isOn)
            return;

        trigger.on = 1;
        trigger.kind = HostNoteTrigger::transposeKey;
    }
    else if (inRange (note, keys.snapshotBase, snapshotSpan))
    {
        if (! isOn)
            return;

        trigger.on = 1;
        trigger.kind = HostNoteTrigger::snapshotKey;
    }
    else if (note == keys.triggerKey)
    {
        trigger.on = isOn ? 1 : 0;
        trigger.kind = HostNoteTrigger::triggerKey;
    }
    else
    {
        return;
    }

    // The size check keeps push_back from reallocating on the audio thread. List and queue fill
    // independently, so one may drop a trigger the other keeps.
    if ((int) triggerList.size() < triggerCapacity)
        triggerList.push_back (trigger);

    if (triggerQueue.push (trigger))
        triggerWork.store (true);
}

void QmPelo2_MidiInputHandler::sortController (int controller, int value) noexcept
{
    // A learned controller drives nothing else in this event.
    if (learnArmed.exchange (false))
    {
        learnedCc.store (controller);
        return;
    }

    // The caller let only data bytes through, so the index stays within 0 to 127.
    const int paramIndex = ccTable[(size_t) controller].load();

    if (paramIndex < 0)
        return;

    if (ccQueue.push ({ paramIndex, ccToNormalised (value) }))
        ccWork.store (true);
}

void QmPelo2_MidiInputHandler::mergeKeyboardEvents (juce::MidiBuffer& midi) noexcept
{
    KeyboardEvent e;

    while (keyboardQueue.pop (e))
    {
        const std::uint8_t bytes[3] = { e.status, e.note, e.velocity };
        midi.addEvent (bytes, 3, 0);
    }
}

void QmPelo2_MidiInputHandler::addPendingProgramChange (juce::MidiBuffer& midi, int numSamples) noexcept
{
    if (! programChangePending.exchange (false))
        return;

    // A position of 100 in a 64-sample block becomes 63; an empty block gives 0.
    const int pos = juce::jlimit (0, juce::jmax (0, numSamples - 1), lastProgramChangePos);
    midi.addEvent (lastProgramChange.data(), 2, pos);
}

void QmPelo2_MidiInputHandler::handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    if (! keyboardForwarding.load())
        return;

    // Channels count from 1 but the status nibble from 0: channel 10 gives 0x99.
    const auto status = (std::uint8_t) (noteOnStatus | (juce::jlimit (1, 16, channel) - 1));
    // At least 1, since velocity 0 would turn the note-on into a note-off.
    const auto v = (std::uint8_t) juce::jlimit (1, 127, juce::roundToInt (velocity * 127.0f));
    keyboardQueue.push ({ status, (std::uint8_t) juce::jlimit (0, 127, note), v });
}

void QmPelo2_MidiInputHandler::handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float)
{
    // Note-offs pass even after step input went off, so a key held across the switch
    // still ends whatever its note-on started.
    const auto status = (std::uint8_t) (noteOffStatus | (juce::jlimit (1, 16, channel) - 1));
    keyboardQueue.push ({ status, (std::uint8_t) juce::jlimit (0, 127, note), 0 });
}
