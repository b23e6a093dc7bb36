// What the user sees, compared pixel for pixel with reference pictures: the editor as a host
// first opens it, every sequencer mode's panels, every bottom page, the modulation strip with
// each unit type, the floating modulation window with each type (the envelope and the step
// LFO among them), the M5816 step window, the map window and the map page with its CC table,
// the rack with all ten effects, the recorder and step input, the value pop-ups and the
// messages. Each is drawn as the picture tool draws it (the editor opened at 100 % and at
// 200 %, the panel's area of the window), in a light and a dark colour mode, and cropped to
// its panel where the rest of the editor would only repeat; and the whole editor at 100 % in
// each of the other ten colour modes. A failure names the picture, the
// scale, how many pixels differ and by how much, the box they lie in and the smallest
// component that holds them (sh scripts/redraw-reference-sheets.sh redraws them after a
// change meant to show; docs/reference-sheets.md).
//
// Nothing here plays or is random: the step light is fixed on step 7, the probability LFO's
// and the sample and hold's traces are fed the same signal every time (--moddemo), the damaged
// settings copies carry fixed times, and the messages that name places name a home at a fixed
// path.
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/seq/M5816Seq_StepActPopupWndw.h"
#include "gui/seq/QmPelo2_Step16Panel.h"
#include "tools/picture/PicturePanels.h"

#include "ContactSheet.h"
#include "tests/tools/picture/EditorPictureKit.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>

namespace
{
using namespace editorpictures;
using Editor = Qmpelorin2AudioProcessorEditor;

// The light and the dark colour mode the pictures are drawn in, at 1x and 2x...
const std::vector<const char*> lightAndDark { "Red", "Black" };
// ...and the other colour modes, where the whole editor is drawn at 1x: every colour of a mode
// shows there, and the 2x pictures of the two above hold how the editor scales.
const std::vector<const char*> otherModes { "Default", "Blue", "Grey", "DarkYellow", "Green",
                                            "Purple", "DarkRed", "DarkBlue", "DarkGreen", "Brown" };

// A home at a fixed path, for pictures whose texts name places in it: one test process at a
// time holds it (other test processes, other checkouts on the machine wait), and it is emptied
// before each picture.
class FixedHome
{
public:
    FixedHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          lock (::open ("/tmp/qm-editor-pictures.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (lock >= 0)
            ::flock (lock, LOCK_EX);

        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~FixedHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();

        if (lock >= 0)
            ::close (lock);
    }

    bool held() const { return lock >= 0; }

    void empty() const
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    const juce::File folder { "/tmp/qm-editor-pictures/home" };

private:
    juce::String previous;
    int lock;
};

// A component's area in the editor's pixels.
juce::Rectangle<int> areaOf (Editor& e, const juce::Component& c)
{
    return e.getLocalArea (&c, c.getLocalBounds());
}

// The area of the picture tool's panels together (those not shown leave none).
juce::Rectangle<int> panelsArea (Editor& e, std::initializer_list<const char*> names)
{
    juce::Rectangle<int> area;

    for (const auto* name : names)
        if (const auto* panel = findPicturePanel (name); panel != nullptr)
            if (auto* found = panel->find (e))
                area = area.isEmpty() ? areaOf (e, *found) : area.getUnion (areaOf (e, *found));

    return area;
}

// The first component of the type shown below root (the editor itself is off-screen, so only
// the components below it are asked whether they are visible).
template <typename Type>
Type* firstShown (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (auto* t = dynamic_cast<Type*> (child))
            return t;

        if (auto* t = firstShown<Type> (*child))
            return t;
    }

    return nullptr;
}

// Presses a slider where it stands, as a user starting to drag it does: its value pop-up shows.
void press (juce::Slider& slider)
{
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::leftButtonModifier,
                                 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, juce::Time(), centre, juce::Time(), 1, false);
    slider.mouseDown (down);
}

// A slider and its value pop-up, with a margin.
juce::Rectangle<int> withPopup (Editor& e, juce::Slider& slider)
{
    auto area = areaOf (e, slider);

    if (auto* popup = slider.getCurrentPopupDisplay())
        area = area.getUnion (areaOf (e, *popup));

    return area.expanded (juce::roundToInt (8 * e.getDesignScale())).getIntersection (e.getLocalBounds());
}

struct Picture
{
    const char* label;
    Values values;
    // What the picture shows, in the editor's pixels: the shot's panel when empty.
    std::function<juce::Rectangle<int> (Editor&)> area = {};
    // Done to the open editor before it is drawn.
    std::function<void (Editor&)> prepare = {};
};

struct Family
{
    const char* name;
    std::vector<Picture> pictures;
    // Its texts name places in the home.
    bool namesPlaces = false;
    // The colour modes it is drawn in, a section each.
    std::vector<const char*> colours = lightAndDark;
    // Drawn at 2x as well as at 1x.
    bool atTwo = true;
};

std::ostream& operator<< (std::ostream& os, const Family& f)
{
    return os << f.name;
}

