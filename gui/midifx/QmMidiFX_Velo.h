#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/VeloShapePanel.h"
#include "gui/widgets/QmModulatableNumbBox.h"

class MidiFxVeloData;

// The velocity effect's panel (type 4): the curve square, the random amount "Rnd" and the
// target range "Hi" / "Lo". The table the curve gives reaches the effect as soon as the
// points change (an edit, a preset, "Initialize", an undo), so the effect and the saved
// state always hold the curve shown. Its presets and rack presets carry the curve's points.
//
// Message thread only.
class QmMidiFX_Velo : public QmMidiFxPanelBase
{
public:
    static constexpr const char* curveChildType = "velocurve";
    static constexpr const char* tableTextProperty = "tablestr";

    QmMidiFX_Velo (MidiFxVeloData& data, juce::ValueTree curveTree, QmUndoHistory& undoManager);
    ~QmMidiFX_Velo() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, "Rnd" 0, "Hi" 1, "Lo" 0 without sources, the straight curve (undoable).
    void initialize() override;
    // Power, minimise, the three boxes with their slots, and the curve of a "velocurve" child.
    void updateFxStateFromVt (const juce::ValueTree& tree) override;
    // The effect's tree with power, minimise and a copy of the curve's points (its table
    // text left empty).
    juce::ValueTree makeStateTree() override;
    void onoffButtonStateChange (bool on) override;

    // Hands a table to the effect.
    void setWsTable (const QmVeloCurve::Table& table);
    // After a plug-in state load.
    void presetChanged() { shapePanel.presetChanged(); }

    void calcGuiBaseStuff();

    VeloShapePanel shapePanel;
    juce::Label rndLabel, rangeLabel, hiLabel, loLabel;
    QmModulatableNumbBox rndBox { "----", true, 2 }, hiBox { "----", true, 2 }, loBox { "----", true, 2 };

private:
    juce::ValueTree curveTree;
    QmUndoHistory& undoManager;
    MidiFxVeloData& veloData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Velo)
};
