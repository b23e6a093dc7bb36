#include "plugin/PluginProcessor.h"

#include "midifx/QmVeloCurve.h"

#include "params/QmParamIndex.h"

// The plug-in state: save, load on any thread, and the install of loaded trees on the
// message thread.

namespace
{
// The message thread itself, or a thread that holds the message manager's lock.
bool hasMessageThreadAccess()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->currentThreadHasLockedMessageManager();
}

constexpr int startupEndAfterRestoreMs = 500;
constexpr int engineResetDelayMs = 5;
constexpr int clearUndoDelayMs = 300;

bool isKeptByEveryPresetLoad (int i)
{
    // The recorder's length and arm switch belong to the session, not to a preset: a load in
    // the middle of playing never starts or drops a recording.
    return i == QmParamIndex::seq_midich || i == QmParamIndex::record_leng || i == QmParamIndex::rec_arm
           || i == QmParamIndex::miditrig_lock;
}

// The trigger setup that "miditrig_lock" keeps through preset loads.
constexpr int lockedTriggerParams[] = { QmParamIndex::miditrig_onoff, QmParamIndex::miditrig_mode,
                                        QmParamIndex::miditrig_glblcl, QmParamIndex::miditrig_localnote };
} // namespace

QmSeqDataBase& Qmpelorin2AudioProcessor::getSnapshotTreeOwner (int treeIndex) noexcept
{
    if (treeIndex <= 0)
        return seqCtrlData;

    return getModeData (treeIndex - 1);
}

void Qmpelorin2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateLock);

    StateContents contents;
    gatherStateContents (contents);
    destData.reset();
    stateFormat.writeBinary (contents, destData);
}

void Qmpelorin2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto contents = std::make_unique<StateContents>();

    if (stateFormat.readBinary (data, sizeInBytes, *contents))
        applyState (*contents);

    // Also after data that held no state: the host has restored what it had.
    startTimer (startupEndTimer, startupEndAfterRestoreMs);
}

void Qmpelorin2AudioProcessor::getStateAsText (juce::String& text)
{
    juce::XmlElement state (QmPelo2_StateFormat::rootType);
    saveStateToXML (state);
    text = QmPelo2_StateFormat::toText (state);
}

bool Qmpelorin2AudioProcessor::setStateFromText (const juce::String& text)
{
    auto contents = std::make_unique<StateContents>();

    if (! stateFormat.readText (text, *contents))
        return false;

    applyState (*contents);
    return true;
}

juce::XmlElement Qmpelorin2AudioProcessor::getXmlStateForSaveingPreset()
{
    juce::XmlElement state (QmPelo2_StateFormat::rootType);
    saveStateToXML (state);
    return state;
}

juce::ValueTree Qmpelorin2AudioProcessor::getValueTreeStateSavingPreset()
{
    return valueTreeState.state;
}

void Qmpelorin2AudioProcessor::saveStateToXML (juce::XmlElement& state)
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (stateLock);

        StateContents contents;
        gatherStateContents (contents);
        xml = stateFormat.toXml (contents);
    }

    jassert (xml != nullptr);

    if (xml != nullptr)
        QmPelo2_StateFormat::moveInto (std::move (*xml), state);
}

void Qmpelorin2AudioProcessor::gatherStateContents (StateContents& contents)
{
    // Under stateLock (the data objects' snapshot trees).
    contents.values.resize ((size_t) numParams);

    for (int i = 0; i < numParams; ++i)
        getValueFromValueTree (contents.values[(size_t) i], i);

    for (int t = 0; t < QmPelo2_StateFormat::numSnapshotTrees; ++t)
    {
        auto& owner = getSnapshotTreeOwner (t);
        owner.updateSnapVt();
        contents.snapshotTrees[(size_t) t] = owner.snapshotTree;
    }

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
    {
        contents.envelopeTrees[(size_t) u] = mpeData[(size_t) u].getPointTreeCopy();
        contents.envelopeTables[(size_t) u] = mpeData[(size_t) u].getMpEnvTabelStateAsString();
    }

    veloData.getTabelStateAsString (contents.veloTable);

    const bool messageThread = hasMessageThreadAccess();
    std::shared_ptr<const LoadedTrees> loaded;
    EditorTrees trees;
    {
        const juce::ScopedLock cl (saveCopiesLock);
        loaded = loadedTrees;

        if (! messageThread)
        {
            contents.ccMap = saveCopies.ccMap;
            trees = saveCopies;
        }
    }

    if (messageThread)
    {
        // Nothing else writes these trees meanwhile; they are only read.
        contents.ccMap = ccParamMap;
        trees = { presetNameValue.toString(), uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree };
    }

    // A load the message thread has not installed yet is the state already.
    if (loaded != nullptr)
    {
        trees = *loaded;

        for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
            if (loaded->envelopes[(size_t) u].isValid())
                contents.envelopeTrees[(size_t) u] = loaded->envelopes[(size_t) u];
    }

    contents.presetName = trees.presetName;
    contents.uiState = trees.uiState;
    contents.midiFx = trees.midiFx;
    contents.veloCurve = trees.veloCurve;
    contents.scale = trees.scale;
    contents.scale2 = trees.scale2;
}

