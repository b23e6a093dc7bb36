#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A modulation source tile: a four-way arrow that, dragged onto a modulation slot, assigns
// its source. The description names the source ("Mod1".."Mod4", "Macro1".."Macro8"); the
// modulation panels give each unit's colour and the macro colour. The drag runs in the
// nearest drag container above the tile (the editor); without one, dragging does nothing.
class DraggableItemBase : public juce::Component,
                          public juce::DragAndDropContainer,
                          public juce::SettableTooltipClient
{
public:
    DraggableItemBase (juce::String description, juce::Colour colour);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The four-way arrow in its 512 x 512 box.
    static juce::Path dragIconPath();

    const juce::String& getDescription() const noexcept { return description; }

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    const juce::String description;
    const juce::Colour colour;
    juce::Path icon;
    juce::Rectangle<int> itemBounds;
    juce::Rectangle<float> itemBoundsF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableItemBase)
};
