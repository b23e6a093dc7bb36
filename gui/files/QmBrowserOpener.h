#pragma once

#include "gui/files/QmDesktopServices.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

// Opens addresses with the desktop's programs and finds out whether one did. A shell that
// started says nothing (it starts even where no browser is), so each program is started
// directly with the address as its one argument, in order, until one answers: an exit code of
// 0 opened the address; a program that cannot be started or exits otherwise leaves it to the
// next one; a program still running after a while opened it too, as a browser started directly
// keeps running. None left: the address was not opened.
//
// The programs are started and waited for on a worker thread of the opener's own, one address
// after the other, so the message thread never waits; the answer comes back through the
// message loop. The worker runs while there is an address to open or a program that kept
// running to collect once it ends. The destructor stops it at once (programs it started go on,
// unwatched), so an opener that lives as long as the module stops before the module's code is
// unloaded.
//
// Threads: open(), the handles and the answers on the message thread.
class QmBrowserOpener
{
public:
    struct Programs
    {
        // Program names, tried in this order.
        juce::StringArray names;
        // Folders a name is looked for in, as PATH gives them ("/usr/local/bin:/usr/bin").
        // Nothing else is searched: without folders, no program is found.
        juce::String searchPath;
        // How long a program may run before it counts as having opened the address.
        int settleMilliseconds = 3000;

        // The desktop's opener (xdg-open), then generic browser commands, in the process's PATH.
        static Programs desktop();
    };

    explicit QmBrowserOpener (Programs programsToUse);
    ~QmBrowserOpener();

    // Returns at once; the callback (may be empty) gets the answer later on the message
    // thread, unless the handle was deleted first.
    std::unique_ptr<QmDesktopServices::PendingLaunch> open (const juce::URL& address,
                                                            QmDesktopServices::LaunchCallback callback);

private:
    // An answer's way back: the callback, which only the message thread touches.
    struct Ticket;
    // The handle open() returns: deleting it empties the ticket.
    class Launch;

    struct Job
    {
        std::string address;
        std::shared_ptr<Ticket> ticket;
    };

    void work();
    // Tries the programs for one address; false also when the opener stops first.
    bool tryPrograms (const std::string& address);
    // Waits for a started program's answer (see above).
    bool opened (pid_t program);
    // Collects programs that kept running and have ended since, so none stays a zombie.
    void reapFinished();

    const Programs programs;

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;      // guarded by lock
    bool workerActive = false; // guarded by lock: the worker is in its loop
    std::thread worker;        // guarded by lock
    // Set under lock by the destructor; the worker reads it while it waits for a program too.
    std::atomic<bool> stop { false };

    std::vector<pid_t> stillRunning; // the worker's own

    JUCE_DECLARE_NON_COPYABLE (QmBrowserOpener)
};
