#include "params/QmValueTreeHandler.h"

#include <cmath>
#include <utility>

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

// Writes that an undo must not replay: counted per thread, since state loads write from the
// host's thread while the message thread records its own writes.
thread_local int unrecordedWrites = 0;

struct UnrecordedWrite
{
    UnrecordedWrite() { ++unrecordedWrites; }
    ~UnrecordedWrite() { --unrecordedWrites; }
};

// The model's own undoable writes: recorded even outside a user's action, where a write that
// reaches a parameter directly (a host's edit on the message thread) is not.
thread_local int ownWrites = 0;

struct OwnWrite
{
    OwnWrite() { ++ownWrites; }
    ~OwnWrite() { --ownWrites; }
};
} // namespace

// One parameter's change within an undo step, in normalised values. It is recorded after the
// change happened, so its first perform does nothing; a redo sets the value again.
class QmValueTreeHandler::ParamChange : public juce::UndoableAction
{
public:
    ParamChange (QmValueTreeHandler& m, int i, float from, float to, bool appliedAlready)
        : model (m), index (i), before (from), after (to), applied (appliedAlready)
    {
    }

    bool perform() override
    {
        if (! std::exchange (applied, false))
            model.restoreNormalised (index, after);

        return true;
    }

    bool undo() override
    {
        model.restoreNormalised (index, before);
        return true;
    }

    int getSizeInUnits() override { return (int) sizeof (*this); }

    // A drag's many changes of one parameter are one change from its first value to its last.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
    {
        if (auto* later = dynamic_cast<ParamChange*> (next); later != nullptr && &later->model == &model
                                                              && later->index == index)
            return new ParamChange (model, index, before, later->after, false);

        return nullptr;
    }

private:
    QmValueTreeHandler& model;
    const int index;
    const float before, after;
    bool applied;
};

QmValueTreeHandler::QmValueTreeHandler (juce::AudioProcessor& processor)
    : valueTreeState (processor, nullptr)
{
}

QmValueTreeHandler::~QmValueTreeHandler()
{
    if (watching)
        for (auto* p : paramPtrs)
            p->removeListener (&watcher);
}

void QmValueTreeHandler::watchParameters()
{
    if (watching)
        return;

    for (size_t i = 0; i < paramPtrs.size(); ++i)
    {
        notifiedValues[i] = paramPtrs[i]->getValue();
        announcedValues[i] = rawValues[i]->load();
        paramPtrs[i]->addListener (&watcher);
    }

    watching = true;
}

void QmValueTreeHandler::ParamWatcher::parameterValueChanged (int index, float value)
{
    if ((size_t) index >= model.notifiedValues.size())
        return;

    model.notifiedPlainValues[(size_t) index] = model.paramPtrs[(size_t) index]->convertFrom0to1 (value);
    model.announceIfChanged (index);

    if (const auto before = model.notifiedValues[(size_t) index].exchange (value); before != value)
        model.recordUserChange (index, before, value);
    else
        model.parameterWrittenAgain (index);
}

bool QmValueTreeHandler::isChangeUnderWay (int i) const
{
    if ((size_t) i >= paramPtrs.size())
        return false;

    const auto* p = paramPtrs[(size_t) i];
    return p->getValue() != p->convertTo0to1 (p->convertFrom0to1 (notifiedValues[(size_t) i].load()));
}

float QmValueTreeHandler::getAnnouncedPlainValue (int i) const noexcept
{
    return (size_t) i < notifiedPlainValues.size() ? notifiedPlainValues[(size_t) i].load() : 0.0f;
}

void QmValueTreeHandler::announceIfChanged (int i)
{
    // The plain value as the tree adapter takes it. Not read from the adapter: where the
    // parameter's own change hook stays silent (a first value equal to its initial marker)
    // the adapter hears of the change as a listener, after this one.
    auto* p = paramPtrs[(size_t) i];
    const float plain = p->convertFrom0to1 (p->getValue());
    const float before = announcedValues[(size_t) i].exchange (plain);
    const bool first = ! announcedOnce[(size_t) i].exchange (true);

    if (first || before != plain)
        parameterValueChangedAt (i, plain);
}

void QmValueTreeHandler::ParamWatcher::parameterGestureChanged (int index, bool starting)
{
    model.undoManager.gestureChanged (index, starting);
}

void QmValueTreeHandler::getValueFromValueTree (float& value, int i) const noexcept
{
    if ((size_t) i < rawValues.size())
        value = rawValues[(size_t) i]->load();
}

