#include "gui/files/QmJuceDesktopServices.h"

namespace
{
int chooserFlags (const QmDesktopServices::ChooserRequest& request)
{
    using Browser = juce::FileBrowserComponent;

    switch (request.mode)
    {
        case QmDesktopServices::ChooserMode::saveFile:
            return Browser::saveMode | Browser::canSelectFiles
                 | (request.warnAboutOverwriting ? Browser::warnAboutOverwriting : 0);
        case QmDesktopServices::ChooserMode::chooseFolder:
            return Browser::openMode | Browser::canSelectDirectories;
        case QmDesktopServices::ChooserMode::openFile:
            break;
    }

    return Browser::openMode | Browser::canSelectFiles;
}

class FrameworkChoice : public QmDesktopServices::PendingChoice
{
public:
    FrameworkChoice (const QmDesktopServices::ChooserRequest& request, QmDesktopServices::ChooserCallback callbackToUse)
        : chooser (request.title, request.start, request.wildcard, false, false, request.parent),
          callback (std::move (callbackToUse))
    {
        chooser.launchAsync (chooserFlags (request),
                             [this] (const juce::FileChooser& finished)
                             {
                                 // The callback may delete this object: touch nothing after it.
                                 auto done = std::move (callback);
                                 if (done)
                                     done (finished.getResult());
                             });
    }

private:
    juce::FileChooser chooser;
    QmDesktopServices::ChooserCallback callback;
};
} // namespace

std::unique_ptr<QmDesktopServices::PendingChoice> QmJuceDesktopServices::launchChooser (const ChooserRequest& request,
                                                                                       ChooserCallback callback)
{
    return std::make_unique<FrameworkChoice> (request, std::move (callback));
}

bool QmJuceDesktopServices::launchInBrowser (const juce::URL& address)
{
    return address.launchInDefaultBrowser();
}

bool QmJuceDesktopServices::openFolder (const juce::File& folder)
{
    return folder.isDirectory() && folder.startAsProcess();
}

void QmJuceDesktopServices::copyToClipboard (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String QmJuceDesktopServices::getClipboardText()
{
    return juce::SystemClipboard::getTextFromClipboard();
}

bool QmJuceDesktopServices::dragFilesOut (const juce::StringArray& files, juce::Component* source,
                                          std::function<void()> whenDone)
{
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, source, std::move (whenDone));
}
