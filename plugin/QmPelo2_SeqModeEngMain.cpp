#include "plugin/QmPelo2_SeqModeEngMain.h"

#include "core/dsp/QmModSig.h"
#include "seqmodes/QmPelo2_AcidEngine.h"
#include "seqmodes/QmPelo2_DarkEngine.h"
#include "seqmodes/QmPelo2_EuclidEngine.h"
#include "seqmodes/QmPelo2_HexaEngine.h"
#include "seqmodes/QmPelo2_M5816Engine.h"
#include "seqmodes/QmPelo2_Step16Engine.h"

#include <cmath>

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

constexpr int stepIndexOf (double phase) noexcept
{
    // 15.9985 rather than 16, so a phase just below 1 still reads as step 15.
    return phase < 0.0 ? -1 : juce::jmin (15, (int) (phase * 15.9985));
}

// Where the host position lands after a start, a jump or a loop wrap: within this fraction
// of a step after a step's start, that step (re)starts; within the last tenth of a step
// before the next one, the next one starts at once (the step grid runs a few samples
// behind exact step boundaries, and a loop or start placed on a boundary means that step).
constexpr double landingRestartWindow = 0.3;
constexpr double landingAheadWindow = 0.9;
// Host positions closer than this to the expected one count as continuous: a fixed part in
// quarter notes, and a share of the previous block for hosts that ramp the tempo inside it.
constexpr double jumpTolerance = 0.02;
constexpr double jumpToleranceShare = 0.05;

unsigned int channelBit (int channel) noexcept { return 1u << (unsigned int) (channel - 1); }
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
    currentStepIndex = -1;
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
    aheadStep = -1;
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

    auto modView = modBuffer.getSubBlock (0, (size_t) n);
    modHandler.processBlock (modView, (float) ppq, true, wrapSample, loopEndNear, n);

    double shuffle = seqCtrl.getUnit (block.snapshot).shuffle.value.load();
    processModulation (modView, block.snapshot, shuffle);

    const auto loop = pos.getLoopPoints();
    const double loopLength = wrapSample >= 0 ? loop->ppqEnd - loop->ppqStart : 0.0;

    // The clock only takes its settings and position here: writePhases fills the phases.
    juce::dsp::AudioBlock<double> noPhases;
    masterClock.processBlock (noPhases, false, block.snapshot, ppq, n);
    writePhases (ppq, qnPerSample, wrapSample, loopLength, n);

    if (wrapSample >= 0)
    {
        block.landingSample = wrapSample;
        cycleCounter = 0;
    }

    if (shuffle != 0.5)
    {
        swinger.setSwingDepthAndUpdateTable (getSwingAmount (shuffle));
        swinger.processBlock (phaseBlock, n);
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
                runStep (samplePos, currentStepIndex);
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
    endNotes (midiOut);
    writePendingNoteOns (midiOut);

    // The take gets the block exactly as it leaves.
    recorder.processBlock (midiOut, phaseBlock, false, wrapSample, recorderOffset, ppq, n);
}

//==============================================================================
void QmPelo2_MainEngine::followChannel (juce::MidiBuffer& midiOut)
{
    const int channel = juce::jlimit (1, numChannels, seqCtrl.midiChannel.load());
    const int previous = noteHandler.channel;

    if (channel == previous)
        return;

    noteHandler.channel = channel;

    // The engine's own notes end on the channel they were played on. The rack switches its
    // notes off on the output channel it is given, so the ones it still holds from the old
    // channel would never hear their note-off: silence that channel now.
    if (effectRack.getNumHeldHarmony() + effectRack.getNumHeldEchoes() == 0
        || (soundingChannels & channelBit (previous)) == 0)
        return;

    allNotesOffOnChannel (midiOut, previous);
    soundingChannels &= ~channelBit (previous);

    auto& held = noteHandler.heldNotes;
    size_t kept = 0;

    for (size_t i = 0; i < held.size(); ++i)
        if (held[i].channel != previous)
            held[kept++] = held[i];

    held.resize (kept);
}

