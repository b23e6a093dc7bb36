/*
 * Runs a copy of the current executable as a child and gathers the lines it writes to a pipe.
 * start() forks and keeps the pipe's read end, set not to block; read() drains it through pending
 * and hands out whole lines; kill() only sends the signal, while wait() collects the exit status
 * and forgets the process. Pipe and process end separately, so a false from read() still leaves
 * wait() to be called. A new start() overwrites pid, so an earlier child has to be waited for
 * first.
 */
#include "tools/fuzz/FuzzProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

FuzzProcess::~FuzzProcess()
{
    if (pid > 0)
    {
        // The kill comes first, as wait() blocks until the child has ended.
        kill();
        wait();
    }

    if (pipeFd >= 0)
        ::close (pipeFd);
}

bool FuzzProcess::start (const juce::StringArray& arguments, const juce::File& cwd, const juce::File& log)
{
    if (pipeFd >= 0)
        ::close (pipeFd);

    pipeFd = -1;
    pending.clear();
    cleanExit = false;

    int fds[2];

    // Close-on-exec, so that no other child inherits this child's pipe and keeps it open
    // after this one ends; above the standard descriptors, so that the child's dup2 calls
    // never overwrite one another.
    if (::pipe2 (fds, O_CLOEXEC) != 0)
        return false;

    for (auto& fd : fds)
    {
        const int moved = ::fcntl (fd, F_DUPFD_CLOEXEC, 10);
        ::close (fd);
        fd = moved;
    }

    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<std::string> strings { program.toStdString() };

    for (const auto& a : arguments)
        strings.push_back (a.toStdString());

    std::vector<char*> argv;

    // argv points into strings, which therefore must not change from here on. Everything is built
    // before the fork, because the child should not allocate memory.
    for (auto& s : strings)
        argv.push_back (s.data());

    argv.push_back (nullptr);

    const auto cwdPath = cwd.getFullPathName().toStdString();
    const auto logPath = log.getFullPathName().toStdString();

    pid = ::fork();

    if (pid < 0)
    {
        ::close (fds[0]);
        ::close (fds[1]);
        return false;
    }

    if (pid == 0)
    {
        // The child: only calls that are safe after fork until exec.
        const int logFd = ::open (logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

        if (logFd >= 0)
        {
            ::dup2 (logFd, 1);
            ::dup2 (logFd, 2);
        }

        ::dup2 (fds[1], reportFd);

        if (::chdir (cwdPath.c_str()) != 0)
            ::_exit (126);

        ::execv (argv[0], argv.data());
        ::_exit (127);
    }

    ::close (fds[1]);
    pipeFd = fds[0];
    ::fcntl (pipeFd, F_SETFL, ::fcntl (pipeFd, F_GETFL) | O_NONBLOCK);
    lastHeard = juce::Time::getMillisecondCounter();
    return true;
}

bool FuzzProcess::read (juce::StringArray& lines)
{
    if (pipeFd < 0)
        return false;

    char buffer[4096];

    for (;;)
    {
        const auto n = ::read (pipeFd, buffer, sizeof (buffer));

        if (n > 0)
        {
            pending.append (buffer, (size_t) n);
            lastHeard = juce::Time::getMillisecondCounter();
            continue;
        }

        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;

        if (n < 0 && errno == EINTR)
            continue;

        // Closed: the child is gone or going.
        ::close (pipeFd);
        pipeFd = -1;
        break;
    }

    // Lines are cut out even when the pipe has just closed, so the last ones are not lost. With
    // "begin 4", a newline and "en" pending, "begin 4" goes out and "en" stays for the next call.
    size_t start = 0;

    for (size_t newline; (newline = pending.find ('\n', start)) != std::string::npos; start = newline + 1)
        lines.add (juce::String::fromUTF8 (pending.data() + start, (int) (newline - start)));

    pending.erase (0, start);
    return pipeFd >= 0;
}

void FuzzProcess::kill()
{
    if (pid > 0)
        ::kill (pid, SIGKILL);
}

juce::String FuzzProcess::wait()
{
    if (pid <= 0)
        return "not started";

    int status = 0;

    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }

    // The system may reuse the number now, so kill() and the destructor must no longer see it.
    pid = -1;

    if (WIFEXITED (status))
    {
        cleanExit = WEXITSTATUS (status) == 0;
        return "exit " + juce::String (WEXITSTATUS (status));
    }

    if (WIFSIGNALED (status))
        return "signal " + juce::String (WTERMSIG (status)) + " (" + juce::String (::strsignal (WTERMSIG (status))) + ")";

    return "ended";
}
