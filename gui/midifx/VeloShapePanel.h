#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midifx/QmEnvPointsControlField.h"

// The velocity curve's square: a grid of quarters and sixteenths on a dark inner area, with
// the curve editor over that area. While disabled only the grid shows.
//
// Message thread only.
class VeloShapePanel : public QmPelorin2_GuiBase
{
public:
    VeloShapePanel (juce::ValueTree curveTree, QmUndoHistory& undoManager);

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void colorMapping() override;
    void resize_guiBounds() override;

    // After a plug-in state load: the points again from the tree. The load has set the
    // effect's curve itself, so nothing is sent: an open editor changes nothing.
    void presetChanged();
    // After an effect or rack preset put its points in the tree: shown, and their table sent.
    void pointsLoaded();

    juce::Rectangle<int> getInnerArea() const noexcept { return innerArea; }

    QmEnvPointsControlField editor;

private:
    juce::Rectangle<int> innerArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeloShapePanel)
};
