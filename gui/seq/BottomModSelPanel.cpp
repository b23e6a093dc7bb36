/*
 * Offers four icon buttons as an exclusive choice and forwards the chosen index to the enclosing
 * frame. A click toggles a button, the radio group switches the former one off, and pageClicked
 * lets only the newly lit button through to the frame. The panel keeps no page number of its own;
 * the toggle states are its only record.
 */
#include "gui/seq/BottomModSelPanel.h"

#include "gui/seq/QmSeqFrameHooks.h"

BottomModSelPanel::BottomModSelPanel()
{
    const char* tips[] { "Modulation control panel", "Snapshot panel", "Midi trigger panel", "Midi map panel" };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (style);
        b.setClickingTogglesState (true);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::white.withAlpha (0.85f));
        b.setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.18f));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc5c5c5));
        b.getProperties().set ("iconindex", i);
        b.setTooltip (tips[i]);
        b.onClick = [this, i] { pageClicked (i); };
    }

    colorMapping();
}

BottomModSelPanel::~BottomModSelPanel()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void BottomModSelPanel::pageClicked (int page)
{
    // The radio group also reports the button it switches off.
    if (! buttons[(size_t) page].getToggleState())
        return;

    // The frame is looked up among the parents at click time, so without one the click changes
    // only the buttons.
    if (auto* frame = findParentComponentOfClass<QmSeqFrameHooks>())
        frame->bottomPanelSelStateIsChanged (page);
}

void BottomModSelPanel::colorMapping()
{
    for (auto& b : buttons)
        b.setColour (juce::TextButton::buttonColourId, theme->panelBg[colorIndex]);

    repaint();
}

void BottomModSelPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void BottomModSelPanel::resized()
{
    const auto b = getLocalBounds();
    // One pixel is kept free on each side and rounding remainders are split by centring. A width
    // of 92 gives w 90, cells of 40 and a gap of 6, so the columns start at 3 and 49.
    const int w = juce::jmax (0, b.getWidth() - 2), h = juce::jmax (0, b.getHeight() - 2);
    const int cw = (int) (0.45 * w), ch = (int) (0.45 * h);
    const int gx = juce::jmax (1, (int) (0.07 * w)), gy = juce::jmax (1, (int) (0.07 * h));
    const int x0 = b.getX() + 1 + (w - 2 * cw - gx) / 2;
    const int y0 = b.getY() + 1 + (h - 2 * ch - gy) / 2;

    buttons[0].setBounds (x0, y0, cw, ch);
    buttons[1].setBounds (x0 + cw + gx, y0, cw, ch);
    buttons[2].setBounds (x0, y0 + ch + gy, cw, ch);
    buttons[3].setBounds (x0 + cw + gx, y0 + ch + gy, cw, ch);
}
