#pragma once

#include "tools/fuzz/FuzzKind.h"

#include <map>
#include <memory>
#include <vector>

class FuzzMutator;
class FuzzProcess;

// The watching side of a run: has a child process write the seeds and check their round
// trips, makes the damaged files batch by batch and has child processes load them, a few at
// once. A child that crashes or stops reporting for longer than the timeout is ended; the
// file it was loading is kept, tried again alone, and the rest of its batch goes on in a
// new child. At the end it prints (and writes into the output folder) the files per kind,
// what the loaders took and refused, the faults, crashes and hangs, and the slowest loads.
class FuzzDriver
{
public:
    struct Options
    {
        int files = 10000;
        juce::int64 seed = 1;
        juce::File out;
        int jobs = 3;
        int batch = 100;
        int timeoutSeconds = 20;
        std::vector<const FuzzKind*> kinds;
        // Files kept per kind of fault (crashes and hangs are always kept).
        int keepPerFault = 5;
        int settleMs = 3;
        // Only write the damaged files into the output folder's "files", loading none.
        bool writeOnly = false;
    };

    explicit FuzzDriver (Options options);
    ~FuzzDriver();

    // 0 when every round trip was identical and no file crashed, hung or left a fault.
    int run();

private:
    enum class Outcome { pending, loaded, crash, hang };

    struct FileRecord
    {
        const FuzzKind* kind = nullptr;
        juce::String description;
        Outcome outcome = Outcome::pending;
        bool taken = false;
        double ms = 0.0;
        juce::StringArray faults, messages;
        juce::String how;          // the child's end, for a crash or hang
        juce::String alone;        // the same file tried alone: "again" or "not alone"
        juce::File kept;
    };

    struct Batch
    {
        std::vector<int> files;
        bool confirm = false;      // one kept file, tried alone
        juce::File folder;
    };

    struct Slot;

    bool makeSeeds();
    int writeFiles();
    void writeBatch (Batch& batch);
    void startBatch (Slot& slot, Batch batch);
    void handleLine (Slot& slot, const juce::String& line);
    void childEnded (Slot& slot, bool hung);
    void keep (int index, const juce::File& source, const juce::String& folderName, const juce::String& why);
    juce::String report() const;
    juce::File fileOf (const Batch& batch, int index) const;

    static juce::String faultSignature (const juce::String& fault);

    Options options;
    juce::File seedsFolder, workFolder;
    std::unique_ptr<FuzzMutator> mutator;
    std::vector<FileRecord> records;
    std::vector<Batch> queue;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<std::pair<juce::String, juce::String>> roundTrips;
    std::map<juce::String, int> faultCounts;
    std::map<juce::String, int> faultExample;
    juce::StringArray childTroubles;
    int batchCounter = 0;
    double seconds = 0.0;
};
