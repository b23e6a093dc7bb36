#pragma once

#include "files/QmSafeFileWriter.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Writes files through QmSafeFileWriter on a thread of its own, one after another in the
// order they were asked for. The settings file is written whenever a setting changes (at each
// resize, colour or map change, at the editor's close), and the flush that makes a write safe
// takes as long as the disk wants: hundreds of milliseconds on a busy or slow disk, which the
// message thread must never wait for.
//
// A newer text for a file whose write has not begun takes the older one's place (it was made
// from it, so it holds it): the newest text is written last and a burst costs one write. Until
// a text is on the disk, pendingText gives it, so every reader in the process starts from the
// newest settings rather than from the disk.
//
// Threads: any. The worker thread runs while there is work and ends when the queue is empty;
// the object waits for it when it goes.
class QmBackgroundFileWriter
{
public:
    // Called on the worker thread once the write ended, with its outcome.
    using Done = std::function<void (const QmSafeFileWriter::Outcome&)>;

    // The one the process shares, so writes of one file by several instances stay in order.
    static QmBackgroundFileWriter& shared();

    QmBackgroundFileWriter() = default;
    ~QmBackgroundFileWriter();

    // Queues the text (as UTF-8) for the file; a file made new gets newFileMode
    // (QmSafeFileWriter::write).
    void write (const juce::File& file, juce::String text, Done done = {}, mode_t newFileMode = 0666);

    // Queues other file work (clearing leftovers), done in turn with the writes.
    void run (std::function<void()> task);

    // The newest text queued or being written for the file, none when all of it is on the
    // disk (or failed to get there).
    std::optional<juce::String> pendingText (const juce::File& file) const;

    // Waits until no write of the file is queued or running.
    void waitFor (const juce::File& file);
    // Waits until the queue is empty and the worker idle.
    void waitForAll();

private:
    struct Job
    {
        juce::File file;          // none for a task
        juce::String text;
        mode_t newFileMode = 0666;
        std::vector<Done> done;
        std::function<void()> task;
    };

    mutable std::mutex lock;
    std::condition_variable finished;
    std::deque<Job> queue;
    std::optional<Job> running;
    std::thread worker;
    bool workerActive = false;

    void enqueue (Job job);
    void work();

    JUCE_DECLARE_NON_COPYABLE (QmBackgroundFileWriter)
};
