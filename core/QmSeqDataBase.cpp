#include "core/QmSeqDataBase.h"

#include "core/QmTreeProperties.h"

#include <algorithm>
#include <array>
#include <cmath>

QmSeqDataBase::QmSeqDataBase (const juce::Identifier& snapshotTreeType)
    : snapshotTree (snapshotTreeType),
      defaultTree (scratchTreeType())
{
}

const juce::Identifier& QmSeqDataBase::snapChildType (int unitIndex)
{
    static const auto types = []
    {
        std::array<juce::Identifier, numSnapshots> t;

        for (int i = 0; i < numSnapshots; ++i)
            t[(size_t) i] = "snap" + juce::String (i + 1);

        return t;
    }();

    return types[(size_t) juce::jlimit (0, numSnapshots - 1, unitIndex)];
}

void QmSeqDataBase::buildDefaultTree()
{
    defaultTree.removeAllProperties (nullptr);
    defaultTree.removeAllChildren (nullptr);

    QmUnitStateWriter writer (defaultTree);
    writeUnitState (0, writer);

    childTemplates = {};
}

namespace
{
using Entry = QmUnitStateWriter::Entry;

// What the framework's comparison of two property sets answers for the defaults and a
// unit's list: names in the same places compare value by value, from the first name out
// of place on each remaining default is looked up by name.
bool equalsDefaults (const QmTreeProperties& defaults, const std::vector<Entry>& unit)
{
    const int num = defaults.size();

    if ((size_t) num != unit.size())
        return false;

    for (int i = 0; i < num; ++i)
    {
        if (defaults[i].name == unit[(size_t) i].name)
        {
            if (defaults[i].value != unit[(size_t) i].value)
                return false;

            continue;
        }

        for (int j = i; j < num; ++j)
        {
            const auto found = std::find_if (unit.begin(), unit.end(),
                                             [&] (const Entry& e) { return e.name == defaults[j].name; });

            if (found == unit.end() || ! (defaults[j].value == found->value))
                return false;
        }

        return true;
    }

    return true;
}

bool sameNames (const QmTreeProperties& tree, const std::vector<Entry>& list)
{
    if (! tree.isValid() || (size_t) tree.size() != list.size())
        return false;

    for (int i = 0; i < tree.size(); ++i)
        if (tree[i].name != list[(size_t) i].name)
            return false;

    return true;
}

void setEach (juce::ValueTree& tree, const std::vector<Entry>& list)
{
    for (const auto& e : list)
        tree.setProperty (e.name, e.value, nullptr);
}
} // namespace

void QmSeqDataBase::updateSnapVt()
{
    const QmTreeProperties defaults (defaultTree);

    if (! defaults.isValid())
    {
        updateSnapVtBySearch();
        return;
    }

    snapshotTree.removeAllChildren (nullptr);

    // Every unit is written over the list of the one before, as into one tree reused for all
    // twelve that starts empty: a value stays where the next unit's is equal and of the same
    // type. The first unit writes the defaults' names (checked, else it starts from an empty
    // list), over values that match nothing, so the list starts as an empty tree would.
    std::vector<Entry> unit;
    unit.reserve ((size_t) defaults.size());

    for (int j = 0; j < defaults.size(); ++j)
        unit.emplace_back (defaults[j].name, juce::var());

    QmUnitStateWriter writer (unit);
    writeUnitState (0, writer);

    if (! writer.wroteEveryPlaceInOrder())
    {
        unit.clear();
        writer.rewind();
        writeUnitState (0, writer);
    }

    // The reused tree's type and (no) children took part in the comparison too.
    const bool comparable = defaultTree.hasType (scratchTreeType()) && defaultTree.getNumChildren() == 0;

    for (int i = 0; i < numSnapshots; ++i)
    {
        if (i > 0)
        {
            writer.rewind();
            writeUnitState (i, writer);
        }

        if (comparable && equalsDefaults (defaults, unit))
            continue;

        snapshotTree.appendChild (makeSnapChild (i, unit), nullptr);
    }
}

