/*
 * Follows a parameter slider with a deferred refresh and places six radio buttons in a
 * three-by-two grid. A slider change queues an async update, which reads the slider again and
 * lights the button if the mode differs.
 */
#include "dormant/gui/seq/ModeButton.h"

ModeButton::ModeButton() : QmSeqModeSelector ({ "Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid" })
{
    applyStyle (&style.get());
}

ModeButton::~ModeButton()
{
    // The style member is destroyed before the base's buttons, so they must drop their pointer to
    // it here.
    applyStyle (nullptr);
}

void ModeButton::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void ModeButton::handleAsyncUpdate()
{
    // Selection only: the frame is not told.
    const int mode = sliderMode();
    if (mode >= 0 && mode != currentMode)
        show (mode);
}

void ModeButton::updateCompColor()
{
    for (auto& b : modeButtons)
        b.setColour (juce::TextButton::buttonColourId, theme->modeButton[colorIndex]);
    repaint();
}

void ModeButton::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void ModeButton::resize_guiBounds()
{
    storeLocalBounds();
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int cw = (int) (0.33 * w), ch = (int) (0.48 * h);
    // The leftover pixels are halved to centre the grid: 312 by 112 gives cells of 102 by 52
    // starting at (3, 4).
    const int x0 = (int) ((w - 3 * cw) * 0.5) + 1, y0 = (int) ((h - 2 * ch) * 0.5) + 1;

    for (int i = 0; i < numModes; ++i)
        cells[(size_t) i] = { x0 + (i % 3) * cw, y0 + (i / 3) * ch, cw, ch };
}

void ModeButton::resized()
{
    resize_guiBounds();
    for (int i = 0; i < numModes; ++i)
        modeButtons[(size_t) i].setBounds (cells[(size_t) i]);
}
