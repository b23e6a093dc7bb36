#include "plugin/QmPelo2_SeqModeEngMain.h"

#include "core/dsp/QmModSig.h"
#include "seqmodes/QmPelo2_AcidEngine.h"
#include "seqmodes/QmPelo2_DarkEngine.h"
#include "seqmodes/QmPelo2_EuclidEngine.h"
#include "seqmodes/QmPelo2_HexaEngine.h"
#include "seqmodes/QmPelo2_M5816Engine.h"
#include "seqmodes/QmPelo2_Step16Engine.h"

#include <cmath>

// The main engine's setup and its block: stopped or playing, in the order the parts run.
// Transport and clock, triggers and chainer, and note scheduling live in the
// QmPelo2_SeqModeEngMain_*.cpp files beside this one.

namespace
{
// Flat around the centre, steep at the ends: small shuffle moves barely swing.
double shuffleShape (double x)
{
    if (x > 0.5)
        return 0.5 + 0.5 * (2.0 * x - 1.0) * (2.0 * x - 1.0);

    if (x < 0.5)
        return 0.5 - 0.5 * (1.0 - 2.0 * x) * (1.0 - 2.0 * x);

    return 0.5;
}

// Host positions closer than this to the expected one count as continuous: a fixed part in
// quarter notes, and a share of the previous block for hosts that ramp the tempo inside it.
constexpr double jumpTolerance = 0.02;
constexpr double jumpToleranceShare = 0.05;
} // namespace

QmPelo2_MainEngine::QmPelo2_MainEngine (SeqCtrlData& ctrl, SnapChainerData& chainer,
                                        AcidSeqData& acid, DarkSeqData& dark, M5816SeqData& m5816,
                                        Step16SeqData& step16, HexaSeqData& hexa, EuclidSeqData& euclid,
                                        ModGlobalData<float>& modGlobal, PerUnit<LfoData<float>>& lfo,
                                        PerUnit<ProbLfoData<float>>& probLfo, PerUnit<StepLfoData<float>>& stepLfo,
                                        PerUnit<MpeData<float>>& mpe, PerUnit<SahData<float>>& sah,
                                        MacroData<float>& macros,
                                        const juce::Value& currentStep, const juce::Value& chainPosition,
                                        ModSigState& modSigState, MidiTrigData& midiTrig,
                                        MidiFxOctData& octData, MidiFxHarmonizerData& harmonizerData,
                                        MidiFxCcData& ccData, MidiFxMidiCtrlData& midiCtrlData,
                                        MidiFxNoteChanceData& noteChanceData, MidiFxNoteEchoData& noteEchoData,
                                        MidiFxScaleData& scaleData, MidiFxScale2Data& scale2Data,
                                        MidiFxTranspData& transpData, MidiFxVeloData& veloData,
                                        MidiRecData& recorderData, const juce::Value& rackOrder)
    : masterClock (ctrl),
      seqCtrl (ctrl),
      chainerData (chainer),
      trigData (midiTrig),
      modHandler (modGlobal, lfo, probLfo, stepLfo, mpe, sah, macros, modSigState),
      effectRack (octData, harmonizerData, ccData, midiCtrlData, noteChanceData, noteEchoData,
                  scaleData, scale2Data, transpData, veloData, rackOrder),
      recorder (recorderData),
      recData (recorderData)
{
    noteList.reserve (noteListCapacity);
    callNotes.reserve (callListCapacity);
    noteOffList.reserve (noteOffCapacity);
    echoNoteOffList.reserve (noteOffCapacity);
    heldStartInBlock.fill (-1);

    shuffleCurve.initialise (shuffleShape, 0.0, 1.0, 128);

    currentStepValue.referTo (currentStep);
    chainPositionValue.referTo (chainPosition);

    // Index = "seq_mode".
    modeEngines.add (new QmPelo2_AcidEngine (acid));
    modeEngines.add (new QmPelo2_DarkEngine (dark));
    modeEngines.add (new QmPelo2_M5816Engine (m5816));
    modeEngines.add (new QmPelo2_Step16Engine (step16));
    modeEngines.add (new QmPelo2_HexaEngine (hexa));
    modeEngines.add (new QmPelo2_EuclidEngine (euclid));

    // Every reader of the modulation buffer names its sources, which fills it on demand.
    for (auto* engine : modeEngines)
        engine->setModDemand (modDemand);

    effectRack.setModDemand (modDemand);
}

QmPelo2_MainEngine::~QmPelo2_MainEngine() = default;