void Qmpelorin2AudioProcessor::refreshSaveCopies()
{
    jassert (hasMessageThreadAccess());

    const bool treesChanged = auxTreesChanged.exchange (false);
    const auto name = presetNameValue.toString();

    if (! treesChanged && name == saveCopies.presetName && ccParamMap == saveCopies.ccMap)
        return;

    // The copies are new trees that nobody changes afterwards, so a saving thread may keep
    // reading one after the next refresh has replaced it.
    SaveCopies fresh = saveCopies;
    fresh.presetName = name;
    fresh.ccMap = ccParamMap;

    if (treesChanged)
    {
        fresh.uiState = uiStateTree.createCopy();
        fresh.midiFx = midiFxTree.createCopy();
        fresh.veloCurve = veloCurveTree.createCopy();
        fresh.scale = scaleTree.createCopy();
        fresh.scale2 = scale2Tree.createCopy();
    }

    const juce::ScopedLock cl (saveCopiesLock);
    std::swap (saveCopies, fresh);
}

bool Qmpelorin2AudioProcessor::loadStateFromXML (juce::XmlElement* state)
{
    if (state == nullptr)
        return false;

    auto contents = std::make_unique<StateContents>();

    if (! stateFormat.read (*state, *contents))
        return false;

    applyState (*contents);
    return true;
}

bool Qmpelorin2AudioProcessor::isLoadingOnThisThread() const noexcept
{
    return stateLoadingFlag.load() && stateLoadingThread.load() == juce::Thread::getCurrentThreadId();
}

void Qmpelorin2AudioProcessor::applyState (const StateContents& s)
{
    {
        const juce::ScopedLock sl (stateLock);
        const juce::ScopedLock rl (snapshotLock);
        writeLoadedState (s);
    }

    if (hasMessageThreadAccess())
        installLoadedTrees();
}

void Qmpelorin2AudioProcessor::writeLoadedState (const StateContents& s)
{
    // Any thread but the audio thread, under stateLock and snapshotLock. Nothing here waits
    // for the message thread.
    const bool startup = startupLoadFlag.load();
    stateLoadingThread = juce::Thread::getCurrentThreadId();
    stateLoadingFlag = true;

    auto trees = std::make_shared<LoadedTrees>();
    takeEditorTreesForLoad (*trees);
    trees->presetName = s.presetName;

    const bool rackLocked = isRackLocked (trees->midiFx);

    // The snapshot first, so the per-snapshot values that follow land in its units.
    setValueFromAnyThread (QmParamIndex::snapshot_snap, s.values[(size_t) QmParamIndex::snapshot_snap]);

    float triggerLock = 0.0f;
    std::array<float, std::size (lockedTriggerParams)> triggerSetup {};
    getValueFromValueTree (triggerLock, QmParamIndex::miditrig_lock);
    for (size_t k = 0; k < triggerSetup.size(); ++k)
        getValueFromValueTree (triggerSetup[k], lockedTriggerParams[k]);

    for (int i = 0; i < numParams; ++i)
    {
        if (! startup && (isKeptByEveryPresetLoad (i) || (rackLocked && isEffectParameter (i))))
            continue;

        setValueFromAnyThread (i, s.values[(size_t) i]);
    }

    const auto& treeTypes = QmPelo2_StateFormat::getSnapshotTreeTypes();
    const int snapshot = currentSnapshotIndex.load();

    for (int t = 0; t < QmPelo2_StateFormat::numSnapshotTrees; ++t)
    {
        const auto& tree = s.snapshotTrees[(size_t) t];

        if (tree.isValid() && tree.hasType (treeTypes[(size_t) t]))
            getSnapshotTreeOwner (t).loadSnapshotStateFromVt (tree);
    }

    // The routing leaves the "Acid" units to their tree; without one they take the loaded
    // parameters like every other mode, so the knobs and the engine agree.
    if (! s.snapshotTrees[1].isValid())
    {
        const auto& positions = modeRecallIndex[0];

        for (int p = 0; p < (int) positions.size(); ++p)
            if (positions[(size_t) p] >= 0)
                routeToMode (0, p, s.values[(size_t) positions[(size_t) p]], snapshot);
    }

    applyPitchShiftToAllSnapshots();

    if (startup || ! rackLocked)
        restoreEffectData (s, *trees);

    restoreUiState (s, startup, *trees);

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
        loadEnvelope (u, s, *trees);

    if (! startup && triggerLock > 0.5f)
        for (size_t k = 0; k < triggerSetup.size(); ++k)
            setValueFromAnyThread (lockedTriggerParams[k], triggerSetup[k]);

    {
        const juce::ScopedLock cl (saveCopiesLock);
        loadedTrees = std::move (trees);
    }

    // Recalls asked for before now would publish stored units over the values just loaded.
    loadStamp = ++writeClock;

    startupLoadFlag = false;
    stateLoadingFlag = false;
    stateLoadingThread = nullptr;

    startTimer (engineResetTimer, engineResetDelayMs);
    startTimer (clearUndoTimer, clearUndoDelayMs);
}

