/*
 * Plays several tracks at once, each spreading its pulses evenly over its own number of steps. For
 * each clock step processSeqBlock modulates a track's steps, pulses and rotation, rebuilds its
 * pattern if the numbers changed, and looks up the running step count in it. Patterns are stored
 * unrotated; the rotation is applied on lookup. Track 0 has to come first, because tracks in
 * relative mode build on its note of the same step. Changed patterns go to the data object once,
 * after the loop, and the count advances last.
 */
#include "seqmodes/QmPelo2_EuclidEngine.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

using qm::qmdsp::truncWithin;

namespace
{
// The running step count wraps at the least common multiple of 1..16, where every track
// is back at its first step, so it never overflows and no track jumps.
constexpr int stepCountWrap = 720720;

// Tied to stepCountWrap: 720720 is not a multiple of 17, so a longer track would jump when the
// count wraps.
constexpr int maxTrackSteps = EuclidPattern::maxSteps;

// Limits to 0..1; NaN fails v > 0 and becomes 0.
float unitRange (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
} // namespace

// Gives the tracks a full-length pattern, so getTrackPattern has something to return before the
// first step builds the real ones.
QmPelo2_EuclidEngine::QmPelo2_EuclidEngine (EuclidSeqData& d)
    : data (d)
{
    for (auto& p : trackPatterns)
    {
        p.clear();
        p.length = maxTrackSteps;
    }
}

QmPelo2_EuclidEngine::~QmPelo2_EuclidEngine() = default;

// Only the count goes back to 0. Patterns and rotations depend on the settings alone, so they stay
// and need no rebuild.
void QmPelo2_EuclidEngine::reset()
{
    runningStepCount = 0;
}

const EuclidPattern& QmPelo2_EuclidEngine::getTrackPattern (int track) const noexcept
{
    return trackPatterns[(size_t) juce::jlimit (0, numTracks - 1, track)];
}

// The rotation last used by processSeqBlock, modulation included; a track out of range gives the
// nearest one.
int QmPelo2_EuclidEngine::getTrackRotation (int track) const noexcept
{
    return trackRotations[(size_t) juce::jlimit (0, numTracks - 1, track)];
}

//==============================================================================
void QmPelo2_EuclidEngine::buildString (int level, EuclidPattern& out, const LevelTable& counts,
                                        const LevelTable& remainders) noexcept
{
    // The recursion ends in single steps: level -1 is a rest and level -2 is a pulse.
    if (level == -1)
    {
        out.append (false);
        return;
    }

    if (level == -2)
    {
        out.append (true);
        return;
    }

    // Stops a level outside the tables and a pattern that is already full.
    if (level < 0 || level >= maxLevels || out.length >= maxTrackSteps)
        return;

    // A level is counts[level] copies of the level below, followed by one copy of the level two
    // below if there was a remainder. This mixes the longer and shorter groups evenly.
    for (int i = 0; i < counts[(size_t) level]; ++i)
        buildString (level - 1, out, counts, remainders);

    if (remainders[(size_t) level] != 0)
        buildString (level - 2, out, counts, remainders);
}

// Divides the rests among the pulses, then keeps dividing by the remainder, as in Euclid's
// algorithm. For 8 slots and 3 pulses the counts are 1, 1, 2 and the remainders 3, 2, 1. Level 0
// is then 01, level 1 is 010, and level 2 is 010 010 01, with three pulses in eight slots.
void QmPelo2_EuclidEngine::computeBitmap (EuclidPattern& out, int slots, int pulses) noexcept
{
    // At least one pulse is needed, since pulses is the first divisor below.
    slots = juce::jlimit (1, maxTrackSteps, slots);
    pulses = juce::jlimit (1, slots, pulses);

    LevelTable counts {};
    LevelTable remainders {};
    remainders[0] = pulses;
    int divisor = slots - pulses;
    int level = 0;

    do
    {
        counts[(size_t) level] = divisor / remainders[(size_t) level];
        remainders[(size_t) level + 1] = divisor % remainders[(size_t) level];
        divisor = remainders[(size_t) level];
        ++level;
    }
    while (remainders[(size_t) level] > 1 && level < maxLevels - 1);

    // The loop ends at a remainder of 0 or 1, so it never divides by zero; the last divisor says
    // how often the top level repeats the one below.
    counts[(size_t) level] = divisor;
    buildString (level, out, counts, remainders);
}

EuclidPattern QmPelo2_EuclidEngine::makePattern (int steps, int pulses) noexcept
{
    const int s = juce::jlimit (1, maxTrackSteps, steps);
    const int p = juce::jlimit (1, s, pulses);

    EuclidPattern pattern;

    // The full, single-pulse and single-rest patterns are written directly; the other cases go
    // through computeBitmap.
    if (s == p)
    {
        for (int i = 0; i < s; ++i)
            pattern.append (true);
    }
    else if (p == 1)
    {
        pattern.append (true);

        for (int i = 1; i < s; ++i)
            pattern.append (false);
    }
    else if (s - p == 1)
    {
        for (int i = 0; i < s - 1; ++i)
            pattern.append (true);

        pattern.append (false);
    }
    else if (s % p == 0)
    {
        // When the pulses divide the steps, one cell with a single pulse is repeated: 8 steps and
        // 2 pulses give 0001 twice, which the rotation below turns into 10001000.
        EuclidPattern cell;
        computeBitmap (cell, s / p, 1);

        for (int r = 0; r < p; ++r)
            for (int i = 0; i < cell.length; ++i)
                pattern.append (cell.steps[(size_t) i] != 0);
    }
    else
    {
        computeBitmap (pattern, s, p);
    }

    // Every stored pattern starts with a pulse, so a rotation of r puts the first pulse on step r.
    if (pattern.length > 1)
    {
        // For 8 steps and 3 pulses the bitmap 01001001 has its first pulse at 1, so rotating right
        // by 7 gives 10010010.
        int firstPulse = 0;

        while (firstPulse < pattern.length && pattern.steps[(size_t) firstPulse] == 0)
            ++firstPulse;

        if (firstPulse < pattern.length && firstPulse > 0)
            pattern = pattern.rotatedRight (pattern.length - firstPulse);
    }

    return pattern;
}

void QmPelo2_EuclidEngine::updateTrkTrigPattern (int track, int steps, int pulses, int) noexcept
{
    if (track < 0 || track >= numTracks)
        return;

    const int s = juce::jlimit (1, maxTrackSteps, steps);
    const int p = juce::jlimit (1, s, pulses);

    // The limited numbers are stored beside the pattern, because processSeqBlock compares against
    // them to decide on the next rebuild. The flag makes it publish the result.
    trackPatterns[(size_t) track] = makePattern (s, p);
    builtSteps[(size_t) track] = s;
    builtPulses[(size_t) track] = p;
    patternsChanged = true;
}

//==============================================================================
void QmPelo2_EuclidEngine::processStepsPulseMod (const juce::dsp::AudioBlock<float>& modBuf, float& steps,
                                                 float& pulses, float& rotation, int track, int snapshot,
                                                 int samplePos) const noexcept
{
    const auto& t = data.getUnit (snapshot).tracks[(size_t) juce::jlimit (0, numTracks - 1, track)];

    if (t[EuclidDataUnit::steps].modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, t[EuclidDataUnit::steps], samplePos);
        // Left as a fraction, which the caller cuts off, while pulses are rounded below. A value
        // of 7 with an amount of 0.5 gives 14.5 in both cases, which ends as 14 here and as 15 for
        // the pulses.
        steps = juce::jlimit (0.0f, 15.0f, steps + 15.0f * m);
    }

