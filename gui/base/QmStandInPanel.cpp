/*
 * Paints one theme role, or nothing, and logs calls by name so that they can be counted.
 */
#include "gui/base/QmStandInPanel.h"

QmStandInPanel::QmStandInPanel (Role fillRole) : fill (fillRole)
{
    // An opaque component must cover its bounds itself, which paint does only when there is a
    // role.
    setOpaque (fill != nullptr);
}

QmStandInPanel::~QmStandInPanel() = default;

void QmStandInPanel::paint (juce::Graphics& g)
{
    if (fill != nullptr)
        g.fillAll (((*theme).*fill)[colorIndex]);
}

void QmStandInPanel::colorMapping()
{
    record ("colorMapping");
    repaint();
}

int QmStandInPanel::countCalls (const juce::String& call) const
{
    int n = 0;

    // Matches the whole recorded string, so an entry that includes arguments is not counted under
    // its bare name.
    for (const auto& c : calls)
        n += c == call ? 1 : 0;

    return n;
}

void QmStandInPanel::record (const juce::String& call)
{
    calls.add (call);
}
