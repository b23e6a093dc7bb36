/*
 * Repeats notes after a delay and decides when each repeat ends. takeIn turns a source into a
 * pending record; processMidiFx moves that record through its steps, adding an echo and a sounding
 * record for the steps that are on. processNoteOff learns the source's length from its note-off
 * and, once an echo has lasted that long, asks the main engine to end it. Pending, sounding and
 * source records live in fixed arrays with counts and are linked by source id. In each block
 * processMidiFx comes before processNoteOff, which advances the ages.
 */
#include "midifx/QmMidiFX_NoteEchoEngine.h"

#include "midifx/MidiFxValue.h"

#include <algorithm>

using namespace qm::midifx;

namespace
{
    // Counters stop here instead of wrapping; every record that counts is ended long before.
    constexpr int counterLimit = 1 << 30;
    // Far below counterLimit, so that even a delay lengthened by offset and step shift can be
    // reached by a counter that stops there.
    constexpr int maxDelaySamples = 1 << 26;

    int addSamples (int counter, int numSamples) noexcept
    {
        // The limit is tested before adding, so the sum cannot overflow.
        return counter > counterLimit - numSamples ? counterLimit : counter + numSamples;
    }

    template <typename Array>
    void eraseAt (Array& items, int& count, int index) noexcept
    {
        // Closes the gap and keeps the order. Callers that erase while looping must look at the
        // same index again, because the next item has moved into it.
        std::copy (items.begin() + index + 1, items.begin() + count, items.begin() + index);
        --count;
    }
}

void QmMidiFX_NoteEchoEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0 && std::isfinite (spec.sampleRate))
        sampleRate = spec.sampleRate;
}

void QmMidiFX_NoteEchoEngine::reset()
{
    // Sounding echoes are dropped without a request; the main engine's own reset marks its held
    // notes to be ended at the start of the next block.
    numPending = 0;
    numSounding = 0;
    numSources = 0;
    echoIdCounter = 0;
}

int QmMidiFX_NoteEchoEngine::getCurDelayTimeSamp (double samplesPerQuarter, float factor) const noexcept
{
    double delay = 0.0;

    if (data.sync.load())
    {
        // Settings 0 to 15 mean 1 to 16 sixteenths. With 24000 samples per quarter and a setting
        // of 2, three sixteenths make 18000 samples before the factor.
        const float sixteenths = clampTo (data.syncedDelay.load(), 0.0f, 15.0f) + 1.0f;
        delay = samplesPerQuarter * 0.25 * static_cast<double> (sixteenths) * static_cast<double> (factor);
    }
    else
    {
        // ln 20: the free delay spans a factor of 20 on an exponential curve.
        const double y = static_cast<double> (clampTo (data.freeDelay.load(), 0.0f, 1.0f)) * 2.995732273553991;
        const double e = juce::dsp::FastMathApproximations::exp (y);
        const auto t = static_cast<float> ((e - 1.0) / 19.0);
        // The curve runs from 0.03 s at 0 to about 1 s at 1; the middle setting gives about 0.21
        // s.
        const float seconds = (t * 9711.0f + 300.0f) * 0.0001f;
        delay = static_cast<double> (static_cast<float> (static_cast<double> (seconds) * sampleRate));
    }

    return clampTo (truncToInt (delay), minDelaySamples, maxDelaySamples);
}

bool QmMidiFX_NoteEchoEngine::hasSource (int sourceId) const noexcept
{
    for (int i = 0; i < numSources; ++i)
        if (sources[static_cast<size_t> (i)].id == sourceId)
            return true;

    return false;
}

void QmMidiFX_NoteEchoEngine::takeIn (int sourceId, int note, float velocity, int position, int latestEnd,
                                      bool isSequenced) noexcept
{
    if (numPending >= maxPending)
        return;

    // Without a source record nothing would tell these echoes their length: they take the
    // source's own length at once.
    int length = -1;

    if (isSequenced)
    {
        // The age starts at minus the position, so that it reads 0 at the sample where the source
        // begins.
        if (numSources < maxSources)
            sources[static_cast<size_t> (numSources++)] = { sourceId, -position, latestEnd };
        else
            length = latestEnd;
    }
    else if (! hasSource (sourceId))
    {
        // Applies to a harmony voice whose source has no record, for instance because the source
        // was silenced or the table was full.
        length = latestEnd;
    }

    // A length of -1 means not known yet. The pitch is stored twice because the running one moves
    // with each echo while the original stays.
    pending[static_cast<size_t> (numPending++)] = { -1, sourceId, note, length, velocity, note, 0, -position };
}