    if (t[EuclidDataUnit::pulses].modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, t[EuclidDataUnit::pulses], samplePos);
        const float x = pulses + 15.0f * m;
        pulses = x < 0.0f ? 0.0f : juce::jmin (15.0f, std::trunc (x + 0.5f));
    }

    if (t[EuclidDataUnit::rotation].modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, t[EuclidDataUnit::rotation], samplePos);
        rotation = juce::jlimit (0.0f, 15.0f, rotation + 15.0f * m);
    }
}

// For the velocity and gate shared by all tracks; processSeqBlock calls it once per step, and only
// if at least one of the two is in use.
void QmPelo2_EuclidEngine::processGlobalVelGateMod (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                                    float& velocity, float& gate, int samplePos) const noexcept
{
    if (ctrl.velo.modActive.load())
        velocity = unitRange (velocity + (float) getControlModSig (modBuf, ctrl.velo, samplePos));

    if (ctrl.gate.modActive.load())
        gate = unitRange (gate + (float) getControlModSig (modBuf, ctrl.gate, samplePos));
}

void QmPelo2_EuclidEngine::processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                               float& pitch, float& velocity, float& gate, float& pitchShift,
                                               int track, int snapshot, int samplePos) const noexcept
{
    const auto& t = data.getUnit (snapshot).tracks[(size_t) juce::jlimit (0, numTracks - 1, track)];
    // The range setting counts from 0, so a full modulation amount moves the pitch by at least one
    // octave.
    const float octaves = (float) truncWithin (t.pitchModRange.load(), 0, (int) EuclidDataUnit::maxPitchModRange) + 1.0f;

    if (t.relativeMode.load())
    {
        const auto& shift = t[EuclidDataUnit::pitchShift];

        if (shift.modActive.load())
        {
            const float m = (float) getControlModSig (modBuf, shift, samplePos);
            // With one octave, pitch 60 and an amount of 0.5 give floor (66.25) = 66; the extra
            // half semitone makes up for the floor, so a full amount reaches 72.
            pitch = juce::jlimit (0.0f, 127.0f, std::floor (pitch + (12.0f * octaves + 0.5f) * m));
        }
    }
    else
    {
        const auto& p = t[EuclidDataUnit::pitch];

        if (p.modActive.load())
        {
            const float m = (float) getControlModSig (modBuf, p, samplePos);
            // With two octaves, pitch 60 and an amount of 0.25 give 66. Negative results are
            // caught before the cut, which would otherwise round them towards zero.
            const float x = pitch + 12.0f * octaves * m;
            pitch = x < 0.0f ? 0.0f : juce::jmin (127.0f, std::trunc (x + 0.5f));
        }
    }

    if (ctrl.pitchShift.modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, ctrl.pitchShift, samplePos);
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * m));
    }

    if (t[EuclidDataUnit::velocity].modActive.load())
        velocity = unitRange (velocity + (float) getControlModSig (modBuf, t[EuclidDataUnit::velocity], samplePos));

    if (t[EuclidDataUnit::gate].modActive.load())
        gate = unitRange (gate + (float) getControlModSig (modBuf, t[EuclidDataUnit::gate], samplePos));
}

