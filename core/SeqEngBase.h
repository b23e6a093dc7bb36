#pragma once

#include "core/ModulatedControl.h"
#include "core/QmProcBase.h"
#include "core/QmStepWalker.h"
#include "core/SeqCtrlDataUnit.h"
#include "core/SequencedNote.h"
#include "core/dsp/QmSafeNumber.h"

#include <atomic>
#include <vector>

// Base of the six sequencer mode engines. The main engine owns them in mode-index order
// and calls the one selected by "seq_mode" once per playing block (and extra times to catch
// up after a start or a re-sync).
//
// Everything below runs on the audio thread: engines neither allocate (the note list comes
// with reserved room), lock, nor write a juce::Value. The step display travels as an atomic
// int that the message thread copies into the editor's value.
class QmSeqEngBase : public QmProcBase
{
public:
    static constexpr int numSteps = QmStepWalker::numSteps;

    // Longest note or sub-step in samples: keeps sample arithmetic far from int overflow
    // whatever tempo and division arrive.
    static constexpr int maxSamples = 1 << 28;

    QmSeqEngBase();
    ~QmSeqEngBase() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;

    // One call per playing block; see the main engine for how the arguments are filled.
    //  out:          the note list, empty on entry; append one record per call (the rest
    //                record when nothing plays; "Euclid" one note per sounding track)
    //  stepFlag:     a clock step begins in this block
    //  subStepFlag:  false on entry; set it to keep the main engine from counting the step
    //  currentStep:  write the step chosen (or -1) on every step call, for the editor
    //  stepTicks:    step length in ticks; a step lasts samplesPerTick * stepTicks samples
    //  samplePos:    sample at which the step begins; stamp notes with it
    //  resetCount:   restart the walk every resetCount steps; 0 never
    //  ctrl:         the shared controls of `snapshot`
    virtual void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                                  int stepIndex, double samplesPerTick, int cycleCount,
                                  std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                                  int stepCounter, int resetCount, int snapshot,
                                  SeqCtrlDataUnit& ctrl, int numSamples) = 0;

    // Keeps a view of the 12-channel modulation buffer. Called from the main engine's
    // prepare whenever it reallocates the buffer, not per block.
    virtual void setModBuf (const juce::dsp::AudioBlock<float>& modBuf);

    // firstValidStep <= step < stepCount.
    bool isStepInRange (int step) const noexcept { return step >= firstValidStep && step < stepCount; }

    static SequencedNote restNote() noexcept { return makeRestNote(); }
    static SequencedNote tiedOverNote() noexcept { return makeTiedOverNote(); }

    // Modulation amount of a control at one sample (block maximum for a negative index);
    // 0 while the control's modulation-active flag is clear.
    double getControlModSig (const juce::dsp::AudioBlock<float>& modBuf, const ModulatedControl& control,
                             int sampleIndex) const noexcept;

    // A number that may be out of range or not finite, made a whole number within [lo, hi]
    // without undefined conversions: truncated, and lo when not finite.
    static int wholeWithin (double x, int lo, int hi) noexcept
    {
        return qm::qmdsp::wholeWithin (x, lo, hi, lo);
    }

    // A whole-number window control (direction, start, size) under modulation m over a span:
    // value + m * span rounded half up, limited to 0..span.
    static int modulateWindowValue (double value, double m, int span) noexcept;

    // The direction, start and window size (1..16) in force for a step, with their
    // modulation read at sampleIndex.
    struct Window
    {
        int direction = 0;
        int start = 0;
        int size = numSteps;
    };

    Window readWindow (const juce::dsp::AudioBlock<float>& modBuf, const SeqCtrlDataUnit& ctrl,
                       int sampleIndex) const noexcept;

protected:
    // The modulation buffer's first numSamples samples (limited to the buffer); an empty
    // block when that leaves none.
    juce::dsp::AudioBlock<float> modulationView (int numSamples) const noexcept;

    // The next step of the shared direction walk over a window (-1 for none); "R1" draws
    // from `random`.
    int nextWalkStep (const Window& w) noexcept
    {
        return stepWalker.nextStep (w.direction, w.start, w.size, random);
    }

    // Seeded randomly at construction; draws probabilities and "R1" steps.
    juce::Random random;

    int firstValidStep = 0;
    int stepCount = numSteps;

    // The shared direction walk for the engines that follow "seq_dir".
    QmStepWalker stepWalker;

    // The view setModBuf keeps.
    juce::dsp::AudioBlock<float> modBlock;
};