void QmPelo2_MainEngine::applySnapshotKeys (const std::vector<HostNoteTrigger>& triggers) noexcept
{
    const int base = chainerData.snapKeyBase.load();

    for (const auto& trigger : triggers)
    {
        if (trigger.kind != HostNoteTrigger::snapshotKey)
            continue;

        const int s = juce::jlimit (0, SeqCtrlData::numSnapshots - 1, trigger.note - base);

        seqCtrl.snapshot.store (s);
    }
}

double QmPelo2_MainEngine::readStepTicks() const noexcept
{
    const int division = juce::jlimit (0, (int) clockDivisionTicks.size() - 1, seqCtrl.clock.load());
    double ticks = clockDivisionTicks[(size_t) division];
    const int type = seqCtrl.clockType.load();

    if (type == 1)
        ticks = std::trunc (ticks * 0.67);
    else if (type == 2)
        ticks = std::trunc (ticks * 1.5);

    return ticks;
}

int QmPelo2_MainEngine::followHostLoop (const juce::AudioPlayHead::PositionInfo& pos, double ppq,
                                        double qnPerSample, int n)
{
    const auto loop = pos.getLoopPoints();
    const double loopStart = loop.hasValue() ? loop->ppqStart : 0.0;
    const double loopEnd = loop.hasValue() ? loop->ppqEnd : 0.0;

    if (! pos.getIsLooping() || ! std::isfinite (loopStart) || ! std::isfinite (loopEnd)
        || loopEnd <= loopStart || ppq < loopStart || ppq > loopEnd || noStepYet || n <= 0)
        return -1;

    const double lastSamplePosition = ppq + (n - 1) * qnPerSample;
    const bool near = loopEnd - lastSamplePosition < 0.05;

    if (near && ! loopEndNear)
        loopEndNear = true;

    int wrapSample = -1;

    if (near || loopEndNear)
    {
        if (lastSamplePosition > loopEnd)
        {
            // The clock's value at sample i stands for the position one sample later.
            wrapSample = n - 1;

            for (int i = 0; i < n; ++i)
            {
                if (ppq + (i + 1) * qnPerSample > loopEnd)
                {
                    wrapSample = i;
                    break;
                }
            }

            loopEndNear = false;
        }

        if (ppq - loopStart < 0.5)
            loopEndNear = false;
    }

    return wrapSample;
}

void QmPelo2_MainEngine::writePhases (double ppq, double qnPerSample, int wrapSample, double loopLength,
                                      int n) noexcept
{
    // Each sample's phase comes straight from its own position rather than from a running
    // sum, so a step boundary falls on the same sample whatever the block size. The value at
    // sample i stands for the position one sample later, as the clock's does.
    const double cyclesPerQuarter = masterClock.getSamplesPerBeat() * masterClock.getPhaseIncrement();
    double* phase = phaseBlock.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
    {
        double position = ppq + (i + 1) * qnPerSample;

        // From the wrap on, the host plays from the loop start again.
        if (wrapSample >= 0 && i >= wrapSample)
            position = juce::jmax (0.0, position - loopLength);

        const double cycles = cyclesPerQuarter * position;
        double fraction = cycles - std::floor (cycles);

        // Rounding can leave a cycle start a hair below the whole number.
        if (fraction > 1.0 - 1.0e-9)
            fraction = 0.0;

        phase[i] = fraction;
    }
}

//==============================================================================
bool QmPelo2_MainEngine::clockStepsPlay() const noexcept
{
    if (! block.triggerOn)
        return true;

    if (block.triggerMode == MidiTrigData::modeStep)
        return false;

    if (block.triggerMode == MidiTrigData::modeStartStop || block.triggerMode == MidiTrigData::modeHold)
        return triggerRunning;

    return true;
}

void QmPelo2_MainEngine::scanClock (int from, int to)
{
    if (from >= to)
        return;

    const double* phase = phaseBlock.getChannelPointer (0);

    for (int i = juce::jmax (0, from); i < to; ++i)
    {
        int k = stepIndexOf (phase[i]);

        if (k < 0)
            continue;

        bool starts = false;

        if (i == block.landingSample)
        {
            const double within = phase[i] * 15.9985 - k;
            aheadStep = -1;

            if (within > landingAheadWindow)
            {
                k = (k + 1) % 16;
                aheadStep = k;
                starts = true;
            }
            else
            {
                starts = k != currentStepIndex || within < landingRestartWindow;
            }
        }
        else if (aheadStep >= 0)
        {
            // The step already started where the position landed; the grid catches up.
            if (k == aheadStep)
                aheadStep = -1;

            continue;
        }
        else
        {
            starts = k != currentStepIndex;
        }

        if (! starts)
            continue;

        currentStepIndex = k;

        if (clockStepsPlay())
            runStep (i, k);
    }
}

