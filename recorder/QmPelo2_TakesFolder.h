#pragma once

#include "files/QmSafeFileWriter.h"

#include <functional>
#include <vector>

// Where recorded takes are written to be dragged out, and the clean-up of what earlier runs
// left there.
//
// A take holds what the user played, so it goes to a folder only the user can reach: the
// first that works of the runtime folder ($XDG_RUNTIME_DIR/QM-Pelorin2-takes), the cache
// folder ($XDG_CACHE_HOME or ~/.cache, then QM-Pelorin2-takes) and the temporary folder
// ($TMPDIR or /tmp, then QM-Pelorin2-takes-<user id>).
//
// A place is judged as the leftover sweep judges its folders (QmFolderWay, by the rule of
// QmFolderWriters): its way from the root name by name, every folder on it one that no one
// else may write into (or a sticky one, as the temporary folder is), every link on it in such
// a folder. A runtime or cache folder must then be the user's and one no one else may write
// into; the temporary folder may be everyone's when it is sticky. A takes folder is used only
// when it is a real folder (not a link) of the user's that no one else may open. Anything else
// is left exactly as it is, never changed or taken over, and the next place is tried; a take
// no place took names every place tried, what was found there (who may write into it, and
// through what) and what would make it usable.
//
// What was checked is what is used: the takes folder is held by a descriptor from its check
// on, and the write, the sweeps and the removal of a dragged take work through descriptors of
// the folders they checked (never through a path again), so a folder swapped on the way
// meanwhile leads nothing elsewhere. Each plug-in instance writes its file into a folder of its
// own inside the takes folder.
//
// Threads: any (file system only).
class QmPelo2_TakesFolder
{
public:
    static inline const juce::String folderName { "QM-Pelorin2-takes" };
    // The temporary folder is shared by all users: the name there carries the user's id.
    static inline const juce::String sharedFolderPrefix { "QM-Pelorin2-takes-" };
    // Earlier versions made folders of this prefix straight in the temporary folder.
    static inline const juce::String oldFolderPrefix { "QM-Pelorin2-take-" };
    static inline const juce::String takeFileName { "file.mid" };

    struct Place
    {
        juce::File base;         // the runtime, cache or temporary folder
        juce::File folder;       // the takes folder inside it
        bool baseIsUsersOwn;     // the runtime and cache folders must be the user's; the
                                 // temporary folder is everyone's
    };

    // The places this environment offers, most wanted first. An unset or relative
    // XDG_RUNTIME_DIR, or one that names nothing, offers none; nor does the cache without a
    // home folder or an absolute XDG_CACHE_HOME.
    static std::vector<Place> places();

    // Whether the place can take the user's takes: no failure, or why not and which folder.
    // With makeMissing a missing takes folder (and a missing cache folder) is made first, for
    // the user alone; without it a missing takes folder fails as otherError.
    static QmSafeFileWriter::Outcome check (const Place& place, bool makeMissing);

    // The takes folder of the first place that passes its check (made when missing) as the
    // outcome's target, or the failure of the first place that failed.
    static QmSafeFileWriter::Outcome find();

    // A take's write: the file written (as the outcome's target), or the failure of the first
    // place that failed, naming its folder, with why each place tried could not take it.
    struct Written : QmSafeFileWriter::Outcome
    {
        // Every place tried, in order, each as it failed.
        std::vector<QmSafeFileWriter::Outcome> tried;

        // Each place tried, one after the other: why, the folder, who else may write into it
        // where that was the reason, and what would make it usable where the plug-in can tell.
        juce::String describePlaces() const;
    };

    // Writes the bytes as "file.mid" into the instance's folder in the first place that takes
    // them, through the one safe writer: the file of the instance's last drag there is
    // replaced only once the new one is complete. A place whose folder is unusable, or whose
    // disk refuses the write (a full runtime folder, say), passes the take to the next; an
    // instance folder left without its file is removed at once.
    static Written write (const juce::MemoryBlock& bytes, const juce::String& instanceName);

    // What would make a place that failed so usable, as a phrase ("removing write for others
    // from that folder (chmod o-w)"); empty where the plug-in cannot tell.
    static juce::String remedyFor (const QmSafeFileWriter::Outcome& failed);

    // Removes a file written for one drag, and its instance folder once that holds nothing else,
    // through its way from the root (as the sweeps go).
    static void remove (const juce::File& file);

    // What a start clears away in the takes folders of every place, listing those alone:
    // instance folders that no drag has written for maxAge, and those without a take (a write
    // that failed or was cut off) that no write can still be filling. Returns how many went.
    static int removeStaleInstanceFolders (juce::RelativeTime maxAge = juce::RelativeTime::days (1));

    // Folders of the old naming in the given temporary folder that are the user's, real
    // folders (a link is never followed) and untouched for maxAge, where no one else may move
    // them (the temporary folder sticky, or no one else's to write into). Lists that folder.
    static int removeOldStyleFolders (const juce::File& temporaryFolder,
                                      juce::RelativeTime maxAge = juce::RelativeTime::days (1));

    // The start-up clean-up: instance folders at once (only the plug-in's own folders are
    // listed), old-style folders on a thread of its own, once per temporary folder in a
    // process: listing a temporary folder of 100 000 files takes longer than a start may.
    static void clearLeftoversAtStart();

    // Waits until the old-style folders are cleared (tests; the library's unload waits too).
    static void waitForClearing();

    // $TMPDIR when it names a folder by an absolute path, else /tmp.
    static juce::File temporaryFolder();

    // An instance folder holding no take is left alone this long: another process may be
    // between making it and writing its file.
    static constexpr int writeGraceSeconds = 60;

    // Calls `atEnd` with each folder once it is checked and held, before anything in it is
    // listed, made, written or removed (the takes folder of a place; the temporary folder for
    // the old-style sweep), for as long as it lives: a test swaps a folder on the way there
    // meanwhile, as another user could. Install only while nothing else runs.
    class ScopedCheckEnd
    {
    public:
        explicit ScopedCheckEnd (std::function<void (const juce::File& checked)> atEnd);
        ~ScopedCheckEnd();

    private:
        std::function<void (const juce::File&)> call;
        JUCE_DECLARE_NON_COPYABLE (ScopedCheckEnd)
    };
};
