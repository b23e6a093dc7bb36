#include "gui/files/QmManualPage.h"

#include <gtest/gtest.h>

TEST (QmManualPage, liesInTheResourcesOfTheBundleThatHoldsTheModule)
{
    const juce::File module ("/home/u/.vst3/QM-Pelorin2.vst3/Contents/x86_64-linux/QM-Pelorin2.so");
    EXPECT_EQ (QmManualPage::forModule (module).getFullPathName(),
               "/home/u/.vst3/QM-Pelorin2.vst3/Contents/Resources/manual/index.html");
}

TEST (QmManualPage, theRunningModuleIsTheBinaryThisCodeIsLinkedInto)
{
    // Here the code is linked into the test program, so that is the module the lookup must
    // find (in a host it is the plug-in's shared object, never the host).
    const auto self = juce::File ("/proc/self/exe").getLinkedTarget();
    EXPECT_EQ (QmManualPage::runningModule(), self);

    {
        const juce::File module ("/tmp/x.vst3/Contents/x86_64-linux/x.so");
        QmManualPage::ScopedModuleFile standIn (module);
        EXPECT_EQ (QmManualPage::current(), QmManualPage::forModule (module));
    }

    EXPECT_EQ (QmManualPage::runningModule(), self);
}
