#include "gui/files/QmBrowserOpener.h"

#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <sys/stat.h>

namespace
{
// Opener programs of our own in a folder of their own: the only folder the opener searches,
// so no test ever reaches a real browser. Each writes "<name> <number of arguments> <first
// argument>" to a log as it starts, runs its body, writes "<name> ended" and exits with the
// code its body set (0 if none).
struct FakePrograms
{
    qmtest::TempFolder folder { "qm-openers" };

    juce::File log() const { return folder["log.txt"]; }
    juce::File bin() const { return folder["bin"]; }

    void add (const juce::String& name, const juce::String& body, bool executable = true) const
    {
        const auto file = bin().getChildFile (name);
        ASSERT_TRUE (bin().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("#!/bin/sh\n"
                                           "echo \"" + name + " $# $1\" >> '" + log().getFullPathName() + "'\n"
                                           + body + "\n"
                                           "echo \"" + name + " ended\" >> '" + log().getFullPathName() + "'\n"
                                           "exit ${code:-0}\n",
                                           false, false, "\n"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), executable ? 0755 : 0644), 0);
    }

    void exitsWith (const juce::String& name, int code) const { add (name, "code=" + juce::String (code)); }

    // Executable, but the system cannot start it: its interpreter is missing.
    void cannotStart (const juce::String& name) const
    {
        const auto file = bin().getChildFile (name);
        ASSERT_TRUE (bin().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("#!/no/such/interpreter\n", false, false, "\n"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0755), 0);
    }

    // Runs until the file named `flag` in the folder is removed (the test removes it at its end).
    void keepsRunning (const juce::String& name, const juce::String& flag = "running") const
    {
        ASSERT_TRUE (folder[flag].create());
        add (name, "while [ -e '" + folder[flag].getFullPathName() + "' ]; do sleep 0.02; done");
    }

    // The settling time is far longer than a program that exits needs, even on a busy machine.
    QmBrowserOpener::Programs programs (const juce::StringArray& names, int settleMilliseconds = 4000) const
    {
        QmBrowserOpener::Programs p;
        p.names = names;
        // A relative entry and a missing folder before ours are passed over.
        p.searchPath = "bin:" + folder["missing"].getFullPathName() + ":" + bin().getFullPathName();
        p.settleMilliseconds = settleMilliseconds;
        return p;
    }

    juce::StringArray logLines() const
    {
        juce::StringArray lines;
        lines.addLines (log().loadFileAsString().trimEnd());
        lines.removeEmptyStrings();
        return lines;
    }

    bool logHas (const juce::String& line) const { return logLines().contains (line); }
};

// Waits without running the message loop.
bool waitUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMilliseconds);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    return true;
}

// Lets a held program go after a long while, should the test never get to it: an open()
// that waited for its program would otherwise wait for ever. Whether it had to is the test's
// finding; the time only bounds how long a failing test takes.
class LetGoAtLast
{
public:
    explicit LetGoAtLast (juce::File flagFile) : flag (std::move (flagFile)) {}

    ~LetGoAtLast()
    {
        {
            const std::lock_guard guard (lock);
            finished = true;
        }
        wake.notify_all();
        thread.join();
    }

    bool fired() const { return hasFired; }

private:
    juce::File flag;
    std::mutex lock;
    std::condition_variable wake;
    bool finished = false; // guarded by lock
    std::atomic<bool> hasFired { false };
    std::thread thread { [this]
                         {
                             std::unique_lock guard (lock);
                             if (! wake.wait_for (guard, std::chrono::seconds (30), [this] { return finished; }))
                             {
                                 hasFired = true;
                                 flag.deleteFile();
                             }
                         } };
};

// The answer the opener gives for one address, waited for through the message loop.
std::optional<bool> answerFor (QmBrowserOpener& opener, const juce::URL& address)
{
    std::optional<bool> answer;
    const auto launch = opener.open (address, [&] (bool opened) { answer = opened; });
    qmtest::pumpMessagesUntil ([&] { return answer.has_value(); }, 15000);
    return answer;
}

const juce::URL address ("https://example.invalid/manual page.html");
} // namespace

