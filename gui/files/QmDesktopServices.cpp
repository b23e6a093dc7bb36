#include "gui/files/QmDesktopServices.h"

#include "gui/files/QmJuceDesktopServices.h"

namespace
{
QmDesktopServices* standIn = nullptr;
} // namespace

QmDesktopServices& QmDesktopServices::current()
{
    if (standIn != nullptr)
        return *standIn;

    // One object serves every plug-in instance of the process. It goes with the module's
    // statics, which stops its browser opener's worker before the code it runs is unloaded.
    static QmJuceDesktopServices framework;
    return framework;
}

void QmDesktopServices::openLink (const juce::URL& address)
{
    const auto unanswered = launchInBrowser (address, {});
}

QmDesktopServices::ScopedStandIn::ScopedStandIn (QmDesktopServices& replacement)
    : previous (standIn)
{
    standIn = &replacement;
}

QmDesktopServices::ScopedStandIn::~ScopedStandIn()
{
    standIn = previous;
}
