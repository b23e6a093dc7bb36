#pragma once

#include "ImageProbe.h"
#include "gui/base/QmPelorin2_ColorTheme.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qmtest
{
// A panel that has shown any other mode, in the other of its two states, draws each mode in each
// state as a new panel drew it: what a mode leaves set must not show in the next. asNew holds the
// new panel's pictures by mode and state; show (panel, mode, state) puts the panel there.
template <typename Panel, typename Show>
void expectEveryModeShowsAsNew (Panel& panel, Show&& show, const std::vector<std::array<juce::Image, 2>>& asNew,
                                const std::array<const char*, 2>& stateNames)
{
    const auto& names = QmPelorin2_ColorTheme::modeNames;

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
        for (int before = 0; before < QmPelorin2_ColorTheme::numModes; ++before)
            for (const int state : { 0, 1 })
            {
                show (panel, before, 1 - state);
                show (panel, mode, state);
                const auto shown = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
                const auto& expected = asNew[(size_t) mode][(size_t) state];
                EXPECT_TRUE (samePixels (shown, expected))
                    << names[(size_t) mode] << ", " << stateNames[(size_t) state] << ", after " << names[(size_t) before]
                    << ": differs within " << differingArea (shown, expected).toString();
            }
}
} // namespace qmtest
