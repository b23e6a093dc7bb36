/*
 * Plays one step of a random walk per step call and turns the place it lands on into a note or a
 * rest. processSeqBlock runs the stages in a fixed order: optional reset, weight table, walk,
 * trigger draw, modulation with the accent and slur draws, octave draw, note. The walk and the
 * octave draw both read the table, so it has to be filled before either. Each call appends exactly
 * one entry to the output. currentHexStep carries the walk from one step to the next, and a silent
 * step still moves it.
 */
#include "seqmodes/QmPelo2_HexaEngine.h"

#include <cmath>

namespace
{
// The weight families lie back to back in one table, so adding an action to one family moves the
// start of those behind it.
constexpr int stepActionOffset = 0;
constexpr int centerActionOffset = HexaDataUnit::numStepActions;
constexpr int octaveOffset = HexaDataUnit::numStepActions + HexaDataUnit::numCenterActions;

// Weights and probabilities reach the engine clamped to 0..1, whatever a writer stored.
float unitRange (float v) noexcept
{
    // NaN fails the first comparison and comes out as 0.
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

int toWeight (float w) noexcept
{
    // Whole weights add up exactly in the draw: 0.254 becomes 25, and 0.004 becomes 0, which
    // leaves that item no chance while another has weight.
    return (int) std::nearbyint (unitRange (w) * 100.0f);
}
} // namespace

QmPelo2_HexaEngine::QmPelo2_HexaEngine (HexaSeqData& d)
    : data (d)
{
}

QmPelo2_HexaEngine::~QmPelo2_HexaEngine() = default;

void QmPelo2_HexaEngine::reset()
{
    currentHexStep = -1;
}

void QmPelo2_HexaEngine::prepareProbTable (int snapshot) noexcept
{
    const auto& u = data.getUnit (snapshot);

    for (int i = 0; i < HexaDataUnit::numStepActions; ++i)
        weightTable[(size_t) (stepActionOffset + i)] = toWeight (u.stepAction[(size_t) i].value.load());

    for (int i = 0; i < HexaDataUnit::numCenterActions; ++i)
        weightTable[(size_t) (centerActionOffset + i)] = toWeight (u.centerAction[(size_t) i].value.load());

    for (int i = 0; i < HexaDataUnit::numOctaves; ++i)
        weightTable[(size_t) (octaveOffset + i)] = toWeight (u.octave[(size_t) i].value.load());
}

// Works on a copy of the table entries, so modulation doesn't build up from call to call. The
// target array is sized for the largest family; entries past the returned count stay as the caller
// set them.
int QmPelo2_HexaEngine::processProbTableModulation (const juce::dsp::AudioBlock<float>& modBuf, int family,
                                                    std::array<int, HexaDataUnit::numCenterActions>& weights,
                                                    int snapshot, int samplePos) const noexcept
{
    const auto& u = data.getUnit (snapshot);
    const ModulatedControl* controls = nullptr;
    int offset = 0;
    int count = 0;

    switch (family)
    {
        case 0:  controls = u.stepAction.data();   offset = stepActionOffset;   count = HexaDataUnit::numStepActions; break;
        case 1:  controls = u.centerAction.data(); offset = centerActionOffset; count = HexaDataUnit::numCenterActions; break;
        default: controls = u.octave.data();       offset = octaveOffset;       count = HexaDataUnit::numOctaves; break;
    }

    for (int i = 0; i < count; ++i)
    {
        int w = weightTable[(size_t) (offset + i)];

        if (controls[i].modActive.load())
        {
            const double m = getControlModSig (modBuf, controls[i], samplePos);
            // Truncation goes towards zero: weight 30 with modulation 0.255 gives 55.5 and so 55.
            // The limit below catches the rest, so 90 with 0.5 ends at 100, not 140.
            w = (int) std::trunc ((double) w + 100.0 * m);
        }

        weights[(size_t) i] = juce::jlimit (0, 100, w);
    }

    return count;
}

// Each index owns a stretch of 0..total-1 as long as its weight. With weights 20, 0, 30 the total
// is 50: r of 0..19 picks index 0 and 20..49 picks index 2. Index 1 can't win, because the sum has
// to rise above r.
int QmPelo2_HexaEngine::drawWeighted (const int* weights, int count) noexcept
{
    int total = 0;

    for (int i = 0; i < count; ++i)
        total += juce::jmax (0, weights[i]);

    // nextInt needs a range above 0, so this case must leave before the weighted draw.
    if (total <= 0)
        return random.nextInt (count);

    const int r = random.nextInt (total);
    int sum = 0;

    for (int i = 0; i < count; ++i)
    {
        sum += juce::jmax (0, weights[i]);

        if (sum > r)
            return i;
    }

    return count - 1;
}

bool QmPelo2_HexaEngine::drawHit (float p) noexcept
{
    if (p >= 1.0f)
        return true;

    return random.nextFloat() < p;
}

void QmPelo2_HexaEngine::stepProcess (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit&,
                                      int& nextStep, int snapshot, int samplePos) noexcept
{
    std::array<int, HexaDataUnit::numCenterActions> weights {};
    const int c = currentHexStep;

    // The position is -1 after a reset, so the next step lands on the centre without using a
    // random number.
    if (c < 0 || c > 6)
    {
        nextStep = 0;
        return;
    }

    if (c == 0)
    {
        const int count = processProbTableModulation (modBuf, 1, weights, snapshot, samplePos);
        // The total is checked here because drawWeighted would answer an all-zero family with an
        // index that may be 0, the centre again. Otherwise the drawn index is itself the next
        // step: 0 stays, 1..6 name the ring step.
        int total = 0;

        for (int i = 0; i < count; ++i)
            total += weights[(size_t) i];

        // With no weight at all, leave the centre for a ring step drawn evenly.
        nextStep = total <= 0 ? random.nextInt (6) + 1 : drawWeighted (weights.data(), count);
        return;
    }

    const int count = processProbTableModulation (modBuf, 0, weights, snapshot, samplePos);

    // Actions 0 and 1 go round the ring and close it (6 to 1, 1 to 6), 2 stays, 3 jumps to a ring
    // step that may be the present one, and 4 returns to the centre. With all weights 0 the five
    // actions are equally likely.
    switch (drawWeighted (weights.data(), count))
    {
        case 0:  nextStep = c == 6 ? 1 : c + 1; break;
        case 1:  nextStep = c == 1 ? 6 : c - 1; break;
        case 2:  nextStep = c; break;
        case 3:  nextStep = random.nextInt (6) + 1; break;
        default: nextStep = 0; break;
    }
}

bool QmPelo2_HexaEngine::trigProbProcess (const juce::dsp::AudioBlock<float>& modBuf, int snapshot) noexcept
{
    const auto& trig = data.getUnit (snapshot).trigProb;
    float p = unitRange (trig.value.load());

    if (trig.modActive.load())
        p = unitRange (p + (float) getControlModSig (modBuf, trig, -1));

    // Strictly below: a probability of 0 never sounds.
    return drawHit (p);
}

void QmPelo2_HexaEngine::processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                             float& pitch, float& accent, float& slur, float& velocity,
                                             float& gate, float& accentAmount, float& pitchShift, int step,
                                             int snapshot, int samplePos) noexcept
{
    const auto& u = data.getUnit (snapshot);
    const auto& pitchControl = u.pitch[(size_t) juce::jlimit (0, HexaDataUnit::numSteps - 1, step)];

    if (pitchControl.modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, pitchControl, samplePos);
        // Modulation of 1 is worth 12 semitones, so 0.5 adds 6 before the limit.
        pitch = juce::jlimit (0.0f, HexaDataUnit::maxPitch, std::round (pitch + 12.0f * m));
    }

    if (ctrl.pitchShift.modActive.load())
    {
        const float m = (float) getControlModSig (modBuf, ctrl.pitchShift, samplePos);
        // Rounds down: shift 0 with modulation 0.5 gives 24.25 and so 24, while -0.01 gives -0.485
        // and so -1.
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * m));
    }

    const auto addModulation = [&] (float& value, const ModulatedControl& c)
    {
        if (c.modActive.load())
            value = unitRange (value + (float) getControlModSig (modBuf, c, samplePos));
    };

    addModulation (velocity, ctrl.velo);
    addModulation (gate, ctrl.gate);
    addModulation (accentAmount, ctrl.acc);

    // The caller passes both probabilities as stored, and addModulation limits a value only when
    // its slot is active, so they are limited here first.
    accent = unitRange (accent);
    slur = unitRange (slur);
    addModulation (accent, u.accProb);
    addModulation (slur, u.slurProb);

    // Swapping these two draws would change what a fixed seed plays.
    accent = drawHit (accent) ? 1.0f : 0.0f;
    slur = drawHit (slur) ? 1.0f : 0.0f;
}

