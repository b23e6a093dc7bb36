// The texts check finds no fault anywhere in the editor: in each colour mode, every enabled text
// the picture shows reads at 3:1 or more against the ground right under its glyphs (texts kept
// as paths included), none is cut off by its control and none prints over another. The whole
// editor with every bottom page and sequencer mode, the effect rack, the floating modulation
// window with each type and the map window are drawn; the sizes alternate between the design
// size and twice it from mode to mode. Texts that must be measured are named, so a case
// cannot pass by drawing nothing.
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmPelorin2_MenuPanel.h"
#include "gui/base/QmReadableColour.h"

#include "ContactSheet.h"
#include "EditorPictureKit.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
using namespace editorpictures;

struct ReadCase
{
    const char* name;
    Values values;
    // Texts that must be among those measured.
    juce::StringArray named;
};

std::ostream& operator<< (std::ostream& os, const ReadCase& c)
{
    return os << c.name;
}

class EditorTextsRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (EditorTextsRead, theTextsCheckFindsNoFault)
{
    const auto& c = GetParam();
    const auto modes = modeNames();

    for (int k = 0; k < modes.size(); ++k)
    {
        const auto& mode = modes[k];
        const juce::String size (k % 2 == 0 ? "100" : "200");
        SCOPED_TRACE ((mode + " at " + size + " %").toStdString());
        const Measured m (shotOf (c.values, mode, size));
        ASSERT_NE (m.opened.panel(), nullptr);

        juce::StringArray seen;

        for (const auto& t : m.texts)
        {
            if (t.contrast > 0.0 && ! t.underAnother)
                seen.add (t.text);

            EXPECT_TRUE (t.faults (m.texts).isEmpty()) << t.faults (m.texts).joinIntoString (", ") << ": " << t.describe();
        }

        for (const auto& name : c.named)
            EXPECT_TRUE (seen.contains (name)) << "\"" << name << "\" not measured";

        // The whole editor in the lightest and the greyest mode, for a person to look at.
        if (juce::String (c.name) == "acidOnTheModPage" && (mode == "Red" || mode == "Grey"))
            qmtest::ContactSheet::writePicture (m.picture, "editor-" + mode.toLowerCase());
    }
}

const ReadCase readCases[] {
    { "acidOnTheModPage", { { "seqmode", "Acid" }, { "page", "Mod" }, { "steps", "demo" } },
      { "Sync to host pos", "QM-Pelorin2", "Save", "Thru", "ver 1.4.7", "All", "Scale", "Transpose", "16" } },
    { "darkOnTheSnapPage", { { "seqmode", "Dark" }, { "page", "Snap" }, { "steps", "demo" }, { "velogate", "step" } },
      { "On", "Skip", "Jump", "Button1", "Shuffle", "-", "+" } },
    { "m5816OnTheTriggerPage", { { "seqmode", "M5816" }, { "page", "Trig" }, { "steps", "demo" } }, { "1", "16" } },
    { "step16OnTheMapPage", { { "seqmode", "Step16" }, { "page", "Map" }, { "steps", "demo" } },
      { "DIV", "MUL", "x2", "/3", "Mode1", "Mode2", "Map Editor" } },
    { "hexa", { { "seqmode", "Hexa" }, { "steps", "demo" }, { "panel", "frame" } }, { "+1", "Step Action", "Trigger Prob" } },
    { "euclid", { { "seqmode", "Euclid" }, { "steps", "demo" }, { "velogate", "step" }, { "panel", "frame" } },
      { "P-Shift", "Relative", "Mod Range" } },
    { "effectRack", { { "rack", "ten" }, { "tpmidi", "on" }, { "panel", "rack" } },
      { "C3 to C5", "0 st", "TP", "Oct", "0 oct", "1:", "P", "V", "Octave", "Transpose", "Harmonizer" } },
    { "effectRackEnd", { { "rack", "ten" }, { "scroll", "end" }, { "panel", "rack" } },
      { "MW", "PB", "AT", "Delay", "Offset", "Repeat", "Pitch", "RNG 100%", "Midi Ctrl", "CC" } },
    { "scales", { { "rack", "scales" }, { "fxdemo", "edited" }, { "panel", "rack" } }, { "Root", "Hi", "Lo", "Velocity" } },
    { "stepInput", { { "steprec", "on" }, { "panel", "steprec" } }, { "1", "16" } },
    { "mapWindow", { { "panel", "mapwindow" } }, { "C3", "C0", "Midi Transpose" } },
    { "lfoWindow", { { "panel", "modwindow" }, { "modwindow", "3" }, { "modtype", "LFO" } }, { "Rate", "Phase", "Smooth :", "MPE" } },
    { "probabilityLfoWindow", { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "PLFO" }, { "moddemo", "on" } },
      { "Prob Rate Range", "Square", "0%" } },
    { "stepLfoWindow", { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "SLFO" }, { "moddemo", "on" } },
      { "Spd", "Mode", "1/16D" } },
    { "envelopeWindow", { { "panel", "modwindow" }, { "modwindow", "4" }, { "modtype", "MPE" }, { "moddemo", "on" } }, { "MPE" } },
    { "sampleAndHoldWindow", { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "S&H" }, { "moddemo", "on" } },
      { "Noise", "Sample & Hold", "0%" } },
};