juce::ValueTree QmSeqDataBase::makeSnapChild (int unitIndex, const std::vector<Entry>& properties)
{
    // A tree of the child's type and names, made once with one search per name; each child
    // is a copy of it with the unit's values written in place.
    auto& model = childTemplates[(size_t) unitIndex];

    if (! sameNames (QmTreeProperties (model), properties))
    {
        model = juce::ValueTree (snapChildType (unitIndex));
        setEach (model, properties);
    }

    auto child = model.createCopy();
    const QmTreeProperties view (child);

    if (! sameNames (view, properties))
    {
        child = juce::ValueTree (snapChildType (unitIndex));
        setEach (child, properties);
        return child;
    }

    for (int j = 0; j < view.size(); ++j)
        view.setValue (j, properties[(size_t) j].value);

    return child;
}

void QmSeqDataBase::updateSnapVtBySearch()
{
    snapshotTree.removeAllChildren (nullptr);

    juce::ValueTree scratch (scratchTreeType());

    for (int i = 0; i < numSnapshots; ++i)
    {
        QmUnitStateWriter writer (scratch);
        writeUnitState (i, writer);

        if (defaultTree.isEquivalentTo (scratch))
            continue;

        juce::ValueTree child (snapChildType (i));
        child.copyPropertiesFrom (scratch, nullptr);
        snapshotTree.appendChild (child, nullptr);
    }
}

const juce::Identifier& QmSeqDataBase::scratchTreeType()
{
    static const juce::Identifier type ("DefaultTree");
    return type;
}

void QmSeqDataBase::loadSnapshotStateFromVt (juce::ValueTree tree)
{
    if (! tree.isValid())
        return;

    loadUnitsFrom (tree);
}

void QmSeqDataBase::loadUnitsFrom (const juce::ValueTree& tree)
{
    QmUnitStateReader unitState;
    QmUnitStateReader defaultState;
    bool defaultsIndexed = false;

    for (int i = 0; i < numSnapshots; ++i)
    {
        const auto child = tree.getChildWithName (snapChildType (i));

        if (child.isValid())
        {
            unitState.reset (child);
            readUnitState (i, unitState, false);
            continue;
        }

        if (! defaultsIndexed)
        {
            defaultState.reset (defaultTree);
            defaultsIndexed = true;
        }

        readUnitState (i, defaultState, true);
    }
}

int QmSeqDataBase::findParam (const juce::String& id) const noexcept
{
    return paramIds.indexOf (id);
}

bool QmSeqDataBase::getStoredValue (int, int, float&) const noexcept
{
    return false;
}

void QmSeqDataBase::copySnapshot (int, int) noexcept
{
}

bool QmSeqDataBase::computeModActive (int src1, float dep1, int src2, float dep2) noexcept
{
    return (src1 >= 1 && dep1 != 0.0f) || (src2 >= 1 && dep2 != 0.0f);
}

bool QmSeqDataBase::readNumber (const QmUnitStateReader& tree, const juce::Identifier& key, double& out)
{
    const auto* v = tree.find (key);

    if (v == nullptr)
        return false;

    // Numbers kept in memory convert directly; text from XML goes through the string parse,
    // which accepts "nan" and "inf".
    const double d = static_cast<double> (*v);

    if (! std::isfinite (d))
        return false;

    out = d;
    return true;
}

float QmSeqDataBase::readFloat (const QmUnitStateReader& tree, const juce::Identifier& key,
                                float fallback, float lo, float hi)
{
    double d = fallback;
    readNumber (tree, key, d);
    return (float) juce::jlimit ((double) lo, (double) hi, d);
}

int QmSeqDataBase::readInt (const QmUnitStateReader& tree, const juce::Identifier& key,
                            int fallback, int lo, int hi)
{
    double d = fallback;
    readNumber (tree, key, d);
    // Clamp before the conversion, which is undefined outside the range of int.
    return (int) std::trunc (juce::jlimit ((double) lo, (double) hi, d));
}

bool QmSeqDataBase::readFlag (const QmUnitStateReader& tree, const juce::Identifier& key, bool fallback)
{
    double d = 0.0;

    if (! readNumber (tree, key, d))
        return fallback;

    return d > 0.5;
}
