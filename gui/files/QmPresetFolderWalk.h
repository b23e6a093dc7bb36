#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// One walk over a preset folder, shared by every preset menu and preset arrow: whole-state
// presets (".zip"), effect and rack presets, envelope and step LFO presets.
//
// Sub-folders are followed through symbolic links, but each real folder is walked at most
// once (a link back to an ancestor or a sibling adds nothing) and no deeper than maxDepth
// levels below the root; hidden folders are skipped. A file counts when its name ends in the
// extension, with the exact case ("x.ZIP" is no ".zip" preset). Folders and files are
// sorted by full path as the framework orders files (case-sensitive here). Bounded in all:
// past maxFolders folders or maxFiles files the rest is left out.
//
// The menus list the same walk in two layouts; each returns the file list behind the item
// ids (id firstId + k stands for entry k) and can fill a menu with it:
// - nested (whole-state presets): sub-folders are nested sub-menus, and at every level the
//   sub-folders come before the folder's own files, so ids run depth-first; hidden files
//   are left out.
// - flat (effect, rack, envelope and step LFO presets): every sub-folder at any depth is a
//   sub-menu of the first level, in path order, holding its own files (hidden ones
//   included); the root's files follow, hidden ones left out.
// An empty sub-folder gives an empty, enabled sub-menu. The item whose path equals the
// ticked path exactly is ticked (the first one only).
//
// Threads: message thread (menus); the walk itself touches only the file system.
class QmPresetFolderWalk
{
public:
    static constexpr int maxDepth = 16;
    static constexpr int maxFolders = 4096;
    static constexpr int maxFiles = 16384;

    struct Folder
    {
        juce::File path;
        // 0 for the root.
        int depth = 0;
        // Indices into getFolders(), in path order.
        std::vector<int> subFolders;
        // Files with the extension, hidden ones included, in path order.
        std::vector<juce::File> files;
    };

    // Walks at once. Nothing is found when root is not a folder.
    QmPresetFolderWalk (const juce::File& root, const juce::String& extension);

    // The root first; empty when the root is not a folder.
    const std::vector<Folder>& getFolders() const noexcept { return folders; }

    juce::StringArray nestedList (juce::PopupMenu* menu = nullptr, int firstId = 1,
                                  const juce::String& tickedPath = {}) const;
    juce::StringArray flatList (juce::PopupMenu* menu = nullptr, int firstId = 1,
                                const juce::String& tickedPath = {}) const;

    // The 1-based neighbour of the current file for the preset arrows, 0 for none: with no
    // current file, next gives 1 and previous the entry before the last (N - 1); a current
    // file not in the list gives 1; otherwise the neighbour, wrapping at both ends.
    static int arrowIndex (const juce::StringArray& files, const juce::String& currentFile, bool next);

private:
    struct Listing;

    void walk (const juce::File& root);
    void addNested (int folder, juce::PopupMenu* menu, Listing& listing) const;

    juce::String extension;
    std::vector<Folder> folders;
};
