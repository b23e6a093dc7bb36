#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/GlobalStepButton.h"
#include "gui/widgets/ParamChoiceButton.h"
#include "gui/styles/QmCLAF_SeqCtrlKnob.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

// Base of the six mode control panels (shuffle, start, size, velocity, gate, accent, reset
// count, pitch shift and, by mode, direction and global/step selectors). It sets up, binds,
// colours and captions the knobs the same way on every panel, so a caption reads the same
// everywhere, and it lays out rows of two cells.
//
// Message thread only.
class SeqCtrlPanelBase : public QmPelorin2_GuiBase
{
public:
    ~SeqCtrlPanelBase() override;

    // Binds every control (the control-panel tabs call it once).
    virtual void setAttachments (juce::AudioProcessorValueTreeState& state) = 0;
    virtual void calcGuiBaseStuff() = 0;

    // kind 0 the "Velo" knob, 1 the "Gate" knob: enabled while mode is 0 ("Global"). Only the
    // panels with global/step selectors have knobs that follow.
    virtual void veloGateGlobalStepModeChanged (int kind, int mode);

    void colorMapping() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The knob with this caption, or null.
    QmModulatableKnob* findKnob (const juce::String& caption) const;

    // The text a control knob shows for a value of the parameter it binds, by caption.
    static std::function<juce::String (double)> valueTextFor (const juce::String& caption);

protected:
    SeqCtrlPanelBase() = default;

    struct KnobEntry
    {
        QmModulatableKnob* knob;
        juce::String caption, paramId;
    };

    // Adds a knob: caption as the value knob's name (the style draws it and picks the "Reset"
    // and centre-marked faces by it), slot layout, cursor, style, colours and tooltip.
    void addKnob (QmModulatableKnob& knob, const juce::String& caption, const juce::String& paramId,
                  const juce::String& tooltip, int slotLayout);
    // Adds knobs of the shared table by caption, all with one slot layout.
    void addKnobs (std::initializer_list<std::pair<QmModulatableKnob*, const char*>> captions, int slotLayout);
    // Adds the velocity and gate global/step selectors; the "Velo" and "Gate" knobs follow them.
    void addGlobalStepSelectors (GlobalStepButton& velo, GlobalStepButton& gate);
    // Binds them to "seqctrl_velo_globalstep" and "seqctrl_gate_globalstep".
    static void bindGlobalStepSelectors (juce::AudioProcessorValueTreeState& state, GlobalStepButton& velo,
                                         GlobalStepButton& gate);
    // Binds every knob added, then installs the value texts (binding replaces them).
    void bindKnobs (juce::AudioProcessorValueTreeState& state);
    void recolourKnob (QmModulatableKnob& knob);
    // Colours of extra controls after the knobs and selectors.
    virtual void colourExtras() {}

    // One row of the layout: a control in each column (either may be null).
    struct Row
    {
        juce::Component* left = nullptr;
        juce::Component* right = nullptr;
        float heightFactor = 1.0f;    // of the row height
        int gapBefore = -1;           // -1: the panel's gap
        bool selectors = false;       // the top 13.5 % stays empty
        float selectorWidth = 1.0f;   // share of the cell, aligned left
    };

    // Places rows of two cells from y = top: the right column is int(0.5 W) wide, the left
    // takes the rest, each cell inset on both sides by int(f x left column width). Returns the
    // cells given, row by row (left, right).
    std::vector<juce::Rectangle<int>> layoutRows (int top, int rowHeight, int gap, float f,
                                                  const std::vector<Row>& rows);
    // The height the fractions of the layout tables refer to: the panel less its top strip.
    int usableHeight() const;

    juce::SharedResourcePointer<QmCLAF_SeqCtrlKnob> knobStyle;
    std::vector<KnobEntry> knobs;
    std::vector<ParamChoiceButton*> selectors;
    QmModulatableKnob* veloKnob = nullptr;
    QmModulatableKnob* gateKnob = nullptr;
};
