#include "plugin/PluginProcessor.h"

#include "recorder/QmPelo2_MidiFileWriter.h"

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
      takeDragFolder (QmPelo2_MidiFileWriter::dragFolderFor (juce::Uuid().toString()))
{
    // Drag folders of earlier runs go when the plug-in starts; a running instance's own
    // folder is younger (each drag touches it) or comes back at its next drag.
    QmPelo2_MidiFileWriter::removeStaleDragFolders();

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

    if (maxBlock <= (int) processSpec.maximumBlockSize && sampleRate == processSpec.sampleRate)
        return;

    processSpec = { sampleRate, (juce::uint32) maxBlock, 2 };

    engineOut.ensureSize (midiOutReserve);
    reorderScratch.ensureSize (midiOutReserve);

    mainEngine->prepare (processSpec);

    lastPreparedBlockLength = maxBlock;
}

void Qmpelorin2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = audio.getNumSamples();

    // A host that exceeds the length it announced gets a re-prepared engine: a rare
    // allocation on this thread, preferable to dropping the block's steps.
    if (numSamples > lastPreparedBlockLength)
        prepareToPlay (processSpec.sampleRate, numSamples);

    audio.clear();
    triggerList.clear();

    if (numSamples > 0)
        midiInput.mergeKeyboardEvents (midi);

    if (! midi.isEmpty())
        midiInput.processMidiInput (midi, getKeyMap(), stepInputOn.load(), triggerList);

    if (numSamples <= 0)
        return;

    const bool resuming = bypassedLastBlock;
    bypassedLastBlock = false;

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* head = getPlayHead())
        position = head->getPosition();

    engineOut.clear();
    mainEngine->processBlock (midi, engineOut, triggerList, position, numSamples);

    if (midiThruOn.load())
    {
        midiSumProcess (engineOut, midi, numSamples);
    }
    else
    {
        midi.clear();
        midi.addEvents (engineOut, 0, -1, 0);
    }

    // Back from bypass: what passed through meanwhile is ended before this block's notes.
    if (resuming)
        endSoundingNotesFirst (midi);

    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    audio.clear();

    // The engine will not run to end what it started: end it here, once, at the switch.
    if (! bypassedLastBlock)
    {
        bypassedLastBlock = true;
        endSoundingNotesFirst (midi);
    }

    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::endSoundingNotesFirst (juce::MidiBuffer& midi)
{
    if (soundingNotes.getNumSounding() == 0)
        return;

    reorderScratch.clear();
    soundingNotes.endAll (reorderScratch, 0);
    reorderScratch.addEvents (midi, 0, -1, 0);
    midi.swapWith (reorderScratch);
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