void QmPelo2_HexaEngine::processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool&,
                                          int, double samplesPerTick, int, std::atomic<int>& currentStep,
                                          double stepTicks, int& samplePos, int stepCounter, int resetCount,
                                          int snapshot, SeqCtrlDataUnit& ctrl, int numSamples)
{
    if (! stepFlag)
    {
        out.push_back (restNote());
        return;
    }

    // Must come before the walk: with resetCount 8, the steps with counter 0, 8 and 16 then land
    // on the centre.
    if (resetCount > 0 && stepCounter % resetCount == 0)
        reset();

    snapshot = juce::jlimit (0, HexaSeqData::numSnapshots - 1, snapshot);

    const auto modBuf = modulationView (numSamples);

    // Refilled at every step, so edited weights or another snapshot count from the next draw on.
    prepareProbTable (snapshot);

    int next = 0;
    stepProcess (modBuf, ctrl, next, snapshot, samplePos);
    currentHexStep = next;
    currentStep.store (next);

    if (! trigProbProcess (modBuf, snapshot))
    {
        out.push_back (restNote());
        return;
    }

    const auto& u = data.getUnit (snapshot);
    float pitch = u.pitch[(size_t) next].value.load();
    float accent = u.accProb.value.load();
    float slur = u.slurProb.value.load();
    float velocity = unitRange (ctrl.velo.value.load());
    float gate = unitRange (ctrl.gate.value.load());
    float accentAmount = unitRange (ctrl.acc.value.load());
    float pitchShift = juce::jlimit (-24.0f, 24.0f, ctrl.pitchShift.value.load());

    processModulation2 (modBuf, ctrl, pitch, accent, slur, velocity, gate, accentAmount, pitchShift,
                        next, snapshot, samplePos);

    std::array<int, HexaDataUnit::numCenterActions> octaveWeights {};
    const int octaveCount = processProbTableModulation (modBuf, 2, octaveWeights, snapshot, samplePos);
    // Octave index 0..4 becomes -2..+2 octaves, so index 3 adds 12 semitones.
    const int octaveOffsetSemis = (drawWeighted (octaveWeights.data(), octaveCount) - 2) * 12;

    // Keeps an unslurred note shorter than its step. A slurred note ignores the gate and runs a
    // quarter step into the next one.
    gate = juce::jlimit (0.0f, 0.99f, gate);
    const double stepSamples = samplesPerTick * stepTicks;
    const bool slurred = slur > 0.5f;
    const double rawLength = slurred ? stepSamples * 1.25 : (double) gate * stepSamples;
    // Casting a double beyond the int range is undefined, hence the cap first; the test for > 0
    // also turns NaN into length 0.
    const int length = rawLength > 0.0 ? (int) juce::jmin (rawLength, 2147483647.0) : 0;

    // Moves velocity part of the way to 1: 0.6 with amount 0.5 gives 0.6 + 0.4 * 0.5 = 0.8. As
    // this precedes the silence test, an accent can make a velocity of 0 sound.
    if (accent > 0.5f)
        velocity = (float) ((double) velocity + (1.0 - (double) velocity) * (double) accentAmount);

    if (length <= 0 || ! (velocity > 0.0f))
    {
        out.push_back (restNote());
        return;
    }

    const int pitchSemis = wholeWithin (pitch, 0, (int) HexaDataUnit::maxPitch);
    // Pitch 7, one octave up, base 48 and shift -3 give note 64.
    const int note = juce::jlimit (0, 127, pitchSemis + octaveOffsetSemis + baseNote + (int) pitchShift);

    out.push_back ({ note, velocity, length, slurred, samplePos, -1 });
}
