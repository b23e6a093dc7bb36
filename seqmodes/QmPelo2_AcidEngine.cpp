/*
 * Turns each clock step into exactly one note or rest record. processSeqBlock takes the next step
 * from the walk, publishes it, and leaves early with a rest when the step is out of range, off or
 * loses its draw. Otherwise the step's values are copied into a NoteValues, moved by
 * processModulation2 and turned into a record by makeNote, which keeps no state. The walk position
 * and the random generator carry over between calls, and a call without the step flag touches
 * neither.
 */
#include "seqmodes/QmPelo2_AcidEngine.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

namespace
{
// A whole-number switch or index under modulation: x rounded half up, 0 below 0, at most hi.
float roundedUp (float x, float hi) noexcept
{
    // The negated test also sends NaN to 0, because NaN fails x >= 0.
    if (! (x >= 0.0f))
        return 0.0f;

    return juce::jmin (hi, std::floor (x + 0.5f));
}
} // namespace

QmPelo2_AcidEngine::QmPelo2_AcidEngine (AcidSeqData& d)
    : data (d)
{
}

QmPelo2_AcidEngine::~QmPelo2_AcidEngine() = default;

void QmPelo2_AcidEngine::reset()
{
    stepWalker.reset();
}

int QmPelo2_AcidEngine::stepProcess (int direction, int start, int size) noexcept
{
    Window w;
    w.direction = direction;
    w.start = start;
    w.size = size;
    return nextWalkStep (w);
}

void QmPelo2_AcidEngine::processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool&,
                                          int, double samplesPerTick, int,
                                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                                          int stepCounter, int resetCount, int snapshot,
                                          SeqCtrlDataUnit& ctrl, int numSamples)
{
    if (! stepFlag)
    {
        out.push_back (restNote());
        return;
    }

    // With a resetCount of 16 the walk restarts at counts 16 and 32, but not at 0. Testing
    // resetCount first keeps the modulo from dividing by zero.
    if (resetCount > 0 && stepCounter > 0 && stepCounter % resetCount == 0)
        reset();

    const auto mod = modulationView (numSamples);
    // Only the modulation read is clamped to the buffer; the note record keeps samplePos as it
    // came in.
    const int modSample = juce::jlimit (0, juce::jmax (0, (int) mod.getNumSamples() - 1), samplePos);

    const auto window = readWindow (mod, ctrl, modSample);
    const int step = nextWalkStep (window);
    // Stored before the on/off and probability tests, so the display also moves over steps that
    // stay silent.
    currentStep.store (step);

    if (step < 0 || step >= numSteps)
    {
        out.push_back (restNote());
        return;
    }

    const auto& unit = data.getUnit (snapshot);
    const auto i = (size_t) step;

    if (! unit.on[i].load())
    {
        out.push_back (restNote());
        return;
    }

    float probability = unit.probability[i].value.load();
    processStepProbMod (mod, probability, step, snapshot, modSample);

    // At 1 the step plays without a draw, so the generator does not advance. At 0 the draw, which
    // is never negative, cannot be lower, so the step rests.
    if (probability < 1.0f && ! (random.nextFloat() < probability))
    {
        out.push_back (restNote());
        return;
    }

    NoteValues v;
    v.velocity = ctrl.velo.value.load();
    v.gate = ctrl.gate.value.load();
    v.accentAmount = ctrl.acc.value.load();
    v.pitchShift = ctrl.pitchShift.value.load();
    v.pitch = unit.pitch[i].value.load();
    v.octave = unit.octave[i].value.load();
    v.accent = unit.accent[i].value.load() > 0.5f ? 1.0f : 0.0f;
    v.slide = unit.slide[i].value.load() > 0.5f ? 1.0f : 0.0f;

    processModulation2 (mod, ctrl, v, step, snapshot, modSample);

    out.push_back (makeNote (v, samplesPerTick * stepTicks, samplePos));
}

