#pragma once

#include "modulation/ModDataBase.h"
#include "modulation/QmMPE_EnvShape.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>
#include <vector>

// Settings of one modulation unit's multi-point envelope: the loop speed, the editor's
// envelope points (a value tree) and the envelope rendered into 1024 values 0..1.
//
// The unit holds a whole envelope from its construction on: the default point and its table.
// The editor only reads them until the user edits, so a session whose editor was never
// opened saves and plays what one with the editor open does.
//
// The table crosses from the message thread (editor, state loading) to the audio thread
// as a pending copy behind a spin lock and a changed flag. Writers hold the lock for the
// copy only; the engine takes the pending table with a try-lock when the flag is set and
// simply retries at its next block when a writer holds the lock, so it never waits and
// never sees a table half written.
template <typename T>
class MpeData : public ModDataBase<T>
{
public:
    using ModDataBase<T>::ids;

    static constexpr int tableSize = 1024;
    static constexpr int numSyncRates = 28;     // 0..27

    using Table = std::array<T, (size_t) tableSize>;

    MpeData();

    using Point = QmMPE_EnvShape::Point;

    // "mod" + (unitIndex + 1) + "_mpenv_frate", "_mpenv_srate", "_mpenv_sync". Also gives a
    // unit without a point tree the default envelope: the tree of the default point, and its
    // table.
    void createParamMap (int unitIndex);

    // The tree of these points as the editor writes it: type "mpe" + (unitIndex + 1), one
    // child "poinst" + k per point with "xfactor", "yfactor" and "breakflag".
    static juce::ValueTree pointTreeFor (const std::vector<Point>& points, int unitIndex);
    // The tree of an envelope that has no points of its own: the default point.
    static juce::ValueTree defaultPointTree (int unitIndex);
    // The points of a stored tree as the editor reads them (QmMPE_EnvShape::readPoints).
    static std::vector<Point> pointsOf (const juce::ValueTree& tree);

    // Any thread but the audio thread: the table of these points becomes both the engine's
    // next table and the saved copy.
    void setEnvTableFromPoints (const std::vector<Point>& points);

    // Message thread: what "Initialize All Param Values" leaves, with or without an editor:
    // the default point named "init*" and its table.
    void clearToDefault (int unitIndex);

    // Message thread. The editor's newly rendered envelope: becomes both the engine's
    // next table and the saved copy. Values that are not finite read 0, the rest are
    // limited to 0..1; entries beyond count are 0.
    void setEnvTable (const T* values, int count);
    void setEnvTable (const juce::Array<T>& values);

    // The saved copy, for the editor and for saving.
    Table getEnvTableState() const;

    // The saved copy in the stored text form (always all 1024 values).
    juce::String getMpEnvTabelStateAsString() const;

    // The stored text form of any table: 1024 single-precision values (those that are not
    // finite in single precision written as 0), 4096 bytes in the framework's base-64 form.
    static juce::String tableToText (const Table& table);

    // Restores the table from the stored text form. An empty text changes nothing. A text
    // that is not in the form changes nothing and returns false. A text that holds fewer
    // than 1024 values completes the table with 0. Values are cleaned as in setEnvTable.
    bool setMpEnvTableStateFromString (const juce::String& text);

    // Audio thread: copies a newly handed-over table into dest and returns true; returns
    // false when there is none or a writer holds the lock right now (try again later).
    bool takeEnvTable (Table& dest) noexcept;

    // The point tree, copied out or in under treeLock (the processor's save and load).
    juce::ValueTree getPointTreeCopy() const;
    void loadPointTreeFrom (const juce::ValueTree& source);

    // Message thread: copies the loop position the engine published into positionValue.
    void updateDisplayValues();

    std::atomic<T> freeRate { T (0.5) };
    std::atomic<T> syncRate { T (12) };
    std::atomic<bool> syncOn { false };
    std::atomic<bool> tableChanged { false };

    // Written by the engine on the audio thread: the loop position 0..1.
    std::atomic<T> position { T (0) };
    // Message thread only: the loop position for the editor, and a value of the envelope panel.
    juce::Value positionValue;
    juce::Value panelValue;

    // Guarded by treeLock.
    juce::ValueTree pointTree;
    juce::CriticalSection treeLock;

private:
    void setParamValAt (int index, T value) noexcept override;

    static void clean (T* values, int count) noexcept;
    void storeTable (const Table& table);

    juce::SpinLock tableLock;
    Table envTable {};        // pending copy for the engine; guarded by tableLock
    Table envTableState {};   // saved copy; guarded by tableLock
};
