#include "BareXServer.h"
#include "ChildProcesses.h"
#include "SheetFamilies.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test binary runs with a message manager and with HOME pointing at a fresh
// temporary folder, so per-user settings and preset folders never touch the real home; the
// takes folder lies in that home's cache folder, not in the user's runtime or cache folder.
// Every test also ends by checking that it compared the contact sheets its references name it
// as writing (SheetFamilies).
int main (int argc, char** argv)
{
    if (const int childResult = qmtest::runChildEntryIfAsked (argc, argv); childResult >= 0)
        return childResult;

    ::testing::InitGoogleTest (&argc, argv);
    // Each test that ends must have compared every sheet family its references give it.
    qmtest::SheetFamilies::install();

    auto home = juce::File::createTempFile ("qm-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_RUNTIME_DIR");
    unsetenv ("XDG_CACHE_HOME");

    int result = 0;
    {
        qmtest::BareXServer xServer;
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
