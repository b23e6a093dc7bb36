#pragma once

#include "gui/files/QmDesktopServices.h"

#include <memory>
#include <vector>

namespace qmtest
{
// The desktop for tests: installs itself in place of the framework's implementation for its
// lifetime, records what the editor asked for and lets the test answer open choosers and
// browser launches. No dialog, browser or file manager is ever started.
class DesktopStandIn : public QmDesktopServices
{
public:
    struct Chooser
    {
        ChooserRequest request;
        ChooserCallback callback;
        // False once answered, cancelled or dropped by its owner.
        bool open = true;
    };

    struct Launch
    {
        juce::URL address;
        LaunchCallback callback;
        // False once answered or dropped by its owner.
        bool waiting = true;
    };

    DesktopStandIn();
    ~DesktopStandIn() override;

    std::unique_ptr<PendingChoice> launchChooser (const ChooserRequest& request, ChooserCallback callback) override;
    // Records the address; the answer waits for answerLaunch().
    std::unique_ptr<PendingLaunch> launchInBrowser (const juce::URL& address, LaunchCallback callback) override;
    bool openFolder (const juce::File& folder) override;
    void copyToClipboard (const juce::String& text) override;
    juce::String getClipboardText() override;
    // Records the drag; the test ends it with endDrag().
    bool dragFilesOut (const juce::StringArray& files, juce::Component* source, std::function<void()> whenDone) override;

    // The newest chooser still open, or null.
    const Chooser* openChooser() const;
    int numChoosersLaunched() const { return (int) choosers.size(); }
    const Chooser& chooser (int index) const { return *choosers[(size_t) index]; }

    // Answers the newest open chooser with a file (or cancels it); false when none is open.
    bool choose (const juce::File& file);
    bool cancel() { return choose (juce::File()); }

    // Answers the oldest launch still waiting, as the desktop does once its programs had their
    // try; false when none waits.
    bool answerLaunch (bool opened);
    int numLaunchesWaiting() const;

    // Ends the drag in progress as a drop would; false when none is.
    bool endDrag();

    // Every address launched, answered or not.
    juce::StringArray launchedAddresses;
    juce::Array<juce::File> openedFolders;
    juce::String clipboard;
    // Files of every drag started, one entry per drag.
    juce::Array<juce::StringArray> draggedFiles;
    // What openFolder reports.
    bool launchesSucceed = true;

private:
    std::vector<std::shared_ptr<Chooser>> choosers;
    std::vector<std::shared_ptr<Launch>> launches;
    std::function<void()> dragEnd;
    ScopedStandIn installed;
};
} // namespace qmtest
