// Every caption and value fits: at sizes from 0.4 to 8 times the design size no text of the
// editor reaches out of its control (or its control out of its panel) and no two texts print
// over each other; and the captions that once did (the Euclid tracks' "P-Shift" with its end
// labels, the minimised effects' names, "Map Editor", the map window's note names, the
// macro knobs' captions) keep their place. The pictures these cases draw go to contact sheets
// in the build folder.
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/midimap/QmZLV2_MidiMapPanel.h"
#include "gui/modulation/QmPelo2_MacroButtonUnit.h"
#include "gui/modulation/QmPelo2_MacroKnobUnit.h"
#include "gui/seq/QmPelo2_EuclidPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "ContactSheet.h"
#include "EditorPictureKit.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

namespace
{
using namespace editorpictures;

// Sizes in percent of the design size.
const juce::StringArray sizes { "40", "50", "100", "200", "400", "800" };

template <typename Type>
std::vector<Type*> allOf (juce::Component& root)
{
    std::vector<Type*> found;

    if (auto* t = dynamic_cast<Type*> (&root))
        found.push_back (t);

    for (auto* child : root.getChildren())
        for (auto* t : allOf<Type> (*child))
            found.push_back (t);

    return found;
}

void expectNoCutNorOverprint (const Measured& m)
{
    for (const auto& t : m.texts)
    {
        if (t.underAnother)
            continue;

        EXPECT_FALSE (t.isCut()) << t.describe();

        for (const auto& other : m.texts)
            if (&other < &t && ! other.underAnother)
                EXPECT_FALSE (t.overlaps (other)) << t.describe() << "\n over " << other.describe();
    }
}

// Tracks 2 to 4 with their pitch relative to track 1, so each shows "P-Shift".
void allTracksRelative (Qmpelorin2AudioProcessorEditor& e)
{
    auto& euclid = *e.getMainPanel()->getSeqModeMainPanel()->getEuclidPanel();

    for (int track = 1; track < QmPelo2_EuclidPanel::numTracks; ++track)
        euclid.getTrack (track).getRelativeButton().setToggleState (true, juce::sendNotificationSync);
}

struct FitCase
{
    const char* name;
    Values values;
    std::function<void (Qmpelorin2AudioProcessorEditor&)> prepare;
    // Drawn up to 8 times the design size (the large sizes only for panels).
    bool everySize;
};

std::ostream& operator<< (std::ostream& os, const FitCase& c)
{
    return os << c.name;
}

class EditorCaptionsFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P (EditorCaptionsFit, noTextIsCutOrPrintedOverAnother)
{
    const auto& c = GetParam();