void Qmpelorin2AudioProcessor::takeEditorTreesForLoad (LoadedTrees& trees)
{
    // What the load starts from: a load still waiting for the message thread, else the live
    // trees (message thread) or their copies. Deep copies: the load changes them.
    const auto take = [&trees] (const EditorTrees& from)
    {
        trees.presetName = from.presetName;
        trees.uiState = from.uiState.createCopy();
        trees.midiFx = from.midiFx.createCopy();
        trees.veloCurve = from.veloCurve.createCopy();
        trees.scale = from.scale.createCopy();
        trees.scale2 = from.scale2.createCopy();
    };

    const juce::ScopedLock cl (saveCopiesLock);

    if (loadedTrees != nullptr)
    {
        take (*loadedTrees);
        trees.envelopes = loadedTrees->envelopes;
    }
    else if (hasMessageThreadAccess())
    {
        take ({ presetNameValue.toString(), uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree });
    }
    else
    {
        take (saveCopies);
    }
}

void Qmpelorin2AudioProcessor::restoreEffectData (const StateContents& s, LoadedTrees& trees)
{
    if (s.midiFx.isValid())
    {
        // The lock belongs to this instance, not to the state.
        trees.midiFx.setProperty ("midifx_order", s.midiFx.getProperty ("midifx_order", defaultRackOrder), nullptr);
        trees.midiFx.setProperty ("viewposfactorx", s.midiFx.getProperty ("viewposfactorx", 0.0), nullptr);
        trees.midiFx.setProperty ("midifx_scalelabel", s.midiFx.getProperty ("midifx_scalelabel", "Scale"), nullptr);
    }

    if (s.veloCurve.isValid())
    {
        trees.veloCurve.copyPropertiesAndChildrenFrom (s.veloCurve, nullptr);

        // A curve has points from the start: a state without them gets the initial ones, as
        // the editor would show them.
        if (trees.veloCurve.getNumChildren() == 0)
            QmVeloCurve::setInitialPoints (trees.veloCurve, nullptr);

        // Without a usable table the curve plays its points, not the previous state's table.
        if (! veloData.setTableStateFromString (s.veloTable))
        {
            const auto table = QmVeloCurve::makeTable (QmVeloCurve::readPoints (trees.veloCurve));
            veloData.setNewCurve (table.data(), (int) table.size());
        }
    }

    if (s.scale.isValid())
    {
        trees.scale.copyPropertiesAndChildrenFrom (s.scale, nullptr);

        // An empty map stands for the plain scale: keeping the previous one would play a
        // scale the state does not hold. (The cleaning on reading left no other unusable map.)
        auto map = trees.scale.getProperty ("scale_map").toString();

        if (map.isEmpty())
            map = MidiFxScaleData::defaultScaleString;

        scaleData.setNewScaleWithString (map);
    }

    // The key table follows the tree when the message thread installs it.
    if (s.scale2.isValid())
        trees.scale2.copyPropertiesAndChildrenFrom (s.scale2, nullptr);
}