void QmPelo2_MainEngine::processMidiTrig (const HostNoteTrigger& trigger, int mode, int& samplePos,
                                          bool& stepFlag) noexcept
{
    const bool noteOn = trigger.kind == HostNoteTrigger::triggerKey && trigger.on != 0;
    const bool noteOff = trigger.kind == HostNoteTrigger::triggerKey && trigger.on == 0;

    switch (mode)
    {
        case MidiTrigData::modeStartStop:
            if (noteOn)
                triggerRunning = ! triggerRunning;
            break;

        case MidiTrigData::modeHold:
            if (noteOn)
            {
                triggerRunning = true;
                triggerReleasePending = false;
            }
            else if (noteOff && triggerRunning)
            {
                triggerRunning = false;
                triggerReleasePending = true;
                // Count from the release itself: the rest of this block goes first.
                releaseCountdown = silenceDelay - juce::jmax (0, block.numSamples - juce::jmax (0, trigger.samplePos));
            }
            break;

        case MidiTrigData::modeStep:
            if (noteOn)
            {
                triggerRunning = true;

                if (trigger.samplePos >= 0)
                {
                    stepFlag = true;
                    samplePos = trigger.samplePos;
                }
            }
            break;

        default:
            break;
    }
}

int QmPelo2_MainEngine::chainPositionFor (int counter) const noexcept
{
    return chainerData.chainerOn.load() ? chainerData.getChainPosition (counter) : -1;
}

int QmPelo2_MainEngine::snapshotForStep (int chainPosition) const noexcept
{
    return chainPosition >= 0 ? chainerData.getSlotSnapshot (chainPosition) : block.snapshot;
}

void QmPelo2_MainEngine::followChain (int snapshot)
{
    if (! chainerData.chainerOn.load() || snapshot == lastChainSnapshot)
        return;

    lastChainSnapshot = snapshot;
    block.engine->reset();
}

bool QmPelo2_MainEngine::callModeEngine (bool stepStart, int stepIndex, int samplePos, int counter, int snapshot)
{
    auto& ctrl = seqCtrl.getUnit (snapshot);
    const int resetCount = (int) juce::jlimit (0.0f, 1024.0f, ctrl.reset.value.load());

    callNotes.clear();
    bool stepFlag = stepStart;
    bool subStepFlag = false;
    block.engine->processSeqBlock (callNotes, stepFlag, subStepFlag, stepIndex, masterClock.getSamplesPerTick(),
                                   cycleCounter, currentStepShared, stepTicks, samplePos, counter, resetCount,
                                   snapshot, ctrl, block.numSamples);
    return subStepFlag;
}

void QmPelo2_MainEngine::catchUp (int count, int counterBase, int samplePos, int stepIndex, int snapshot)
{
    for (int i = 0; i < count; ++i)
        callModeEngine (true, stepIndex, samplePos, counterBase + i, snapshot);

    callNotes.clear();
}

