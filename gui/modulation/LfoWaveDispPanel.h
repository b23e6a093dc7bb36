#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/LfoPathParams.h"
#include "gui/modulation/LfoSharedTable.h"
#include "gui/modulation/LfoWavePhasePosOverlay.h"

class LfoUnitPanel;

// The LFO page's picture of one cycle of the unit's wave, shaped by the page's phase, offset,
// width, invert, square and saturate controls, with the running-phase line on top. It is a
// preview computed from the controls, shaped as the engine shapes its output (jitter,
// smoothing and rate do not enter it). Paths are built on the message thread.
class LfoWaveDispPanel : public QmPelorin2_GuiBase
{
public:
    LfoWaveDispPanel (LfoUnitPanel& owner, juce::Colour colour);
    ~LfoWaveDispPanel() override;

    // Rebuilds the wave path from the owner's controls and repaints.
    void updatePath();
    void drawWavePath();

    // The 128-point path of one cycle inside area (empty when the area has no width).
    static juce::Path buildWavePath (const LfoSharedTable& table, const LfoPathParams& params,
                                     juce::Rectangle<float> area);

    const juce::Path& getWavePath() const noexcept { return wavePath; }
    // How often the wave path was rebuilt.
    int getPathBuildCount() const noexcept { return pathBuilds; }
    juce::Rectangle<float> getWaveArea() const noexcept { return waveArea; }
    LfoWavePhasePosOverlay& getOverlay() noexcept { return overlay; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

private:
    juce::SharedResourcePointer<LfoSharedTable> table;
    juce::Rectangle<float> waveArea;
    juce::Rectangle<int> overlayBounds;
    juce::Path wavePath;
    int pathBuilds = 0;
    LfoWavePhasePosOverlay overlay;
    LfoUnitPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispPanel)
};
