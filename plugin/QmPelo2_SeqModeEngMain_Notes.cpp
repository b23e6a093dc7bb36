#include "plugin/QmPelo2_SeqModeEngMain.h"

// Note scheduling: the mode engine's calls per step, the notes they give placed, tied and
// ended in the block, and the silences.

namespace
{
unsigned int channelBit (int channel) noexcept { return 1u << (unsigned int) (channel - 1); }
} // namespace

void QmPelo2_MainEngine::followChannel (juce::MidiBuffer& midiOut)
{
    const int channel = juce::jlimit (1, numChannels, seqCtrl.midiChannel.load());
    const int previous = noteHandler.channel;

    if (channel == previous)
        return;

    noteHandler.channel = channel;

    // While the rack holds notes, the old channel is cleared at once. The notes held there
    // still end on it, each with its own note-off, so it stays a sounding channel until the
    // next silence.
    if (effectRack.getNumHeldHarmony() + effectRack.getNumHeldEchoes() == 0
        || (soundingChannels & channelBit (previous)) == 0)
        return;

    allNotesOffOnChannel (midiOut, previous);
}

bool QmPelo2_MainEngine::callModeEngine (bool stepStart, int stepIndex, int samplePos, int counter, int snapshot)
{
    auto& ctrl = seqCtrl.getUnit (snapshot);
    const int resetCount = (int) juce::jlimit (0.0f, 1024.0f, ctrl.reset.value.load());

    callNotes.clear();
    bool stepFlag = stepStart;
    bool subStepFlag = false;
    block.engine->processSeqBlock (callNotes, stepFlag, subStepFlag, stepIndex, masterClock.getSamplesPerTick(),
                                   cycleCounter, currentStepShared, stepTicks, samplePos, counter, resetCount,
                                   snapshot, ctrl, block.numSamples);
    return subStepFlag;
}

void QmPelo2_MainEngine::catchUp (int count, int counterBase, int samplePos, int stepIndex, int snapshot)
{
    for (int i = 0; i < count; ++i)
        callModeEngine (true, stepIndex, samplePos, counterBase + i, snapshot);

    callNotes.clear();
}

void QmPelo2_MainEngine::runStep (int samplePos, int stepIndex)
{
    const bool firstStepOfBlock = block.stepsStarted == 0;
    const int catchUpSteps = juce::jmax (0, stepIndex);

    if (firstStepOfBlock)
    {
        if (seqCtrl.takeRestartRequest())
            block.engine->reset();

        // Catch the engine up with a transport that starts mid-song; the counter advances
        // through the catch-up as it would have in play, so the reset count applies.
        if (startSyncPending && ! block.triggerOn)
        {
            startSyncPending = false;
            catchUp (catchUpSteps, 0, samplePos, stepIndex, snapshotForStep (chainPositionFor (0)));
            stepCounter = catchUpSteps;
        }
    }

    const int chainPosition = chainPositionFor (stepCounter);
    const int snapshot = snapshotForStep (chainPosition);
    followChain (snapshot);

    if (firstStepOfBlock && seqCtrl.takeResyncRequest())
    {
        block.engine->reset();
        catchUp (catchUpSteps, juce::jmax (0, stepCounter - catchUpSteps), samplePos, stepIndex, snapshot);
    }

    const bool subStepFlag = callModeEngine (true, stepIndex, samplePos, stepCounter, snapshot);
    appendCallNotes (true, samplePos);

    chainPositionShared.store (chainPosition);
    noStepYet = false;
    notesSounding = true;
    stopCountdown = silenceDelay;
    soundingChannels |= channelBit (noteHandler.channel);
    ++block.stepsStarted;

    if (! subStepFlag)
    {
        ++stepCounter;

        if (stepIndex == 15)
            ++cycleCounter;
    }
}

void QmPelo2_MainEngine::runBetweenSteps()
{
    if (startSyncPending && ! block.triggerOn)
    {
        startSyncPending = false;
        const int steps = juce::jmax (0, stepScanner.getCurrentStep());
        catchUp (steps, 0, 0, stepScanner.getCurrentStep(), snapshotForStep (chainPositionFor (0)));
        stepCounter = steps;
    }

    callModeEngine (false, stepScanner.getCurrentStep(), 0, stepCounter, snapshotForStep (chainPositionFor (stepCounter)));
    appendCallNotes (false, 0);
}