// A sequencer mode's control panel and step editor.
Picture mode (const char* label, const char* seqmode, const char* stepEditor, Values more = {})
{
    Values values { { "seqmode", seqmode }, { "steps", "demo" } };
    values.insert (values.end(), more.begin(), more.end());
    return { label, values, [stepEditor] (Editor& e) { return panelsArea (e, { "ctrl", stepEditor }); } };
}

// A bottom page with the clock, mode and page selectors beside it.
Picture page (const char* label, const char* pageName, const char* panel, Values more = {})
{
    Values values { { "page", pageName } };
    values.insert (values.end(), more.begin(), more.end());
    return { label, values, [panel] (Editor& e) { return panelsArea (e, { "clock", "modeselector", "pageselector", panel }); } };
}

// The message shown: its box with a margin (the window around it only darkens the editor);
// the menu bar when the message is in it.
juce::Rectangle<int> messageArea (Editor& e)
{
    if (const auto* message = shownMessage (e))
        return e.getLocalArea (message, message->getBoxArea())
            .expanded (juce::roundToInt (12 * e.getDesignScale()))
            .getIntersection (e.getLocalBounds());

    return panelsArea (e, { "menubar" });
}

const Family families[] {
    { "editor-cold-open", { { "as a host first opens it", {} } } },

    { "editor-modes",
      { mode ("Acid", "Acid", "acid"), mode ("Dark", "Dark", "dark"), mode ("M5816", "M5816", "m5816"),
        mode ("M5816, velocity and gate per step", "M5816", "m5816", { { "velogate", "step" } }),
        mode ("Step16", "Step16", "step16"), mode ("Step16, velocity and gate per step", "Step16", "step16", { { "velogate", "step" } }),
        mode ("Hexa", "Hexa", "hexa"), mode ("Euclid", "Euclid", "euclid"),
        mode ("Euclid, velocity and gate per step", "Euclid", "euclid", { { "velogate", "step" } }) } },

    { "editor-pages",
      { page ("Mod", "Mod", "modstrip"), page ("Snap", "Snap", "snap"), page ("Snap, chained", "Snap", "snap", { { "chain", "on" } }),
        page ("Trig", "Trig", "trigpage"), page ("Trig, local note", "Trig", "trigpage", { { "notemap", "local" } }),
        page ("Map", "Map", "mappage"), page ("Map, no keys", "Map", "mappage", { { "notemap", "none" } }) } },

    { "editor-mod-strip",
      { { "LFO", { { "panel", "modstrip" }, { "modtype", "LFO" } } },
        { "PLFO", { { "panel", "modstrip" }, { "modtype", "PLFO" } } },
        { "SLFO", { { "panel", "modstrip" }, { "modtype", "SLFO" } } },
        { "MPE", { { "panel", "modstrip" }, { "modtype", "MPE" } } },
        { "S&H", { { "panel", "modstrip" }, { "modtype", "S&H" } } } } },

    { "editor-mod-windows",
      { { "LFO", { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "LFO" }, { "moddemo", "on" } } },
        { "PLFO", { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "PLFO" }, { "moddemo", "on" } } },
        { "SLFO (step LFO)", { { "panel", "modwindow" }, { "modwindow", "2" }, { "modtype", "SLFO" }, { "moddemo", "on" } } },
        { "MPE (envelope)", { { "panel", "modwindow" }, { "modwindow", "4" }, { "modtype", "MPE" }, { "moddemo", "on" } } },
        { "S&H", { { "panel", "modwindow" }, { "modwindow", "3" }, { "modtype", "S&H" }, { "moddemo", "on" } } } } },

    { "editor-windows",
      { { "M5816 step window", { { "seqmode", "M5816" }, { "steps", "demo" }, { "stepwindow", "5" } },
          [] (Editor& e)
          {
              auto* window = firstShown<M5816Seq_StepActPopupWndw> (e);
              return window == nullptr ? juce::Rectangle<int>() : areaOf (e, *window).expanded (juce::roundToInt (8 * e.getDesignScale()));
          } },
        { "map window", { { "panel", "mapwindow" } } },
        { "map window, local note", { { "panel", "mapwindow" }, { "notemap", "local" } } } } },

    { "editor-rack",
      { { "every effect", { { "panel", "rackrows" }, { "rack", "ten" } } },
        { "every effect: CC page 2, echo free, transpose by note",
          { { "panel", "rackrows" }, { "rack", "ten" }, { "ccpage", "2" }, { "echosync", "off" }, { "tpmidi", "on" } } },
        { "every effect off", { { "panel", "rackrows" }, { "rack", "ten" }, { "fx", "off" }, { "octave", "off" } } },
        { "the scales edited", { { "panel", "rack" }, { "rack", "scales" }, { "fxdemo", "edited" } } } } },

    { "editor-recorder",
      { { "recorder", { { "panel", "recorder" }, { "recorder", "full" } } },
        { "recorder with a take", { { "panel", "recorder" }, { "recorder", "take" } } },
        { "step input", { { "panel", "steprec" }, { "steprec", "on" } } } } },

    { "editor-popups",
      { { "Step16 step probability", { { "seqmode", "Step16" }, { "steps", "demo" } },
          [] (Editor& e) { return withPopup (e, e.getMainPanel()->getSeqModeMainPanel()->getStep16Panel()->getProbRow().getSlider (2)); },
          [] (Editor& e)
          {
              auto& row = e.getMainPanel()->getSeqModeMainPanel()->getStep16Panel()->getProbRow();
              row.setPopupDispState (true);
              press (row.getSlider (2));
          } },
        { "LFO rate",
          { { "panel", "modwindow" }, { "modwindow", "1" }, { "modtype", "LFO" } },
          [] (Editor& e)
          {
              auto* lfo = firstShown<LfoUnitPanel> (e);
              return lfo == nullptr ? juce::Rectangle<int>() : withPopup (e, lfo->getKnob (LfoUnitPanel::rateKnob));
          },
          [] (Editor& e)
          {
              if (auto* lfo = firstShown<LfoUnitPanel> (e))
                  press (lfo->getKnob (LfoUnitPanel::rateKnob));
          } } } },

    { "editor-messages",
      { { "take not written", { { "recorder", "unwritable" } }, messageArea },
        { "settings notice, three copies", { { "notice-copies", "3" } }, messageArea },
        { "settings notice, a full disk", { { "notice-copies", "1" }, { "settings-disk", "full" } }, messageArea },
        { "preset saved onto a read-only disk", { { "preset-save", "readonly" } }, messageArea },
        { "preset folder gone at Save as", { { "preset-folder", "saveas" } }, messageArea } },
      true },

    // Every colour of a mode, the running step's light among them, in the modes not drawn above.
    { "editor-themes", { { "the demo steps, step 7 playing", { { "steps", "demo" } } } }, false, otherModes, false },
};

