#include "plugin/PluginProcessor.h"

#include "plugin/MidiBufferAppender.h"

#include "recorder/QmPelo2_TakesFolder.h"

#include <limits>

// The processor as the host sees it: construction, the audio callbacks, the buses and the
// editor. Parameter routing, timers, MIDI control and the state live in the
// PluginProcessor_*.cpp files beside this one.

namespace
{
using Proc = Qmpelorin2AudioProcessor;

constexpr int allTimerIds[] = { Proc::rackOrderTimer, Proc::pollTimer, Proc::presetTweakedTimer, Proc::engineResetTimer,
                                Proc::startupEndTimer, Proc::triggerDrainTimer,
                                Proc::learnTimeoutTimer, Proc::ccDrainTimer, Proc::settingsSaveTimer,
                                Proc::undoButtonsTimer, Proc::clearUndoTimer, Proc::stepInputDrainTimer, Proc::displayTimer };
} // namespace

const QmPelo2_StateFormat& Qmpelorin2AudioProcessor::sharedStateFormat (const QmMidiFX_ParamProfile& catalogue)
{
    static const QmPelo2_StateFormat format (catalogue);
    return format;
}

Qmpelorin2AudioProcessor::Qmpelorin2AudioProcessor (EditorFactory makeEditor)
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      QmParamBase (static_cast<juce::AudioProcessor&> (*this)),
      midiInput (ccParamIndex, midiLearnArmed, pendingLearnCc),
      editorFactory (makeEditor),
      takeFolderName (juce::Uuid().toString())
{
    // What earlier runs left of their takes goes when the plug-in starts; a running
    // instance's own folder is younger (each drag touches it) or comes back at its next drag.
    QmPelo2_TakesFolder::clearLeftoversAtStart();

    fxDataObjects = { &octData, &harmonizerData, &ccData, &midiCtrlData, &noteChanceData, &noteEchoData,
                      &scaleData, &transpData, &veloData, &scale2Data, &recData };

    triggerList.reserve ((size_t) QmPelo2_MidiInputHandler::triggerCapacity);
    keyboardState.addListener (&midiInput);

    // The settings file read below replaces this.
    colorModeIndex = 4;

    createParamMap();
    buildRoutes();

    mainEngine = std::make_unique<QmPelo2_MainEngine> (
        seqCtrlData, snapChainerData,
        acidSeqData, darkSeqData, m5816SeqData, step16SeqData, hexaSeqData, euclidSeqData,
        modGlobalData, lfoData, probLfoData, stepLfoData, mpeData, sahData, macroData,
        currentStepValue, chainPositionValue, modSigState, midiTrigData,
        octData, harmonizerData, ccData, midiCtrlData, noteChanceData, noteEchoData,
        scaleData, scale2Data, transpData, veloData, recData, midiFxOrderValue);

    paramsReady = false;
    makeMyParamState();

    paramsReady = true;

    getSettingFile();
    publishCcParamMap (paramProfile);

    scaleTree.addListener (this);
    midiMapTree.addListener (this);
    midiFxTree.addListener (this);

    updateMidiTrigNoteData();

    midiInput.discardCcChanges();
    scale2Data.setScale2Tree (scale2Tree);

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->addListener (&auxTreeWatcher);

    refreshSaveCopies();

    // Last: the timers read what everything above builds.
    startTimer (rackOrderTimer, 1000);
    startTimer (startupEndTimer, 3000);
    startTimer (pollTimer, pollIntervalMs);
    startTimer (displayTimer, displayIntervalMs);

    constructionFinished();
}

Qmpelorin2AudioProcessor::~Qmpelorin2AudioProcessor()
{
    // A host may delete the processor on a thread of its own: wait for a timer callback that
    // is running on the message thread, and let none start while the members go.
    destructionStarted();

    for (int id : allTimerIds)
        stopTimer (id);

    keyboardState.removeListener (&midiInput);

    // The engine refers to the data objects: it goes while they are all still here.
    mainEngine.reset();

    updateAndSaveSettingFile();

    scaleTree.removeListener (this);
    midiMapTree.removeListener (this);
    midiFxTree.removeListener (this);

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->removeListener (&auxTreeWatcher);
}

