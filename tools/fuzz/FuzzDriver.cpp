/*
 * Runs a fuzzing session from one thread that hands files to child processes, so that a crash or
 * hang while loading costs a child and not the session. A child first writes the valid seed files,
 * from which the mutator makes a damaged file for an index and a run seed. run() splits the
 * indexes into batches of one kind, keeps up to options.jobs children busy from the queue, and
 * polls their output. handleLine turns the lines into results in records, and childEnded blames
 * the file that was loading, then queues what is left. Once no child runs and the queue is empty,
 * report() sums up the records.
 */
#include "tools/fuzz/FuzzDriver.h"

#include "tools/fuzz/FuzzChecks.h"
#include "tools/fuzz/FuzzLoader.h"
#include "tools/fuzz/FuzzMutator.h"
#include "tools/fuzz/FuzzProcess.h"

#include <poll.h>

#include <algorithm>
#include <iostream>

// One place for a running child, used again for batch after batch. batch.files before next are
// finished, and current tells childEnded which file to blame when the child stops.
struct FuzzDriver::Slot
{
    FuzzProcess process;
    Batch batch;
    size_t next = 0;     // position in the batch of the next file to report
    int current = -1;    // the file being loaded, -1 between files
    // Lies inside the batch folder, so it is lost with that folder unless childEnded copies it
    // out.
    juce::File log;
};

namespace
{
juce::String padded (const juce::String& s, int width)
{
    return s.paddedRight (' ', width);
}

juce::String number (double v, int width)
{
    return juce::String (v, 0).paddedLeft (' ', width);
}

juce::String number (int v, int width)
{
    return juce::String (v).paddedLeft (' ', width);
}
} // namespace

// The seeds folder stays after a run, since the report names it for loading a file again; the work
// folder is emptied when run() begins and removed when it finishes.
FuzzDriver::FuzzDriver (Options o) : options (std::move (o))
{
    seedsFolder = options.out.getChildFile ("seeds");
    workFolder = options.out.getChildFile ("work");
}

// Defined here because destroying the slots needs the complete Slot type.
FuzzDriver::~FuzzDriver() = default;

// Keeps the name of the check and the subject of the fault, and drops the values. "midi: event at
// sample 600 of block 2" has nothing to cut and becomes "midi: event at sample # of block #".
juce::String FuzzDriver::faultSignature (const juce::String& fault)
{
    // "parameter: fx_tp = 99 outside -24..24" and "parameter: fx_tp = -30 ..." count as one.
    const int colon = fault.indexOf (": ");
    auto rest = fault.substring (colon + 2);

    // Each cut works on what the earlier ones left. A match at position 0 is passed over, as
    // cutting there would leave no subject.
    for (const char* cut : { " = ", ": ", " outside ", " normalised ", " (" })
        if (const int at = rest.indexOf (cut); at > 0)
            rest = rest.substring (0, at);

    return FuzzChecks::digitsAsOne (fault.substring (0, colon + 2) + rest);
}

// Index 7 gives a name starting with "00007-". writeBatch and the later copies into the result
// folders both rely on this name, so batch.folder must be set before the call.
juce::File FuzzDriver::fileOf (const Batch& batch, int index) const
{
    const auto& kind = *records[(size_t) index].kind;
    return batch.folder.getChildFile (juce::String (index).paddedLeft ('0', 5) + "-" + kind.name + kind.extension);
}

