#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace qmtest
{
// Runs a piece of a test in processes of its own, as hosts run plug-ins: the test binary is
// started again with --qm-child=NAME and its main runs the entry registered under that name
// (with the framework started and HOME as the parent gave it) and exits with its result.
// Registered at file scope:
//     const qmtest::ChildEntry startsOnce ("settings-start", [] { ...; return 0; });
struct ChildEntry
{
    ChildEntry (const char* name, std::function<int()> entry);
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts `count` processes of the entry at once: each is held at its start until all have
// been made, then all go together. Each gets the parent's environment with `extra` added.
std::vector<pid_t> startChildren (const std::string& name, int count, const Environment& extra = {});

// Waits for a child: its exit code, or minus the signal that ended it.
int waitForChild (pid_t child);

// Called by main before anything else: runs the entry named on the command line and gives its
// exit code, or -1 when this process is no child.
int runChildEntryIfAsked (int argc, char** argv);
} // namespace qmtest
