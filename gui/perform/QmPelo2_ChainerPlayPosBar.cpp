/*
 * Marks one of a row of equal cells according to a shared juce::Value. resized() builds the cells,
 * and valueChanged() picks one of them for the marker, so it needs a finished layout first.
 */
#include "gui/perform/QmPelo2_ChainerPlayPosBar.h"

QmPelo2_ChainerPlayPosBar::QmPelo2_ChainerPlayPosBar (juce::Colour background, juce::Colour markerCol,
                                                      const juce::Value& pos)
    : bgColour (background), markerColour (markerCol)
{
    addAndMakeVisible (marker);
    marker.setInterceptsMouseClicks (false, false);
    // Shares the source behind the caller's value instead of copying its content, so later changes
    // made there arrive here.
    position.referTo (pos);
    position.addListener (this);
}

QmPelo2_ChainerPlayPosBar::~QmPelo2_ChainerPlayPosBar()
{
    position.removeListener (this);
}

void QmPelo2_ChainerPlayPosBar::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void QmPelo2_ChainerPlayPosBar::setBgColor (juce::Colour c)
{
    bgColour = c;
    repaint();
}

void QmPelo2_ChainerPlayPosBar::resized()
{
    cells.clearQuick();
    // Both terms are a sixteenth of the width: 20 for a bar 320 wide.
    const float cw = juce::jmin ((float) getWidth() / (float) numCells, 0.0625f * (float) getWidth());

    // Without width the list stays empty, which valueChanged() takes as not laid out.
    if (cw <= 0.0f)
        return;

    for (int k = 0; k < numCells; ++k)
        cells.add ({ (float) k * cw, 0.0f, cw, (float) getHeight() });
}

bool QmPelo2_ChainerPlayPosBar::isShownInItsWindow() const
{
    // Visible up to the window: another bottom page hides an ancestor. Unlike the
    // framework's own test this holds off the screen too (pictures drawn without a window);
    // whether the window itself shows is the host's business.
    for (auto* c = static_cast<const juce::Component*> (this); c->getParentComponent() != nullptr;
         c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return true;
}

void QmPelo2_ChainerPlayPosBar::valueChanged (juce::Value&)
{
    const int p = (int) position.getValue();

    if (! isShownInItsWindow() || cells.size() != numCells)
    {
        marker.setVisible (false);
        return;
    }

    marker.setVisible (true);
    markerPath.clear();

    // An empty path draws nothing, so the marker can stay visible with no slot marked.
    if (p < 0)
    {
        marker.setPath (markerPath);
        return;
    }

    // The limit keeps the index inside the list: position 20 uses cell 15.
    markerPath.addRectangle (cells.getReference (juce::jmin (p, numCells - 1)));
    marker.setFill (markerColour);
    marker.setPath (markerPath);
}
