/*
 * Applies modulation to one step's values and carries the clock of divided sub-steps from one
 * audio block to the next. Starting the clock sets a countdown in samples; a call between steps
 * has the derived engine play what is due and then takes the block length off that countdown.
 */
#include "seqmodes/NoteRowsEngBase.h"

#include <cmath>

void NoteRowsEngBase::processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, const NoteRowsDataUnit& u,
                                          SeqCtrlDataUnit& ctrl, float& pitch, float& octave, float& velocity, float& gate,
                                          bool ctrlVelocity, bool ctrlGate, float& pitchShift,
                                          int step, int samplePos) const noexcept
{
    // A step out of range uses the nearest valid one, which keeps the slot indices inside their
    // arrays.
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);
    const auto slotSig = [&] (int src, float dep) { return (float) getModSig (modBuf, src, dep, 0, 0.0, samplePos); };
    const auto ctrlSig = [&] (const ModulatedControl& c) { return (float) getControlModSig (modBuf, c, samplePos); };

    if (u.pitchModActive[s].load())
    {
        const float m = (float) getModSig (modBuf, u.pitchModSource[2 * s].load(), u.pitchModDepth[2 * s].load(),
                                           u.pitchModSource[2 * s + 1].load(), u.pitchModDepth[2 * s + 1].load(), samplePos);
        // Adding 0.5 before floor rounds to the nearest whole pitch: pitch 5 with a signal of 0.3
        // gives floor (9.1) = 9.
        pitch = juce::jlimit (0.0f, 12.0f, std::floor (pitch + 12.0f * m + 0.5f));
    }

    // Here and for the octave, floor works on the plain sum and so rounds down: a shift of 0 with
    // a signal of 0.1 gives 4.85 and ends as 4.
    if (ctrl.pitchShift.modActive.load())
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * ctrlSig (ctrl.pitchShift)));

    if (u.octModActive[s].load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * slotSig (u.octModSource[s].load(), u.octModDepth[s].load())));

    // The second branch tests ! ctrlVelocity again so that a shared velocity without active
    // modulation stays as it is and does not pick up the step's own slots. Gate follows the same
    // rule.
    if (ctrlVelocity && ctrl.velo.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + ctrlSig (ctrl.velo));
    else if (! ctrlVelocity && u.veloModActive[s].load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + slotSig (u.veloModSource[s].load(), u.veloModDepth[s].load()));

    if (ctrlGate && ctrl.gate.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + ctrlSig (ctrl.gate));
    else if (! ctrlGate && u.gateModActive[s].load())
        gate = juce::jlimit (0.0f, 1.0f, gate + slotSig (u.gateModSource[s].load(), u.gateModDepth[s].load()));
}

// subLength keeps its old value, so it must be set again before the next startDividedClock.
void NoteRowsEngBase::endSubSteps() noexcept
{
    subMode = subNone;
    subCountdown = 0;
    subStep = -1;
    subScale = 1.0;
    subRemaining = 0;
}

void NoteRowsEngBase::playBetweenSteps (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                                        const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                        double samplesPerTick, double stepTicks, int& samplePos, int snapshot,
                                        int numSamples) noexcept
{
    if (! isDividing())
    {
        out.push_back (restNote());
        return;
    }

    const int blockEnd = juce::jmax (0, numSamples);
    subStepFlag = true;
    // A local position keeps samplePos unchanged when no sub-step is due.
    int pos = samplePos;

    if (playDueSubSteps (out, stepFlag, modBuf, ctrl, samplesPerTick, stepTicks, snapshot, numSamples, blockEnd, pos) == 0)
        out.push_back (restNote());
    else
        samplePos = pos;

    // Makes the countdown relative to the next block: 700 samples left in a block of 512 become
    // 188.
    subCountdown -= blockEnd;
}

void NoteRowsEngBase::startDividedClock (int samplePos, int numSamples) noexcept
{
    // The clock points at the first sub-step after the step's own sample: a start at 100 with
    // subLength 2000 gives 2101.
    subCountdown = juce::jlimit (0, juce::jmax (0, numSamples - 1), samplePos) + subLength + 1;
}
