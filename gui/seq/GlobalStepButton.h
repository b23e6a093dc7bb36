#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/widgets/ParamChoiceButton.h"

// Whether velocity (bound to "seqctrl_velo_globalstep") or gate ("seqctrl_gate_globalstep")
// comes from the control panel's knob ("Global") or from the steps ("Step"; "Track" in
// "Euclid"). Every value notification, and once more 500 ms after binding, it reports the
// choice to the frame (which switches the mode editors' per-step controls) and to the control
// panel that holds it (which enables or disables its knob).
class GlobalStepButton : public ParamChoiceButton
{
public:
    GlobalStepButton();

    // 0: the second choice reads "Step"; any other value: "Track".
    void setDispType (int type);
    void resize_guiBounds() override;

    // 0 velocity, 1 gate; fixed by the identifier bound.
    int getKind() const noexcept { return kind; }
    // The choice now held by the parameter, limited to 0..1.
    int getMode() const;

    static constexpr int lateReportMs = 500;

protected:
    void beforeBinding (const juce::String& id) override;
    void afterBinding (juce::AudioProcessorValueTreeState&, const juce::String&) override;

private:
    void reportChange();

    int kind = 0;
    QmDeferredCall lateReport;
};
