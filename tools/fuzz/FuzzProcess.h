#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// A child process of this program that reports on a pipe, watched from outside so that its
// crash or hang never takes the watcher down. The child's file descriptor 3 is the report
// pipe; its standard output and error go to a log file. Linux only, like the plug-in.
class FuzzProcess
{
public:
    static constexpr int reportFd = 3;

    FuzzProcess() = default;
    ~FuzzProcess();

    // Starts this program's executable with the arguments in folder cwd. False when it could
    // not start.
    bool start (const juce::StringArray& arguments, const juce::File& cwd, const juce::File& log);

    // The pipe to wait on (poll), -1 once it has closed.
    int fd() const noexcept { return pipeFd; }

    // Reads what the pipe holds now; complete lines go to lines. False once the pipe closed
    // (the child ended or closed it).
    bool read (juce::StringArray& lines);

    // Stops the child at once (a hang).
    void kill();

    // Waits for the child to end: "exit 0", "exit 3", "signal 11 (Segmentation fault)".
    juce::String wait();
    bool endedCleanly() const noexcept { return cleanExit; }

    bool isRunning() const noexcept { return pid > 0; }
    juce::uint32 lastHeard = 0;

private:
    pid_t pid = -1;
    int pipeFd = -1;
    std::string pending;
    bool cleanExit = false;

    JUCE_DECLARE_NON_COPYABLE (FuzzProcess)
};
