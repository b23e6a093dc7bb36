/*
 * Lays out two modulation slots on a filled background, beside each other or stacked, and binds
 * them to the two source and depth pairs of one parameter. A resize first recomputes slotBounds
 * and then hands its rectangles to the slots in order. Colour changes go to both slots and end in
 * a repaint.
 */
#include "gui/widgets/QmPairOfModKnobs.h"

QmPairOfModKnobs::QmPairOfModKnobs (bool sideBySideLayout)
    : sideBySide (sideBySideLayout)
{
    for (auto* slot : { &modSlot1, &modSlot2 })
    {
        addAndMakeVisible (*slot);
        slot->setBgColor (theme->panelBg[colorIndex]);
    }
}

void QmPairOfModKnobs::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    modSlot1.setAttachments (state, id + "_modsrc1", id + "_moddep1");
    modSlot2.setAttachments (state, id + "_modsrc2", id + "_moddep2");
}

void QmPairOfModKnobs::setBgColor (juce::Colour c)
{
    bgColour = c;
    modSlot1.setBgColor (c);
    modSlot2.setBgColor (c);
    repaint();
}

void QmPairOfModKnobs::setThumbColor (juce::Colour c)
{
    modSlot1.setOutlineColor (c);
    modSlot2.setOutlineColor (c);
    repaint();
}

void QmPairOfModKnobs::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void QmPairOfModKnobs::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    slotBounds.clear();

    const int W = getWidth(), H = getHeight();
    juce::Rectangle<int> first, second;

    // The margin m is 5 % of the height one slot has to share, and both slots get the same size.
    // 200 by 40 side by side gives m 2 and c 100: both slots are 96 by 36, at x 2 and x 102.
    if (sideBySide)
    {
        const int m = (int) (0.05f * (float) H);
        const int c = W / 2;
        first = { m, m, juce::jmax (0, c - 2 * m), juce::jmax (0, H - 2 * m) };
        second = first.withX (c + m);
    }
    else
    {
        const int c = H / 2;
        const int m = (int) (0.05f * (float) c);
        first = { m, m, juce::jmax (0, W - 2 * m), juce::jmax (0, c - 2 * m) };
        second = first.withY (c + m);
    }

    // As the sizes are equal, the list ends up with two entries or none. The order matters:
    // resized() takes index 0 for the first slot.
    for (const auto& r : { first, second })
        if (! r.isEmpty())
            slotBounds.addWithoutMerging (r);
}

void QmPairOfModKnobs::resized()
{
    resize_guiBounds();
    // Without a rectangle a slot gets empty bounds, so it does not keep those of an earlier,
    // larger size.
    modSlot1.setBounds (slotBounds.getNumRectangles() > 0 ? slotBounds.getRectangle (0) : juce::Rectangle<int>());
    modSlot2.setBounds (slotBounds.getNumRectangles() > 1 ? slotBounds.getRectangle (1) : juce::Rectangle<int>());
}
