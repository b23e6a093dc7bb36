/*
 * Builds bold fonts; points starts from a height of 1 only as a placeholder that withPointHeight
 * replaces.
 */
#include "gui/styles/QmStyleFont.h"

namespace QmStyleFont
{
juce::Font height (const juce::String& typefaceName, float fontHeight)
{
    return { typefaceName, fontHeight, juce::Font::bold };
}

juce::Font points (const juce::String& typefaceName, float pointHeight)
{
    return height (typefaceName, 1.0f).withPointHeight (pointHeight);
}
} // namespace QmStyleFont
