#include "gui/files/QmManualPage.h"

namespace
{
juce::File standInModule;
} // namespace

juce::File QmManualPage::forModule (const juce::File& moduleFile)
{
    return moduleFile.getParentDirectory().getSiblingFile ("Resources").getChildFile ("manual").getChildFile ("index.html");
}

juce::File QmManualPage::runningModule()
{
    if (standInModule != juce::File())
        return standInModule;

    // The framework finds this through dladdr on a function of its own, which is linked into
    // the plug-in's shared object: the module the host loaded, not the host's executable.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile);
}

juce::File QmManualPage::current()
{
    return forModule (runningModule());
}

QmManualPage::ScopedModuleFile::ScopedModuleFile (const juce::File& moduleFile)
    : previous (standInModule)
{
    standInModule = moduleFile;
}

QmManualPage::ScopedModuleFile::~ScopedModuleFile()
{
    standInModule = previous;
}