    for (const auto& size : sizes)
    {
        if (! c.everySize && size.getIntValue() > 200)
            continue;

        SCOPED_TRACE (size.toStdString() + " %");
        const Measured m (shotOf (c.values, "Default", size), c.prepare);
        ASSERT_NE (m.opened.panel(), nullptr);
        EXPECT_FALSE (m.texts.empty());
        expectNoCutNorOverprint (m);
    }
}

const FitCase fitCases[] {
    { "wholeEditor", {}, {}, false },
    { "euclid", { { "seqmode", "Euclid" }, { "steps", "demo" }, { "panel", "euclid" } }, allTracksRelative, true },
    { "euclidEditor", { { "seqmode", "Euclid" }, { "velogate", "step" } }, allTracksRelative, false },
    { "minimisedRack", { { "rack", "ten" }, { "fx", "minimised" }, { "octave", "minimised" }, { "panel", "rack" } }, {}, true },
    { "minimisedRackEnd", { { "rack", "ten" }, { "fx", "minimised" }, { "scroll", "end" }, { "panel", "rack" } }, {}, true },
    { "effectRackEnd", { { "rack", "ten" }, { "scroll", "end" }, { "panel", "rack" } }, {}, false },
    { "mapPage", { { "page", "Map" }, { "panel", "mappage" } }, {}, true },
    { "triggerPage", { { "page", "Trig" }, { "panel", "trigpage" } }, {}, true },
    { "mapWindow", { { "panel", "mapwindow" } }, {}, true },
    { "macroRow", { { "panel", "modstrip" } }, {}, true },
    { "darkControls", { { "seqmode", "Dark" }, { "panel", "ctrl" } }, {}, true },
    { "probabilityLfoWindow", { { "panel", "modwindow" }, { "modwindow", "2" }, { "modtype", "PLFO" } }, {}, true },
};

INSTANTIATE_TEST_SUITE_P (EditorPictures, EditorCaptionsFit, ::testing::ValuesIn (fitCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// "P-Shift" of tracks 2 to 4 with its "-" and "+": three texts apart from one another, all
// inside the knob, at every size.
TEST (EditorCaptionsKeepTheirPlace, euclidPitchShiftAndItsEndLabelsStandApart)
{
    std::vector<juce::Image> sheet;

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.toStdString() + " %");
        const Measured m (shotOf ({ { "seqmode", "Euclid" }, { "steps", "demo" }, { "panel", "euclid" } }, "Default", size),
                          allTracksRelative);
        auto& euclid = *m.opened.editor()->getMainPanel()->getSeqModeMainPanel()->getEuclidPanel();

        for (int track = 1; track < QmPelo2_EuclidPanel::numTracks; ++track)
        {
            auto& strip = euclid.getTrack (track);
            const auto caption = m.find ("P-Shift", &strip), minus = m.find ("-", &strip), plus = m.find ("+", &strip);
            ASSERT_EQ (caption.size(), 1u) << track;
            ASSERT_EQ (minus.size(), 1u) << track;
            ASSERT_EQ (plus.size(), 1u) << track;

            for (const auto* t : { caption[0], minus[0], plus[0] })
                EXPECT_TRUE (m.areaOf (*t->owner).expanded (1.0f).contains (t->bounds)) << t->describe();

            EXPECT_FALSE (caption[0]->overlaps (*minus[0])) << caption[0]->describe() << " / " << minus[0]->describe();
            EXPECT_FALSE (caption[0]->overlaps (*plus[0])) << caption[0]->describe() << " / " << plus[0]->describe();
        }

        if (size == "50" || size == "100" || size == "200")
            sheet.push_back (m.picture);
    }

    qmtest::ContactSheet::writePicture (stacked (sheet), "euclid-tracks");
}

// A minimised effect's name runs between its minimise and menu buttons, whatever its length.
TEST (EditorCaptionsKeepTheirPlace, minimisedEffectNamesStayBetweenTheirButtons)
{
    std::vector<juce::Image> sheet;

    for (const auto& scroll : { "start", "end" })
    {
        for (const auto& size : sizes)
        {
            SCOPED_TRACE (size.toStdString() + " %, " + scroll);
            const Measured m (shotOf ({ { "rack", "ten" }, { "fx", "minimised" }, { "octave", "minimised" }, { "scroll", scroll },
                                        { "panel", "rack" } },
                                      "Default", size));
            auto& rack = m.opened.editor()->getMainPanel()->getFxMainPanel().getRackContent();
            int checked = 0;

            for (auto* panel : allOf<QmMidiFxPanelBase> (rack))
            {
                if (! panel->isVisible() || ! panel->isMinimised())
                    continue;

                for (const auto& t : m.texts)
                {
                    if (t.owner->getParentComponent() != panel || dynamic_cast<juce::Label*> (t.owner) == nullptr || t.underAnother
                        || t.bounds.getIntersection (t.visible).isEmpty())
                        continue;

                    const auto top = m.areaOf (panel->minimizeButton).getBottom(), bottom = m.areaOf (panel->menuButton).getY();
                    EXPECT_GE (t.bounds.getY(), top - 0.5f) << t.describe();
                    EXPECT_LE (t.bounds.getBottom(), bottom + 0.5f) << t.describe();
                    ++checked;
                }
            }

            EXPECT_GE (checked, 3);

            if (size == "50" || size == "100" || size == "200")
                sheet.push_back (m.picture);
        }
    }

    qmtest::ContactSheet::writePicture (stacked (sheet), "minimised-rack");
}

// "Map Editor" lies inside the rounded outline of its button.
TEST (EditorCaptionsKeepTheirPlace, mapEditorCaptionStaysInsideItsOutline)
{
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.toStdString() + " %");
        const Measured m (shotOf ({ { "page", "Map" }, { "panel", "mappage" } }, "Default", size));
        const auto caption = m.find ("Map Editor");
        ASSERT_EQ (caption.size(), 1u);

