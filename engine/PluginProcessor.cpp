#include "engine/PluginProcessor.h"

#include "gui/base/PluginEditor.h"
#include "params/QmParamIndex.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int allTimerIds[] = { 0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22 };

constexpr int numSnapshots = 12;
constexpr int numModes = 6;

// A stepped parameter value as an index; non-finite values give 0.
int toIndex (float value, int count)
{
    return std::isfinite (value) ? juce::jlimit (0, count - 1, (int) value) : 0;
}

bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

Qmpelorin2AudioProcessor::Qmpelorin2AudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      QmParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    // The settings file read below replaces this.
    colorModeIndex = 4;

    createParamMap();
    buildSeqCtrlPublishList();

    // The main engine is created here, on references to the data objects.

    paramsReady = false;
    makeMyParamState();
    paramsReady = true;

    getSettingFile();
    publishCcParamMap (paramProfile);

    scaleTree.addListener (this);
    midiMapTree.addListener (this);
    midiFxTree.addListener (this);

    startTimer (rackOrderTimer, 1000);
    startTimer (startupEndTimer, 3000);
    startTimer (pollTimer, pollIntervalMs);

    updateMidiTrigNoteData();

    // Still to come here: empty the CC queue, let MidiFxScale2Data share scale2Tree.
}

Qmpelorin2AudioProcessor::~Qmpelorin2AudioProcessor()
{
    for (int id : allTimerIds)
        stopTimer (id);

    updateAndSaveSettingFile();

    scaleTree.removeListener (this);
    midiMapTree.removeListener (this);
    midiFxTree.removeListener (this);
}

void Qmpelorin2AudioProcessor::createParamMap()
{
    // Mode data objects first (Acid, Dark, M5816, Step16, Hexa, Euclid).
    seqCtrlData.createParamMap();
    snapChainerData.createParamMap();
    // ModGlobalData here.
    midiTrigData.createParamMap();
    // Then per unit LfoData, ProbLfoData, StepLfoData, MpeData, SahData; MacroData; the ten
    // effect data objects and MidiRecData.

    for (auto* fx : fxDataObjects)
        fx->createParamMap();
}

void Qmpelorin2AudioProcessor::buildSeqCtrlPublishList()
{
    using Kind = PublishedValue::Kind;
    seqCtrlPublished.clear();

    const auto indexOf = [this] (const juce::String& id)
    {
        const int i = paramProfile.getParamIndexFromString (id);
        jassert (i >= 0);
        return i;
    };

    for (int c = 0; c < SeqCtrlDataUnit::numControls; ++c)
    {
        const juce::String id (SeqCtrlDataUnit::getControlInfo (c).id);

        // The pitch shift belongs to the whole sequence and keeps its value across snapshots.
        if (id == "seq_pshift")
            continue;

        seqCtrlPublished.push_back ({ indexOf (id), Kind::value, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_modsrc1"), Kind::source1, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_modsrc2"), Kind::source2, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_moddep1"), Kind::depth1, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_moddep2"), Kind::depth2, c });
    }

    seqCtrlPublished.push_back ({ QmParamIndex::seqctrl_velo_globalstep, Kind::veloGlobalStep, 0 });
    seqCtrlPublished.push_back ({ QmParamIndex::seqctrl_gate_globalstep, Kind::gateGlobalStep, 0 });
    seqCtrlPublished.push_back ({ QmParamIndex::step16_revskip, Kind::revSkip, 0 });
}

//==============================================================================
void Qmpelorin2AudioProcessor::parameterChanged (const juce::String& id, float value)
{
    const bool loading = stateLoadingFlag.load();
    bool recall = false;

    if (seqCtrlData.isContain (id, value, currentSnapshotIndex.load()))
    {
        if (id == "snapshot_snap")
        {
            currentSnapshotIndex.store (toIndex (value, numSnapshots));
            recall = true;
        }
        else if (id == "seq_mode")
        {
            currentSeqMode.store (toIndex (value, numModes));
            recall = true;
        }
    }
    else
    {
        // Here, before the chainer: the six mode data objects with the selected snapshot
        // ("Acid" skipped while loading: its units come from its own tree), then the
        // modulation data.
        if (! snapChainerData.isContain (id, value) && ! midiTrigData.isContain (id, value))
            for (auto* fx : fxDataObjects)
                if (fx->isContain (id, value))
                    break;
    }

    // Parameter creation announces every default before the parameters and the state tree
    // exist; a state load publishes and re-arms nothing.
    if (loading || ! paramsReady.load())
        return;

    if (recall && ! isResettingAllParams())
        requestSnapshotRecall();

    noteParamActivity();
}

void Qmpelorin2AudioProcessor::requestSnapshotRecall()
{
    if (onMessageThread())
        snapshotIsChanged();
    else
        snapshotRecallPending.store (true);
}

void Qmpelorin2AudioProcessor::noteParamActivity()
{
    if (onMessageThread())
    {
        startTimer (presetTweakedTimer, 300);
        startTimer (undoTransactionTimer, 30);
    }
    else
    {
        paramActivityPending.store (true);
    }
}