// Lets a child write one valid file per kind, then loads these into the mutator. Returns false
// when the child cannot start or when a seed is missing or empty, and then there is no mutator to
// make files with.
bool FuzzDriver::makeSeeds()
{
    seedsFolder.deleteRecursively();
    seedsFolder.createDirectory();
    const auto folder = workFolder.getChildFile ("seeds");
    folder.createDirectory();

    FuzzProcess child;

    if (! child.start ({ "--make-seeds", seedsFolder.getFullPathName(), "--work", folder.getFullPathName() }, folder,
                       options.out.getChildFile ("seeds.log")))
        return false;

    juce::StringArray lines;

    for (;;)
    {
        // The 200 ms limit lets the silence check below run even when the child writes nothing.
        pollfd p { child.fd(), POLLIN, 0 };
        ::poll (&p, 1, 200);
        const bool open = child.read (lines);

        if (! open)
            break;

        // Six times the limit for a file: with 10 seconds, the child may be silent for 60. The
        // unsigned subtraction stays right when the millisecond counter wraps round to zero.
        if (juce::Time::getMillisecondCounter() - child.lastHeard > (juce::uint32) options.timeoutSeconds * 1000u * 6u)
        {
            child.kill();
            break;
        }
    }

    // Runs after a kill as well as after a normal end; the text goes into the error message below.
    const auto how = child.wait();

    for (const auto& line : lines)
        if (line.startsWith ("roundtrip "))
        {
            // "roundtrip KIND identical" splits at the first space into the kind and the result,
            // which may itself contain spaces. run() accepts no result but "identical".
            const auto rest = line.fromFirstOccurrenceOf (" ", false, false);
            roundTrips.emplace_back (rest.upToFirstOccurrenceOf (" ", false, false), rest.fromFirstOccurrenceOf (" ", false, false));
        }

    FuzzMutator::Seeds seeds;

    // Covers all the kinds there are, not just those chosen in the options, so one missing seed
    // stops the run.
    for (const auto& kind : fuzzKinds())
    {
        juce::MemoryBlock bytes;

        if (! seedsFolder.getChildFile (FuzzLoader::seedName (kind)).loadFileAsData (bytes) || bytes.isEmpty())
        {
            std::cerr << "qm_file_fuzzer: no seed of kind " << kind.name << " (" << how << ", see "
                      << options.out.getChildFile ("seeds.log").getFullPathName() << ")\n";
            return false;
        }

        seeds[kind.name] = bytes;
    }

    mutator = std::make_unique<FuzzMutator> (std::move (seeds));
    return true;
}

// Gives the batch a folder of its own, fills it with the files and adds the list the child reads.
// Sets batch.folder, which fileOf needs.
void FuzzDriver::writeBatch (Batch& batch)
{
    // The counter keeps children that run side by side out of each other's folders.
    batch.folder = workFolder.getChildFile ("batch-" + juce::String (++batchCounter));
    batch.folder.deleteRecursively();
    batch.folder.createDirectory();

    juce::String list;

    for (int index : batch.files)
    {
        auto& record = records[(size_t) index];
        const auto file = fileOf (batch, index);

        // A second try uses the very file that was kept; if that copy is not there, the file is
        // made again from its seed and index.
        if (batch.confirm && record.kept.existsAsFile())
        {
            record.kept.copyFileTo (file);
        }
        else
        {
            auto made = mutator->make (*record.kind, options.seed, index);
            record.description = made.description;
            file.replaceWithData (made.bytes.getData(), made.bytes.getSize());
        }

        // One line per file: index, kind and path, separated by tabs. The index comes back in the
        // child's output lines.
        list << index << "\t" << record.kind->name << "\t" << file.getFullPathName() << "\n";
    }

    batch.folder.getChildFile ("list.tsv").replaceWithText (list);
}

// writeBatch has to come before the move, as it fills in the folder from which the paths below are
// built. A child that does not start leaves an entry in childTroubles, which makes run() return 1.
void FuzzDriver::startBatch (Slot& slot, Batch batch)
{
    writeBatch (batch);
    slot.batch = std::move (batch);
    slot.next = 0;
    slot.current = -1;
    slot.log = slot.batch.folder.getChildFile ("child.log");

    if (! slot.process.start ({ "--load-list", slot.batch.folder.getChildFile ("list.tsv").getFullPathName(), "--seeds",
                                seedsFolder.getFullPathName(), "--work", slot.batch.folder.getChildFile ("w").getFullPathName(),
                                "--settle", juce::String (options.settleMs) },
                              slot.batch.folder, slot.log))
        childTroubles.add ("could not start a child for " + slot.batch.folder.getFileName());
}

