#include "files/QmBackgroundFileWriter.h"

#include <algorithm>

QmBackgroundFileWriter& QmBackgroundFileWriter::shared()
{
    static QmBackgroundFileWriter writer;
    return writer;
}

QmBackgroundFileWriter::~QmBackgroundFileWriter()
{
    std::unique_lock held (lock);
    // Until the worker has left its loop for good: it takes the lock once more on its way out.
    finished.wait (held, [this] { return queue.empty() && ! workerActive; });
    held.unlock();

    if (worker.joinable())
        worker.join();
}

void QmBackgroundFileWriter::write (const juce::File& file, juce::String text, Done done, mode_t newFileMode)
{
    Job job;
    job.file = file;
    job.text = std::move (text);
    job.newFileMode = newFileMode;

    if (done != nullptr)
        job.done.push_back (std::move (done));

    enqueue (std::move (job));
}

void QmBackgroundFileWriter::run (std::function<void()> task)
{
    Job job;
    job.task = std::move (task);
    enqueue (std::move (job));
}

void QmBackgroundFileWriter::enqueue (Job job)
{
    const std::scoped_lock held (lock);

    if (job.file != juce::File())
    {
        const auto waiting = std::find_if (queue.begin(), queue.end(),
                                           [&] (const Job& j) { return j.file == job.file; });

        if (waiting != queue.end())
        {
            // Its callers learn the outcome of the text that replaced theirs.
            waiting->text = std::move (job.text);
            waiting->newFileMode = job.newFileMode;
            for (auto& d : job.done)
                waiting->done.push_back (std::move (d));
            return;
        }
    }

    queue.push_back (std::move (job));

    if (! workerActive)
    {
        // The last worker has left its loop for good; only its thread is left to join.
        if (worker.joinable())
            worker.join();

        workerActive = true;
        worker = std::thread ([this] { work(); });
    }
}

void QmBackgroundFileWriter::work()
{
    for (;;)
    {
        std::unique_lock held (lock);

        if (queue.empty())
        {
            workerActive = false;
            finished.notify_all();
            return;
        }

        running = std::move (queue.front());
        queue.pop_front();
        auto& job = *running;
        held.unlock();

        if (job.task != nullptr)
        {
            job.task();
        }
        else
        {
            const auto outcome = QmSafeFileWriter::writeText (job.file, job.text, job.newFileMode);

            // Still counted as pending: a reader meanwhile takes the text, not the old disk.
            for (auto& d : job.done)
                d (outcome);
        }

        held.lock();
        running.reset();
        finished.notify_all();
    }
}

std::optional<juce::String> QmBackgroundFileWriter::pendingText (const juce::File& file) const
{
    const std::scoped_lock held (lock);

    for (auto j = queue.rbegin(); j != queue.rend(); ++j)
        if (j->file == file)
            return j->text;

    if (running.has_value() && running->file == file && running->task == nullptr)
        return running->text;

    return std::nullopt;
}

void QmBackgroundFileWriter::waitFor (const juce::File& file)
{
    std::unique_lock held (lock);
    finished.wait (held, [&]
    {
        const bool queued = std::any_of (queue.begin(), queue.end(), [&] (const Job& j) { return j.file == file; });
        return ! queued && ! (running.has_value() && running->file == file);
    });
}

void QmBackgroundFileWriter::waitForAll()
{
    std::unique_lock held (lock);
    finished.wait (held, [&] { return queue.empty() && ! running.has_value(); });
}
