/*
 * Serves each desktop request with a framework call, except web addresses, which go to the browser
 * opener given at construction. launchChooser returns a FrameworkChoice that owns the chooser and
 * the caller's callback, so the caller must keep that object for as long as the choice is wanted.
 * Its constructor decides where the window belongs, launches it, and then adjusts the dialog which
 * that launch put up. The answer arrives later, through the callback.
 */
#include "gui/files/QmJuceDesktopServices.h"

#include "gui/logic/QmTypedTextFont.h"

namespace
{
// No mode asks for several items, so the single result read in FrameworkChoice is enough. openFile
// leaves the switch and shares the final return with any value that has no case.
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

// The framework's chooser window has a size of its own (600 x 500) and keeps a margin of 12
// inside its parent. Inside an editor too small for it, it would be cut off: it then becomes a
// window of its own on the desktop, centred on the editor.
constexpr int chooserWidth = 600;
constexpr int chooserHeight = 500;
constexpr int chooserMargin = 12;

// Null stands for a window on the desktop. The margin comes off both sides, so a parent needs at
// least 624 x 524; at 623 wide the room is 599 and the answer is null.
juce::Component* parentThatHolds (juce::Component* parent)
{
    if (parent == nullptr)
        return nullptr;

    const auto room = parent->getLocalBounds().reduced (chooserMargin);
    return room.getWidth() >= chooserWidth && room.getHeight() >= chooserHeight ? parent : nullptr;
}

// The chooser's name field shows a name as it is typed (QmTypedTextFont).
void keepTypedOrder (juce::Component& dialog)
{
    // The field may sit at any depth of the dialog, so the whole component tree is walked.
    for (auto* child : dialog.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
        {
            // Starts from the field's own font, so only the typeface changes and the height stays.
            auto font = field->getFont();
            font.setTypefaceName (QmTypedTextFont::typefaceName);
            field->applyFontToAllText (font);
        }

        keepTypedOrder (*child);
    }
}

class FrameworkChoice : public QmDesktopServices::PendingChoice
{
public:
    // The first false turns the system's dialog off; the cast to FileChooserDialogBox below relies
    // on that.
    FrameworkChoice (const QmDesktopServices::ChooserRequest& request, QmDesktopServices::ChooserCallback callbackToUse)
        : chooser (request.title, request.start, request.wildcard, false, false, parentThatHolds (request.parent)),
          callback (std::move (callbackToUse))
    {
        // Becomes null if the parent is deleted, so the check after the launch stays valid.
        juce::Component::SafePointer<juce::Component> owner (request.parent);
        const bool onDesktop = parentThatHolds (request.parent) == nullptr;

        chooser.launchAsync (chooserFlags (request),
                             [this] (const juce::FileChooser& finished)
                             {
                                 // The callback may delete this object: touch nothing after it.
                                 auto done = std::move (callback);
                                 // A cancelled chooser also ends here, with juce::File() as its
                                 // result.
                                 if (done)
                                     done (finished.getResult());
                             });

        // Index 0 is the frontmost modal component. If that is not a chooser dialog, font and
        // position are left alone.
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0)))
        {
            keepTypedOrder (*box);

            // The launch centred the window on the display; it belongs over the editor.
            if (onDesktop && owner != nullptr && owner->isShowing())
                box->centreAroundComponent (owner, box->getWidth(), box->getHeight());
        }
    }

private:
    juce::FileChooser chooser;
    QmDesktopServices::ChooserCallback callback;
};
} // namespace

QmJuceDesktopServices::QmJuceDesktopServices (QmBrowserOpener::Programs browsers) : browserOpener (std::move (browsers)) {}

std::unique_ptr<QmDesktopServices::PendingChoice> QmJuceDesktopServices::launchChooser (const ChooserRequest& request,
                                                                                       ChooserCallback callback)
{
    return std::make_unique<FrameworkChoice> (request, std::move (callback));
}

std::unique_ptr<QmDesktopServices::PendingLaunch> QmJuceDesktopServices::launchInBrowser (const juce::URL& address,
                                                                                       LaunchCallback callback)
{
    return browserOpener.open (address, std::move (callback));
}

bool QmJuceDesktopServices::openFolder (const juce::File& folder)
{
    // The directory test comes first, so a path to a file is never started with its own
    // application.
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
    // The false lets the drop target copy the files but not move them.
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, source, std::move (whenDone));
}
