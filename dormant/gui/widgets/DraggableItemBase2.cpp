/*
 * Paints a coloured tile and lets it be dragged, with its description as the drag data and a faded
 * snapshot as the drag image.
 */
#include "dormant/gui/widgets/DraggableItemBase2.h"

#include "gui/icons/QmMod2Icons.h"

DraggableItemBase2::DraggableItemBase2 (const juce::String& d, juce::Colour c)
    : description (d), colour (c)
{
}

void DraggableItemBase2::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.fillAll (juce::Colour (0xff202020));

    g.setColour (colour.darker (0.3f));
    // Insets follow the height: a tile 40 high gets 2 and 4.8 pixels, and 10 for the arrow.
    g.fillRoundedRectangle (bounds.reduced (bounds.getHeight() * 0.05f), 3.0f);
    g.setColour (colour.withAlpha (0.85f));
    g.fillRoundedRectangle (bounds.reduced (bounds.getHeight() * 0.12f), 3.0f);

    QmMod2Icons::xarrowSvgData.draw (g, bounds.reduced (bounds.getHeight() * 0.25f), theme->panelBg[0]);
}

void DraggableItemBase2::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Drag events keep arriving during one gesture; this stops a second drag from starting.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Fading needs an alpha channel, hence the conversion before the alphas are multiplied.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.75f);
    container->startDragging (description, this, juce::ScaledImage (image, 1.0), true);
}
