#include "gui/files/QmDesktopServices.h"
#include "gui/files/QmJuceDesktopServices.h"

#include "BareXServer.h"
#include "DesktopStandIn.h"
#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

TEST (QmDesktopServices, aStandInTakesThePlaceOfTheFrameworkForItsLifetime)
{
    auto& framework = QmDesktopServices::current();
    {
        qmtest::DesktopStandIn outer;
        EXPECT_EQ (&QmDesktopServices::current(), &outer);
        {
            qmtest::DesktopStandIn inner;
            EXPECT_EQ (&QmDesktopServices::current(), &inner);
        }
        EXPECT_EQ (&QmDesktopServices::current(), &outer);

        QmDesktopServices::current().openLink (juce::URL ("https://example.invalid/manual"));
        QmDesktopServices::current().openFolder (juce::File ("/tmp"));
        QmDesktopServices::current().copyToClipboard ("state");
        EXPECT_EQ (outer.launchedAddresses, juce::StringArray ("https://example.invalid/manual"));
        EXPECT_EQ (outer.numLaunchesWaiting(), 0) << "a link waits for no answer";
        EXPECT_EQ (outer.openedFolders.getFirst(), juce::File ("/tmp"));
        EXPECT_EQ (QmDesktopServices::current().getClipboardText(), "state");
    }
    EXPECT_EQ (&QmDesktopServices::current(), &framework);
}

TEST (QmDesktopServices, theFrameworkBrowserLaunchAnswersWhetherAProgramOpenedTheAddress)
{
    // Programs of the test's own, in the only folder searched: no browser starts.
    qmtest::TempFolder bin;
    // Each program does nothing but exit with its code: 1 for "fails", 0 for "opens".
    for (const auto& [name, code] : { std::pair ("fails", 1), std::pair ("opens", 0) })
    {
        // Plain text without a byte-order mark and with bare "\n" endings: the kernel needs "#!"
        // as the first two bytes, and a "\r" would become part of the interpreter's name.
        ASSERT_TRUE (bin[name].replaceWithText ("#!/bin/sh\nexit " + juce::String (code) + "\n", false, false, "\n"));
        // A newly written file has no execute permission, so without this neither program could be
        // started.
        ASSERT_EQ (::chmod (bin[name].getFullPathName().toRawUTF8(), 0755), 0);
    }

    QmBrowserOpener::Programs programs;
    programs.searchPath = bin.dir().getFullPathName();

    for (const bool opens : { false, true })
    {
        // With "fails" alone the answer must be false. With "fails" before "opens" the first
        // program's failure must lead on to the second, and the answer is true.
        programs.names = opens ? juce::StringArray ("fails", "opens") : juce::StringArray ("fails");
        QmJuceDesktopServices framework (programs);

        // Empty until the callback runs, which keeps "no answer yet" apart from the answer false.
        // Declared before launch, it also outlives it.
        std::optional<bool> answer;
        const auto launch = framework.launchInBrowser (juce::URL ("https://example.invalid/manual"),
                                                       [&] (bool opened) { answer = opened; });
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return answer.has_value(); }, 15000));
        EXPECT_EQ (answer, std::optional<bool> (opens));
    }
}

TEST (QmDesktopServices, aDroppedChooserNeverAnswers)
{
    qmtest::DesktopStandIn desktop;
    int answers = 0;
    juce::File answer;

    QmDesktopServices::ChooserRequest request;
    request.title = "Save preset as...";
    request.mode = QmDesktopServices::ChooserMode::saveFile;

    auto first = QmDesktopServices::current().launchChooser (request, [&] (const juce::File& f) { ++answers; answer = f; });
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.title, "Save preset as...");

    // Dropping the handle is the whole cancellation: the chooser is gone, choose() finds nothing
    // to answer and returns false, and the callback's count stays 0.
    first.reset();
    EXPECT_EQ (desktop.openChooser(), nullptr);
    EXPECT_FALSE (desktop.choose (juce::File ("/tmp/x")));
    EXPECT_EQ (answers, 0);

    // An answer may replace the chooser that gave it.
    std::unique_ptr<QmDesktopServices::PendingChoice> pending;
    // The callback assigns to pending while it is being run, which destroys the handle of the very
    // choice that is answering. Code that delivers an answer must therefore not use that choice
    // afterwards.
    pending = QmDesktopServices::current().launchChooser (request,
                                                          [&] (const juce::File& f)
                                                          {
                                                              ++answers;
                                                              answer = f;
                                                              pending = QmDesktopServices::current().launchChooser (request, {});
                                                          });
    EXPECT_TRUE (desktop.choose (juce::File ("/tmp/y")));
    EXPECT_EQ (answers, 1);
    EXPECT_EQ (answer, juce::File ("/tmp/y"));
    // The dropped chooser, the answered one and its replacement make three; the replacement is
    // still open, so cancel() has something to close.
    EXPECT_EQ (desktop.numChoosersLaunched(), 3);
    EXPECT_TRUE (desktop.cancel());
}