void QmMidiFX_NoteEchoEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                             std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                             std::vector<AddedNote>& echoes, std::vector<int>&,
                                             juce::dsp::AudioBlock<float>&, std::vector<HostNoteTrigger>&,
                                             double samplesPerQuarter, int, int numSamples)
{
    if (! data.unitOn.load() || numSamples <= 0)
        return;

    // A silenced source (velocity 0) is not heard, so it is not echoed either.
    if (! notes.empty() || ! harmonyVoices.empty())
    {
        // Sequenced notes go in before the harmony voices, so that hasSource finds their records
        // and the voices can wait for the real length.
        for (const auto& n : notes)
            if (isLive (n) && ! isSilenced (n))
                takeIn (std::get<SeqNoteField::id> (n), std::get<SeqNoteField::note> (n),
                        std::get<SeqNoteField::velocity> (n), std::get<SeqNoteField::samplePos> (n),
                        getLatestSourceEnd (std::get<SeqNoteField::length> (n), samplesPerQuarter), true);

        const bool lastNotePlays = notes.empty() || std::get<SeqNoteField::note> (notes.back()) >= 0;

        if (lastNotePlays)
        {
            for (const auto& v : harmonyVoices)
            {
                if (! isLive (v) || isSilenced (v))
                    continue;

                const int id = std::get<AddedNoteField::id> (v);
                // One quarter note stands in for the length when the voice's source is not among
                // the notes.
                int sourceLength = truncToInt (samplesPerQuarter);

                for (const auto& n : notes)
                    if (std::get<SeqNoteField::id> (n) == id)
                        sourceLength = std::get<SeqNoteField::length> (n);

                takeIn (id, std::get<AddedNoteField::note> (v), std::get<AddedNoteField::velocity> (v),
                        juce::jmax (0, std::get<AddedNoteField::samplePos> (v)),
                        getLatestSourceEnd (sourceLength, samplesPerQuarter), false);
            }
        }
    }

    if (numPending > 0)
    {
        // An offset of -1 to 1 scales the delay by 0.6667 to 1.3333.
        const int base = getCurDelayTimeSamp (samplesPerQuarter, 1.0f + 0.3333f * clampTo (data.offset.load(), -1.0f, 1.0f));
        // The count is one more than the setting, so a repeat of 0 still gives one echo.
        const int maxSteps = clampTo (truncToInt (data.repeat.load()), 0, MidiFxNoteEchoData::numSteps - 1) + 1;
        const int pitchStep = clampTo (truncToInt (data.pitch.load()), -12, 12);

        for (int i = 0; i < numPending; ++i)
        {
            auto& r = pending[static_cast<size_t> (i)];
            // From here elapsed is measured at the end of the block. A source at sample 100 of a
            // 512-sample block has 412 elapsed.
            r.elapsed = addSamples (r.elapsed, numSamples);

            // Every step due in this block is handled, however long the block.
            while (r.echoStep < maxSteps)
            {
                const auto k = static_cast<size_t> (r.echoStep);
                const float stepFactor = 1.0f + 0.3333f * clampTo (data.stepShift[k].load(), -1.0f, 1.0f);
                const float stepDelay = stepFactor == 1.0f ? static_cast<float> (base)
                                                           : stepFactor * static_cast<float> (base);

                if (static_cast<float> (r.elapsed) < stepDelay)
                    break;

                // How far before the block's end the step fell due. With 412 elapsed and a delay
                // of 300 it is 112, which places the echo at 512 - 112 = 400, exactly 300 after
                // the source at 100.
                const float late = static_cast<float> (r.elapsed) - stepDelay;

                if (data.stepOn[k].load())
                {
                    // The pitch moves only on steps that are on, and already before the first
                    // echo. Source 60 with a pitch of 2 gives 62, then 64, even if a switched-off
                    // step lies between them.
                    r.currentPitch = clampTo (r.currentPitch + pitchStep, 0, 127);

                    // An echo needs room in both lists: without a sounding record it would get no
                    // request to end, and beyond its capacity the vector would allocate on the
                    // audio thread.
                    if (numSounding < maxSounding && echoes.size() < echoes.capacity())
                    {
                        const int id = ++echoIdCounter;
                        const int position = clampTo (numSamples - truncToInt (late), 0, numSamples - 1);
                        const float velocity = clampTo (data.stepVelocity[k].load() * r.velocity, 0.001f, 1.0f);

                        echoes.push_back ({ r.currentPitch, velocity, position, id });
                        // The age is negative until the echo begins. An echo at sample 400 starts
                        // at -400, and processNoteOff adds the block's 512 to reach the 112
                        // samples it has sounded.
                        sounding[static_cast<size_t> (numSounding++)] = { r.sourceId, r.length, id,
                                                                           -truncToInt (static_cast<float> (numSamples) - late) };
                    }
                }

                ++r.echoStep;
                // The unshifted delay is subtracted, so a step's shift moves that step alone and
                // does not carry over to later ones. This can leave elapsed negative after an
                // early step.
                r.elapsed -= base;
            }
        }

        // Finished records go in one pass after the loop. As maxSteps is read afresh in each
        // block, lowering the repeat count also removes records already past it.
        const auto end = std::remove_if (pending.begin(), pending.begin() + numPending,
                                         [maxSteps] (const EchoData& r) { return r.echoStep >= maxSteps; });
        numPending = static_cast<int> (end - pending.begin());
    }

    // Checked once per block, after the echoes have been made, so ids start again from 1 in a
    // later block.
    if (echoIdCounter > maxEchoId)
        echoIdCounter = 0;
}

