#pragma once

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

// Common ground of the sequencer data objects (the shared controls and the six mode data
// objects): the identifier list, the twelve-snapshot tree with its "snap1" to "snap12"
// children, and safe readers for tree values.
//
// A derived object keeps its twelve units itself, writes and reads one unit's state through
// the two hooks, and calls buildDefaultTree() at the end of its constructor, once its units
// hold their init values.
//
// Threads: the message thread, and the processor's state saves and loads, which may run on
// the host's thread and are serialised by the processor's state lock. The audio thread only
// loads the derived objects' atomic unit fields and never touches the trees or the
// identifier list.
class QmSeqDataBase
{
public:
    static constexpr int numSnapshots = 12;

    explicit QmSeqDataBase (const juce::Identifier& snapshotTreeType);
    virtual ~QmSeqDataBase() = default;

    QmSeqDataBase (const QmSeqDataBase&) = delete;
    QmSeqDataBase& operator= (const QmSeqDataBase&) = delete;

    // Fills paramIds in the object's fixed order.
    virtual void createParamMap() = 0;

    // Every unit field back to its init value; global fields and the trees stay.
    virtual void init() = 0;

    // Rebuilds snapshotTree: one child "snap<i + 1>" per unit that differs from the default.
    void updateSnapVt();

    // Restores all twelve units from a tree of the object's snapshot type. An invalid tree
    // changes nothing; a missing child resets its unit to the init values.
    virtual void loadSnapshotStateFromVt (juce::ValueTree tree);

    // Position of an identifier in paramIds (exact, case-sensitive); -1 when absent.
    int findParam (const juce::String& id) const noexcept;

    // What a snapshot recall publishes: the value that identifier position `position` of
    // paramIds shows for unit `snapshot`, clamped to 0..11 (sources as whole numbers,
    // switches as 0 or 1). False, leaving `value` alone, for a position outside the list or
    // one whose value is not kept per snapshot. The shared controls publish through their
    // own table, so the base answers false.
    virtual bool getStoredValue (int position, int snapshot, float& value) const noexcept;

    // Snapshot copy: every stored field of unit `src` onto unit `dst` (values, sources,
    // depths, modulation-active flags), each by one atomic store; the unit's own snapshot
    // index stays. Indices outside 0..11 and src == dst copy nothing. The base does nothing.
    virtual void copySnapshot (int src, int dst) noexcept;

    // True when either slot has a source of 1 or more and a depth that is not 0.
    static bool computeModActive (int src1, float dep1, int src2, float dep2) noexcept;

    // Readers for stored trees, presets and clipboard text, all outside input. A missing
    // property, or one whose number is not finite ("nan", "inf"), gives the fallback; text
    // that is no number reads as 0; every result is clamped to [lo, hi].
    static float readFloat (const QmUnitStateReader& tree, const juce::Identifier& key,
                            float fallback, float lo, float hi);
    // Whole numbers are truncated toward zero ("3.7" gives 3).
    static int readInt (const QmUnitStateReader& tree, const juce::Identifier& key,
                        int fallback, int lo, int hi);
    // On when the number is greater than 0.5.
    static bool readFlag (const QmUnitStateReader& tree, const juce::Identifier& key, bool fallback);
    // The property as a finite number; false when it is missing or not finite.
    static bool readNumber (const QmUnitStateReader& tree, const juce::Identifier& key, double& out);

    juce::StringArray paramIds;
    juce::ValueTree snapshotTree;
    juce::ValueTree defaultTree;

protected:
    // Sets one property per key of unit `unitIndex` into `state`, always the same keys in
    // the same order.
    virtual void writeUnitState (int unitIndex, QmUnitStateWriter& state) const = 0;

    // Loads unit `unitIndex` from `state`. `isDefaultState` is true when the unit's child was
    // missing and `state` reads defaultTree.
    virtual void readUnitState (int unitIndex, const QmUnitStateReader& state, bool isDefaultState) = 0;

    // Fills defaultTree from unit 0, which must hold its init values.
    void buildDefaultTree();

    // Loads every unit from the child "snap<N>" of `tree`, or from defaultTree without one.
    void loadUnitsFrom (const juce::ValueTree& tree);

    static const juce::Identifier& snapChildType (int unitIndex);

private:
    // The type of defaultTree (and of the scratch tree the comparison with it stands for).
    static const juce::Identifier& scratchTreeType();

    // A child "snap<unitIndex + 1>" holding `properties` in their order.
    juce::ValueTree makeSnapChild (int unitIndex, const std::vector<QmUnitStateWriter::Entry>& properties);

    // updateSnapVt through the framework's searches, for a defaultTree whose property list
    // cannot be viewed.
    void updateSnapVtBySearch();

    // Per unit, a tree of its child's type and the units' names (made when first needed).
    std::array<juce::ValueTree, numSnapshots> childTemplates;
};