//==============================================================================
void QmPelo2_MainEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    QmMainEngBase::prepare (spec);
    const auto n = (size_t) spec.maximumBlockSize;

    modBuffer = juce::dsp::AudioBlock<float> (modStorage, (size_t) QmPelo2_ModHandler<float>::numChannels, n, 16);
    modBuffer.clear();

    phaseBlock = juce::dsp::AudioBlock<double> (phaseStorage, 1, n);
    phaseBlock.clear();

    effectRack.prepare (spec);

    for (auto* engine : modeEngines)
    {
        engine->prepare (spec);
        engine->setModBuf (modBuffer);
    }

    modHandler.prepare (processSpec);
    masterClock.prepare (processSpec);
    recorder.prepare (processSpec);

    reset();
}

void QmPelo2_MainEngine::reset()
{
    effectRack.reset();
    modHandler.reset();

    stopped = false;
    stepScanner.reset();
    cycleCounter = 0;

    masterClock.reset();
    masterClock.requestRecalculation();

    stepCounter = 0;
    triggerRunning = false;
    triggerReleasePending = false;
    startSyncPending = seqCtrl.hostStartSync.load();

    for (auto* engine : modeEngines)
        engine->reset();

    recorder.reset();
    expectedPositionValid = false;
}

//==============================================================================
void QmPelo2_MainEngine::processBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                       std::vector<HostNoteTrigger>& triggers,
                                       juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                       int numSamples)
{
    jassert (numSamples <= (int) processSpec.maximumBlockSize);
    const int n = juce::jlimit (0, (int) processSpec.maximumBlockSize, numSamples);

    // One-shot silences come first, so that this block's own notes follow them.
    followChannel (midiOut);

    if (allNotesOffRequest.exchange (false))
        silenceAll (midiOut);

    if (triggerReleasePending && n > 0)
    {
        releaseCountdown -= n;

        if (releaseCountdown < 0)
        {
            silenceAll (midiOut);
            triggerReleasePending = false;
        }
    }

    applySnapshotKeys (triggers);

    bool playing = false;
    double ppq = -1.0;

    if (position.hasValue() && position->getIsPlaying())
    {
        if (const auto p = position->getPpqPosition())
        {
            ppq = *p;
            playing = std::isfinite (ppq) && ppq >= 0.0;
        }
    }

    if (! playing)
    {
        processStoppedBlock (midiOut, n);
        return;
    }

    processPlayingBlock (midiIn, midiOut, triggers, *position, ppq, n);
}

void QmPelo2_MainEngine::processStoppedBlock (juce::MidiBuffer& midiOut, int numSamples)
{
    stopped = true;
    expectedPositionValid = false;
    chainPositionShared.store (-1);

    // A take ends with the transport, not with the silence that follows it: a quick restart
    // would otherwise drop it, and a run without a step would leave it running.
    if (recorder.isTakeRunning() && recData.isArmed.load())
        recorder.handOverTake();

    if (numSamples > 0 && notesSounding)
    {
        stopCountdown -= numSamples;

        if (stopCountdown < 0)
        {
            silenceAll (midiOut);
            recorderOffset = 0;
        }
    }

    recData.recStateShared.store (0);
}