class EditorPictures : public ::testing::TestWithParam<Family>
{
protected:
    // The picture at one size, with its parts; an invalid picture (and a failure) when the
    // editor does not show what it should.
    qmtest::ContactSheet::Shot draw (const Picture& p, const juce::String& colour, const juce::String& size,
                                     const FixedHome* home)
    {
        std::optional<qmtest::TempHome> ownHome;

        if (home != nullptr)
            home->empty();
        else
            ownHome.emplace();

        const auto values = shotOf (p.values, colour, size);
        const PictureEditor opened (values);
        const juce::String panelName = values.count ("panel") > 0 ? values.at ("panel") : "editor";
        qmtest::ContactSheet::Shot shot;
        auto* editor = opened.editor();

        if (editor == nullptr || opened.panel() == nullptr)
        {
            ADD_FAILURE() << "the editor shows no " << panelName;
            return shot;
        }

        if (p.prepare)
            p.prepare (*editor);

        // A panel the window never shows whole draws itself (the rack in rows): it has no parts
        // at the places of its picture.
        if (const auto* panel = findPicturePanel (panelName); p.area == nullptr && panel != nullptr && panel->drawApart)
        {
            shot.picture = opened.draw();
            return shot;
        }

        const auto area = p.area ? p.area (*editor) : opened.area();

        if (area.isEmpty())
        {
            ADD_FAILURE() << "nothing to draw: the editor does not show it";
            return shot;
        }

        shot.picture = editor->createComponentSnapshot (area, true, 1.0f);
        shot.parts = qmtest::ContactSheet::partsOf (*editor, area);
        return shot;
    }
};

TEST_P (EditorPictures, lookAsTheirReferences)
{
    const auto& family = GetParam();
    std::optional<FixedHome> home;

    if (family.namesPlaces)
    {
        home.emplace();
        ASSERT_TRUE (home->held()) << "no lock at /tmp/qm-editor-pictures.lock";
    }

    qmtest::ContactSheet sheet (family.name);

    for (const auto* colour : family.colours)
    {
        sheet.section (colour);

        for (const auto& p : family.pictures)
        {
            SCOPED_TRACE (juce::String (p.label) + " in " + colour);
            const auto atOne = draw (p, colour, "100", home ? &*home : nullptr);
            ASSERT_TRUE (atOne.picture.isValid());

            if (! family.atTwo)
            {
                sheet.add (p.label, atOne);
                continue;
            }

            const auto atTwo = draw (p, colour, "200", home ? &*home : nullptr);
            ASSERT_TRUE (atTwo.picture.isValid());
            sheet.add (p.label, atOne, atTwo);
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
}

INSTANTIATE_TEST_SUITE_P (Editor, EditorPictures, ::testing::ValuesIn (families),
                          [] (const auto& info)
                          {
                              auto name = juce::String (info.param.name).fromFirstOccurrenceOf ("editor-", false, false);
                              juce::String camel;

                              for (const auto& word : juce::StringArray::fromTokens (name, "-", {}))
                                  camel << word.substring (0, 1).toUpperCase() << word.substring (1);

                              return camel.toStdString();
                          });
} // namespace
