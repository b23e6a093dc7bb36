#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Everything the editor asks of the desktop: file and folder choosers, web links, opening a
// folder in the file manager, the clipboard. Editor code never calls the framework for
// these directly but asks current(), so tests put a stand-in in its place and no test opens
// a dialog, a browser or a file manager.
//
// Threads: message thread only.
class QmDesktopServices
{
public:
    enum class ChooserMode
    {
        openFile,
        saveFile,
        chooseFolder
    };

    struct ChooserRequest
    {
        juce::String title;
        // Folder (or file) the chooser starts at.
        juce::File start;
        // Patterns such as "*.zip;*.qmpreset"; empty shows every file.
        juce::String wildcard;
        ChooserMode mode = ChooserMode::openFile;
        // Save mode: the chooser asks before returning a file that exists.
        bool warnAboutOverwriting = false;
        // The component the chooser belongs to (may be null). The chooser shows inside it when
        // it fits there, else as a window of its own centred on it.
        juce::Component* parent = nullptr;
    };

    // Receives the chosen file or folder, or juce::File() when the user cancelled.
    using ChooserCallback = std::function<void (const juce::File&)>;

    // An open chooser. Deleting it closes the chooser and its callback never runs, so the
    // owner (the editor, a panel) keeps it as a member and a chooser never outlives it.
    class PendingChoice
    {
    public:
        virtual ~PendingChoice() = default;
    };

    virtual ~QmDesktopServices() = default;

    // Shows a chooser and returns at once; the callback runs later on the message thread.
    [[nodiscard]] virtual std::unique_ptr<PendingChoice> launchChooser (const ChooserRequest& request,
                                                                        ChooserCallback callback) = 0;

    // Receives whether a program of the desktop opened the address.
    using LaunchCallback = std::function<void (bool opened)>;

    // A launch whose answer has not come yet. Deleting it drops the answer (the program
    // started goes on), so the owner keeps it as a member and an answer never outlives it.
    class PendingLaunch
    {
    public:
        virtual ~PendingLaunch() = default;
    };

    // Opens the address in the desktop's browser and returns at once: finding out whether a
    // program opened it takes a while, so the callback (may be empty) runs later on the
    // message thread.
    [[nodiscard]] virtual std::unique_ptr<PendingLaunch> launchInBrowser (const juce::URL& address,
                                                                          LaunchCallback callback) = 0;

    // launchInBrowser for a link whose outcome nobody is told.
    void openLink (const juce::URL& address);

    // False when the system could not start the file manager.
    virtual bool openFolder (const juce::File& folder) = 0;

    virtual void copyToClipboard (const juce::String& text) = 0;
    virtual juce::String getClipboardText() = 0;

    // Drags files out of the editor to another application (a host's track, the file
    // manager), starting at source; whenDone runs once the drag has ended, whatever its
    // outcome. False when no drag could start (whenDone does not run then).
    virtual bool dragFilesOut (const juce::StringArray& files, juce::Component* source,
                               std::function<void()> whenDone) = 0;

    // The framework's implementation, or the stand-in a test installed.
    static QmDesktopServices& current();

    // Puts a stand-in in place of the framework's implementation for its lifetime.
    class ScopedStandIn
    {
    public:
        explicit ScopedStandIn (QmDesktopServices& standIn);
        ~ScopedStandIn();

    private:
        QmDesktopServices* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedStandIn)
    };
};