// Reads one line of the child's output: a word, a file index and, for some words, more text. "end
// 12 1 3.5" says that file 12 finished loading, was taken, and needed 3.5 ms. Other words change
// nothing.
void FuzzDriver::handleLine (Slot& slot, const juce::String& line)
{
    const auto word = line.upToFirstOccurrenceOf (" ", false, false);
    const auto rest = line.fromFirstOccurrenceOf (" ", false, false);
    const int index = rest.getIntValue();

    // The index comes from another process and is used to reach into records, so one out of range
    // drops the line.
    if (index < 0 || index >= (int) records.size())
        return;

    auto& record = records[(size_t) index];
    const auto text = rest.fromFirstOccurrenceOf (" ", false, false);

    if (slot.batch.confirm)
    {
        // A kept file tried again: its first result stands; only the progress counts.
        if (word == "begin")
            slot.current = index;
        else if (word == "end")
        {
            slot.current = -1;
            ++slot.next;
        }

        return;
    }

    if (word == "begin")
    {
        // Stays set until the matching "end"; if the child stops in between, this file gets the
        // blame.
        slot.current = index;
        record.faults.clear();
        record.messages.clear();
    }
    else if (word == "fault")
    {
        record.faults.add (text);
    }
    else if (word == "message")
    {
        record.messages.addIfNotAlreadyThere (text);
    }
    else if (word == "end")
    {
        record.outcome = Outcome::loaded;
        // text is "1 3.5" here: the leading integer is the taken flag, and the part after the
        // space is the time.
        record.taken = text.getIntValue() != 0;
        record.ms = text.fromFirstOccurrenceOf (" ", false, false).getDoubleValue();
        slot.current = -1;
        ++slot.next;

        // A file with several faults is copied only once, as its note lists all of them.
        bool kept = false;

        for (const auto& fault : record.faults)
        {
            const auto signature = record.kind->name + juce::String (" ") + faultSignature (fault);

            // The count is raised after the comparison, so only the first occurrence of a
            // signature records its example file.
            if (faultCounts[signature]++ == 0)
                faultExample[signature] = index;

            // The count already includes this fault: with keepPerFault at 3, the first three
            // occurrences qualify. The copy has to be made now, because the batch folder goes when
            // the child ends.
            if (! kept && faultCounts[signature] <= options.keepPerFault)
            {
                keep (index, fileOf (slot.batch, index), "faults", record.faults.joinIntoString ("\n"));
                kept = true;
            }
        }
    }
}

// Copies a file out of its batch folder and writes a note beside it with its kind, index, run seed
// and damage, which tell how it was made.
void FuzzDriver::keep (int index, const juce::File& source, const juce::String& folderName, const juce::String& why)
{
    auto& record = records[(size_t) index];
    const auto folder = options.out.getChildFile (folderName);
    folder.createDirectory();
    const auto target = folder.getChildFile (source.getFileName());

    if (source != target)
        source.copyFileTo (target);

    // writeBatch takes the file from here when it is tried again alone.
    record.kept = target;
    target.getSiblingFile (target.getFileName() + ".about.txt")
        .replaceWithText ("kind: " + juce::String (record.kind->name) + "\nfile index: " + juce::String (index)
                          + "\nrun seed: " + juce::String (options.seed) + "\ndamage: " + record.description + "\n" + why + "\n");
}