TEST (QmDesktopServices, theFrameworkChooserClosesWithItsOwner)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "no display";

    // Looks only at top-level desktop windows, which is enough here because the request names no
    // parent. The cast on the last return gives both returns the same type, as the lambda's
    // deduced return type requires.
    const auto findDialog = []
    {
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
            if (auto* c = dynamic_cast<juce::FileChooserDialogBox*> (juce::Desktop::getInstance().getComponent (i)))
                return c;
        return static_cast<juce::FileChooserDialogBox*> (nullptr);
    };

    QmDesktopServices::ChooserRequest request;
    request.title = "Save preset as...";
    request.start = juce::File::getSpecialLocation (juce::File::tempDirectory);
    request.mode = QmDesktopServices::ChooserMode::saveFile;
    request.warnAboutOverwriting = true;

    bool answered = false;
    auto pending = QmDesktopServices::current().launchChooser (request, [&] (const juce::File&) { answered = true; });

    auto* dialog = findDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save preset as...");
    EXPECT_TRUE (dialog->isVisible());

    // The dialog must vanish within this call, as no messages are pumped before the next check.
    // The raw dialog pointer is not to be used from here on.
    pending.reset();
    EXPECT_EQ (findDialog(), nullptr);
    EXPECT_FALSE (answered);

    // Cancelling answers with no file.
    juce::File answer ("/not/answered");
    // The answer starts as a non-empty path, so finding juce::File() later proves that the
    // callback delivered it.
    pending = QmDesktopServices::current().launchChooser (request,
                                                          [&] (const juce::File& f)
                                                          {
                                                              answered = true;
                                                              answer = f;
                                                          });
    ASSERT_NE (findDialog(), nullptr);

    juce::Button* cancel = nullptr;
    // A std::function, because the search calls itself for each child and a plain lambda cannot
    // name itself. The button is recognised by its visible text.
    std::function<void (juce::Component&)> findCancel = [&] (juce::Component& c)
    {
        if (auto* b = dynamic_cast<juce::Button*> (&c); b != nullptr && b->getButtonText() == "Cancel")
            cancel = b;
        for (auto* child : c.getChildren())
            findCancel (*child);
    };
    findCancel (*findDialog());
    ASSERT_NE (cancel, nullptr);

    // triggerClick() only posts the click, so messages must be pumped before anything happens. The
    // loop runs at most 100 slices of 20 and ends with the first answer.
    cancel->triggerClick();
    for (int slice = 0; slice < 100 && ! answered; ++slice)
        qmtest::pumpMessages (20);

    EXPECT_TRUE (answered);
    EXPECT_EQ (answer, juce::File());
    EXPECT_EQ (findDialog(), nullptr);

    EXPECT_FALSE (QmDesktopServices::current().openFolder (juce::File ("/no/such/folder")));
}

TEST (QmDesktopServices, theFrameworkChooserShowsWholeAtEveryEditorSize)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "no display";

    // The editor's sizes at 0.5x, 1x and a size between.
    for (auto size : { juce::Point<int> (570, 325), juce::Point<int> (1140, 650), juce::Point<int> (620, 520) })
    {
        SCOPED_TRACE (size.toString());
        juce::Component editor;
        editor.setBounds (400, 350, size.x, size.y);
        editor.addToDesktop (0);
        editor.setVisible (true);
        qmtest::pumpMessages (50);

        QmDesktopServices::ChooserRequest request;
        request.title = "Save preset as...";
        request.start = juce::File::getSpecialLocation (juce::File::tempDirectory);
        request.mode = QmDesktopServices::ChooserMode::saveFile;
        request.parent = &editor;

        auto pending = QmDesktopServices::current().launchChooser (request, [] (const juce::File&) {});
        // Found through the modal stack rather than the desktop's windows, because the dialog may
        // be a child of the editor.
        auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
        ASSERT_NE (dialog, nullptr);
        qmtest::pumpMessages (50);

        // Either placement is accepted: a child must lie wholly inside the editor, a window of its
        // own wholly on the editor's monitor. Together with the minimum width of 600 below, the
        // 570 wide editor leaves only the separate window.
        if (auto* parent = dialog->getParentComponent())
        {
            EXPECT_EQ (parent, &editor);
            EXPECT_TRUE (editor.getLocalBounds().contains (dialog->getBounds())) << dialog->getBounds().toString();
        }
        else
        {
            EXPECT_TRUE (dialog->isOnDesktop());
            const auto screen = dialog->getScreenBounds();
            EXPECT_TRUE (editor.getParentMonitorArea().contains (screen)) << screen.toString();
            // Centres are whole pixels, so halving odd sizes may shift them slightly; a distance
            // of 1 is allowed.
            EXPECT_LE (screen.getCentre().getDistanceFrom (editor.getScreenBounds().getCentre()), 1)
                << "centred on the editor";
        }

        EXPECT_GE (dialog->getWidth(), 600) << "the chooser keeps its own size";
        // Closes the dialog while its parent editor still exists and lets the windows go before
        // the next size is tried.
        pending.reset();
        qmtest::pumpMessages (20);
    }
}
