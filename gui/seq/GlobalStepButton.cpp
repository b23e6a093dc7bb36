#include "gui/seq/GlobalStepButton.h"

#include "gui/seq/QmSeqFrameHooks.h"
#include "gui/seq/SeqCtrlPanelBase.h"
#include "params/QmParamLabels.h"

#include <cmath>

GlobalStepButton::GlobalStepButton()
    : ParamChoiceButton (QmParamLabels::globalStep(), "Global/Step", 0)
{
    for (auto* choice : choices)
        choice->getProperties().set ("fontsizefactor", 0.77);
}

void GlobalStepButton::setDispType (int type)
{
    const auto& labels = QmParamLabels::globalStep();
    setTexts ({ labels[0], type == 0 ? labels[1] : "Track" }, { "" });
}

void GlobalStepButton::resize_guiBounds()
{
    const auto inner = innerArea();
    const int upper = inner.getHeight() / 2;
    cellBounds[0] = inner.withHeight (upper);
    cellBounds[1] = inner.withTrimmedTop (upper);
}

int GlobalStepButton::getMode() const
{
    const double v = hiddenSlider.getValue();
    return std::isfinite (v) ? juce::jlimit (0, 1, (int) v) : 0;
}

void GlobalStepButton::beforeBinding (const juce::String& id)
{
    kind = id == "seqctrl_velo_globalstep" ? 0 : 1;
    hiddenSlider.onValueChange = [this] { reportChange(); };
}

void GlobalStepButton::afterBinding (juce::AudioProcessorValueTreeState&, const juce::String&)
{
    lateReport.start (lateReportMs, [this] { reportChange(); });
}

void GlobalStepButton::reportChange()
{
    const int mode = getMode();

    // Only the selector of the control page on show finds the frame; the frame also follows
    // the two parameters itself, so hidden pages never leave the mode editors stale.
    if (auto* frame = findParentComponentOfClass<QmSeqFrameHooks>())
        frame->veloGateGlobalStepModeChanged (kind, mode);

    // The control panel holding the selector, shown or not, enables or disables its knob.
    if (auto* panel = findParentComponentOfClass<SeqCtrlPanelBase>())
        panel->veloGateGlobalStepModeChanged (kind, mode);
}