// Settles a batch whose child has closed its output or gone silent. A second try only records how
// it went; otherwise a file that was loading is marked as a crash or hang and queued to be tried
// alone. The unfinished rest is queued again, and the batch folder goes last, after the file and
// log have been copied from it.
void FuzzDriver::childEnded (Slot& slot, bool hung)
{
    if (hung)
        slot.process.kill();

    const auto ended = slot.process.wait();
    // After a kill, the way the process ended would only describe the kill, so the time limit is
    // named instead.
    const auto how = hung ? "no answer for " + juce::String (options.timeoutSeconds) + " s" : ended;
    auto& batch = slot.batch;
    const int failed = slot.current;

    if (batch.confirm)
    {
        // A batch for a second try holds exactly one file.
        auto& record = records[(size_t) batch.files.front()];

        if (failed >= 0)
            record.alone = juce::String (hung ? "hangs" : "crashes") + " again when loaded alone (" + how + ")";
        else if (slot.next > 0)
            record.alone = "loads alone without trouble: only after the files before it";
        else
            record.alone = "not tried alone: the child ended first (" + how + ")";
    }
    else if (failed >= 0)
    {
        auto& record = records[(size_t) failed];
        record.outcome = hung ? Outcome::hang : Outcome::crash;
        record.how = how;
        juce::StringArray before;

        // With files 4, 10 and 16 and a crash in 10, next is 1 and the list holds just 4. These
        // files matter when the failure depends on what was loaded earlier.
        for (size_t i = 0; i < slot.next; ++i)
            before.add (juce::String (batch.files[i]));

        // Must come before the second try is queued, as that one copies the kept file.
        keep (failed, fileOf (batch, failed), hung ? "hangs" : "crashes",
              (hung ? "hang: " : "crash: ") + how + "\nearlier files of its batch: "
                  + (before.isEmpty() ? juce::String ("none") : before.joinIntoString (" ")));
        const auto logs = options.out.getChildFile ("logs");
        logs.createDirectory();
        slot.log.copyFileTo (logs.getChildFile (juce::String (failed) + ".log"));
        queue.insert (queue.begin(), Batch { { failed }, true, {} });
        // Steps over the failed file, so that the rest of the batch does not begin with it again.
        ++slot.next;
    }
    else if (! slot.process.endedCleanly() || hung)
    {
        childTroubles.add ("the child of " + batch.folder.getFileName() + " ended outside a file: " + how
                           + (slot.next == 0 ? " before its first file" : ""));
    }

    // The rest of the batch goes on in a new child, unless this one never got going.
    const bool started = slot.next > 0 || failed >= 0;

    // At least one file is behind next here, so the queued rest is shorter than the batch and
    // repeated crashes cannot go on for ever. With files 4, 10 and 16 and a crash in 10, the rest
    // is 16 alone, and it goes ahead of the second try of 10.
    if (! batch.confirm && started && slot.next < batch.files.size())
        queue.insert (queue.begin(), Batch { std::vector<int> (batch.files.begin() + (long) slot.next, batch.files.end()), false, {} });

    // batch refers to slot.batch, so the folder must be deleted before the reset loses its path.
    batch.folder.deleteRecursively();
    slot.batch = {};
}

