#include "core/QmSeqDataBase.h"

#include <cmath>

QmSeqDataBase::QmSeqDataBase (const juce::Identifier& snapshotTreeType)
    : snapshotTree (snapshotTreeType),
      defaultTree ("DefaultTree")
{
}

juce::Identifier QmSeqDataBase::snapChildType (int unitIndex)
{
    return juce::Identifier ("snap" + juce::String (unitIndex + 1));
}

void QmSeqDataBase::buildDefaultTree()
{
    defaultTree.removeAllProperties (nullptr);
    defaultTree.removeAllChildren (nullptr);
    writeUnitState (0, defaultTree);
}

void QmSeqDataBase::updateSnapVt()
{
    snapshotTree.removeAllChildren (nullptr);

    juce::ValueTree scratch ("DefaultTree");

    for (int i = 0; i < numSnapshots; ++i)
    {
        writeUnitState (i, scratch);

        if (defaultTree.isEquivalentTo (scratch))
            continue;

        juce::ValueTree child (snapChildType (i));
        child.copyPropertiesFrom (scratch, nullptr);
        snapshotTree.appendChild (child, nullptr);
    }
}

void QmSeqDataBase::loadSnapshotStateFromVt (juce::ValueTree tree)
{
    if (! tree.isValid())
        return;

    loadUnitsFrom (tree);
}

void QmSeqDataBase::loadUnitsFrom (const juce::ValueTree& tree)
{
    for (int i = 0; i < numSnapshots; ++i)
    {
        const auto child = tree.getChildWithName (snapChildType (i));

        if (child.isValid())
            readUnitState (i, child, false);
        else
            readUnitState (i, defaultTree, true);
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

bool QmSeqDataBase::readNumber (const juce::ValueTree& tree, const juce::Identifier& key, double& out)
{
    const auto* v = tree.getPropertyPointer (key);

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

float QmSeqDataBase::readFloat (const juce::ValueTree& tree, const juce::Identifier& key,
                                float fallback, float lo, float hi)
{
    double d = fallback;
    readNumber (tree, key, d);
    return (float) juce::jlimit ((double) lo, (double) hi, d);
}

int QmSeqDataBase::readInt (const juce::ValueTree& tree, const juce::Identifier& key,
                            int fallback, int lo, int hi)
{
    double d = fallback;
    readNumber (tree, key, d);
    // Clamp before the conversion, which is undefined outside the range of int.
    return (int) std::trunc (juce::jlimit ((double) lo, (double) hi, d));
}

bool QmSeqDataBase::readFlag (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback)
{
    double d = 0.0;

    if (! readNumber (tree, key, d))
        return fallback;

    return d > 0.5;
}
