#pragma once

#include "seqmodes/AcidSeqData.h"

#include "core/SeqEngBase.h"

// Audio-thread engine of the "Acid" mode (mode 0). At each step it walks to the next of the
// sixteen steps (shared direction, start and size), publishes it for the step display and
// plays it unless the step is off or loses its probability draw. The note is the step's
// pitch plus its octave above note 48, shifted by the shared pitch shift; velocity, gate and
// accent amount come from the shared controls. An accented step moves the velocity towards 1
// by the accent amount; a sliding step ignores the gate, lasts a quarter step longer than
// the step and is tied, so it overlaps the next note. Every value follows its modulation
// slots, read at the sample where the step begins.
class QmPelo2_AcidEngine : public QmSeqEngBase
{
public:
    static constexpr int baseNote = 48;
    static constexpr float maxGate = 0.99f;

    explicit QmPelo2_AcidEngine (AcidSeqData& data);
    ~QmPelo2_AcidEngine() override;

    // The walk starts a new cycle at the next step. The "R2" order and the generator run on.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                          int stepIndex, double samplesPerTick, int cycleCount,
                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int numSamples) override;

    // Fixed seed for the probability and "R1" draws, for reproducible tests.
    void setRandomSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    // The values that make one note, before and after their modulation.
    struct NoteValues
    {
        float pitch = 0.0f;
        float octave = 0.0f;
        float accent = 0.0f;
        float slide = 0.0f;
        float velocity = 0.5f;
        float gate = 0.5f;
        float accentAmount = 0.5f;
        float pitchShift = 0.0f;
    };

    // The next step of the walk over the window (-1 for none).
    int stepProcess (int direction, int start, int size) noexcept;

    // Moves the note values by their active modulation slots (step's fields and the shared
    // controls), read at `samplePos`; whole-number values are rounded as the knobs show them.
    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, const SeqCtrlDataUnit& ctrl,
                             NoteValues& v, int step, int snapshot, int samplePos) const noexcept;

    // A modulated probability becomes 0 or 1: 1 when probability + m reaches 0.5.
    void processStepProbMod (const juce::dsp::AudioBlock<float>& modBuf, float& probability,
                             int step, int snapshot, int samplePos) const noexcept;

    // The note record of a step from its final values; the rest record when it plays nothing.
    static SequencedNote makeNote (const NoteValues& v, double stepSamples, int samplePos) noexcept;

private:
    AcidSeqData& data;
};
