#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qmtest
{
// The visible call-out box that a panel opened in the editor (message windows, the overwrite
// question), or null.
inline juce::CallOutBox* openCallOut (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* b = dynamic_cast<juce::CallOutBox*> (child); b != nullptr && b->isVisible())
            return b;

    return nullptr;
}

// Dismisses the open call-out box and lets it go.
inline void closeCallOut (juce::Component& editor)
{
    if (auto* b = openCallOut (editor))
        b->dismiss();

    pumpMessages (20);
}

// What a call-out box shows, when it is a Content.
template <typename Content>
Content* contentOf (juce::CallOutBox* b)
{
    if (b != nullptr)
        for (auto* child : b->getChildren())
            if (auto* c = dynamic_cast<Content*> (child))
                return c;

    return nullptr;
}
} // namespace qmtest
