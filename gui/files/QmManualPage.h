#pragma once

#include <juce_core/juce_core.h>

// The manual page that the plug-in bundle carries. A Linux VST3 bundle holds the module at
// <name>.vst3/Contents/<arch>-linux/<name>.so and the page beside it at
// <name>.vst3/Contents/Resources/manual/index.html, so the page is found from the shared
// object that runs this code, wherever the host found the bundle.
//
// Threads: any (reads the file system only); the stand-in is for tests on one thread.
class QmManualPage
{
public:
    // The page for a module file at its place in a bundle.
    static juce::File forModule (const juce::File& moduleFile);

    // The shared object (or, linked into a program, the executable) this code runs in, or
    // the file a test put in its place.
    static juce::File runningModule();

    // forModule (runningModule()).
    static juce::File current();

    // Puts a module file in place of the running one for its lifetime, so a test can lay a
    // bundle out in a folder of its own.
    class ScopedModuleFile
    {
    public:
        explicit ScopedModuleFile (const juce::File& moduleFile);
        ~ScopedModuleFile();

    private:
        juce::File previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedModuleFile)
    };
};
