/*
 * Shows an arrow icon as a tile and turns a mouse drag on it into a JUCE drag carrying the tile's
 * description. resized stores the bounds and the fitted icon, and paint draws from those stored
 * values. Mouse enter and exit only ask for a repaint, since paint itself decides whether to show
 * the hover fill.
 */
#include "gui/widgets/DraggableItemBase.h"

#include <array>

namespace
{
// One closed polygon: arrows to the four sides joined by a cross.
constexpr std::array<juce::Point<float>, 24> dragIconPoints { {
    { 512.0f, 256.0f },    { 398.0f, 182.16f },   { 398.0f, 224.18f },   { 287.82f, 224.18f },
    { 287.82f, 114.0f },   { 329.85f, 114.0f },   { 256.01f, 0.0f },     { 182.16f, 114.0f },
    { 224.2f, 114.0f },    { 224.2f, 224.18f },   { 114.02f, 224.18f },  { 114.02f, 182.16f },
    { 0.0f, 256.0f },      { 114.02f, 329.84f },  { 114.02f, 287.82f },  { 224.2f, 287.82f },
    { 224.2f, 398.0f },    { 182.16f, 398.0f },   { 256.01f, 512.0f },   { 329.85f, 398.0f },
    { 287.82f, 398.0f },   { 287.82f, 287.82f },  { 398.0f, 287.82f },   { 398.0f, 329.84f },
} };
} // namespace

DraggableItemBase::DraggableItemBase (juce::String desc, juce::Colour c)
    : description (std::move (desc)), colour (c)
{
    setTooltip ("Drag and drop this component to a small circle below parameter knob for creating a modlation assignment");
}

juce::Path DraggableItemBase::dragIconPath()
{
    juce::Path p;
    p.startNewSubPath (dragIconPoints.front());

    for (size_t i = 1; i < dragIconPoints.size(); ++i)
        p.lineTo (dragIconPoints[i]);

    p.closeSubPath();
    return p;
}

void DraggableItemBase::resized()
{
    itemBounds = getLocalBounds();
    itemBoundsF = itemBounds.toFloat();

    // Rebuilt from the 512-unit points at each resize, so the scaling starts from the full outline
    // and not from the last fitted one.
    icon = dragIconPath();
    // The margin is 2.5 % of the height on every side: a 40 x 40 tile leaves an area of 38 x 38.
    const auto area = itemBoundsF.reduced (0.025f * itemBoundsF.getHeight());

    // There is nothing to fit into an empty area, so the path is emptied and paint fills no shape.
    if (area.isEmpty())
        icon.clear();
    else
        icon.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
}

void DraggableItemBase::paint (juce::Graphics& g)
{
    if (isMouseOver())
    {
        g.setColour (colour.withAlpha (0.35f));
        g.fillRoundedRectangle (itemBoundsF, 4.0f);
    }

    g.setColour (colour.withAlpha (0.9f));
    g.fillPath (icon);
}

void DraggableItemBase::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void DraggableItemBase::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void DraggableItemBase::mouseDrag (const juce::MouseEvent&)
{
    // The tile is a drag container too, but this search begins at its parent and so never returns
    // the tile itself.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // mouseDrag keeps arriving throughout one gesture; once a drag is running, the later calls
    // stop here.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The tile itself, a little transparent, follows the mouse.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    // This scales the alpha channel, which the conversion to ARGB guarantees the image has.
    image.multiplyAllAlphas (0.75f);
    // The description is the payload by which a drop target recognises the source.
    container->startDragging (description, this, juce::ScaledImage (image, 1.0), true, nullptr, nullptr);
}
