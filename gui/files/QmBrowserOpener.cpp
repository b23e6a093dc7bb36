#include "gui/files/QmBrowserOpener.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// How often a worker waiting for a program looks at it and at its stop flag.
constexpr auto pollInterval = std::chrono::milliseconds (10);
// How often an idle worker looks for programs that kept running and have ended since.
constexpr auto reapInterval = std::chrono::seconds (1);

juce::File findProgram (const juce::String& name, const juce::String& searchPath)
{
    for (const auto& folder : juce::StringArray::fromTokens (searchPath, ":", ""))
    {
        // An empty or relative entry would mean a folder below the host's working folder.
        if (! juce::File::isAbsolutePath (folder))
            continue;

        const auto candidate = juce::File (folder).getChildFile (name);

        if (candidate.existsAsFile() && access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }

    return {};
}

// The program's process, or -1 when it could not be started. It gets nothing of the host's:
// no input, no output, none of its open files, no blocked or ignored signals, and a session of
// its own, so a browser it starts outlives the host's terminal.
pid_t start (const juce::File& program, const std::string& address)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init (&files);
    posix_spawn_file_actions_addopen (&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2 (&files, 1, 2);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    posix_spawn_file_actions_addclosefrom_np (&files, 3);
#endif

    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t none, all;
    sigemptyset (&none);
    sigfillset (&all);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    const auto path = program.getFullPathName().toStdString();
    char* arguments[] = { const_cast<char*> (path.c_str()), const_cast<char*> (address.c_str()), nullptr };
    pid_t child = -1;
    const int error = posix_spawn (&child, path.c_str(), &files, &attributes, arguments, environ);

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&files);
    return error == 0 ? child : -1;
}

} // namespace

struct QmBrowserOpener::Ticket
{
    QmDesktopServices::LaunchCallback callback;

    void answer (bool opened)
    {
        // The callback may delete the handle: nothing of it is touched after the call.
        if (auto done = std::exchange (callback, nullptr))
            done (opened);
    }
};

class QmBrowserOpener::Launch : public QmDesktopServices::PendingLaunch
{
public:
    explicit Launch (std::shared_ptr<Ticket> t) : ticket (std::move (t)) {}
    ~Launch() override { ticket->callback = nullptr; }

private:
    std::shared_ptr<Ticket> ticket;
};

QmBrowserOpener::Programs QmBrowserOpener::Programs::desktop()
{
    Programs programs;
    programs.names = { "xdg-open", "x-www-browser", "sensible-browser", "gnome-www-browser",
                       "firefox", "chromium", "chromium-browser", "google-chrome" };

    const auto* path = std::getenv ("PATH");
    programs.searchPath = path != nullptr ? juce::String::fromUTF8 (path) : juce::String ("/usr/local/bin:/usr/bin:/bin");
    return programs;
}

QmBrowserOpener::QmBrowserOpener (Programs programsToUse) : programs (std::move (programsToUse)) {}

QmBrowserOpener::~QmBrowserOpener()
{
    {
        const std::lock_guard guard (lock);
        stop = true;
    }

    wake.notify_all();

    if (worker.joinable())
        worker.join();
}

std::unique_ptr<QmDesktopServices::PendingLaunch> QmBrowserOpener::open (const juce::URL& address,
                                                                         QmDesktopServices::LaunchCallback callback)
{
    auto ticket = std::make_shared<Ticket>();
    ticket->callback = std::move (callback);

    bool queued = true;
    {
        const std::lock_guard guard (lock);
        jobs.push_back ({ address.toString (true).toStdString(), ticket });

        if (! workerActive)
        {
            // The last worker has left its loop for good; only its thread is left to join.
            if (worker.joinable())
                worker.join();

            try
            {
                worker = std::thread ([this] { work(); });
                workerActive = true;
            }
            catch (const std::system_error&)
            {
                jobs.clear(); // this one alone: an idle worker left none
                queued = false;
            }
        }
    }

    if (queued)
        wake.notify_one();
    else
        juce::MessageManager::callAsync ([ticket] { ticket->answer (false); });

    return std::make_unique<Launch> (ticket);
}

void QmBrowserOpener::work()
{
    for (;;)
    {
        std::unique_lock guard (lock);

        // Programs that kept running are looked at now and then, so none stays a zombie;
        // with nothing to do or watch, the worker ends.
        if (jobs.empty() && ! stillRunning.empty())
            wake.wait_for (guard, reapInterval, [this] { return stop || ! jobs.empty(); });

        if (stop || (jobs.empty() && stillRunning.empty()))
        {
            workerActive = false;
            return;
        }

        std::optional<Job> job;

        if (! jobs.empty())
        {
            job = std::move (jobs.front());
            jobs.pop_front();
        }

        guard.unlock();
        reapFinished();

        if (! job.has_value())
            continue;

        const bool answer = tryPrograms (job->address);

        if (stop)
            continue; // leaves at the top, unanswered

        // Without a message manager (the framework shut down) the message is deleted unsent.
        juce::MessageManager::callAsync ([ticket = std::move (job->ticket), answer] { ticket->answer (answer); });
    }
}

bool QmBrowserOpener::tryPrograms (const std::string& address)
{
    for (const auto& name : programs.names)
    {
        if (stop)
            return false;

        const auto program = findProgram (name, programs.searchPath);

        if (program == juce::File())
            continue;

        if (const auto child = start (program, address); child > 0 && opened (child))
            return true;
    }

    return false;
}

bool QmBrowserOpener::opened (pid_t program)
{
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds (programs.settleMilliseconds);

    for (;;)
    {
        int status = 0;
        const auto ended = waitpid (program, &status, WNOHANG);

        if (ended == program)
            return WIFEXITED (status) && WEXITSTATUS (status) == 0;

        if (ended < 0 && errno == EINTR)
            continue;

        // The host collects its children itself (or ignores them): the answer is lost, and
        // the program did start.
        if (ended < 0)
            return true;

        if (stop || std::chrono::steady_clock::now() >= settled)
        {
            stillRunning.push_back (program);
            return true;
        }

        std::this_thread::sleep_for (pollInterval);
    }
}

void QmBrowserOpener::reapFinished()
{
    const auto gone = [] (pid_t program)
    {
        int status = 0;
        auto ended = waitpid (program, &status, WNOHANG);

        while (ended < 0 && errno == EINTR)
            ended = waitpid (program, &status, WNOHANG);

        return ended != 0;
    };

    stillRunning.erase (std::remove_if (stillRunning.begin(), stillRunning.end(), gone), stillRunning.end());
}