        // The outline is a 1-pixel line on the button's edge, its corners rounded by 5.
        juce::Path inside;
        inside.addRoundedRectangle (m.areaOf (*caption[0]->owner).reduced (1.0f), 4.0f);

        for (const auto& corner : { caption[0]->bounds.getTopLeft(), caption[0]->bounds.getTopRight(),
                                    caption[0]->bounds.getBottomLeft(), caption[0]->bounds.getBottomRight() })
            EXPECT_TRUE (inside.contains (corner)) << caption[0]->describe();
    }
}

// Each note name of the map window's key boxes stays left of the box's arrow.
TEST (EditorCaptionsKeepTheirPlace, mapWindowNoteNamesStayClearOfTheArrow)
{
    std::vector<juce::Image> sheet;

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.toStdString() + " %");
        const Measured m (shotOf ({ { "panel", "mapwindow" } }, "Default", size));
        auto* map = allOf<QmZLV2_MidiMapPanel> (m.opened.editor()->getMidiMapWindow()).front();

        for (auto& box : map->mapBoxes)
        {
            if (! box.isVisible())
                continue;

            const auto name = m.find (box.getText(), &box);
            ASSERT_EQ (name.size(), 1u) << box.getName();

            // The arrow: the pixels of its colour, drawn with the name hidden.
            auto* label = allOf<juce::Label> (box).front();
            label->setVisible (false);
            const auto bare = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
            label->setVisible (true);
            const auto arrowColour = box.findColour (juce::ComboBox::arrowColourId);
            const auto arrow = qmtest::boundsWhere (bare, [arrowColour] (juce::Colour c)
                                                    { return qmtest::near (c, arrowColour, 40) && c.getAlpha() > 200; });
            ASSERT_FALSE (arrow.isEmpty()) << box.getName();

            const auto boxArea = m.areaOf (box);
            EXPECT_LT (name[0]->bounds.getRight(), boxArea.getX() + (float) arrow.getX() * boxArea.getWidth() / (float) box.getWidth())
                << name[0]->describe() << ", arrow from " << arrow.getX();
        }

        if (size == "50" || size == "100" || size == "200")
            sheet.push_back (m.picture);
    }

    qmtest::ContactSheet::writePicture (stacked (sheet), "map-window");
}

// The captions of the macro knobs are as tall as those of the macro buttons beside them, and
// inside their knobs.
TEST (EditorCaptionsKeepTheirPlace, macroKnobCaptionsMatchTheMacroButtons)
{
    std::vector<juce::Image> sheet;

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.toStdString() + " %");
        const Measured m (shotOf ({ { "panel", "modstrip" } }, "Default", size));
        const auto button = m.find ("Macro5");
        ASSERT_EQ (button.size(), 1u);

        for (const char* name : { "Macro1", "Macro2", "Macro3", "Macro4" })
        {
            const auto knob = m.find (name);
            ASSERT_EQ (knob.size(), 1u) << name;
            EXPECT_GE (knob[0]->bounds.getHeight(), 0.9f * button[0]->bounds.getHeight()) << knob[0]->describe();
            EXPECT_FALSE (knob[0]->isCut()) << knob[0]->describe();
        }

        if (size == "50" || size == "100" || size == "200")
            sheet.push_back (m.picture);
    }

    qmtest::ContactSheet::writePicture (stacked (sheet), "macro-row");
}
} // namespace
