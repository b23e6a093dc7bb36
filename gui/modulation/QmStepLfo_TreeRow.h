#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A row of the step LFO editor that keeps its settings in a small value tree, which preset
// files and clipboard text carry as one of their children. Loading shares the given tree
// (it is not copied); a tree that is not valid only replaces the stored one and changes no
// control, and the next write then starts from a fresh default tree.
class QmStepLfo_TreeRow
{
public:
    virtual ~QmStepLfo_TreeRow() = default;

    // Makes a new tree holding the defaults the row's tree.
    virtual void initializeVtState() = 0;
    // Writes the row's current settings into its tree.
    virtual void updateValueTreeState() = 0;
    // Takes the tree as the row's own and applies it to the row's controls.
    virtual void setValueTreeState (juce::ValueTree tree) = 0;

    // The tree, refreshed from the row first.
    juce::ValueTree getValueTreeState()
    {
        updateValueTreeState();
        return vtState;
    }

protected:
    juce::ValueTree vtState;
};
