/*
 * Starts copies of the running program and has each run one registered function. The parent passes
 * the function's name as an argument and the reading end of a pipe through an environment
 * variable. The child blocks on that pipe until the parent closes the writing end, then looks the
 * name up and returns the function's result.
 */
#include "ChildProcesses.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qmtest
{
namespace
{
constexpr const char* childOption = "--qm-child=";
constexpr const char* gateVariable = "QM_CHILD_GATE";

// Built at first use, so entries registered at file scope in other files find the map ready
// whatever the order of initialisation.
std::map<std::string, std::function<int()>>& entries()
{
    static std::map<std::string, std::function<int()>> all;
    return all;
}
} // namespace

ChildEntry::ChildEntry (const char* name, std::function<int()> entry)
{
    entries()[name] = std::move (entry);
}

std::vector<pid_t> startChildren (const std::string& name, int count, const Environment& extra)
{
    int gate[2];

    if (::pipe (gate) != 0)
        return {};

    // The children inherit the reading end; the writing end stays with the parent, whose
    // closing it lets them all go at once.
    ::fcntl (gate[1], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> variables;

    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        const auto key = entry.substr (0, entry.find ('='));
        // A variable that is about to be set again is dropped here, as the child would otherwise
        // get two entries of one name.
        bool replaced = key == gateVariable;

        for (const auto& [k, v] : extra)
            replaced = replaced || k == key;

        if (! replaced)
            variables.push_back (entry);
    }

    for (const auto& [k, v] : extra)
        variables.push_back (k + "=" + v);

    variables.push_back (std::string (gateVariable) + "=" + std::to_string (gate[0]));

    std::vector<char*> envp;
    // The pointers are taken once the list is complete, since a later push_back could move the
    // strings.
    for (auto& v : variables)
        envp.push_back (v.data());
    envp.push_back (nullptr);

    std::string self = "/proc/self/exe";
    std::string option = childOption + name;
    char* argv[] = { self.data(), option.data(), nullptr };

    std::vector<pid_t> children;

    for (int i = 0; i < count; ++i)
    {
        pid_t child = 0;

        if (::posix_spawn (&child, self.c_str(), nullptr, nullptr, argv, envp.data()) == 0)
            children.push_back (child);
    }

    ::close (gate[0]);
    ::close (gate[1]);
    return children;
}

int waitForChild (pid_t child)
{
    int status = 0;

    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return -1000;

    // Exit code 3 gives 3 and an end by signal 9 gives -9; -1000 stands apart for a failed wait.
    return WIFEXITED (status) ? WEXITSTATUS (status) : -WTERMSIG (status);
}

int runChildEntryIfAsked (int argc, char** argv)
{
    const char* name = nullptr;

    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], childOption, std::strlen (childOption)) == 0)
            name = argv[i] + std::strlen (childOption);

    if (name == nullptr)
        return -1;

    if (const char* gate = std::getenv (gateVariable))
    {
        const int fd = std::atoi (gate);
        char byte = 0;

        // No byte is ever written: read returns 0 once the last writing end is closed.
        while (::read (fd, &byte, 1) > 0)
        {
        }

        ::close (fd);
    }

    const auto entry = entries().find (name);

    if (entry == entries().end())
        return 125;

    const juce::ScopedJuceInitialiser_GUI framework;
    return entry->second();
}
} // namespace qmtest
