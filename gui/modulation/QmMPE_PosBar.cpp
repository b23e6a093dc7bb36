/*
 * Polls a shared position value and paints it as a filled fraction of the width. The timer runs
 * for the whole life of the bar, but a tick reads the value only while the bar is shown. Readings
 * pass through readPosition, which limits them and repaints on a change.
 */
#include "gui/modulation/QmMPE_PosBar.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

QmMPE_PosBar::QmMPE_PosBar()
{
    barColour = baseColor.brighter (0.5f).withAlpha (0.5f);
    // JUCE does not clip the painting to the bar then, so paint has to stay inside the bounds
    // itself.
    setPaintingIsUnclipped (true);
    setInterceptsMouseClicks (false, false);
    startTimer (pollTimer, pollMs);
}

QmMPE_PosBar::~QmMPE_PosBar()
{
    stopTimer (pollTimer);
}

void QmMPE_PosBar::setPosSrc (juce::Value source)
{
    positionValue.referTo (source);
    readPosition();
}

void QmMPE_PosBar::setBarColour (juce::Colour c)
{
    barColour = c;
    repaint();
}

juce::Rectangle<float> QmMPE_PosBar::getFilledRect() const
{
    return barRect.withWidth (juce::jlimit (0.0f, 1.0f, position) * barRect.getWidth());
}

void QmMPE_PosBar::paint (juce::Graphics& g)
{
    g.setColour (theme->modPanelBg);
    g.fillRect (getLocalBounds());
    g.setColour (barColour);
    g.fillRect (getFilledRect());
}

void QmMPE_PosBar::resized()
{
    const auto b = getLocalBounds().toFloat();
    // Half a pixel is left free above and below: a height of 6 gives a bar of 5 starting at 0.5.
    barRect = { b.getX(), b.getY() + 0.5f, juce::jmax (0.0f, b.getWidth()), juce::jmax (0.0f, b.getHeight() - 1.0f) };
}

void QmMPE_PosBar::timerCallback (int timerId)
{
    if (timerId == pollTimer && isShownInEditor())
        readPosition();
}

void QmMPE_PosBar::readPosition()
{
    const float read = (float) (double) positionValue.getValue();
    const float next = std::isfinite (read) ? juce::jlimit (0.0f, 1.0f, read) : 0.0f;

    if (next != position)
    {
        position = next;
        repaint();
    }
}

bool QmMPE_PosBar::isShownInEditor() const
{
    // The editor may be off the screen (a picture drawn without a window): what counts is that
    // nothing up to the editor is hidden.
    const juce::Component* c = this;

    // Ends with c at the topmost component, whose own visibility the loop does not test.
    for (; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return c->isOnDesktop() ? c->isShowing() : dynamic_cast<const juce::AudioProcessorEditor*> (c) != nullptr;
}
