/*
 * Sorts effect button captions into plain ones and two-way ones, and paints them. A single table
 * decides which texts count as two-way; the query, the split and the drawing all look it up
 * through find, so a new two-way caption needs just a new row. Face gathers a button's state,
 * colours and shapes for a background to start from.
 */
#include "dormant/gui/styles/QmDormantFxCaption.h"

#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleHabits.h"

namespace QmDormantFxCaption
{
namespace
{
struct TwoWay
{
    const char* text;
    const char* left;
    const char* right;
    // Multiplies the caption's text height to give the point size: with a text height of 14, "+/-"
    // is set at 23.8 points and "4/1/8/1" at 9.8.
    float heightFactor;
};

constexpr TwoWay twoWays[] = { { "LP/HP", "LP", "HP", 0.93f },
                               { "+/-", "+", "-", 1.7f },
                               { "Sin/Tri", "Sin", "Tri", 0.93f },
                               { "1/2", "1", "2", 0.93f },
                               { "4/1/8/1", "4/1", "16/1", 0.7f } };

// Needs an exact match of the whole text, case included. The pointer leads into the static table,
// so it stays valid; null means a one-way caption.
const TwoWay* find (const juce::String& text)
{
    for (const auto& t : twoWays)
        if (text == t.text)
            return &t;
    return nullptr;
}
} // namespace

bool isTwoWay (const juce::String& text)
{
    return find (text) != nullptr;
}

std::pair<juce::String, juce::String> split (const juce::String& text)
{
    if (const auto* t = find (text))
        return { t->left, t->right };
    return {};
}

bool isActive (const juce::Button& button)
{
    return button.isEnabled() && button.getButtonText() != QmStyleHabits::inactiveName;
}

// Members are initialised in the order they are declared, and base reads active, toggled, twoWay,
// on and off, while inner reads bounds; reordering the declarations would use values not yet set.
// The body stays an empty path when the button is 2 pixels or less in either direction.
Face::Face (const juce::Button& button)
    : active (isActive (button)),
      twoWay (isTwoWay (button.getButtonText())),
      toggled (button.getToggleState()),
      on (button.findColour (juce::TextButton::buttonOnColourId)),
      off (button.findColour (juce::TextButton::buttonColourId)),
      base (active && toggled && ! twoWay ? on : off),
      bounds (button.getLocalBounds().toFloat()),
      inner (bounds.reduced (1.0f))
{
    if (! inner.isEmpty())
        body.addRoundedRectangle (inner, 3.0f);
}

juce::Path halfPanel (juce::Rectangle<float> b, bool right)
{
    juce::Path p;
    // At a width of 100 each half is 50 wide, the right one starting 50 further along. Bounds
    // without area give an empty path.
    const auto half = b.getWidth() / 2.0f;
    if (half <= 0.0f || b.getHeight() <= 0.0f)
        return p;

    p.addRoundedRectangle (right ? b.getX() + half : b.getX(), b.getY(), half, b.getHeight(), 3.0f, 3.0f,
                           ! right, right, ! right, right);
    return p;
}

void drawText (juce::Graphics& g, const juce::Button& button, juce::Rectangle<float> b)
{
    if (! button.isEnabled())
        return;

    const auto text = button.getButtonText();
    const bool toggled = button.getToggleState();
    const auto onText = button.findColour (juce::TextButton::textColourOnId);
    const auto offText = button.findColour (juce::TextButton::textColourOffId);

    const auto h = b.getHeight();
    const auto m = 0.15f * h;
    // Leaves 15 percent of the height free on each side: 80 by 20 gives a margin of 3 and a text
    // box of 74 by 14.
    const auto textWidth = juce::jmax (0.0f, (float) juce::roundToInt (b.getWidth() - 0.3f * h));
    const auto textHeight = juce::jmax (0.0f, (float) juce::roundToInt (0.7f * h));

    if (const auto* t = find (text))
    {
        g.setFont (QmStyleFont::points ("SemiBold", t->heightFactor * textHeight));
        const auto half = b.getWidth() / 2.0f;
        // Untoggled selects the left half and toggled the right; the selected half takes the on
        // text colour.
        g.setColour (toggled ? offText : onText);
        g.drawFittedText (t->left, juce::Rectangle<float> (b.getX(), b.getY(), half, h).toNearestInt(),
                          juce::Justification::centred, 1, 0.3f);
        g.setColour (toggled ? onText : offText);
        g.drawFittedText (t->right, juce::Rectangle<float> (b.getX() + half, b.getY(), half, h).toNearestInt(),
                          juce::Justification::centred, 1, 0.3f);
        return;
    }

    // The inactive name keeps the off colour even if the button is toggled.
    g.setColour (toggled && text != QmStyleHabits::inactiveName ? onText : offText);
    g.setFont (QmStyleFont::points ("SemiBold", 0.91f * textHeight));
    g.drawFittedText (text, juce::Rectangle<float> (b.getX() + m, b.getY() + m, textWidth, textHeight).toNearestInt(),
                      juce::Justification::centred, 1, 0.3f);
}
} // namespace QmDormantFxCaption
