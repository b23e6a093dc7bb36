/*
 * Builds the host parameters and the state tree from the catalogue, then offers the operations
 * that change many values at once: reset, undo, redo, randomise and rotate. makeMyParamState has
 * to run first, since it fills the index-addressed lists of identifiers, parameter pointers and
 * raw values. Reset, undo and redo settle pending parameter work both before and after they act,
 * so earlier edits and their own effects are not mixed. The randomise and rotate calls pass
 * through asOneUndoStep, while the work itself is done by the randomizer.
 */
#include "params/QmParamBase.h"

#include "params/QmParamDescriptorTable.h"
#include "params/QmParamIndex.h"

#include <cmath>

QmParamBase::QmParamBase (juce::AudioProcessor& processor)
    : QmValueTreeHandler (processor)
{
    randomGen.setSeedRandomly();
}

QmParamBase::~QmParamBase() = default;

void QmParamBase::parameterValueChangedAt (int paramIndex, float plainValue)
{
    parameterChanged (getParamIdAt (paramIndex), plainValue);
}

void QmParamBase::makeMyParamState()
{
    // All three lists get their full length before the loop, so entry i can be set by index and
    // entries not yet reached read as empty or null.
    paramIdList.clearQuick();
    paramIdList.ensureStorageAllocated (numParams);
    for (int i = 0; i < numParams; ++i)
        paramIdList.add ({});

    paramPtrs.assign ((size_t) numParams, nullptr);
    rawValues.assign ((size_t) numParams, nullptr);

    // Steps, switches and value texts for the host; the values themselves are untouched.
    const auto& descriptors = QmParamDescriptorTable::forCatalogue (paramProfile);

    for (int i = 0; i < numParams; ++i)
    {
        const auto id = paramProfile.getParamID (i);
        const auto defaultValue = paramProfile.getDefVal (i);

        // The valueTreeState takes ownership; p is only borrowed. The 1 is JUCE's parameter
        // version hint, which matters to Audio Unit hosts.
        auto* p = valueTreeState.createAndAddParameter (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID (id, 1),
            paramProfile.getParamName (i),
            paramProfile.getValRange (i),
            defaultValue,
            descriptors.attributesFor (i)));

        jassert (p != nullptr);
        paramIdList.set (i, id);
        paramPtrs[(size_t) i] = p;
        rawValues[(size_t) i] = valueTreeState.getRawParameterValue (id);

        // Comes after the three entries for i are filled, so a handler can already look up this
        // parameter. Those of higher indices are still empty at this point.
        parameterValueChangedAt (i, defaultValue);
    }

    // Children are given in catalogue order so the state reads in the order hosts see. Each
    // carries the value the framework would flush into it, so attaching the tree neither
    // writes every child again nor calls every listener.
    // The framework's names for a parameter's child and its properties, pooled once here
    // rather than once per child.
    const juce::Identifier childType ("PARAM"), idName ("id"), valueName ("value");
    juce::ValueTree state (stateType);
    for (int i = 0; i < numParams; ++i)
        state.appendChild (juce::ValueTree (childType, { { idName, paramIdList[i] }, { valueName, rawValues[(size_t) i]->load() } }),
                           nullptr);

    valueTreeState.state = state;

    watchParameters();
    buildAuxiliaryTrees();
}

void QmParamBase::buildAuxiliaryTrees()
{
    // The starting curve has two end points, (0, 1) and (1, 0). Passing a null undo manager keeps
    // this set-up from being undoable.
    veloCurveTree = QmAuxTreeRules::makeTree ("velocurve");
    veloCurveTree.appendChild (juce::ValueTree ("point1", { { "xfactor", 0.0 }, { "yfactor", 1.0 }, { "breakflag", true } }), nullptr);
    veloCurveTree.appendChild (juce::ValueTree ("point2", { { "xfactor", 1.0 }, { "yfactor", 0.0 }, { "breakflag", true } }), nullptr);

    scaleTree = QmAuxTreeRules::makeTree ("scale");
    scale2Tree = QmAuxTreeRules::makeTree ("scale2");
    midiFxTree = QmAuxTreeRules::makeTree ("midifx");
    uiStateTree = QmAuxTreeRules::makeTree ("uistate");
}

void QmParamBase::initializeAllParamValues()
{
    // Edits still pending are settled before the undo step opens, so they do not become part of
    // the reset.
    settlePendingParamWork();

    const QmUndoHistory::ScopedAction oneStep (undoManager);

    const bool rackLocked = isRackLocked();

    resettingAll = true;

    for (int i = 0; i < numParams; ++i)
    {
        // The seq_midich value survives a reset, and so do the effect parameters while the rack is
        // locked. The lock is read once before the loop, so one answer holds for all parameters.
        if (i == QmParamIndex::seq_midich || (rackLocked && isEffectParameter (i)))
            continue;

        setValueToValueTree (i, paramProfile.getDefVal (i));
    }

    // The flag covers just the loop; any exit added inside it must clear the flag too.
    resettingAll = false;

    initSnapshot();
    // Still inside oneStep, which lasts to the end of the method, so work caused by the reset
    // joins the same undo step.
    settlePendingParamWork();
}

bool QmParamBase::isEffectParameter (int i) noexcept
{
    // Both ends of the range count as effects, and the three fx_scale2 parameters are named in
    // addition to it.
    return (i >= QmParamIndex::fxRangeFirst && i <= QmParamIndex::fxRangeLast)
           || i == QmParamIndex::fx_scale2_onoff || i == QmParamIndex::fx_scale2_root
           || i == QmParamIndex::fx_scale2_rootshft;
}