void QmPelo2_MainEngine::runStep (int samplePos, int stepIndex)
{
    const bool firstStepOfBlock = block.stepsStarted == 0;
    const int catchUpSteps = juce::jmax (0, stepIndex);

    if (firstStepOfBlock)
    {
        if (seqCtrl.takeRestartRequest())
            block.engine->reset();

        // Catch the engine up with a transport that starts mid-song; the counter advances
        // through the catch-up as it would have in play, so the reset count applies.
        if (startSyncPending && ! block.triggerOn)
        {
            startSyncPending = false;
            catchUp (catchUpSteps, 0, samplePos, stepIndex, snapshotForStep (chainPositionFor (0)));
            stepCounter = catchUpSteps;
        }
    }

    const int chainPosition = chainPositionFor (stepCounter);
    const int snapshot = snapshotForStep (chainPosition);
    followChain (snapshot);

    if (firstStepOfBlock && seqCtrl.takeResyncRequest())
    {
        block.engine->reset();
        catchUp (catchUpSteps, juce::jmax (0, stepCounter - catchUpSteps), samplePos, stepIndex, snapshot);
    }

    const bool subStepFlag = callModeEngine (true, stepIndex, samplePos, stepCounter, snapshot);
    appendCallNotes (true, samplePos);

    chainPositionShared.store (chainPosition);
    noStepYet = false;
    notesSounding = true;
    stopCountdown = silenceDelay;
    soundingChannels |= channelBit (noteHandler.channel);
    ++block.stepsStarted;

    if (! subStepFlag)
    {
        ++stepCounter;

        if (stepIndex == 15)
            ++cycleCounter;
    }
}

void QmPelo2_MainEngine::runBetweenSteps()
{
    if (startSyncPending && ! block.triggerOn)
    {
        startSyncPending = false;
        const int steps = juce::jmax (0, currentStepIndex);
        catchUp (steps, 0, 0, currentStepIndex, snapshotForStep (chainPositionFor (0)));
        stepCounter = steps;
    }

    callModeEngine (false, currentStepIndex, 0, stepCounter, snapshotForStep (chainPositionFor (stepCounter)));
    appendCallNotes (false, 0);
}

void QmPelo2_MainEngine::appendCallNotes (bool stepCall, int samplePos)
{
    for (auto note : callNotes)
    {
        if (isRestNote (note))
        {
            // Between steps a rest carries nothing, and neither does a step that a tied note
            // already spans: only a silent step ends a tie. A step's rest stands at its
            // step, so the tie it ends is prolonged in time order.
            if (! stepCall || isTiedOverNote (note))
                continue;

            std::get<SeqNoteField::samplePos> (note) = samplePos;
        }

        if (noteList.size() < noteList.capacity())
            noteList.push_back (note);
    }

    callNotes.clear();
}

//==============================================================================
void QmPelo2_MainEngine::numberNotes() noexcept
{
    for (auto& note : noteList)
    {
        if (++noteHandler.noteIdCounter > maxNoteId)
            noteHandler.noteIdCounter = 0;

        std::get<SeqNoteField::id> (note) = noteHandler.noteIdCounter;
    }
}

void QmPelo2_MainEngine::placeNotes()
{
    const int n = block.numSamples;
    const int channel = noteHandler.channel;
    const int minLength = noteHandler.minNoteLength;
    auto& held = noteHandler.heldNotes;
    const bool restsProlongTies = ! block.triggerOn
                                  || (block.triggerMode != MidiTrigData::modeStep && triggerRunning);

    for (const auto& entry : noteList)
    {
        const int note = std::get<SeqNoteField::note> (entry);
        const int length = std::get<SeqNoteField::length> (entry);
        const float velocity = juce::jlimit (0.0f, 1.0f, std::get<SeqNoteField::velocity> (entry));
        const int p = juce::jlimit (0, juce::jmax (0, n - 1), std::get<SeqNoteField::samplePos> (entry));

        // Out of the MIDI range, or a velocity that would reach the receiver as a note-off:
        // the step plays nothing.
        const bool rest = note < 0 || note > 127 || length < 0
                          || juce::roundToInt (velocity * 127.0f) <= 0;

        if (rest)
        {
            // A slide into a silent step holds on through that step, once: the tie is used up.
            if (restsProlongTies && ! held.empty() && held.back().tie)
            {
                held.back().length += (int) (ticksPerSixteenth * masterClock.getSamplesPerTick());
                held.back().tie = false;
            }

            continue;
        }

        bool merged = false;

        if (block.mode != euclidMode)
        {
            for (size_t i = 0; i < held.size(); ++i)
            {
                auto& h = held[i];
                // A note started in this block never ends at or before its own start.
                const int floorLength = heldStartInBlock[i] >= 0 ? heldStartInBlock[i] + 2 : 0;

                if (! h.tie)
                {
                    h.length = juce::jmax (floorLength, juce::jmin (h.length, juce::jmax (p - 8, 0)));
                }
                else if (h.note == note && h.channel == channel)
                {
                    // A tie to the same pitch prolongs the sounding note to where the new
                    // note would have ended.
                    h.length = juce::jmax (p + length - 5, p + minLength);
                    h.tie = std::get<SeqNoteField::tie> (entry);
                    merged = true;
                }
                else if (length <= h.length - p)
                {
                    // The slide overlaps a quarter of the new note, never more.
                    h.length = juce::jmax (floorLength, p + (int) (0.25 * length));
                }
            }
        }

        if (merged || ! noteHandler.canHoldMore() || numPendingNoteOns >= (int) pendingNoteOns.size())
            continue;

        pendingNoteOns[(size_t) numPendingNoteOns++] = { p, channel, note, velocity };
        heldStartInBlock[held.size()] = p;
        held.emplace_back (note, velocity, juce::jmax (p + length - 5, p + minLength),
                           std::get<SeqNoteField::tie> (entry), channel, std::get<SeqNoteField::id> (entry));
    }
}

