#include "gui/styles/QmDefaultLookAndFeelHolder.h"

namespace
{
// Live holders in this module; touched on the message thread only.
int liveHolders = 0;

// Fonts resolve their face through the default look-and-feel and the framework caches faces
// by name, so a change of default must drop the faces found under the previous one.
void makeDefault (juce::LookAndFeel* lookAndFeel)
{
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
    juce::Typeface::clearTypefaceCache();
}
} // namespace

QmDefaultLookAndFeelHolder::QmDefaultLookAndFeelHolder()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (liveHolders++ > 0)
        return;

    baseLookAndFeel->setColour (juce::BubbleComponent::backgroundColourId, theme->messageBg);
    baseLookAndFeel->setColour (juce::BubbleComponent::outlineColourId, juce::Colour (callOutOutline));
    makeDefault (baseLookAndFeel);
}

QmDefaultLookAndFeelHolder::~QmDefaultLookAndFeelHolder()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (--liveHolders == 0)
        makeDefault (nullptr);
}
