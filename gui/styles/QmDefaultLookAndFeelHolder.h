#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_Base.h"

// Holds the shared base look-and-feel and keeps it the process-wide default while any
// holder lives: every open editor holds one (several plug-in instances share the module),
// and so does a test that draws text. The first holder installs it with the bubble and
// call-out colours; the last one resets the default before its pointer lets go, so the
// look-and-feel is never destroyed while the framework still points at it.
// Message thread only.
class QmDefaultLookAndFeelHolder
{
public:
    QmDefaultLookAndFeelHolder();
    ~QmDefaultLookAndFeelHolder();

    QmCLAF_Base& get() const noexcept { return *baseLookAndFeel; }

    // Call-out boxes and bubbles read these two colours from the default look-and-feel.
    static constexpr juce::uint32 callOutOutline = 0xffcccccc;

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::SharedResourcePointer<QmCLAF_Base> baseLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmDefaultLookAndFeelHolder)
};
