#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/logic/QmScaleMap.h"

class MidiFxScaleData;

// The scale effect's 12 × 13 note map: column c is the incoming degree c semitones above
// the root, row r (0 at the bottom) the degree it becomes; the selected cell of a column is
// its map entry, a column without one drops that degree. A click selects a cell, a click on
// the selected cell drops the degree. The map lives as text in "scale_map" of the "scale"
// tree, which the effect's data object reads; the editor follows that property too, so an
// undo, a state load or a preset always shows the map the effect plays.
//
// Message thread only.
class MapEditor : public QmPelorin2_GuiBase,
                  private juce::ValueTree::Listener
{
public:
    static constexpr const char* mapProperty = "scale_map";

    MapEditor (juce::ValueTree scaleTree, MidiFxScaleData& data);
    ~MapEditor() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override { repaint(); }
    void parentHierarchyChanged() override;

    // Applies a map text read the way the effect reads it and stores the text unchanged in
    // "scale_map". A text the effect refuses changes nothing; returns whether it was taken.
    bool loadScaleMapFromString (const juce::String& text);
    // Writes the map as text into "scale_map" (no undo) and hands it on to the note display.
    void updateValueTree();
    // The root the black-key shading counts from (limited to 0..11).
    void setCurRoot (int root);
    // The identity map, written.
    void initialize();
    // Reloads the map from "scale_map" (identity when it is empty).
    void presetChanged();
    // The note display follows the map, root and shift while the effect is in the rack and
    // on; otherwise it names the plain chromatic scale.
    void updateScaleTableForStepDisp();

    const QmScaleMap::Map& getMap() const noexcept { return scaleMap; }
    int getCurRoot() const noexcept { return curRoot; }
    // The cells shaded as black keys, in editor coordinates.
    juce::RectangleList<double> blackKeyCells() const;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::ValueTree scaleTree;
    MidiFxScaleData& scaleData;
    QmScaleMap::Map scaleMap = QmScaleMap::identity();
    int curRoot = 0;
    bool writing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapEditor)
};
