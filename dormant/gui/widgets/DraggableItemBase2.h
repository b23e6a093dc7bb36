#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A second look for a modulation source tile: dark background, two inset rounded rectangles
// in the tile's colour and the four-way arrow. Dragging hands the description to the nearest
// drag-and-drop container, as the source tiles do. Kept beside them; nothing constructs it.
class DraggableItemBase2 : public juce::Component
{
public:
    DraggableItemBase2 (const juce::String& description, juce::Colour colour);

    void paint (juce::Graphics&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::String description;
    juce::Colour colour;
};
