/*
 * Numbers, places and colours the four CC slots of one page; the slots do their own binding and
 * drawing.
 */
#include "gui/midifx/CcPageUnit.h"

CcPageUnit::CcPageUnit (int index)
    : pageIndex (index)
{
    for (int i = 0; i < (int) slots.size(); ++i)
    {
        addAndMakeVisible (slots[(size_t) i]);
        slots[(size_t) i].setUnitIndex (4 * pageIndex + i);
    }
}

void CcPageUnit::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxAccent[colorIndex]);
}

void CcPageUnit::resized()
{
    calcGuiBaseStuff();
}

void CcPageUnit::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (0, W - 2);
    // With W = 400 each slot is 90 wide with gaps of 8, so they start at 8, 106, 204 and 302 and
    // leave 8 pixels at the right.
    const int uw = (int) (0.228 * m);
    const int g = juce::jmax (1, (int) (0.021 * m));
    int x = 1 + (int) ((m - 4 * uw - 3 * g) / 2);

    for (auto& slot : slots)
    {
        slot.setBounds (x, 1, uw, juce::jmax (0, H - 2));
        x += uw + g;
    }
}

void CcPageUnit::colorMapping()
{
    for (auto& slot : slots)
    {
        // The slot's colorMapping reads its own colorIndex, so the index has to be copied first.
        slot.colorIndex = colorIndex;
        slot.colorMapping();
    }

    repaint();
}
