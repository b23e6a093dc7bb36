#include "params/QmValueTreeHandler.h"

#include <cmath>

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
} // namespace

QmValueTreeHandler::QmValueTreeHandler (juce::AudioProcessor& processor)
    : valueTreeState (processor, &undoManager)
{
}

QmValueTreeHandler::~QmValueTreeHandler() = default;

void QmValueTreeHandler::getValueFromValueTree (float& value, int i) const noexcept
{
    if ((size_t) i < rawValues.size())
        value = rawValues[(size_t) i]->load();
}

void QmValueTreeHandler::setValueToValueTree (int i, float value)
{
    // An undoable write made while an undo or redo runs would be discarded by the undo
    // manager, leaving the parameter behind: write it outside the history instead.
    writeParameter (i, value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

void QmValueTreeHandler::setValueToValueTreeWithoutUndo (int i, float value)
{
    writeParameter (i, value, nullptr);
}

void QmValueTreeHandler::setValueFromAnyThread (int i, float value)
{
    if (! std::isfinite (value) || (size_t) i >= paramPtrs.size())
        return;

    auto* p = paramPtrs[(size_t) i];
    const float normalised = p->convertTo0to1 (value);

    if (normalised != p->getValue())
        p->setValueNotifyingHost (normalised);
}

void QmValueTreeHandler::writeParameter (int i, float value, juce::UndoManager* um)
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
    tree.setProperty (valueProperty, (double) value, um);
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
