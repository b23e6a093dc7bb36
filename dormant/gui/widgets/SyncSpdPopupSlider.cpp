/*
 * Lets clicks pass through to whatever lies behind the slider.
 */
#include "dormant/gui/widgets/SyncSpdPopupSlider.h"

SyncSpdPopupSlider::SyncSpdPopupSlider()
{
    setInterceptsMouseClicks (false, false);
}

void SyncSpdPopupSlider::mouseDown (const juce::MouseEvent&) {}