// Returns 0 when every file loaded without faults, every round trip was identical and no child
// caused trouble, otherwise 1.
int FuzzDriver::run()
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    options.out.createDirectory();
    workFolder.deleteRecursively();
    workFolder.createDirectory();

    std::cout << "qm_file_fuzzer: writing the seeds and checking their round trips..." << std::endl;

    if (! makeSeeds())
        return 1;

    records.resize ((size_t) options.files);

    // Kinds take turns: with three kinds, file 7 is of kind 7 % 3 = 1. The kind thus depends on
    // the list of kinds as well as on the index, and the list must not be empty.
    for (int i = 0; i < options.files; ++i)
        records[(size_t) i].kind = options.kinds[(size_t) i % options.kinds.size()];

    if (options.writeOnly)
        return writeFiles();

    // Batches of one kind each: a child keeps one editor and one kind's preset folder.
    for (const auto* kind : options.kinds)
    {
        Batch batch;

        for (int i = 0; i < options.files; ++i)
        {
            if (records[(size_t) i].kind != kind)
                continue;

            batch.files.push_back (i);

            // The exchange queues the full batch and leaves an empty one to fill. With three kinds
            // and batches of 20, a batch spans 60 indexes, so the sort below puts the batches
            // starting at 0, 1 and 2 in round 0 and those starting at 60, 61 and 62 in round 1.
            if ((int) batch.files.size() == options.batch)
                queue.push_back (std::exchange (batch, {}));
        }

        // The last batch of a kind may be shorter than the others.
        if (! batch.files.empty())
            queue.push_back (batch);
    }

    // Interleave the kinds, so that slow kinds do not all run at the end.
    std::stable_sort (queue.begin(), queue.end(), [this] (const Batch& a, const Batch& b)
                      { return a.files.front() / ((int) options.kinds.size() * options.batch)
                               < b.files.front() / ((int) options.kinds.size() * options.batch); });

    for (int i = 0; i < options.jobs; ++i)
        slots.push_back (std::make_unique<Slot>());

    // Starting at -1 makes the first pass print a progress line, even with no file done.
    int done = 0, lastShown = -1;

    for (;;)
    {
        for (auto& slot : slots)
            if (! slot->process.isRunning() && ! queue.empty())
            {
                auto batch = queue.front();
                queue.erase (queue.begin());
                startBatch (*slot, std::move (batch));
            }

        // Built anew on each pass, because children end and start between passes.
        std::vector<pollfd> fds;

        for (auto& slot : slots)
            if (slot->process.isRunning() && slot->process.fd() >= 0)
                fds.push_back ({ slot->process.fd(), POLLIN, 0 });

        // An empty list of children is not enough: childEnded may have queued more work in the
        // previous pass.
        if (fds.empty() && queue.empty())
            break;

        ::poll (fds.data(), (nfds_t) fds.size(), 200);

        for (auto& slot : slots)
        {
            if (! slot->process.isRunning())
                continue;

            juce::StringArray lines;
            const bool open = slot->process.read (lines);

            // The last lines are handled before the end of the child, since they decide which file
            // was loading when it stopped.
            for (const auto& line : lines)
                handleLine (*slot, line);

            if (! open)
                childEnded (*slot, false);
            else if (juce::Time::getMillisecondCounter() - slot->process.lastHeard > (juce::uint32) options.timeoutSeconds * 1000u)
                childEnded (*slot, true);
        }

        done = (int) std::count_if (records.begin(), records.end(), [] (const FileRecord& r) { return r.outcome != Outcome::pending; });

        if (done / 500 != lastShown)
        {
            lastShown = done / 500;
            std::cout << "  " << done << " of " << options.files << " files" << std::endl;
        }
    }

    // Set before report(), which prints it.
    seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    const auto text = report();
    std::cout << text;
    options.out.getChildFile ("summary.txt").replaceWithText (text);

    juce::String table = "index\tkind\toutcome\ttaken\tms\tfaults\tdamage\n";

    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& r = records[i];
        const char* outcome = r.outcome == Outcome::crash ? "crash" : r.outcome == Outcome::hang ? "hang"
                                                          : r.outcome == Outcome::loaded ? "loaded" : "not run";
        // Tabs and line breaks in the description become spaces, so that each file stays on one
        // row with its columns in place.
        table << (int) i << "\t" << r.kind->name << "\t" << outcome << "\t" << (r.taken ? 1 : 0) << "\t" << juce::String (r.ms, 2)
              << "\t" << r.faults.size() << "\t" << r.description.replaceCharacters ("\t\n", "  ") << "\n";
    }

    options.out.getChildFile ("files.tsv").replaceWithText (table);
    workFolder.deleteRecursively();

    // A refused file does not count against the run: it loaded to its end, just without being
    // taken.
    const bool clean = std::all_of (records.begin(), records.end(),
                                    [] (const FileRecord& r) { return r.outcome == Outcome::loaded && r.faults.isEmpty(); })
                       && std::all_of (roundTrips.begin(), roundTrips.end(), [] (const auto& t) { return t.second == "identical"; })
                       && childTroubles.isEmpty();
    return clean ? 0 : 1;
}

// Writes the damaged files for inspection without loading them. make gets the same kind, run seed
// and index as in writeBatch. Needs the mutator, so makeSeeds must have succeeded first.
int FuzzDriver::writeFiles()
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    Batch all { {}, false, options.out.getChildFile ("files") };
    all.folder.deleteRecursively();
    all.folder.createDirectory();
    juce::String list = "index\tkind\tdamage\n";

    for (int i = 0; i < options.files; ++i)
    {
        auto& record = records[(size_t) i];
        const auto made = mutator->make (*record.kind, options.seed, i);
        fileOf (all, i).replaceWithData (made.bytes.getData(), made.bytes.getSize());
        list << i << "\t" << record.kind->name << "\t" << made.description.replaceCharacters ("\t\n", "  ") << "\n";
    }

    all.folder.getChildFile ("files.tsv").replaceWithText (list);
    workFolder.deleteRecursively();
    std::cout << "wrote " << options.files << " files into " << all.folder.getFullPathName() << " in "
              << juce::String ((juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, 1) << " s\n";
    return 0;
}