void QmPelo2_MainEngine::endNotes (juce::MidiBuffer& midiOut)
{
    const int n = block.numSamples;
    auto& held = noteHandler.heldNotes;

    noteOffList.clear();
    echoNoteOffList.clear();

    size_t kept = 0;

    for (size_t i = 0; i < held.size(); ++i)
    {
        auto h = held[i];
        const int before = h.length;
        h.process (n);

        if (h.length <= 0)
        {
            if (noteOffList.size() < noteOffList.capacity())
            {
                noteOffChannels[noteOffList.size()] = h.channel;
                noteOffList.emplace_back (h.id, juce::jlimit (0, juce::jmax (0, n - 1), before - 1), h.note);
            }
            else
            {
                midiOut.addEvent (juce::MidiMessage::noteOff (h.channel, h.note), juce::jlimit (0, juce::jmax (0, n - 1), before - 1));
            }

            continue;
        }

        held[kept++] = h;
    }

    held.resize (kept);
    heldStartInBlock.fill (-1);

    effectRack.processNoteOff (midiOut, noteOffList, echoNoteOffList, noteHandler.channel, n);

    for (size_t i = 0; i < noteOffList.size(); ++i)
    {
        const auto& off = noteOffList[i];
        midiOut.addEvent (juce::MidiMessage::noteOff (noteOffChannels[i], std::get<NoteOffField::note> (off)),
                          std::get<NoteOffField::samplePos> (off));
    }
}

void QmPelo2_MainEngine::writePendingNoteOns (juce::MidiBuffer& midiOut)
{
    // After the note-offs: at equal sample positions a cut note ends before the new note of
    // the same pitch begins.
    for (int i = 0; i < numPendingNoteOns; ++i)
    {
        const auto& on = pendingNoteOns[(size_t) i];
        midiOut.addEvent (juce::MidiMessage::noteOn (on.channel, on.note, on.velocity), on.samplePos);
    }

    numPendingNoteOns = 0;
}

//==============================================================================
void QmPelo2_MainEngine::allNotesOffOnChannel (juce::MidiBuffer& midiOut, int channel)
{
    for (int note = 0; note < 128; ++note)
        midiOut.addEvent (juce::MidiMessage::noteOff (channel, note), 0);
}

void QmPelo2_MainEngine::silenceAll (juce::MidiBuffer& midiOut)
{
    const unsigned int channels = soundingChannels | channelBit (noteHandler.channel);

    for (int c = 1; c <= numChannels; ++c)
        if ((channels & channelBit (c)) != 0)
            allNotesOffOnChannel (midiOut, c);

    noteHandler.heldNotes.clear();
    noteHandler.noteIdCounter = 0;
    notesSounding = false;
    soundingChannels = 0;
}

//==============================================================================
double QmPelo2_MainEngine::getModSig (const juce::dsp::AudioBlock<float>& modBuf, int source1, float depth1,
                                      int source2, float depth2) const noexcept
{
    return qm::qmdsp::QmModSig::getModSig (*depthCurve, modBuf, source1, depth1, source2, depth2);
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