// Both lists are updated: echoes already sounding get their end, and pending records hand the
// length on to the echoes they have yet to make.
void QmMidiFX_NoteEchoEngine::setSourceLength (int sourceId, int length) noexcept
{
    for (int i = 0; i < numSounding; ++i)
        if (sounding[static_cast<size_t> (i)].sourceId == sourceId)
            sounding[static_cast<size_t> (i)].length = length;

    for (int i = 0; i < numPending; ++i)
        if (pending[static_cast<size_t> (i)].sourceId == sourceId)
            pending[static_cast<size_t> (i)].length = length;
}

void QmMidiFX_NoteEchoEngine::removeSourceAt (int index) noexcept
{
    eraseAt (sources, numSources, index);
}

void QmMidiFX_NoteEchoEngine::removeSoundingAt (int index) noexcept
{
    eraseAt (sounding, numSounding, index);
}

void QmMidiFX_NoteEchoEngine::processNoteOff (juce::MidiBuffer&, std::vector<NoteOffEntry>& noteOffs,
                                              std::vector<NoteOffRequest>& requests, int, int numSamples)
{
    if (numSamples <= 0)
        return;

    // Ages advance here, in every block, so that echoes end on time even while the effect
    // is out of the rack order or switched off.
    for (int i = 0; i < numSources; ++i)
        sources[static_cast<size_t> (i)].age = addSamples (sources[static_cast<size_t> (i)].age, numSamples);

    for (int i = 0; i < numSounding; ++i)
        sounding[static_cast<size_t> (i)].age = addSamples (sounding[static_cast<size_t> (i)].age, numSamples);

    for (const auto& entry : noteOffs)
    {
        if (numSources == 0)
            break;

        const int id = std::get<NoteOffField::id> (entry);
        const int position = std::get<NoteOffField::samplePos> (entry);

        for (int i = 0; i < numSources;)
        {
            const auto& s = sources[static_cast<size_t> (i)];

            if (s.id == id)
            {
                // The age already includes this whole block, so the part after the note-off is
                // taken away. A source begun at sample 100 of a 512-sample block has age 412; a
                // note-off at 300 gives 412 + 300 - 512 = 200 samples.
                setSourceLength (id, juce::jmax (0, s.age + position - numSamples));
                removeSourceAt (i);
            }
            else
            {
                ++i;
            }
        }
    }

    // A source whose note-off never came has ended by now at the latest.
    for (int i = 0; i < numSources;)
    {
        const auto& s = sources[static_cast<size_t> (i)];

        if (s.age >= s.latestEnd)
        {
            // s refers into the array, so its values are used before removeSourceAt moves the next
            // record into that place.
            setSourceLength (s.id, s.latestEnd);
            removeSourceAt (i);
        }
        else
        {
            ++i;
        }
    }

    const bool effectOn = data.unitOn.load();

    for (int i = 0; i < numSounding;)
    {
        const auto& s = sounding[static_cast<size_t> (i)];
        // A length of -1 keeps the echo sounding until setSourceLength supplies one.
        const bool due = s.length >= 0 && s.age >= s.length;

        if (due || ! effectOn)
        {
            // An echo of length 500 whose age is 700 at the end of a 512-sample block ends at
            // sample 312. With the effect switched off, echoes not yet due end at the block's
            // start.
            const int position = due ? clampTo (numSamples + s.length - s.age, 0, numSamples - 1) : 0;

            // If the request list is full, the record stays and is tried again in the next block,
            // where an overdue end is held at sample 0.
            if (appendWithinCapacity (requests, NoteOffRequest { s.echoId, position }))
            {
                removeSoundingAt (i);
                continue;
            }
        }

        ++i;
    }
}

// Forgets the sounding records of the listed echo ids without adding a request, so this engine
// asks for no note-off for them.
void QmMidiFX_NoteEchoEngine::processNotTriggeredIds (const std::vector<int>& ids) noexcept
{
    for (int i = 0; i < numSounding;)
    {
        if (std::find (ids.begin(), ids.end(), sounding[static_cast<size_t> (i)].echoId) != ids.end())
            removeSoundingAt (i);
        else
            ++i;
    }
}