//==============================================================================
void QmPelo2_EuclidEngine::processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool&,
                                            int, double samplesPerTick, int, std::atomic<int>& currentStep,
                                            double stepTicks, int& samplePos, int stepCounter, int resetCount,
                                            int snapshot, SeqCtrlDataUnit& ctrl, int numSamples)
{
    if (! stepFlag)
    {
        out.push_back (restNote());
        return;
    }

    // The count 0 also resets, so with a resetCount of 16 the tracks start together at 0, 16 and
    // 32.
    if (resetCount >= 1 && stepCounter % resetCount == 0)
        reset();

    // Only a host that asks for blocks before preparing finds the count unset.
    if (runningStepCount < 0)
        runningStepCount = 0;

    // This is the running count and not a position within a track, so it can go up to 720719.
    currentStep.store (runningStepCount);

    const auto modBuf = modulationView (numSamples);
    auto& unit = data.getUnit (snapshot);
    snapshot = unit.snapshotIndex;

    // When set, each track uses its own velocity or gate; otherwise all tracks use the shared
    // value.
    const bool trackVelocity = ctrl.veloGlobalStep.load();
    const bool trackGate = ctrl.gateGlobalStep.load();
    float sharedVelocity = unitRange (ctrl.velo.value.load());
    float sharedGate = unitRange (ctrl.gate.value.load());

    if (! trackVelocity || ! trackGate)
        processGlobalVelGateMod (modBuf, ctrl, sharedVelocity, sharedGate, samplePos);

    const double stepSamples = samplesPerTick * stepTicks;

    for (int t = 0; t < numTracks; ++t)
    {
        const auto& track = unit.tracks[(size_t) t];
        const bool on = track.onOff.load();

        float steps = track[EuclidDataUnit::steps].value.load();
        float pulses = track[EuclidDataUnit::pulses].value.load();
        float rotation = track[EuclidDataUnit::rotation].value.load();
        processStepsPulseMod (modBuf, steps, pulses, rotation, t, snapshot, samplePos);

        // The settings count from 0, so 0 means one step. Pulses are limited to the steps:
        // settings 3 and 9 give 4 steps and 10 pulses, cut to 4, and each step plays.
        const int s = truncWithin (steps, 0, maxTrackSteps - 1) + 1;
        const int p = juce::jmin (s, truncWithin (pulses, 0, maxTrackSteps - 1) + 1);

        // Taken first, so a change that lands after this read raises the flag again.
        const bool flagged = data.takePatternRebuild (t);

        if (flagged || s != builtSteps[(size_t) t] || p != builtPulses[(size_t) t])
            updateTrkTrigPattern (t, s, p, snapshot);

        const int r = truncWithin (rotation, 0, maxTrackSteps - 1);

        // A new rotation needs no rebuild, only publishing, since the stored pattern does not
        // contain it.
        if (r != trackRotations[(size_t) t])
        {
            trackRotations[(size_t) t] = r;
            patternsChanged = true;
        }

        const auto& pattern = trackPatterns[(size_t) t];
        const int n = juce::jmax (1, pattern.length);
        // Tracks wrap at their own lengths, so lengths 3 and 4 meet again after 12 steps. In C++ a
        // negative left side gives a negative remainder, hence the added n below: position 1 with
        // rotation 3 of 8 is -2, then 6.
        const int position = runningStepCount % n;
        // The rotated pattern's entry at `position` is the stored one r places earlier.
        const bool pulse = pattern.isPulse (((position - r) % n + n) % n);

        // Tested after the pattern work, so a track that is off still keeps its pattern up to
        // date.
        if (! pulse || ! on)
        {
            // When the first track is silent, its plain pitch setting stands in, so the relative
            // tracks still have a note to build on.
            if (t == 0)
                track1Note = truncWithin (track[EuclidDataUnit::pitch].value.load(), 0, 127);

            continue;
        }

        float pitch = track[EuclidDataUnit::pitch].value.load();
        float pitchShift = juce::jlimit (-24.0f, 24.0f, ctrl.pitchShift.value.load());
        float velocity = unitRange (track[EuclidDataUnit::velocity].value.load());
        float gate = unitRange (track[EuclidDataUnit::gate].value.load());

        // track1Note already belongs to this step, because track 0 ran earlier in the loop.
        if (t > 0 && track.relativeMode.load())
            pitch = (float) track1Note + juce::jlimit (-60.0f, 60.0f, track[EuclidDataUnit::pitchShift].value.load());

        processModulation2 (modBuf, ctrl, pitch, velocity, gate, pitchShift, t, snapshot, samplePos);

        const float v = trackVelocity ? velocity : sharedVelocity;
        const float g = juce::jlimit (0.0f, 0.99f, trackGate ? gate : sharedGate);
        const double rawLength = stepSamples * (double) g;
        // Limited before the cast, because converting a double too large for int is undefined.
        // Zero, negative and NaN lengths become 0 and give no note.
        const int length = rawLength > 0.0 ? (int) juce::jmin (rawLength, 2147483647.0) : 0;
        const int note = juce::jlimit (0, 127, truncWithin (pitch, -1000, 1000) + truncWithin (pitchShift, -24, 24));

        if (t == 0)
            track1Note = note;

        // No rest is added for a silent track, so a step can add no record at all or one for each
        // track.
        if (length > 0 && v > 0.0f)
            out.push_back ({ note, v, length, false, samplePos, -1 });
    }

    if (patternsChanged)
    {
        data.setTrkPatterns (trackPatterns, trackRotations);
        patternsChanged = false;
    }

    // Advanced last, so the first step after a reset plays position 0. Calls without the step flag
    // return earlier and leave the count as it is.
    runningStepCount = (runningStepCount + 1) % stepCountWrap;
}