void QmPelo2_MainEngine::appendCallNotes (bool stepCall, int samplePos)
{
    for (auto note : callNotes)
    {
        if (isRestNote (note))
        {
            // Between steps a rest carries nothing, and neither does a step that a tied note
            // already spans: only a silent step ends a tie. A step's rest stands at its
            // step, so the tie it ends is prolonged in time order.
            if (! stepCall || isTiedOverNote (note))
                continue;

            std::get<SeqNoteField::samplePos> (note) = samplePos;
        }

        if (noteList.size() < noteList.capacity())
            noteList.push_back (note);
    }

    callNotes.clear();
}

//==============================================================================
void QmPelo2_MainEngine::numberNotes() noexcept
{
    for (auto& note : noteList)
    {
        if (++noteHandler.noteIdCounter > maxNoteId)
            noteHandler.noteIdCounter = 0;

        std::get<SeqNoteField::id> (note) = noteHandler.noteIdCounter;
    }
}

void QmPelo2_MainEngine::placeNotes()
{
    const int n = block.numSamples;
    const int channel = noteHandler.channel;
    const int minLength = noteHandler.minNoteLength;
    auto& held = noteHandler.heldNotes;
    const bool restsProlongTies = ! block.triggerOn
                                  || (block.triggerMode != MidiTrigData::modeStep && triggerRunning);

    for (const auto& entry : noteList)
    {
        const int note = std::get<SeqNoteField::note> (entry);
        const int length = std::get<SeqNoteField::length> (entry);
        const float velocity = juce::jlimit (0.0f, 1.0f, std::get<SeqNoteField::velocity> (entry));
        const int p = juce::jlimit (0, juce::jmax (0, n - 1), std::get<SeqNoteField::samplePos> (entry));

        // Out of the MIDI range, or a velocity that would reach the receiver as a note-off:
        // the step plays nothing.
        const bool rest = note < 0 || note > 127 || length < 0
                          || juce::roundToInt (velocity * 127.0f) <= 0;

        if (rest)
        {
            // A slide into a silent step holds on through that step, once: the tie is used up.
            if (restsProlongTies && ! held.empty() && held.back().tie)
            {
                held.back().length += (int) (ticksPerSixteenth * masterClock.getSamplesPerTick());
                held.back().tie = false;
            }

            continue;
        }

        bool merged = false;

        if (block.mode != euclidMode)
        {
            for (size_t i = 0; i < held.size(); ++i)
            {
                auto& h = held[i];
                // A note started in this block never ends at or before its own start.
                const int floorLength = heldStartInBlock[i] >= 0 ? heldStartInBlock[i] + 2 : 0;

                if (! h.tie)
                {
                    h.length = juce::jmax (floorLength, juce::jmin (h.length, juce::jmax (p - 8, 0)));
                }
                else if (h.note == note && h.channel == channel)
                {
                    // A tie to the same pitch prolongs the sounding note to where the new
                    // note would have ended.
                    h.length = juce::jmax (p + length - 5, p + minLength);
                    h.tie = std::get<SeqNoteField::tie> (entry);
                    merged = true;
                }
                else if (length <= h.length - p)
                {
                    // The slide overlaps a quarter of the new note, never more.
                    h.length = juce::jmax (floorLength, p + (int) (0.25 * length));
                }
            }
        }

        if (merged || ! noteHandler.canHoldMore() || numPendingNoteOns >= (int) pendingNoteOns.size())
            continue;

        pendingNoteOns[(size_t) numPendingNoteOns++] = { p, channel, note, velocity };
        heldStartInBlock[held.size()] = p;
        held.emplace_back (note, velocity, juce::jmax (p + length - 5, p + minLength),
                           std::get<SeqNoteField::tie> (entry), channel, std::get<SeqNoteField::id> (entry));
    }
}