void QmValueTreeHandler::setValueToValueTree (int i, float value)
{
    const OwnWrite own;
    writeParameter (i, value);
}

void QmValueTreeHandler::setValueToValueTreeWithoutUndo (int i, float value)
{
    const UnrecordedWrite unrecorded;
    writeParameter (i, value);
}

void QmValueTreeHandler::setValueFromAnyThread (int i, float value)
{
    if (! std::isfinite (value) || (size_t) i >= paramPtrs.size())
        return;

    auto* p = paramPtrs[(size_t) i];
    const float normalised = p->convertTo0to1 (value);

    if (normalised != p->getValue())
    {
        const UnrecordedWrite unrecorded;
        p->setValueNotifyingHost (normalised);
    }
}

void QmValueTreeHandler::recordUserChange (int i, float normalisedBefore, float normalisedAfter)
{
    if (unrecordedWrites > 0 || (size_t) i >= paramPtrs.size() || ! undoManager.isRecording())
        return;

    undoManager.record (std::make_unique<ParamChange> (*this, i, normalisedBefore, normalisedAfter, true), ownWrites > 0);
}

void QmValueTreeHandler::restoreNormalised (int i, float normalised)
{
    if ((size_t) i < paramPtrs.size())
        paramPtrs[(size_t) i]->setValueNotifyingHost (normalised);
}

void QmValueTreeHandler::writeParameter (int i, float value)
{
    if (! std::isfinite (value) || (size_t) i >= paramPtrs.size())
        return;

    auto tree = getParamTree (i);

    if (! tree.isValid())
    {
        auto* p = paramPtrs[(size_t) i];
        p->setValueNotifyingHost (p->convertTo0to1 (value));
        return;
    }

    // A write equal to a stale tree value would be dropped as "no change".
    syncTreeValue (tree, rawValues[(size_t) i]->load());
    tree.setProperty (valueProperty, (double) value, nullptr);
}

void QmValueTreeHandler::syncTreeValue (juce::ValueTree& tree, float live)
{
    const auto* stored = tree.getPropertyPointer (valueProperty);

    if (stored == nullptr || (float) *stored != live)
        tree.setProperty (valueProperty, (double) live, nullptr);
}

void QmValueTreeHandler::syncAllTreeValues()
{
    for (int i = 0; i < (int) paramPtrs.size(); ++i)
        if (auto tree = getParamTree (i); tree.isValid())
            syncTreeValue (tree, rawValues[(size_t) i]->load());
}

void QmValueTreeHandler::getRawValueFromValueTree (float& value, int i) const
{
    // The live value, not the tree text: the tree may lag behind host automation.
    if ((size_t) i < paramPtrs.size())
        value = juce::jlimit (0.0f, 1.0f, paramPtrs[(size_t) i]->getValue());
}

float QmValueTreeHandler::getParamInitialValue (int i) const
{
    return (size_t) i < paramPtrs.size() ? paramPtrs[(size_t) i]->getDefaultValue() : 0.0f;
}

juce::ValueTree QmValueTreeHandler::getParamTree (int i)
{
    if (! valueTreeState.state.isValid() || i < 0 || i >= paramIdList.size())
        return {};

    if (paramTrees.size() == (size_t) paramIdList.size())
    {
        const auto& cached = paramTrees[(size_t) i];

        if (cached.isValid() && cached.getParent() == valueTreeState.state)
            return cached;
    }

    rebuildParamTreeCache();
    return paramTrees[(size_t) i];
}

void QmValueTreeHandler::rebuildParamTreeCache()
{
    paramTrees.assign ((size_t) paramIdList.size(), juce::ValueTree());

    juce::HashMap<juce::String, int> indexById;

    for (int i = 0; i < paramIdList.size(); ++i)
        indexById.set (paramIdList[i], i);

    // The framework binds a parameter to the last child carrying its identifier.
    for (const auto& child : valueTreeState.state)
    {
        if (! child.hasType (paramType))
            continue;

        const auto id = child.getProperty (idProperty).toString();

        if (indexById.contains (id))
            paramTrees[(size_t) indexById[id]] = child;
    }
}

std::unique_ptr<juce::XmlElement> QmValueTreeHandler::getSnapshotAsXml() const
{
    return snapshotTree.createCopy().createXml();
}

void QmValueTreeHandler::loadSnapshotFromXml (const juce::XmlElement* xml)
{
    if (xml != nullptr)
        snapshotTree = juce::ValueTree::fromXml (*xml);
}
