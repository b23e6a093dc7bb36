#pragma once

#include "gui/files/QmDesktopServices.h"

// The desktop through the framework: its own file chooser (not the system's dialog, which
// may be missing on a plain desktop), launched asynchronously; the default browser; the file
// manager through the folder's default application; the system clipboard.
class QmJuceDesktopServices : public QmDesktopServices
{
public:
    std::unique_ptr<PendingChoice> launchChooser (const ChooserRequest& request, ChooserCallback callback) override;
    bool launchInBrowser (const juce::URL& address) override;
    bool openFolder (const juce::File& folder) override;
    void copyToClipboard (const juce::String& text) override;
    juce::String getClipboardText() override;
    bool dragFilesOut (const juce::StringArray& files, juce::Component* source, std::function<void()> whenDone) override;
};
