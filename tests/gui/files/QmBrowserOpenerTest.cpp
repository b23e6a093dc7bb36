#include "gui/files/QmBrowserOpener.h"

#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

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

TEST (QmBrowserOpener, answersLaterThroughTheMessageLoop)
{
    FakePrograms fake;
    // Ends (failing) only once the test lets it go, so the call cannot have waited for it.
    fake.add ("opener", "while [ ! -e '" + fake.folder["go"].getFullPathName() + "' ]; do sleep 0.02; done; code=1");
    QmBrowserOpener opener (fake.programs ({ "opener" }, 60000));

    std::optional<bool> answer;
    bool onMessageThread = false;
    const auto launch = opener.open (address,
                                     [&] (bool opened)
                                     {
                                         answer = opened;
                                         onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                     });
    EXPECT_FALSE (answer.has_value());

    ASSERT_TRUE (waitUntil ([&] { return fake.logHas ("opener 1 " + address.toString (true)); }));
    ASSERT_TRUE (fake.folder["go"].create());
    ASSERT_TRUE (waitUntil ([&] { return fake.logHas ("opener ended"); }));
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    EXPECT_FALSE (answer.has_value()) << "answered outside the message loop";

    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return answer.has_value(); }));
    EXPECT_EQ (answer, std::optional<bool> (false));
    EXPECT_TRUE (onMessageThread);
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
