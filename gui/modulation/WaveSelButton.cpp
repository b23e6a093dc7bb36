/*
 * Turns a mouse drag on a wave button into a drag and drop that carries the wave index as text and
 * the button's picture.
 */
#include "gui/modulation/WaveSelButton.h"

juce::String WaveSelButton::dragDescription (int waveIndex)
{
    return "steplfo" + juce::String (waveIndex);
}

void WaveSelButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDrag (e);

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Drag events keep coming while the button is held; a running drag must not be started again.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    const auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    container->startDragging (dragDescription (index), this, juce::ScaledImage (image, 1.0), true);
}