void Qmpelorin2AudioProcessor::restoreUiState (const StateContents& s, bool startup, LoadedTrees& trees)
{
    auto& ui = trees.uiState;
    const auto bottomPanel = ui.getProperty ("bottompanel", 1);
    const auto recPanelFulMin = ui.getProperty ("recpanel_fulmin", 0);

    if (s.uiState.isValid())
        ui.copyPropertiesAndChildrenFrom (s.uiState, nullptr);

    ui.setProperty ("bottompanel", bottomPanel, nullptr);

    if (startup)
        midiThruOn = ui.getProperty ("midithru", 0).toString().getIntValue() > 0;
    else
        ui.setProperty ("recpanel_fulmin", recPanelFulMin, nullptr);

    // The thru button shows the property and the engine follows the switch: they must agree.
    ui.setProperty ("midithru", midiThruOn.load() ? 1 : 0, nullptr);
}

void Qmpelorin2AudioProcessor::loadEnvelope (int u, const StateContents& s, LoadedTrees& trees)
{
    auto& data = mpeData[(size_t) u];
    const auto& tree = s.envelopeTrees[(size_t) u];

    if (tree.isValid())
        trees.envelopes[(size_t) u] = tree.getNumChildren() > 0 ? tree : MpeData<float>::defaultPointTree (u);

    const auto& table = s.envelopeTables[(size_t) u];

    if (table.isNotEmpty() && data.setMpEnvTableStateFromString (table))
        return;

    // The points the unit holds once the load is installed.
    const auto& points = trees.envelopes[(size_t) u];
    data.setEnvTableFromPoints (MpeData<float>::pointsOf (points.isValid() ? points : data.getPointTreeCopy()));
}

void Qmpelorin2AudioProcessor::installLoadedTrees()
{
    jassert (hasMessageThreadAccess());

    {
        const juce::ScopedLock cl (saveCopiesLock);

        if (loadedTrees == nullptr)
            return;
    }

    // No load writes parameters meanwhile: the state tree's catching up below would push a
    // value it read back over a newer one.
    const juce::ScopedLock sl (stateLock);

    std::shared_ptr<const LoadedTrees> trees;
    {
        const juce::ScopedLock cl (saveCopiesLock);
        trees = loadedTrees;
    }

    if (trees == nullptr)
        return;

    // Trees the load left as they were are not touched: their listeners rebuild panels.
    const auto install = [] (juce::ValueTree& live, const juce::ValueTree& loaded)
    {
        if (loaded.isEquivalentTo (live))
            return false;

        live.copyPropertiesAndChildrenFrom (loaded, nullptr);
        return true;
    };

    presetNameValue = trees->presetName;

    // Edits made just before the load belong to the state it replaced: they mark no "*".
    paramActivityPending = false;
    stopTimer (presetTweakedTimer);

    // The lock belongs to this instance; the load set the other three.
    for (const char* name : { "midifx_order", "viewposfactorx", "midifx_scalelabel" })
        if (trees->midiFx.hasProperty (name))
            midiFxTree.setProperty (name, trees->midiFx.getProperty (name), nullptr);

    midiFxOrderValue = midiFxTree.getProperty ("midifx_order").toString();

    {
        const juce::ScopedValueSetter<bool> loading (veloData.loadingCurvePoints, true);
        install (veloCurveTree, trees->veloCurve);
    }
    install (scaleTree, trees->scale);

    if (install (scale2Tree, trees->scale2))
        scale2Data.type1KeyStatesChanged();

    install (uiStateTree, trees->uiState);

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
        if (trees->envelopes[(size_t) u].isValid())
            mpeData[(size_t) u].loadPointTreeFrom (trees->envelopes[(size_t) u]);

    // The load wrote the parameters themselves; their state tree follows here, outside the
    // history, and nothing before the load can be undone onto the loaded state.
    syncAllTreeValues();
    undoManager.clearUndoHistory();

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (editorCommandPresetChanged);

    // Fresh copies before the load's share goes, so a save off this thread finds one of them.
    refreshSaveCopies();

    const juce::ScopedLock cl (saveCopiesLock);

    if (loadedTrees == trees)
        loadedTrees.reset();
}
