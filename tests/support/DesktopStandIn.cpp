/*
 * Plays the desktop from memory. A chooser or browser launch becomes a record shared between a
 * list here and the handle returned to the caller; dropping the handle marks the record closed, so
 * a later answer passes over it, while the list keeps it for tests to count and read. Choosers are
 * answered newest first, launches oldest first. A drag is only a stored end callback, run by
 * endDrag().
 */
#include "DesktopStandIn.h"

#include <algorithm>
#include <utility>

namespace qmtest
{
namespace
{
class StandInChoice : public QmDesktopServices::PendingChoice
{
public:
    explicit StandInChoice (std::shared_ptr<DesktopStandIn::Chooser> c) : chooser (std::move (c)) {}
    ~StandInChoice() override { chooser->open = false; }

private:
    std::shared_ptr<DesktopStandIn::Chooser> chooser;
};

class StandInLaunch : public QmDesktopServices::PendingLaunch
{
public:
    explicit StandInLaunch (std::shared_ptr<DesktopStandIn::Launch> l) : launch (std::move (l)) {}

    // Also runs when the callback drops the handle during answerLaunch(). The callback has been
    // moved out of the record by then, so clearing the field does not destroy the function still
    // running.
    ~StandInLaunch() override
    {
        launch->waiting = false;
        launch->callback = nullptr;
    }

private:
    std::shared_ptr<DesktopStandIn::Launch> launch;
};
} // namespace

// The installed member is declared last, so it is set up once the lists exist and torn down before
// they go.
DesktopStandIn::DesktopStandIn() : installed (*this) {}

DesktopStandIn::~DesktopStandIn() = default;

std::unique_ptr<QmDesktopServices::PendingChoice> DesktopStandIn::launchChooser (const ChooserRequest& request,
                                                                                ChooserCallback callback)
{
    choosers.push_back (std::make_shared<Chooser> (Chooser { request, std::move (callback), true }));
    return std::make_unique<StandInChoice> (choosers.back());
}

std::unique_ptr<QmDesktopServices::PendingLaunch> DesktopStandIn::launchInBrowser (const juce::URL& address,
                                                                                LaunchCallback callback)
{
    launchedAddresses.add (address.toString (true));
    launches.push_back (std::make_shared<Launch> (Launch { address, std::move (callback), true }));
    return std::make_unique<StandInLaunch> (launches.back());
}

bool DesktopStandIn::answerLaunch (bool opened)
{
    for (const auto& launch : launches)
    {
        if (! launch->waiting)
            continue;

        // Kept alive here: the callback may drop its owner's handle.
        auto launchToAnswer = launch;
        // Marked answered before the callback runs, so a nested answerLaunch() goes on to the next
        // waiting launch.
        launchToAnswer->waiting = false;

        if (auto callback = std::exchange (launchToAnswer->callback, nullptr))
            callback (opened);

        // Leaves without stepping the loop: a callback that launches again grows the vector, which
        // can invalidate the loop's iterators.
        return true;
    }

    return false;
}

int DesktopStandIn::numLaunchesWaiting() const
{
    return (int) std::count_if (launches.begin(), launches.end(), [] (const auto& l) { return l->waiting; });
}

bool DesktopStandIn::openFolder (const juce::File& folder)
{
    openedFolders.add (folder);
    return launchesSucceed;
}

void DesktopStandIn::copyToClipboard (const juce::String& text)
{
    clipboard = text;
}

juce::String DesktopStandIn::getClipboardText()
{
    return clipboard;
}

bool DesktopStandIn::dragFilesOut (const juce::StringArray& files, juce::Component*, std::function<void()> whenDone)
{
    draggedFiles.add (files);
    dragEnd = std::move (whenDone);
    return true;
}

bool DesktopStandIn::endDrag()
{
    // Taken out before it runs, so a drag started by the callback stays stored for the next
    // endDrag(). The explicit null is needed because a moved-from std::function is left in an
    // unspecified state.
    auto done = std::move (dragEnd);
    dragEnd = nullptr;

    if (! done)
        return false;

    done();
    return true;
}

const DesktopStandIn::Chooser* DesktopStandIn::openChooser() const
{
    for (auto it = choosers.rbegin(); it != choosers.rend(); ++it)
        if ((*it)->open)
            return it->get();

    return nullptr;
}

bool DesktopStandIn::choose (const juce::File& file)
{
    // With three choosers launched and the third already closed, the second gets the file.
    for (auto it = choosers.rbegin(); it != choosers.rend(); ++it)
    {
        if (! (*it)->open)
            continue;

        // Kept alive here: the callback may drop its owner's handle.
        auto chooserToAnswer = *it;
        chooserToAnswer->open = false;

        if (auto callback = std::move (chooserToAnswer->callback))
            callback (file);

        return true;
    }

    return false;
}
} // namespace qmtest