void Qmpelorin2AudioProcessor::snapshotIsChanged()
{
    snapshotRecallPending.store (false);

    if (stateLoadingFlag.load())
        return;

    const juce::ScopedLock sl (snapshotLock);

    const int snapshot = juce::jlimit (0, numSnapshots - 1, currentSnapshotIndex.load());
    float modeValue = 0.0f;
    getValueFromValueTree (modeValue, QmParamIndex::seq_mode);
    const int mode = toIndex (modeValue, numModes);
    juce::ignoreUnused (mode);

    using Kind = PublishedValue::Kind;
    const auto& unit = seqCtrlData.getUnit (snapshot);

    for (const auto& p : seqCtrlPublished)
    {
        float v = 0.0f;

        switch (p.kind)
        {
            case Kind::value:          v = unit.getControl (p.control).value.load(); break;
            case Kind::source1:        v = (float) unit.getControl (p.control).modSrc1.load(); break;
            case Kind::source2:        v = (float) unit.getControl (p.control).modSrc2.load(); break;
            case Kind::depth1:         v = unit.getControl (p.control).modDep1.load(); break;
            case Kind::depth2:         v = unit.getControl (p.control).modDep2.load(); break;
            case Kind::veloGlobalStep: v = unit.veloGlobalStep.load() ? 1.0f : 0.0f; break;
            case Kind::gateGlobalStep: v = unit.gateGlobalStep.load() ? 1.0f : 0.0f; break;
            case Kind::revSkip:        v = (float) unit.revSkip.load(); break;
        }

        setValueToValueTreeWithoutUndo (p.index, v);
    }

    // Then the step rows of the current mode's data object, unit `snapshot`.
}

void Qmpelorin2AudioProcessor::initSnapshot()
{
    // The six mode data objects' init() first, in mode order.
    seqCtrlData.init();
}

void Qmpelorin2AudioProcessor::settlePendingParamWork()
{
    if (snapshotRecallPending.exchange (false))
        snapshotIsChanged();
}

//==============================================================================
void Qmpelorin2AudioProcessor::timerCallback (int timerID)
{
    if (timerID != pollTimer)
        stopTimer (timerID);

    switch (timerID)
    {
        case rackOrderTimer:
            midiFxOrderValue = midiFxTree.getProperty ("midifx_order").toString();
            break;

        case pollTimer:
            runPolledWork();
            break;

        case presetTweakedTimer:
            if (! stateLoadingFlag.load())
                presetIsTweaked();
            break;

        case undoTransactionTimer:
            setNewTransaction();
            startTimer (undoButtonsTimer, 100);
            break;

        case startupEndTimer:
            startupLoadFlag = false;
            break;

        case learnTimeoutTimer:
            midiLearnArmed = false;
            break;

        case settingsSaveTimer:
            updateAndSaveSettingFile();
            break;

        case undoButtonsTimer:
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (editorCommandRefreshUndo);
            break;

        case clearUndoTimer:
            undoManager.clearUndoHistory();
            startTimer (undoButtonsTimer, 10);
            break;

        // Engine reset after a state load (3) and the drains of the trigger, controller and
        // step-input queues (11, 13, 22) come with the main engine and the MIDI input routing.
        default:
            break;
    }
}

void Qmpelorin2AudioProcessor::runPolledWork()
{
    settlePendingParamWork();

    if (paramActivityPending.exchange (false) && ! stateLoadingFlag.load())
    {
        startTimer (presetTweakedTimer, 300);
        startTimer (undoTransactionTimer, 30);
    }

    const int learnedCc = pendingLearnCc.exchange (-1);

    if (learnedCc >= 0 && learnedCc < numCcs)
    {
        ccParamMap[(size_t) learnedCc] = midiLearnTarget;
        publishCcParamMap (paramProfile);
        startTimer (settingsSaveTimer, 200);
    }
}

void Qmpelorin2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier scaleMap ("scale_map");
    static const juce::Identifier midiFxOrder ("midifx_order");

    if (property == scaleMap)
    {
        // Handed to MidiFxScaleData::setNewScaleWithString once that object exists.
    }
    else if (property == midiFxOrder && midiFxTree.hasProperty (midiFxOrder))
    {
        startTimer (rackOrderTimer, 10);
    }
    else if (tree.hasType ("MidiMapState"))
    {
        updateAndSaveSettingFile();
    }
}

//==============================================================================
void Qmpelorin2AudioProcessor::updateMidiTrigNoteData()
{
    // The transpose key base goes to MidiFxTranspData once it exists.
    snapChainerData.snapKeyBase.store ((int) midiMapTree.getProperty ("midimap_snap", 36));
    midiTrigData.globalTrigNote.store ((int) midiMapTree.getProperty ("midimap_trig", 48));
}

void Qmpelorin2AudioProcessor::midiMapChanged()
{
    const auto key = [this] (const char* name, int fallback)
    {
        return juce::jlimit (0, 127, (int) midiMapTree.getProperty (name, fallback));
    };

    // The transpose key base (key ("midimap_tp", 60)) goes to MidiFxTranspData.
    snapChainerData.snapKeyBase.store (key ("midimap_snap", 36));
    midiTrigData.globalTrigNote.store (key ("midimap_trig", 48));

    updateAndSaveSettingFile();
}

void Qmpelorin2AudioProcessor::startMidiLearn (const juce::String& parameterID)
{
    midiLearnTarget = parameterID;
    midiLearnArmed = true;
    startTimer (learnTimeoutTimer, 10000);
}

void Qmpelorin2AudioProcessor::midiUnLearn (const juce::String& parameterID)
{
    for (auto& entry : ccParamMap)
    {
        if (entry == parameterID)
        {
            entry.clear();
            publishCcParamMap (paramProfile);
            return;
        }
    }
}

//==============================================================================
void Qmpelorin2AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    processSpec = { sampleRate, (juce::uint32) juce::jmax (0, samplesPerBlock), 2 };
    lastPreparedBlockLength = samplesPerBlock;
}

void Qmpelorin2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    audio.clear();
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
    return new Qmpelorin2AudioProcessorEditor (*this);
}

// The state format (attributes per parameter, snapshot and auxiliary trees) comes with the
// state load and save.
void Qmpelorin2AudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void Qmpelorin2AudioProcessor::setStateInformation (const void*, int) {}