INSTANTIATE_TEST_SUITE_P (EditorPictures, EditorTextsRead, ::testing::ValuesIn (readCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// The divide/repeat switch of each Step16 step: its chosen word lies on a lit cell that stands
// out from the unchosen word's cell, in every mode.
TEST (EditorSwitchesRead, step16ChosenDivideOrRepeatWordIsLitAndBothRead)
{
    for (const auto& mode : modeNames())
    {
        SCOPED_TRACE (mode.toStdString());
        const Measured m (shotOf ({ { "seqmode", "Step16" }, { "steps", "demo" }, { "panel", "step16" } }, mode, "200"));
        std::map<juce::Component*, std::pair<const PictureText*, const PictureText*>> switches;

        for (const auto& t : m.texts)
        {
            if (t.text == "DIV")
                switches[t.owner].first = &t;
            else if (t.text == "MUL")
                switches[t.owner].second = &t;
        }

        ASSERT_EQ (switches.size(), 16u);

        for (const auto& [button, words] : switches)
        {
            ASSERT_TRUE (words.first != nullptr && words.second != nullptr);
            const auto* chosen = dynamic_cast<juce::Button*> (button)->getToggleState() ? words.second : words.first;
            const auto* other = chosen == words.first ? words.second : words.first;

            EXPECT_GE (chosen->contrast, QmReadableColour::minimumContrast) << chosen->describe();
            EXPECT_GE (other->contrast, QmReadableColour::minimumContrast) << other->describe();
            EXPECT_GE (QmReadableColour::contrast (chosen->ground, other->ground), 1.5)
                << "lit " << chosen->ground.toDisplayString (false) << ", unlit " << other->ground.toDisplayString (false);
        }
    }
}

// The menu bar's Bottom and StepRec switches, lit, show their icons against the light tile at
// the design size: the icon's strongest pixel has 3:1 against the tile, and so much of its
// anti-aliased rest that the middle pixel has 2.5:1.
TEST (EditorSwitchesRead, litMenuBarSwitchesShowTheirIcons)
{
    for (const auto& mode : modeNames())
    {
        SCOPED_TRACE (mode.toStdString());
        Measured m (shotOf ({ { "steprec", "on" }, { "panel", "menubar" } }, mode, "100"));
        auto& bar = m.opened.editor()->getMainPanel()->getMenuPanel();

        for (auto* button : { &bar.bottomButton, &bar.stepRecButton })
        {
            ASSERT_TRUE (button->getToggleState());
            const auto area = m.opened.editor()->getLocalArea (button, button->getLocalBounds()) - m.opened.area().getPosition();
            // Inside the tile's rim.
            const auto inside = area.reduced (2);
            const auto tile = qmtest::mostCommonColour (m.picture, inside);
            std::map<juce::uint32, int> counts;

            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); ++x)
                    ++counts[m.picture.getPixelAt (x, y).getARGB()];

            // The pixels the icon changes; the thin strokes of its dots and keys are mostly
            // anti-aliased at this size, so besides its strongest pixel the middle one counts.
            std::vector<double> ink;

            for (const auto& [argb, count] : counts)
                if (const auto k = QmReadableColour::contrast (juce::Colour (argb), tile); k > 1.1)
                    ink.insert (ink.end(), (size_t) count, k);

            ASSERT_FALSE (ink.empty()) << button->getButtonText();
            std::sort (ink.begin(), ink.end());
            EXPECT_GE (ink.back(), QmReadableColour::minimumContrast) << button->getButtonText();
            EXPECT_GE (ink[ink.size() / 2], 2.5) << button->getButtonText() << " on " << tile.toDisplayString (false);
        }
    }
}
} // namespace