void QmPelo2_AcidEngine::processStepProbMod (const juce::dsp::AudioBlock<float>& modBuf, float& probability,
                                             int step, int snapshot, int samplePos) const noexcept
{
    const auto& field = data.getUnit (snapshot).probability[(size_t) juce::jlimit (0, numSteps - 1, step)];

    if (! field.modActive.load())
        return;

    // An active slot makes the chance a hard switch even when the modulation is zero. For example
    // 0.7 moved by -0.3 is 0.4, and floor (0.9) gives 0.
    const double x = (double) probability + getControlModSig (modBuf, field, samplePos);
    probability = x >= 0.0 ? (float) juce::jmin (1.0, std::floor (x + 0.5)) : 0.0f;
}

void QmPelo2_AcidEngine::processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, const SeqCtrlDataUnit& ctrl,
                                             NoteValues& v, int step, int snapshot, int samplePos) const noexcept
{
    const auto& unit = data.getUnit (snapshot);
    const auto i = (size_t) juce::jlimit (0, numSteps - 1, step);

    const auto amount = [&] (const ModulatedControl& c) { return (float) getControlModSig (modBuf, c, samplePos); };

    if (unit.pitch[i].modActive.load())
        v.pitch = roundedUp (v.pitch + 12.0f * amount (unit.pitch[i]), AcidDataUnit::maxPitch);

    // The floor favours the lower semitone: from 0, an amount of 0.5 gives 24.25 and so 24, while
    // -0.01 gives -0.485 and so -1.
    if (ctrl.pitchShift.modActive.load())
        v.pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (v.pitchShift + 48.5f * amount (ctrl.pitchShift)));

    if (unit.octave[i].modActive.load())
        v.octave = juce::jlimit (AcidDataUnit::minOctave, AcidDataUnit::maxOctave,
                                 std::floor (v.octave + 4.5f * amount (unit.octave[i])));

    if (ctrl.velo.modActive.load())
        v.velocity = juce::jlimit (0.0f, 1.0f, v.velocity + amount (ctrl.velo));

    if (ctrl.gate.modActive.load())
        v.gate = juce::jlimit (0.0f, 1.0f, v.gate + amount (ctrl.gate));

    if (ctrl.acc.modActive.load())
        v.accentAmount = juce::jlimit (0.0f, 1.0f, v.accentAmount + amount (ctrl.acc));

    // The accent arrives as 0 or 1, so an amount of 0.5 switches it on, but switching it off takes
    // less than -0.5: 1 - 0.6 = 0.4 rounds to 0.
    if (unit.accent[i].modActive.load())
        v.accent = roundedUp (v.accent + amount (unit.accent[i]), 1.0f);

    if (unit.slide[i].modActive.load())
        v.slide = roundedUp (v.slide + amount (unit.slide[i]), 1.0f);
}

SequencedNote QmPelo2_AcidEngine::makeNote (const NoteValues& v, double stepSamples, int samplePos) noexcept
{
    const float gate = juce::jlimit (0.0f, maxGate, v.gate);
    // For a step of 1000 samples a full gate gives 990, which ends before the next step, and a
    // slide gives 1250 whatever the gate is.
    const bool slide = v.slide > 0.5f;

    // Cut toward zero; a step length that is not a number gives no note.
    const double lengthD = slide ? 1.25 * stepSamples : (double) gate * stepSamples;
    const int length = wholeWithin (lengthD, 0, 1000000000);

    float velocity = v.velocity;

    // Velocity 0.6 with an accent amount of 0.5 becomes 0.8. This runs before the silence test
    // below, so an accent can make a step of velocity 0 sound.
    if (v.accent > 0.5f)
        velocity = (float) ((double) velocity + (1.0 - (double) velocity) * (double) v.accentAmount);

    if (! (velocity > 0.0f) || length <= 0)
        return restNote();

    // Each part is clamped to its range before the sum, so a stray value cannot leave the
    // keyboard; the casts happen after the clamps.
    const int pitch = qm::qmdsp::truncWithin (v.pitch, 0, (int) AcidDataUnit::maxPitch);
    const int octave = qm::qmdsp::truncWithin (12.0 * (double) v.octave, -24, 24);
    const int shift = qm::qmdsp::truncWithin (v.pitchShift, -127, 127);
    // Pitch 12, one octave down and a shift of 3 give 12 - 12 + 48 + 3 = 51.
    const int note = juce::jlimit (0, 127, pitch + octave + baseNote + shift);

    return { note, velocity, length, slide, samplePos, -1 };
}
