#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

// Base of the panels that stand where a later part of the editor goes (the sequencer frame,
// the effect rack, the step-input keyboard, the pages they host). A stand-in offers exactly
// the operations the editor and the main panel call on the real panel, records each call,
// and fills its bounds with one colour role of the theme at its colour index, so the editor
// shows its real shell in every colour mode. The real panel replaces the stand-in's files.
//
// Message thread only.
class QmStandInPanel : public QmPelorin2_GuiBase
{
public:
    using Role = const QmPelorin2_ColorTheme::PerMode QmPelorin2_ColorTheme::*;

    // With no role the panel draws nothing.
    explicit QmStandInPanel (Role fillRole = nullptr);
    ~QmStandInPanel() override;

    void paint (juce::Graphics&) override;
    void colorMapping() override;

    // The calls received, oldest first: the operation's name, then its arguments.
    const juce::StringArray& getCalls() const noexcept { return calls; }
    int countCalls (const juce::String& call) const;

protected:
    void record (const juce::String& call);

private:
    Role fill;
    juce::StringArray calls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStandInPanel)
};