void QmPelo2_MainEngine::endNotes (juce::MidiBuffer& midiOut)
{
    const int n = block.numSamples;
    auto& held = noteHandler.heldNotes;

    noteOffList.clear();
    echoNoteOffList.clear();

    size_t kept = 0;

    for (size_t i = 0; i < held.size(); ++i)
    {
        auto h = held[i];
        const int before = h.length;
        h.process (n);

        if (h.length <= 0)
        {
            if (noteOffList.size() < noteOffList.capacity())
            {
                noteOffChannels[noteOffList.size()] = h.channel;
                noteOffList.emplace_back (h.id, juce::jlimit (0, juce::jmax (0, n - 1), before - 1), h.note);
            }
            else
            {
                midiOut.addEvent (juce::MidiMessage::noteOff (h.channel, h.note), juce::jlimit (0, juce::jmax (0, n - 1), before - 1));
            }

            continue;
        }

        held[kept++] = h;
    }

    held.resize (kept);
    heldStartInBlock.fill (-1);

    effectRack.processNoteOff (midiOut, noteOffList, echoNoteOffList, noteHandler.channel, n);

    for (size_t i = 0; i < noteOffList.size(); ++i)
    {
        const auto& off = noteOffList[i];
        midiOut.addEvent (juce::MidiMessage::noteOff (noteOffChannels[i], std::get<NoteOffField::note> (off)),
                          std::get<NoteOffField::samplePos> (off));
    }
}

void QmPelo2_MainEngine::writePendingNoteOns (juce::MidiBuffer& midiOut)
{
    // After the note-offs: at equal sample positions a cut note ends before the new note of
    // the same pitch begins.
    for (int i = 0; i < numPendingNoteOns; ++i)
    {
        const auto& on = pendingNoteOns[(size_t) i];
        midiOut.addEvent (juce::MidiMessage::noteOn (on.channel, on.note, on.velocity), on.samplePos);
    }

    numPendingNoteOns = 0;
}

//==============================================================================
void QmPelo2_MainEngine::allNotesOffOnChannel (juce::MidiBuffer& midiOut, int channel)
{
    for (int note = 0; note < 128; ++note)
        midiOut.addEvent (juce::MidiMessage::noteOff (channel, note), 0);
}

void QmPelo2_MainEngine::noteSentOnOutputChannel() noexcept
{
    if (! notesSounding)
        stopCountdown = silenceDelay;

    notesSounding = true;
    soundingChannels |= channelBit (noteHandler.channel);
}

void QmPelo2_MainEngine::silenceAll (juce::MidiBuffer& midiOut)
{
    // Every channel that sounded since the last silence, the output channel, and each
    // channel on which the engine or the rack still holds a note.
    unsigned int channels = soundingChannels | channelBit (noteHandler.channel);

    for (auto& channel : heldVoices)
        channel.fill (0);

    const auto countVoice = [this, &channels] (int channel, int note) noexcept
    {
        if (channel < 1 || channel > numChannels || note < 0 || note > 127)
            return;

        channels |= channelBit (channel);
        auto& count = heldVoices[(size_t) (channel - 1)][(size_t) note];
        count = (std::uint16_t) juce::jmin (count + 1, 0xFFFF);
    };

    for (const auto& h : noteHandler.heldNotes)
        countVoice (h.channel, h.note);

    effectRack.forEachHeldNote (countVoice);

    for (int c = 1; c <= numChannels; ++c)
    {
        if ((channels & channelBit (c)) == 0)
            continue;

        allNotesOffOnChannel (midiOut, c);

        // The sweep ends one voice a key; a key held more than once on the channel (an echo
        // over its source, two voices of one pitch) needs a note-off for each voice beyond.
        for (int note = 0; note < 128; ++note)
            for (int extra = heldVoices[(size_t) (c - 1)][(size_t) note]; extra > 1; --extra)
                midiOut.addEvent (juce::MidiMessage::noteOff (c, note), 0);
    }

    noteHandler.heldNotes.clear();
    noteHandler.noteIdCounter = 0;
    notesSounding = false;
    soundingChannels = 0;
}