bool QmParamBase::isRackLocked() const
{
    return isRackLocked (midiFxTree);
}

bool QmParamBase::isRackLocked (const juce::ValueTree& rackTree)
{
    // Going through text accepts both a number and a stored string such as "1". A missing
    // property, an invalid tree or text without a leading number reads as 0, meaning unlocked.
    return rackTree.getProperty ("midifx_lock", 0).toString().getIntValue() > 0;
}

void QmParamBase::setNewTransaction()
{
    undoManager.closeStep();
}

void QmParamBase::undo()
{
    // Has to precede canUndo, because settling may change what the history holds.
    settlePendingParamWork();

    if (! undoManager.canUndo())
        return;

    undoManager.undoStep();
    settlePendingParamWork();
}

void QmParamBase::redo()
{
    // Same order as in undo: settle, then ask, so canRedo answers for the history as it stands
    // after pending edits.
    settlePendingParamWork();

    if (! undoManager.canRedo())
        return;

    undoManager.redoStep();
    settlePendingParamWork();
}

bool QmParamBase::isUndoReady() const
{
    return undoManager.canUndo();
}

bool QmParamBase::isRedoReady() const
{
    return undoManager.canRedo();
}

bool QmParamBase::getRecPanelFulMinState() const
{
    // Only exactly 1 counts, unlike the rack lock, where any positive number does.
    return uiStateTree.getProperty ("recpanel_fulmin", 0).toString().getIntValue() == 1;
}

void QmParamBase::setUiStateToValueTree (const juce::String& key, int value)
{
    valueTreeState.state.setProperty (key, value, nullptr);
}

//==============================================================================
void QmParamBase::seqModeRndRst (int mode, int row, int action, bool upperBank)
{
    // The lambda captures the arguments by reference, so it must have run by the time
    // asOneUndoStep returns; the same holds for the calls below.
    asOneUndoStep ([&] { stepRandomizer.seqModeRndRst (*this, mode, row, action, upperBank); });
}

void QmParamBase::acidSeqRndRst (int row, int action)
{
    asOneUndoStep ([&] { stepRandomizer.acidSeqRndRst (*this, row, action); });
}

void QmParamBase::darkSeqRndRst (int row, int action, bool upperBank)
{
    asOneUndoStep ([&] { stepRandomizer.darkSeqRndRst (*this, row, action, upperBank); });
}

void QmParamBase::m5816SeqRndRst (int row, int action)
{
    asOneUndoStep ([&] { stepRandomizer.m5816SeqRndRst (*this, row, action); });
}

void QmParamBase::step16SeqRndRst (int row, int action)
{
    asOneUndoStep ([&] { stepRandomizer.step16SeqRndRst (*this, row, action); });
}

void QmParamBase::hexaSeqRndRst (int, int action)
{
    // The row argument is ignored; the randomizer gets only the action.
    asOneUndoStep ([&] { stepRandomizer.hexaSeqRndRst (*this, action); });
}

void QmParamBase::euclidSeqRndRst (int track, int action)
{
    asOneUndoStep ([&] { stepRandomizer.euclidSeqRndRst (*this, track, action); });
}

void QmParamBase::rotateStepValues (int mode, int direction)
{
    asOneUndoStep ([&] { QmParamRandomizer::rotateStepValues (*this, mode, direction); });
}

void QmParamBase::getStepLockStates (int mode, std::array<bool, QmParamRandomizer::numSteps>& locks) const
{
    QmParamRandomizer::getStepLockStates (*this, mode, locks);
}

int QmParamBase::currentSeqModeIndex() const noexcept
{
    float mode = 0.0f;
    getValueFromValueTree (mode, QmParamIndex::seq_mode);
    // The finite test comes first because converting NaN or infinity to int is undefined. The
    // fraction is dropped before clamping, so 2.9 gives mode 2, and a negative value gives 0.
    return std::isfinite (mode) ? juce::jlimit (0, (int) paramProfile.getMaxVal (QmParamIndex::seq_mode), (int) mode) : 0;
}

bool QmParamBase::runRandomiseTrigger (int paramIndex, float value)
{
    if (! QmParamRandomizer::isRandomiseTrigger (paramIndex))
        return false;

    // The result says whether the index is a trigger, not whether anything was randomised. A
    // trigger going back to 0 is therefore still reported as handled, as is one without a target
    // in the current mode.
    if (value != 1.0f)
        return true;

    const int mode = currentSeqModeIndex();

    if (const auto target = QmParamRandomizer::triggerTarget (mode, paramIndex))
        seqModeRndRst (mode, target->row, QmParamRandomizer::actionRandomise, target->upperBank);

    return true;
}

bool QmParamBase::getStepInputRowIndices (int seqMode, int& firstPitchIndex, int& firstOctIndex) const noexcept
{
    // The table's pitch and octave groups hold "Acid", "M5816", "Step16" at positions 0, 1,
    // 2, which are not their mode indices.
    constexpr int firstPitchPosition = 15;
    constexpr int firstOctPosition = 18;
    int position = -1;

    switch (seqMode)
    {
        // Mode 2 takes position 1, so its pitch index comes from table entry 15 + 1 = 16 and its
        // octave index from 18 + 1 = 19. Any mode other than 0, 2 and 3 returns false and leaves
        // both outputs untouched.
        case 0: position = 0; break;
        case 2: position = 1; break;
        case 3: position = 2; break;
        default: return false;
    }

    firstPitchIndex = rowIndexTable[(size_t) (firstPitchPosition + position)];
    firstOctIndex = rowIndexTable[(size_t) (firstOctPosition + position)];
    return true;
}
