#pragma once

#include "gui/files/QmBrowserOpener.h"
#include "gui/files/QmDesktopServices.h"

// The desktop through the framework: its own file chooser (not the system's dialog, which
// may be missing on a plain desktop), launched asynchronously; the browser through the
// desktop's programs (QmBrowserOpener), which say whether one opened the address; the file
// manager through the folder's default application; the system clipboard.
class QmJuceDesktopServices : public QmDesktopServices
{
public:
    explicit QmJuceDesktopServices (QmBrowserOpener::Programs browsers = QmBrowserOpener::Programs::desktop());

    std::unique_ptr<PendingChoice> launchChooser (const ChooserRequest& request, ChooserCallback callback) override;
    std::unique_ptr<PendingLaunch> launchInBrowser (const juce::URL& address, LaunchCallback callback) override;
    bool openFolder (const juce::File& folder) override;
    void copyToClipboard (const juce::String& text) override;
    juce::String getClipboardText() override;
    bool dragFilesOut (const juce::StringArray& files, juce::Component* source, std::function<void()> whenDone) override;

private:
    QmBrowserOpener browserOpener;
};