void QmPelo2_MainEngine::processPlayingBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                              std::vector<HostNoteTrigger>& triggers,
                                              const juce::AudioPlayHead::PositionInfo& pos, double ppq, int n)
{
    if (const auto bpm = pos.getBpm(); bpm.hasValue() && isValidTempo (*bpm) && *bpm != tempo)
    {
        tempo = *bpm;
        masterClock.setBpm (tempo);
        recorder.setBpm (tempo);
        modHandler.setBpm ((float) tempo);
    }

    if (stopped)
        reset();

    block = BlockState();
    block.numSamples = n;
    block.ppq = ppq;
    block.snapshot = juce::jlimit (0, SeqCtrlData::numSnapshots - 1, seqCtrl.snapshot.load());
    block.mode = juce::jlimit (0, numModes - 1, seqCtrl.seqMode.load());
    block.engine = modeEngines[block.mode];
    block.triggerOn = trigData.triggerOn.load();
    block.triggerMode = trigData.mode.load();
    stepTicks = readStepTicks();

    const double qnPerSample = tempo / 60.0 / juce::jmax (1.0, processSpec.sampleRate);

    // A position that does not continue the previous block is a jump (a relocation, or a
    // host loop that splits its blocks at the loop end).
    if (! expectedPositionValid)
    {
        block.landingSample = 0;
    }
    else if (std::abs (ppq - expectedPosition) > expectedTolerance)
    {
        block.landingSample = 0;

        if (ppq < expectedPosition)
            cycleCounter = 0;
    }

    const int wrapSample = followHostLoop (pos, ppq, qnPerSample, n);

    // The modulation is rendered as it is read: a unit nobody reads in this block only
    // moves on when the block ends.
    auto modView = modBuffer.getSubBlock (0, (size_t) n);
    modHandler.beginBlock (modView, (float) ppq, true, wrapSample, loopEndNear, n);

    const auto loop = pos.getLoopPoints();
    const double loopLength = wrapSample >= 0 ? loop->ppqEnd - loop->ppqStart : 0.0;

    if (wrapSample >= 0)
    {
        block.landingSample = wrapSample;
        cycleCounter = 0;
    }

    // The clock only takes its settings and position here; the scan evaluates the phases
    // where steps may start.
    juce::dsp::AudioBlock<double> noPhases;
    masterClock.processBlock (noPhases, false, block.snapshot, ppq, n);

    QmStepScanner::Block clockBlock;
    clockBlock.ppq = ppq;
    clockBlock.qnPerSample = qnPerSample;
    clockBlock.cyclesPerQuarter = masterClock.getSamplesPerBeat() * masterClock.getPhaseIncrement();
    clockBlock.wrapSample = wrapSample;
    clockBlock.loopLength = loopLength;
    clockBlock.landingSample = block.landingSample;
    clockBlock.numSamples = n;
    stepScanner.begin (clockBlock);

    // The recorder only asks whether the clock runs (a phase of 0 or more).
    if (n > 0)
    {
        phaseBlock.setSample (0, 0, stepScanner.unswungPhase (0));
        phaseBlock.setSample (0, n - 1, stepScanner.unswungPhase (n - 1));
    }

    expectedPosition = ppq + n * qnPerSample - loopLength;
    expectedTolerance = jumpTolerance + jumpToleranceShare * n * qnPerSample;

    expectedPositionValid = true;

    // Steps: every step start of the block, in time order, with the trigger-key notes
    // applied at their own sample positions.
    noteList.clear();
    numPendingNoteOns = 0;
    followChain (snapshotForStep (chainPositionFor (stepCounter)));

    int scanned = 0;

    if (block.triggerOn)
    {
        for (const auto& trigger : triggers)
        {
            if (trigger.kind != HostNoteTrigger::triggerKey)
                continue;

            const int at = juce::jlimit (0, n, trigger.samplePos);
            scanClock (scanned, at);
            scanned = juce::jmax (scanned, at);

            int samplePos = 0;
            bool stepFlag = false;
            processMidiTrig (trigger, block.triggerMode, samplePos, stepFlag);

            if (stepFlag && samplePos < n)
                runStep (samplePos, stepScanner.getCurrentStep());
        }
    }

    scanClock (scanned, n);

    if (block.stepsStarted == 0)
        runBetweenSteps();

    noteHandler.minNoteLength = juce::jmax (2, (int) masterClock.getSamplesPerTick() + 1);
    numberNotes();

    effectRack.processBlock (midiIn, midiOut, noteHandler, noteList, modView, triggers,
                             noteHandler.channel, masterClock.getSamplesPerBeat(), n);

    placeNotes();

    // Notes go out between steps too (echoes, a mode's sub-steps), after a silence as well.
    if (numPendingNoteOns > 0 || effectRack.getNumNotesSent() > 0)
        noteSentOnOutputChannel();

    endNotes (midiOut);
    writePendingNoteOns (midiOut);

    // The take gets the block exactly as it leaves.
    recorder.processBlock (midiOut, phaseBlock, false, wrapSample, recorderOffset, ppq, n);

    modHandler.endBlock();
}

//==============================================================================
double QmPelo2_MainEngine::getModSig (const juce::dsp::AudioBlock<float>& modBuf, int source1, float depth1,
                                      int source2, float depth2) const noexcept
{
    return qm::qmdsp::QmModSig::getModSig (*depthCurve, modBuf, source1, depth1, source2, depth2, modDemand);
}

void QmPelo2_MainEngine::processModulation (const juce::dsp::AudioBlock<float>& modBuf, int snapshot,
                                            double& shuffle) const noexcept
{
    const auto& control = seqCtrl.getUnit (snapshot).shuffle;

    if (! control.modActive.load())
        return;

    const double m = getModSig (modBuf, control.modSrc1.load(), control.modDep1.load(),
                                control.modSrc2.load(), control.modDep2.load());
    shuffle = qm::qmdsp::QmModSig::modulateBipolar (shuffle, m);
}

double QmPelo2_MainEngine::getSwingAmount (double shuffle) const noexcept
{
    return shuffleCurve (juce::jlimit (0.0, 1.0, shuffle)) * 0.54 + 0.23;
}

void QmPelo2_MainEngine::publishDisplayValues()
{
    currentStepValue.setValue (currentStepShared.load());
    chainPositionValue.setValue (chainPositionShared.load());
    recData.publishRecState();
}
