/*
 * Polls the mouse on a timer and copies the tip found under it into the label's text.
 */
#include "gui/base/TooltipComponent.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (refreshMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

void TooltipComponent::timerCallback()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A non-mouse source counts as no component, which clears the label.
    auto* under = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipFor (under), juce::dontSendNotification);
}

juce::String TooltipComponent::getTipFor (juce::Component* c)
{
    if (c == nullptr || c->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    // Parents are not searched: a plain child shows nothing.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        return client->getTooltip();

    return {};
}