//==============================================================================
void Qmpelorin2AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const int maxBlock = juce::jmax (0, samplesPerBlock);

    // What the host announces is all that its buffers may hold, also when it is less than before.
    announcedBlockSize = maxBlock;

    if (maxBlock <= (int) processSpec.maximumBlockSize && sampleRate == processSpec.sampleRate)
        return;

    processSpec = { sampleRate, (juce::uint32) maxBlock, 2 };

    for (auto* buffer : { &engineOut, &reorderScratch, &heldInput, &inputScratch, &blockInput, &pieceMidi })
        buffer->ensureSize (midiOutReserve);

    mainEngine->prepare (processSpec);

    lastPreparedBlockLength = maxBlock;
}

void Qmpelorin2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = audio.getNumSamples();

    clearOwnAudio (audio);

    if (numSamples <= 0)
    {
        holdHostInput (midi);
        return;
    }

    // A host that never prepared the plug-in gets it prepared for this block: the only
    // allocation here, rather than no sound at all.
    if (lastPreparedBlockLength <= 0)
        prepareToPlay (processSpec.sampleRate, numSamples);

    takeHostInput (midi, numSamples);

    const bool resuming = bypassedLastBlock;
    bypassedLastBlock = false;

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* head = getPlayHead())
        position = head->getPosition();

    // A host that plays longer blocks than it announced gets them played in pieces the engine
    // was prepared for, each with the transport moved on to its start.
    if (numSamples <= lastPreparedBlockLength)
    {
        runEngine (midi, position, numSamples);
    }
    else
    {
        copyEvents (midi, blockInput);
        midi.clear();

        for (int start = 0; start < numSamples; start += lastPreparedBlockLength)
        {
            const int length = juce::jmin (lastPreparedBlockLength, numSamples - start);
            pieceMidi.clear();
            MidiBufferAppender::appendEvents (pieceMidi, blockInput, start, length, -start);

            auto piecePosition = movedOn (position, start);
            runEngine (pieceMidi, piecePosition, length);
            MidiBufferAppender::appendEvents (midi, pieceMidi, 0, -1, start);
        }
    }

    // Back from bypass: what passed through meanwhile is ended before this block's notes.
    if (resuming)
        endSoundingNotesFirst (midi);

    outputPacer.pace (midi);
    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::runEngine (juce::MidiBuffer& midi,
                                          juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples)
{
    triggerList.clear();
    midiInput.mergeKeyboardEvents (midi);

    if (! midi.isEmpty())
        midiInput.processMidiInput (midi, getKeyMap(), stepInputOn.load(), triggerList);

    engineOut.clear();
    mainEngine->processBlock (midi, engineOut, triggerList, position, numSamples);

    if (midiThruOn.load())
    {
        midiSumProcess (engineOut, midi, numSamples);
    }
    else
    {
        copyEvents (engineOut, midi);
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo>
Qmpelorin2AudioProcessor::movedOn (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int samples) const
{
    auto moved = position;

    if (! moved.hasValue() || samples <= 0 || ! moved->getIsPlaying())
        return moved;

    const double seconds = samples / processSpec.sampleRate;

    if (const auto time = moved->getTimeInSamples())
        moved->setTimeInSamples (*time + samples);

    if (const auto time = moved->getTimeInSeconds())
        moved->setTimeInSeconds (*time + seconds);

    if (const auto ppq = moved->getPpqPosition())
    {
        const auto bpm = moved->getBpm();
        const double tempo = bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0 ? *bpm : mainEngine->getTempo();
        double next = *ppq + seconds * tempo / 60.0;

        // Inside a host loop the transport jumps back from its end, as the host's next block would.
        if (const auto loop = moved->getLoopPoints(); moved->getIsLooping() && loop.hasValue())
        {
            const double length = loop->ppqEnd - loop->ppqStart;

            if (std::isfinite (length) && length > 0.0 && *ppq < loop->ppqEnd && next >= loop->ppqEnd)
                next = loop->ppqStart + std::fmod (next - loop->ppqEnd, length);
        }

        moved->setPpqPosition (next);
    }

    return moved;
}

void Qmpelorin2AudioProcessor::clearOwnAudio (juce::AudioBuffer<float>& audio) const noexcept
{
    // Past the length the host announced, the wrapper's buffer behind the block is not ours.
    int writable = audio.getNumSamples();

    if (announcedBlockSize > 0)
        writable = juce::jmin (writable, announcedBlockSize);

    if (getBlockSize() > 0)
        writable = juce::jmin (writable, getBlockSize());

    if (writable > 0)
        audio.clear (0, writable);
}

void Qmpelorin2AudioProcessor::holdHostInput (juce::MidiBuffer& midi) noexcept
{
    // A call without samples sends nothing; what it brought arrives with the next block.
    for (const auto m : midi)
    {
        const int bytes = heldEventOverhead + m.numBytes;

        if (heldInputBytes + bytes > midiOutReserve)
        {
            droppedInput.fetch_add (1, std::memory_order_relaxed);
            continue;
        }

        MidiBufferAppender::append (heldInput, m.data, m.numBytes, 0);
        heldInputBytes += bytes;
    }

    midi.clear();
}

void Qmpelorin2AudioProcessor::takeHostInput (juce::MidiBuffer& midi, int numSamples) noexcept
{
    const bool inside = midi.isEmpty() || (midi.getFirstEventTime() >= 0 && midi.getLastEventTime() < numSamples);

    if (heldInputBytes == 0 && inside)
        return;

    // Held input first, at the first sample; events outside the block at its nearest edge.
    inputScratch.clear();
    MidiBufferAppender::appendEvents (inputScratch, heldInput, 0, -1, 0);

    for (const auto m : midi)
        MidiBufferAppender::append (inputScratch, m.data, m.numBytes, juce::jlimit (0, numSamples - 1, m.samplePosition));

    copyEvents (inputScratch, midi);
    heldInput.clear();
    heldInputBytes = 0;
}

void Qmpelorin2AudioProcessor::copyEvents (const juce::MidiBuffer& from, juce::MidiBuffer& to) noexcept
{
    // Whole: inserting event by event would search the buffer for each one.
    to.data.clearQuick();
    to.data.addArray (from.data);
}

void Qmpelorin2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    clearOwnAudio (audio);

    if (audio.getNumSamples() <= 0)
    {
        holdHostInput (midi);
        return;
    }

    takeHostInput (midi, audio.getNumSamples());

    // The engine will not run to end what it started: end it here, once, at the switch.
    if (! bypassedLastBlock)
    {
        bypassedLastBlock = true;
        endSoundingNotesFirst (midi);
    }

    outputPacer.pace (midi);
    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::endSoundingNotesFirst (juce::MidiBuffer& midi)
{
    if (soundingNotes.getNumSounding() == 0)
        return;

    reorderScratch.clear();
    soundingNotes.endAll (reorderScratch, 0);
    MidiBufferAppender::appendEvents (reorderScratch, midi, 0, -1, 0);
    copyEvents (reorderScratch, midi);
}

void Qmpelorin2AudioProcessor::midiSumProcess (juce::MidiBuffer& out, juce::MidiBuffer& hostMidi, int numSamples)
{
    hostMidi.addEvents (out, 0, -1, 0);
    midiInput.addPendingProgramChange (hostMidi, numSamples);
}

double Qmpelorin2AudioProcessor::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

bool Qmpelorin2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const bool noInput = layouts.inputBuses.isEmpty() || layouts.inputBuses.getReference (0).size() == 0;
    const bool stereoOut = ! layouts.outputBuses.isEmpty() && layouts.outputBuses.getReference (0).size() == 2;
    return noInput && stereoOut;
}

juce::AudioProcessorEditor* Qmpelorin2AudioProcessor::createEditor()
{
    // A new editor starts with step input off, at the first step, with nothing queued.
    resetStepInput();
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}
