#pragma once

#include "DesktopStandIn.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class Qmpelorin2AudioProcessor;
class Qmpelorin2AudioProcessorEditor;
class QmMidiFxPanelBase;
class QmMidiFX_MainPanel;
class QmMod2_MpePanel;
class QmMod_StepLfoPanel;
class CcTablePanel;
class QmModUnitPanel;

// A processor with its editor open off-screen, as a host has it, in a home folder of its
// own: the loaders reach the panels' preset menus through it. Every effect sits in the rack
// and the first two modulation units show the step LFO and the envelope, so each panel's
// menu is live. Message thread only.
class FuzzEditorRig
{
public:
    // Points HOME at home (made if missing) before the processor reads its settings.
    FuzzEditorRig (const juce::File& home, qmtest::DesktopStandIn& desktop);
    ~FuzzEditorRig();

    Qmpelorin2AudioProcessor& processor() { return *ownProcessor; }
    Qmpelorin2AudioProcessorEditor& editor();
    qmtest::DesktopStandIn& desktop() { return standIn; }
    const juce::File& home() const { return homeFolder; }

    QmMidiFX_MainPanel& rackFrame();
    // The effect panel of a type 0..9, put back into the rack if a load took it out.
    QmMidiFxPanelBase& effect (int type);
    QmMod_StepLfoPanel& stepLfo();
    QmMod2_MpePanel& envelope();
    CcTablePanel& ccTable();

    // Runs the message loop for a moment (posted updates, message boxes) and closes the
    // message boxes it finds; returns their texts.
    juce::StringArray settle (int milliseconds);

    static constexpr int stepLfoUnit = 0;
    static constexpr int envelopeUnit = 1;

private:
    void putAllEffectsInRack();
    QmModUnitPanel& unitShowing (int unit, float type);

    juce::File homeFolder;
    qmtest::DesktopStandIn& standIn;
    std::unique_ptr<Qmpelorin2AudioProcessor> ownProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> opened;
};
