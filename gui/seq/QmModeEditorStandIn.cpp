/*
 * Makes currentStep share the given value's source instead of copying its content.
 */
#include "gui/seq/QmModeEditorStandIn.h"

QmModeEditorStandIn::QmModeEditorStandIn (const juce::Value& step)
    : QmStandInPanel (&QmPelorin2_ColorTheme::stepBg)
{
    currentStep.referTo (step);
}
