// The whole editor drawn as a host shows it: its main areas lie where the layout puts them, at
// every scale.
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "../base/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
struct Anchor
{
    const char* where;
    juce::Point<int> at; // design units
    const QmPelorin2_ColorTheme::PerMode QmPelorin2_ColorTheme::*role;
};

// Spots of plain background in each area of the design size, with the colour role that fills
// them: the menu bar strip, the sequencer frame (its ground and its boxes), the effect rack
// and the bottom strip.
const Anchor anchors[] {
    { "menu bar strip", { 3, 10 }, &QmPelorin2_ColorTheme::base },
    { "sequencer frame, ground between the boxes", { 190, 200 }, &QmPelorin2_ColorTheme::base },
    { "sequencer frame, control box", { 100, 355 }, &QmPelorin2_ColorTheme::panelBg },
    { "sequencer frame, clock box", { 8, 405 }, &QmPelorin2_ColorTheme::panelBg },
    { "sequencer frame, right edge", { 1138, 200 }, &QmPelorin2_ColorTheme::base },
    { "effect rack, ground", { 3, 445 }, &QmPelorin2_ColorTheme::base },
    { "effect rack, frame behind the effects", { 1040, 540 }, &QmPelorin2_ColorTheme::panelBg },
    { "bottom strip", { 300, 640 }, &QmPelorin2_ColorTheme::base },
};

TEST (PluginEditorLayout, theMainAreasLieWhereTheLayoutPutsThemAtOneAndTwiceTheSize)
{
    const QmPelorin2_ColorTheme theme;

    for (const int mode : { 1, 0, 4 })
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            qmtest::EditorRig rig;
            rig.processor.colorModeIndex = mode;
            rig.processor.setScaleFactor (scale);
            auto& editor = rig.open();
            ASSERT_EQ (editor.getWidth(), (int) (1140 * scale));

            const auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

            for (const auto& a : anchors)
            {
                const auto at = (a.at.toFloat() * scale).toInt();
                EXPECT_EQ (picture.getPixelAt (at.x, at.y).toDisplayString (true),
                           (theme.*(a.role))[mode].toDisplayString (true))
                    << a.where << " at " << at.toString() << ", scale " << scale << ", colour mode " << mode;
            }
        }
    }
}
} // namespace
