#pragma once

#include "gui/base/QmMidiFxPanelBase.h"

// The panel of an effect whose own controls are still to come: the base's header (name,
// power, minimise, menu), its width in the rack and its presets, with an empty body. Its
// presets, initialise and rack presets work on the effect's parameters directly.
//
// Message thread only.
class QmMidiFxMinimalPanel : public QmMidiFxPanelBase
{
public:
    QmMidiFxMinimalPanel (int type, MidiFxDataModelBase& data);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFxMinimalPanel)
};