// Builds the summary from the records and counters without changing them.
juce::String FuzzDriver::report() const
{
    juce::String s;
    s << "\nFile fuzzer: " << options.files << " files, run seed " << options.seed << ", " << options.jobs << " jobs, "
      << juce::String (seconds, 0) << " s\n\n";

    s << "Round trips (each kind's valid file loaded into a fresh instance and saved again):\n";

    for (const auto& [kind, result] : roundTrips)
        s << "  " << padded (kind, 14) << result << "\n";

    s << "\n  " << padded ("kind", 14) << "  files  taken refused  faults crashes   hangs  slowest ms\n";

    struct Row
    {
        int files = 0, taken = 0, refused = 0, faulty = 0, crashes = 0, hangs = 0;
        double slowest = 0.0;
        int slowestIndex = -1;
    };

    std::map<const FuzzKind*, Row> rows;
    Row all;

    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& r = records[i];

        // Each file is added twice, to the row of its kind and to the total.
        for (auto* row : { &rows[r.kind], &all })
        {
            ++row->files;
            // Taken and refused count finished loads only; crashes and hangs have their own
            // columns. A file with faults is counted in the faults column in addition to its
            // outcome.
            row->taken += r.outcome == Outcome::loaded && r.taken ? 1 : 0;
            row->refused += r.outcome == Outcome::loaded && ! r.taken ? 1 : 0;
            row->faulty += r.faults.isEmpty() ? 0 : 1;
            row->crashes += r.outcome == Outcome::crash ? 1 : 0;
            row->hangs += r.outcome == Outcome::hang ? 1 : 0;

            // On equal times the earlier file stays. If no finished load took more than 0 ms,
            // slowestIndex remains -1 and the section on the slowest load is left out.
            if (r.outcome == Outcome::loaded && r.ms > row->slowest)
            {
                row->slowest = r.ms;
                row->slowestIndex = (int) i;
            }
        }
    }

    auto line = [&s] (const juce::String& name, const Row& row)
    {
        s << "  " << padded (name, 14) << number (row.files, 7) << number (row.taken, 7)
          << number (row.refused, 8) << number (row.faulty, 8) << number (row.crashes, 8)
          << number (row.hangs, 8) << number (row.slowest, 12) << "\n";
    };

    // Follows the order of the options, as the map is sorted by pointer. A kind without files gets
    // a row of zeros.
    for (const auto* kind : options.kinds)
        line (kind->name, rows[kind]);

    line ("all", all);

    if (const auto notRun = std::count_if (records.begin(), records.end(), [] (const FileRecord& r) { return r.outcome == Outcome::pending; });
        notRun > 0)
        s << "\n" << (int) notRun << " files were not loaded: their child ended before them (below).\n";

    if (all.slowestIndex >= 0)
    {
        const auto& r = records[(size_t) all.slowestIndex];
        s << "\nSlowest load: file " << all.slowestIndex << " (" << r.kind->name << ", " << juce::String (r.ms, 1) << " ms): "
          << r.description << "\n";
    }

    auto listTroubles = [&] (Outcome outcome, const char* title, const char* folder)
    {
        int n = 0;

        for (size_t i = 0; i < records.size(); ++i)
        {
            const auto& r = records[i];

            if (r.outcome != outcome)
                continue;

            // Prints the title with the first match, so an outcome that did not occur leaves no
            // empty section.
            if (n++ == 0)
                s << "\n" << title << " (kept in " << options.out.getChildFile (folder).getFullPathName() << "):\n";

            s << "  " << (int) i << " " << r.kind->name << ": " << r.how << "; " << r.alone << "; " << r.description.substring (0, 160)
              << "\n";
        }
    };

    listTroubles (Outcome::crash, "Crashes", "crashes");
    listTroubles (Outcome::hang, "Hangs", "hangs");

    if (! faultCounts.empty())
    {
        s << "\nFaults (files per fault; up to " << options.keepPerFault << " kept in "
          << options.out.getChildFile ("faults").getFullPathName() << "):\n";

        // handleLine enters a signature's example together with its first count, so at() finds one
        // for each signature here.
        for (const auto& [signature, count] : faultCounts)
            s << "  " << number (count, 6) << "  " << signature << " (first: file " << faultExample.at (signature) << ")\n";
    }

    for (const auto& trouble : childTroubles)
        s << "\n" << trouble;

    s << "\nEvery file: " << options.out.getChildFile ("files.tsv").getFullPathName()
      << "\nLoad one again: qm_file_fuzzer --load KIND FILE --seeds " << seedsFolder.getFullPathName() << "\n";
    return s;
}
