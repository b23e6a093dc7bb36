/*
 * Gives sequencer engines their shared access to modulation and to the step window. setModBuf()
 * keeps a view of the buffer, which modulationView() cuts to the block length. readWindow() turns
 * the direction, start and size controls into whole numbers, sending those with active modulation
 * through getControlModSig() and modulateWindowValue() first.
 */
#include "core/SeqEngBase.h"

#include <cmath>

QmSeqEngBase::QmSeqEngBase()
{
    random.setSeedRandomly();
}

QmSeqEngBase::~QmSeqEngBase() = default;

void QmSeqEngBase::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec = spec;
}

void QmSeqEngBase::setModBuf (const juce::dsp::AudioBlock<float>& modBuf)
{
    modBlock = modBuf;
}

juce::dsp::AudioBlock<float> QmSeqEngBase::modulationView (int numSamples) const noexcept
{
    const auto n = (size_t) juce::jlimit (0, (int) modBlock.getNumSamples(), numSamples);
    return n > 0 ? modBlock.getSubBlock (0, n) : juce::dsp::AudioBlock<float>();
}

double QmSeqEngBase::getControlModSig (const juce::dsp::AudioBlock<float>& modBuf,
                                       const ModulatedControl& control, int sampleIndex) const noexcept
{
    if (! control.modActive.load())
        return 0.0;

    return getModSig (modBuf, control.modSrc1.load(), control.modDep1.load(),
                      control.modSrc2.load(), control.modDep2.load(), sampleIndex);
}

int QmSeqEngBase::modulateWindowValue (double value, double m, int span) noexcept
{
    const double x = value + (double) (float) m * span;

    // Written as a negation so that NaN also ends here instead of reaching the conversion to int.
    if (! (x >= 0.0))
        return 0;

    // With value 3, m 0.5 and span 15, x is 10.5 and the result 11; with m 1, x is 18 and the
    // result 15.
    return (int) std::floor (juce::jmin ((double) span, x + 0.5));
}

QmSeqEngBase::Window QmSeqEngBase::readWindow (const juce::dsp::AudioBlock<float>& modBuf,
                                               const SeqCtrlDataUnit& ctrl, int sampleIndex) const noexcept
{
    double direction = ctrl.dir.value.load();
    double start = ctrl.start.value.load();
    double size = ctrl.size.value.load();

    // Only active modulation rounds: a start of 3.7 becomes 4 here even when m is 0, but otherwise
    // goes unrounded to truncWithin().
    if (ctrl.dir.modActive.load())
        direction = modulateWindowValue (direction, getControlModSig (modBuf, ctrl.dir, sampleIndex), 5);

    if (ctrl.start.modActive.load())
        start = modulateWindowValue (start, getControlModSig (modBuf, ctrl.start, sampleIndex), numSteps - 1);

    if (ctrl.size.modActive.load())
        size = modulateWindowValue (size, getControlModSig (modBuf, ctrl.size, sampleIndex), numSteps - 1);

    // A direction outside 0..5 stays so and yields rests; start and size are clamped.
    Window w;
    w.direction = qm::qmdsp::truncWithin (direction, -1, 6);
    w.start = qm::qmdsp::truncWithin (start, 0, numSteps - 1);
    // The control counts from 0, so a stored 15 means 16 steps.
    w.size = qm::qmdsp::truncWithin (1.0 + size, 1, numSteps);
    return w;
}
