/*
 * Walks up from a panel and fails at the first hidden component below the topmost one.
 */
#include "gui/base/QmPanelVisibility.h"

#include <juce_audio_processors/juce_audio_processors.h>

bool QmPanelVisibility::isShownInItsWindow (const juce::Component& panel)
{
    const juce::Component* c = &panel;

    for (; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    // Off the desktop, an editor at the top passes even with its own visible flag off.
    return c->isOnDesktop() ? c->isShowing() : dynamic_cast<const juce::AudioProcessorEditor*> (c) != nullptr;
}
