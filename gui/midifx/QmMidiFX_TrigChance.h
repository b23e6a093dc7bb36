#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/myMidiKeyComp.h"
#include "gui/widgets/QmModulatableNumbBox.h"

class MidiFxNoteChanceData;

// The note chance effect's panel (type 5): the chance a note passes, and which notes it
// applies to (a pitch range Hi/Lo and twelve pitch classes); other notes pass unchanged.
//
// Message thread only.
class QmMidiFX_TrigChance : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_TrigChance (MidiFxNoteChanceData& data);
    ~QmMidiFX_TrigChance() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, chance 100 %, Hi 127, Lo 0 (sources cleared), every key on.
    void initialize() override;
    // Off: boxes and keys disabled, the keys drawn at 35 %; the labels stay.
    void onoffButtonStateChange (bool on) override;

    void calcGuiBaseStuff();

    QmModulatableNumbBox chanceBox { "----", true, 2 };
    myMidiKeyComp keys;
    juce::Label chanceLabel { {}, "Chance" }, keysLabel { {}, "Target Keys" }, rangeLabel { {}, "Target Pitch Range:" };
    QmModulatableNumbBox hiBox { "----", true, 2 }, loBox { "----", true, 2 };
    juce::Label hiLabel { {}, "Hi" }, loLabel { {}, "Lo" };

private:
    juce::Label* labels[5] { &chanceLabel, &keysLabel, &rangeLabel, &hiLabel, &loLabel };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_TrigChance)
};