TEST (QmBrowserOpener, triesTheProgramsInOrderUntilOneOpensTheAddress)
{
    struct Case
    {
        const char* what;
        std::function<void (const FakePrograms&)> lay;
        bool opened;
        juce::StringArray started;
    };

    const Case cases[] = {
        { "every program fails",
          [] (const FakePrograms& f)
          {
              f.exitsWith ("first", 1);
              f.exitsWith ("second", 4);
              f.add ("third", "kill -9 $$");
          },
          false,
          { "first", "second", "third" } },
        { "no program exists", [] (const FakePrograms&) {}, false, {} },
        { "a later one opens it",
          [] (const FakePrograms& f)
          {
              f.exitsWith ("first", 3);
              f.exitsWith ("second", 0);
              f.exitsWith ("third", 0);
          },
          true,
          { "first", "second" } },
        { "ones that cannot be started are passed over",
          [] (const FakePrograms& f)
          {
              f.add ("first", "", false);
              f.cannotStart ("second");
              f.add ("third", "");
          },
          true,
          { "third" } },
        { "one keeps running",
          [] (const FakePrograms& f)
          {
              f.exitsWith ("first", 1);
              f.keepsRunning ("second");
              f.exitsWith ("third", 0);
          },
          true,
          { "first", "second" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FakePrograms fake;
        c.lay (fake);
        QmBrowserOpener opener (fake.programs ({ "first", "second", "third" }));

        EXPECT_EQ (answerFor (opener, address), std::optional<bool> (c.opened));

        // Each started with the address as its one argument, as it is, without a shell.
        juce::StringArray started;
        for (const auto& line : fake.logLines())
        {
            if (line.endsWith (" ended"))
                continue;
            EXPECT_EQ (line.fromFirstOccurrenceOf (" ", false, false), "1 " + address.toString (true));
            started.add (line.upToFirstOccurrenceOf (" ", false, false));
        }
        EXPECT_EQ (started.joinIntoString (","), c.started.joinIntoString (","));

        fake.folder["running"].deleteFile();
    }
}

// Opening an address (the manual, say) leaves the message thread free. Shown by order, not by
// time: the program waits until the test lets it go, which the test does only once open() has
// returned and the message loop has run, so an open() that waited for its program could only
// return after the safety net below had let the program go.
TEST (QmBrowserOpener, openReturnsWhileItsProgramRunsAndTheAnswerComesThroughTheMessageLoop)
{
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    FakePrograms fake;
    // Runs until the test deletes the file (or the folder goes with the test), then fails.
    const auto hold = fake.folder["hold"];
    ASSERT_TRUE (hold.create());
    fake.add ("opener", "while [ -e '" + hold.getFullPathName() + "' ]; do sleep 0.02; done; code=1");
    // A program that runs on never counts as having opened the address here: only its end answers.
    QmBrowserOpener opener (fake.programs ({ "opener" }, 600000));
    LetGoAtLast safetyNet (hold);

    const auto started = "opener 1 " + address.toString (true);
    std::optional<bool> answer;
    bool onMessageThread = false;
    const auto launch = opener.open (address,
                                     [&] (bool opened)
                                     {
                                         answer = opened;
                                         onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                     });
    const bool endedBeforeOpenReturned = fake.logHas ("opener ended");

    EXPECT_FALSE (endedBeforeOpenReturned) << "open() returned only after its program had ended: it waited for it";
    EXPECT_FALSE (safetyNet.fired()) << "open() returned only once the safety net let its program go";
    ASSERT_TRUE (waitUntil ([&] { return fake.logHas (started); }, 20000)) << "the program never started";

    // The message loop runs while the program does, and no answer comes before its end.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([delivered] { return *delivered; }));
    EXPECT_FALSE (fake.logHas ("opener ended")) << "the program ended before the test let it go";
    EXPECT_FALSE (answer.has_value()) << "answered while its program still ran";

    ASSERT_TRUE (hold.deleteFile());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return answer.has_value(); }, 20000)) << "no answer after the program ended";
    EXPECT_EQ (answer, std::optional<bool> (false)) << "the program failed (exit code 1)";
    EXPECT_TRUE (onMessageThread) << "answered outside the message loop";
    EXPECT_TRUE (fake.logHas ("opener ended"));
    EXPECT_FALSE (safetyNet.fired());
}

TEST (QmBrowserOpener, aDroppedLaunchOrAStoppedOpenerNeverAnswers)
{
    FakePrograms fake;
    fake.keepsRunning ("opener");
    auto opener = std::make_unique<QmBrowserOpener> (fake.programs ({ "opener" }, 300));

    // Dropped before its answer came: the program goes on, nobody is told.
    int answers = 0;
    auto launch = opener->open (address, [&] (bool) { ++answers; });
    launch.reset();
    ASSERT_TRUE (waitUntil ([&] { return fake.logLines().size() == 1; }));
    qmtest::pumpMessages (800);
    EXPECT_EQ (answers, 0);
    EXPECT_EQ (fake.logLines().joinIntoString ("|"), "opener 1 " + address.toString (true)) << "still running";

    // An opener that goes (the module unloads) while it waits for a program stops waiting at
    // once, and its answer never comes.
    opener = std::make_unique<QmBrowserOpener> (fake.programs ({ "opener" }, 60000));
    launch = opener->open (address, [&] (bool) { ++answers; });
    ASSERT_TRUE (waitUntil ([&] { return fake.logLines().size() == 2; }));

    const auto before = std::chrono::steady_clock::now();
    opener.reset();
    EXPECT_LT (std::chrono::steady_clock::now() - before, std::chrono::seconds (30)) << "it waited for the program";
    qmtest::pumpMessages (100);
    EXPECT_EQ (answers, 0);

    fake.folder["running"].deleteFile();
    EXPECT_TRUE (waitUntil ([&] { return fake.logLines().size() == 4; })) << "both programs ran on, to their end";
}
