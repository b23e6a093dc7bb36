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

    // Stateless, so one object serves every plug-in instance of the process.
    static QmJuceDesktopServices framework;
    return framework;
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
