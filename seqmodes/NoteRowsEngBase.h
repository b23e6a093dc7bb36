#pragma once

#include "core/SeqEngBase.h"
#include "seqmodes/NoteRowsDataUnit.h"

#include <vector>

// What the "M5816" and "Step16" engines share: the modulation of a step's note rows and
// the state and clock of sub-steps.
//
// A step either plays once, is divided into sub-steps within its own length, or spreads
// its sub-steps over the next clock steps, one per clock step. Divided sub-steps sound one
// sub-step length + 1 samples apart, counted from the step's own sample, at the same
// samples whatever the block size: a call plays every sub-step that falls in its block.
//
// Audio thread only after construction: nothing here allocates, locks or opens a device.
class NoteRowsEngBase : public QmSeqEngBase
{
public:
    enum SubMode { subNone = 0, subDivided = 1, subPerClockStep = 2 };

    int getSubMode() const noexcept { return subMode; }
    int getSubRemaining() const noexcept { return subRemaining; }

    // Pitch, octave, velocity and gate of `step` of `unit` under their slots' modulation
    // at samplePos; velocity and gate under the shared controls' modulation instead when
    // ctrlVelocity or ctrlGate says the shared value is in use. The pitch shift takes its
    // control's modulation.
    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, const NoteRowsDataUnit& unit,
                             SeqCtrlDataUnit& ctrl, float& pitch, float& octave, float& velocity, float& gate,
                             bool ctrlVelocity, bool ctrlGate, float& pitchShift,
                             int step, int samplePos) const noexcept;

protected:
    // No sub-steps pending.
    void endSubSteps() noexcept;

    bool isDividing() const noexcept { return subMode == subDivided && subRemaining > 0; }

    // Starts the clock of a divided step that begins at samplePos of this block; subLength
    // must hold the sub-step length.
    void startDividedClock (int samplePos, int numSamples) noexcept;

    // Plays the pending divided sub-steps that fall before `limit` (a sample of this block),
    // each as a note or the rest record, and leaves in lastPos the sample of the last one
    // it played. Returns the number of records appended.
    virtual int playDueSubSteps (std::vector<SequencedNote>& out, bool& stepFlag, const juce::dsp::AudioBlock<float>& modBuf,
                                 SeqCtrlDataUnit& ctrl, double samplesPerTick, double stepTicks, int snapshot,
                                 int numSamples, int limit, int& lastPos) noexcept = 0;

    // A call without a step start: plays the divided sub-steps that fall in this block as
    // the engine's own sub-step call (samplePos becomes the last played one's sample), or
    // appends the rest record when none is due.
    void playBetweenSteps (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                           const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                           double samplesPerTick, double stepTicks, int& samplePos, int snapshot,
                           int numSamples) noexcept;

    // Runs the divided sub-steps that fall before `limit` (a sample of this block):
    // playAt (position) plays or rests each one and takes it off the pending count.
    // Returns how many there were.
    template <typename PlayFn>
    int runDueSubSteps (int limit, int numSamples, PlayFn&& playAt)
    {
        int due = 0;

        while (isDividing() && subCountdown < limit)
        {
            const int pos = juce::jlimit (0, juce::jmax (0, numSamples - 1), subCountdown);

            // The last sub-step plays as a plain step: its probability is drawn again.
            if (subRemaining == 1)
                subMode = subNone;
            else
                subCountdown += subLength + 1;

            playAt (pos);
            ++due;
        }

        return due;
    }

    int subMode = subNone;
    int subRemaining = 0;
    int subStep = -1;          // the step the sub-steps belong to
    double subScale = 1.0;     // sub-step length as a fraction of the step
    int subLength = 0;
    // Samples from the start of the current block to the next divided sub-step; moved on by
    // the block length at the end of every call.
    int subCountdown = 0;
};
