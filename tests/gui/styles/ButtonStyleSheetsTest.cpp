/*
 * Draws button styles in a fixed set of states and collects the pictures on contact sheets, one
 * sheet per test. A test lists entries that join a style with a size, a palette function and text
 * variants; writeSheet runs each entry through two colour modes, sets up one button per section
 * and adds its cells. Cells are found again by section and label, so the labels built while
 * drawing must match those used when states are compared or cells are excused. The styles live in
 * the test body and must outlast the writeSheet call, since entries hold only references.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_ArrowButton.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_DirButton.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_FlatButton.h"
#include "gui/styles/QmCLAF_FulMinButton.h"
#include "gui/styles/QmCLAF_FxArrowButton.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_LfoButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MacroButton.h"
#include "gui/styles/QmCLAF_MenuButton.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_MidiMapButton.h"
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"
#include "gui/styles/QmCLAF_ModTypeButton.h"
#include "gui/styles/QmCLAF_ModUnitButton.h"
#include "gui/styles/QmCLAF_MulDivButton.h"
#include "gui/styles/QmCLAF_MwSnapButton.h"
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"
#include "gui/styles/QmCLAF_PageButton.h"
#include "gui/styles/QmCLAF_PitchRelativeButton.h"
#include "gui/styles/QmCLAF_PowerButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/styles/QmCLAF_PresetButton2.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_ReButton.h"
#include "gui/styles/QmCLAF_RecButton.h"
#include "gui/styles/QmCLAF_RootShiftButton.h"
#include "gui/styles/QmCLAF_ScaleKeyButton.h"
#include "gui/styles/QmCLAF_ScaleNoteButton.h"
#include "gui/styles/QmCLAF_SeqDirButton.h"
#include "gui/styles/QmCLAF_SeqModeButton.h"
#include "gui/styles/QmCLAF_SeqModeButton2.h"
#include "gui/styles/QmCLAF_SeqModeButton3.h"
#include "gui/styles/QmCLAF_ShowHideArrowButton.h"
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"
#include "gui/styles/QmCLAF_Step16StepActButton.h"
#include "gui/styles/QmCLAF_StepActButton.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/styles/QmCLAF_StepButton2.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_SvgIconButton.h"
#include "gui/styles/QmCLAF_SyncButton.h"
#include "gui/styles/QmCLAF_TickButton.h"
#include "gui/styles/QmCLAF_TickButton2.h"
#include "gui/styles/QmCLAF_TranspButton.h"
#include "gui/styles/QmCLAF_UpDownButton.h"
#include "gui/styles/QmCLAF_WaveformButton.h"

#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// One contact sheet per button family: every style off, on, highlighted, pressed and
// disabled, in the colours its panels will set in the Default and Grey colour modes, each at
// 1x and 2x; the joined cells also as a row (of four alike, or of the texts a panel joins).
// Written to <build>/contact-sheets/. Each sheet is also checked: every cell draws, its 2x
// picture is its 1x picture drawn larger, its letters stay inside it, and each style tells
// apart the states it is meant to show.
namespace
{
using Theme = QmPelorin2_ColorTheme;

// Filled by position in the palette functions below, so the order of the fields matters: swapping
// two colours would still compile.
struct Palette
{
    juce::Colour off, on, textOff, textOn, backdrop;
    juce::String bgcolor; // the "bgcolor" property, empty for none
    // Applied before the variant's own properties, so a variant wins where both set the same key.
    std::map<juce::String, juce::String> properties = {}; // further properties of the mode
};

// The label goes in front of each cell's name, so variants of one entry need different labels; the
// text is what the button itself carries and may be empty.
struct Variant
{
    juce::String label, text;
    std::map<juce::String, juce::String> properties;
};

// What a style draws apart: on from off, hovered from at rest, disabled from enabled (both off
// and on). Push buttons, for one, show no on state.
enum Shows
{
    // Single bits that can be combined: toggled and hovered make 3, all makes 7, and 0 asks for no
    // comparison at all.
    toggled = 1,
    hovered = 2,
    dimmed = 4,
    all = toggled | hovered | dimmed,
};

// Built from brace lists by position, with the fields from joinedEdges on optional. New fields
// belong at the end, or the existing lists would fill the wrong ones.
struct Entry
{
    const char* name;
    juce::LookAndFeel& style;
    juce::Point<int> size;
    std::function<Palette (const Theme&, int mode)> palette;
    std::vector<Variant> variants;
    // Zero still asks for a row, with only the left and right joins; other values add edges to
    // those, such as a bottom edge that touches a neighbouring row.
    int joinedEdges = -1; // >= 0: also a row of four joined cells, these edges inside the row
    juce::StringArray rowTexts = {}; // the row's cells, one per text, instead of four alike
    bool toggleButton = false;       // drawn as a toggle button (tick boxes) instead of a text button
    // Dimming is not expected by default; an entry whose style draws disabled buttons differently
    // has to ask for it with all.
    int shows = toggled | hovered;   // the states the style draws apart from plain "off"
};

// Sets the last field of an entry without spelling out the optional ones before it. The entry is
// taken by value, so a temporary brace list can be passed in.
Entry showing (int shows, Entry e)
{
    e.shows = shows;
    return e;
}

// Brings a button fully into one palette and variant, whatever it carried before, which lets one
// button serve all variants of a section.
void apply (juce::Button& b, const Palette& p, const Variant& v)
{
    b.getProperties().clear(); // first: the colours set below are kept among the properties too
    b.setColour (juce::TextButton::buttonColourId, p.off);
    b.setColour (juce::TextButton::buttonOnColourId, p.on);
    b.setColour (juce::TextButton::textColourOffId, p.textOff);
    b.setColour (juce::TextButton::textColourOnId, p.textOn);

    // The tick boxes read the toggle-button ids: the box and caption in the off text colour,
    // the tick in the on colour.
    b.setColour (juce::ToggleButton::tickDisabledColourId, p.textOff);
    // The on colour is used twice, for the fill of a switched-on text button and for the tick, so
    // a palette for tick boxes puts the tick's colour in its on field.
    b.setColour (juce::ToggleButton::tickColourId, p.on);
    b.setColour (juce::ToggleButton::textColourId, p.textOff);
    b.setButtonText (v.text);

    // With an empty string the property stays unset rather than being set to empty text, so a
    // style sees it as absent.
    if (p.bgcolor.isNotEmpty())
        b.getProperties().set ("bgcolor", p.bgcolor);

    // The palette's map comes first and the variant's second, so the later value replaces an
    // earlier one under the same key. Pointers in the list avoid copying the maps.
    for (const auto* properties : { &p.properties, &v.properties })
        for (const auto& [key, value] : *properties)
            b.getProperties().set (juce::Identifier (key), value);
}

std::unique_ptr<juce::Button> makeButton (const Entry& e)
{
    if (e.toggleButton)
        return std::make_unique<juce::ToggleButton>();

    return std::make_unique<juce::TextButton>();
}

// Walks one button through the states, adding a cell after each change. The same button is changed
// again on the next pass, so this relies on the sheet taking its picture during add.
void addStates (qmtest::ContactSheet& sheet, juce::Button& b, const juce::String& prefix)
{
    struct State
    {
        const char* label;
        bool on, enabled;
        juce::Button::ButtonState state;
    };

    // These labels are referred to by name in expectStatesApart and in the lists of blank cells,
    // so renaming one means changing it there too.
    const State states[] = {
        { "off", false, true, juce::Button::buttonNormal },
        { "on", true, true, juce::Button::buttonNormal },
        { "off hl", false, true, juce::Button::buttonOver },
        { "on hl", true, true, juce::Button::buttonOver },
        { "pressed", false, true, juce::Button::buttonDown },
        { "disabled", false, false, juce::Button::buttonNormal },
        { "disabled on", true, false, juce::Button::buttonNormal },
    };

    for (const auto& s : states)
    {
        b.setToggleState (s.on, juce::dontSendNotification);
        b.setEnabled (s.enabled);
        // Set after the enablement, because a JUCE button works out its state anew when it is
        // enabled or disabled, which would undo a forced hover or press.
        b.setState (s.state);
        sheet.add (prefix + s.label, b);
    }

    // Undoes the disabling of the last state. The toggle state stays on, which does no harm
    // because the next call starts by setting it to off.
    b.setEnabled (true);
    b.setState (juce::Button::buttonNormal);
}

// Lays cells edge to edge in a plain parent component and adds them to the sheet as one picture,
// so that the seams between joined buttons can be seen.
void addJoinedRow (qmtest::ContactSheet& sheet, const Entry& e, const Palette& p, const Variant& v)
{
    // A list of row texts needs at least three entries, because the third cell is addressed
    // directly further down.
    const auto count = e.rowTexts.isEmpty() ? 4 : e.rowTexts.size();
    juce::Component row;
    // Created at full size in one go, since JUCE components can be neither copied nor moved and
    // the vector could not grow. Declared after the row, the cells are destroyed before their
    // parent.
    std::vector<juce::TextButton> cells ((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        auto& b = cells[(size_t) i];
        // With row texts, each cell gets its own caption but keeps the palette and the properties
        // of the variant passed in.
        apply (b, p, e.rowTexts.isEmpty() ? v : Variant { {}, e.rowTexts[i], v.properties });
        b.setLookAndFeel (&e.style);
        b.setBounds (i * e.size.x, 0, e.size.x, e.size.y);
        // The ends stay open on the outside: of four cells the first joins only on the right, the
        // middle two on both sides, the last only on the left. The entry's extra edges are then
        // added to every cell.
        b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < count - 1 ? juce::Button::ConnectedOnRight : 0)
                             | e.joinedEdges);
        // The second and third are on, which puts an off cell beside an on cell and two on cells
        // side by side in one row.
        b.setToggleState (i == 1 || i == 2, juce::dontSendNotification);
        row.addAndMakeVisible (b);
    }

    // The third cell is thus on and hovered next to one that is only on, so a hover look that
    // spills over the seam would show.
    cells[2].setState (juce::Button::buttonOver);
    row.setSize (count * e.size.x, e.size.y);
    // For a row built from row texts the variant is empty, so the label starts directly with the
    // words about the row.
    sheet.add (v.label + " row of " + juce::String (count) + " (2nd, 3rd on; 3rd hl)", row);

    for (auto& b : cells)
        b.setLookAndFeel (nullptr);
}

// The cells a style must draw apart, by the states it shows.
void expectStatesApart (const qmtest::ContactSheet& sheet, const juce::String& section, const Entry& e,
                        const juce::String& prefix)
{
    // Puts the names together the same way as addStates does, prefix and then state, and looks
    // them up in one section. A failed comparison is recorded and the remaining ones still run.
    const auto apart = [&] (const char* first, const char* second) {
        EXPECT_TRUE (sheet.differs (prefix + first, prefix + second, section));
    };

    if ((e.shows & toggled) != 0)
        apart ("off", "on");

    if ((e.shows & hovered) != 0)
        apart ("off", "off hl");

    if ((e.shows & dimmed) != 0)
    {
        // Checked for both toggle states, since a style could dim its off look and leave its on
        // look unchanged.
        apart ("off", "disabled");
        apart ("on", "disabled on");
    }
}

// Writes the sheet and checks it; cells labelled as blank must draw nothing.
void writeSheet (const juce::String& family, std::vector<Entry> entries, const juce::StringArray& blank = {},
                 const juce::StringArray& letOut = {})
{
    const Theme theme;
    qmtest::ContactSheet sheet (family);

    for (const auto& e : entries)
        for (const int mode : { 1, 3 })
        {
            // The mode is an index into the theme's colour arrays as well as into its mode names,
            // so the section title and the colours cannot drift apart.
            const auto p = e.palette (theme, mode);
            // Entry names have to differ within a sheet even where the style is the same, because
            // this title is what finds the cells again.
            const auto section = juce::String (e.name) + " - " + Theme::modeNames[(size_t) mode];
            sheet.section (section, p.backdrop);

            // One button is reused for all variants of the section; apply clears what the previous
            // variant left behind.
            const auto b = makeButton (e);
            b->setLookAndFeel (&e.style);
            b->setSize (e.size.x, e.size.y);

            for (const auto& v : e.variants)
            {
                // A variant labelled Acc gives cells such as "Acc: off", while one without a label
                // gives plain "off".
                const auto prefix = v.label.isEmpty() ? juce::String() : v.label + ": ";
                apply (*b, p, v);
                addStates (sheet, *b, prefix);

                // Rows of four alike are drawn for every variant, as each shows a different
                // caption.
                if (e.joinedEdges >= 0 && e.rowTexts.isEmpty())
                    addJoinedRow (sheet, e, p, v);

                expectStatesApart (sheet, section, e, prefix);
            }

            // A row with its own texts does not depend on the variants, so it is drawn once per
            // section. It gets an empty variant, and properties set on single variants do not
            // reach it.
            if (e.joinedEdges >= 0 && ! e.rowTexts.isEmpty())
                addJoinedRow (sheet, e, p, {});

            b->setLookAndFeel (nullptr);
        }

    // The pictures are written before any checking. The checks are EXPECT calls, so the second
    // still runs when the first fails.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits (blank, letOut));
}

// Colours as the panels set them (the step rows, the mode editors, the effect panels).
Palette stepRow (const Theme& t, int m)
{
    // The empty last value leaves the bgcolor property unset, as in the other palettes below that
    // end this way.
    return { t.stepButton[m], t.accentAcid[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m], {} };
}

Palette darkSteps (const Theme& t, int m)
{
    // Here bgcolor is the fill of the row and differs from the backdrop, which stays the panel's
    // colour.
    return { t.stepButton[m], t.accentDark[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m],
             t.darkRowFill[m].toString() };
}

Palette stepActions (const Theme& t, int m)
{
    return { t.stepButton[m], t.accentStep16[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m], {} };
}

Palette echoSteps (const Theme& t, int m)
{
    // The off fill equals the backdrop, so an off cell stands out only by what is drawn on it. Its
    // text is the on colour darkened by 0.5, which divides each channel by 1.5: 150 becomes about
    // 100.
    return { t.fxPanelBg[m], t.fxStepButton[m], t.fxStepButton[m].darker (0.5f), t.fxStepButton[m], t.fxPanelBg[m], {} };
}

Palette effectHeader (const Theme& t, int m)
{
    // Brightening by 1.2 divides each channel's distance from 255 by 2.2, so a channel of 35 rises
    // to about 155 and the text stays readable on its own fill.
    return { t.fxHeader[m], t.fxStepButton[m], t.fxHeader[m].brighter (1.2f), juce::Colour (0xffdddddd), t.fxPanelBg[m], {} };
}

Palette controlPanel (const Theme& t, int m)
{
    // All four button colours come from one role, spread by how much they are lifted. A channel of
    // 55 gives about 101 for the off text, 168 for the on fill and 186 for the on text.
    const auto c = t.stepButton[m];
    return { c, c.brighter (1.3f), c.brighter (0.3f), c.brighter (1.9f), t.panelBg[m], {} };
}

Palette pageSelector (const Theme& t, int m)
{
    // The on fill and the off text are translucent white, so what shows depends on the ground they
    // are painted over.
    return { t.panelBg[m], juce::Colours::white.withAlpha (0.85f), juce::Colours::white.withAlpha (0.18f),
             juce::Colour (0xffc5c5c5), t.panelBg[m], {} };
}

// A switched-on track lights its power button in the track's colour.
Palette euclidTrack (const Theme& t, int m)
{
    const juce::Colour track (0xff0073a8);
    return { t.panelBg[m].brighter (0.15f), track, t.stepButtonText[m], track.brighter (0.4f), t.panelBg[m], {} };
}

Palette stepActionSwitch (const Theme& t, int m)
{
    // The on text is a lifted form of the on fill, so the two stay related but can still be told
    // apart.
    return { t.stepButton[m], t.accentStep16[m], t.stepButtonText[m], t.accentStep16[m].brighter (0.3f), t.panelBg[m], {} };
}

Palette selectors (const Theme& t, int m)
{
    // The off fill doubles as the on text, so the lettering on a lit part looks cut out down to
    // the unlit ground. The bgcolor property repeats the backdrop.
    const auto bg = t.panelBg[m];
    return { bg.darker (0.12f), juce::Colour (0xffc0c0c0), bg.brighter (0.2f), bg.darker (0.12f), bg, bg.toString() };
}

Palette randomisers (const Theme& t, int m)
{
    // On fill and on text are the same accent, so a style that painted both in one place would
    // hide its caption.
    return { t.panelBg[m], t.accentAcid[m], t.rndButtonText[m], t.accentAcid[m], t.panelBg[m], {} };
}

// The sequencer-mode selector: the modeButton role on the panel's ground.
Palette modeSelector (const Theme& t, int m)
{
    return { t.modeButton[m], t.accentAcid[m], t.stepLabelText[m], t.panelBg[m], t.panelBg[m], t.panelBg[m].toString() };
}

Palette directions (const Theme& t, int m)
{
    return { t.panelBg[m], t.accentDark[m], t.stepLabelText[m], t.panelBg[m], t.panelBg[m], {} };
}

Palette scaleEditor (const Theme& t, int m)
{
    // The scale panel's fill has no mode index, so it is the same in both sections. Outline colour
    // and font size travel as strings, because the property map holds only text.
    return { t.fxPanelBg[m], t.fxStepButton[m], t.fxStepButton[m], t.fxStepButtonText[m], t.scalePanelFill,
             t.scalePanelFill.toString(), { { "outlinecolor", t.fxModOutline[m].toString() }, { "fontsize", "0.7" } } };
}

Palette effectPages (const Theme& t, int m)
{
    return { t.fxPanelBg[m], t.fxStepButton[m], t.fxStepButton[m], t.fxStepButtonText[m], t.fxPanelBg[m], {} };
}

// The menu bar: "bgcolor" from base, tiles in menuButton, the bar's own text colours.
Palette menuBar (const Theme& t, int m)
{
    // Text colours depend on whether the mode is 3. Darkening the base by 1.0 halves each channel,
    // so 200 becomes 100 for the text on a lit tile.
    return { t.menuButton[m], juce::Colour (0xffcccccc), juce::Colour (m == 3 ? 0xffc5c5c5 : 0xffa8a8a8),
             t.base[m].darker (1.0f), t.base[m], t.base[m].toString() };
}

// Its Bottom and StepRec toggles: their own text colour and the icon colour of the mode.
std::function<Palette (const Theme&, int)> menuBarToggle (juce::uint32 textOff)
{
    // Returns a function rather than a palette, because the theme and mode are known only inside
    // writeSheet. The text colour is captured by value, as the parameter is gone by then.
    return [textOff] (const Theme& t, int m) {
        // Works on a copy of the menu bar's palette, so whatever is not replaced below follows any
        // change made there.
        auto p = menuBar (t, m);
        p.textOff = juce::Colour (textOff);
        p.properties["svgoncolor"] = juce::Colour (m == 3 ? 0xff000000 : 0xff616263).toString();
        return p;
    };
}

Palette panelButtons (const Theme& t, int m)
{
    return { t.panelBg[m], t.accentAcid[m], t.stepLabelText[m], t.panelBg[m], t.panelBg[m], {} };
}

Palette overwriteQuestion (const Theme&, int)
{
    // Ignores both the theme and the mode, so its two sections are drawn in identical colours.
    const juce::Colour window (0xffd35c37), text (0xffdddddd);
    return { window.darker (0.5f), window.brighter (0.3f), text, text, window, {} };
}

Palette effectNumbers (const Theme& t, int m)
{
    return { t.fxNumberBoxBg[m], t.fxStepButton[m], t.fxStepButton[m], t.fxStepButtonText[m], t.fxPanelBg[m], {} };
}

// The modulation pages keep their colours in every mode.
Palette modulation (const Theme& t, int)
{
    return { t.modPanelBg, t.modUnitColour[0], juce::Colour (0xffaaaaaa), juce::Colours::white, t.modPanelBg, {} };
}

Palette macros (const Theme& t, int)
{
    return { t.modPanelBg, t.macroColour[0], juce::Colour (0xffaaaaaa), juce::Colours::white, t.modPanelBg, {} };
}

Palette lfoOptions (const Theme& t, int)
{
    // Takes the second modulation unit's colour, where the modulation palette takes the first.
    return { t.modPanelBg, t.modUnitColour[1], juce::Colour (0xff9a9a9a), juce::Colours::white, t.modPanelBg, {} };
}

// Tick boxes: the box and caption in the off text colour, the tick in the on colour.
Palette clockTick (const Theme& t, int m)
{
    // Both text fields hold the same colour, so the caption does not change when the box is
    // ticked; only the tick itself uses the accent.
    return { t.panelBg[m], t.accentAcid[m], t.stepLabelText[m], t.stepLabelText[m], t.panelBg[m], {} };
}

// The bottom strip: the base role as its ground, its texts as the menu bar's labels.
Palette bottomStripTick (const Theme& t, int m)
{
    // In mode 3 the text is dark and the tick black, otherwise both are light. One text colour
    // serves off and on.
    const auto text = juce::Colour (m == 3 ? 0xff484744 : 0xffbfbfbf);
    return { t.base[m], m == 3 ? juce::Colours::black : juce::Colour (0xffcccccc), text, text, t.base[m], {} };
}

Palette scaleNotes (const Theme& t, int m)
{
    // The off fill is the on fill darkened to two thirds of each channel, and the off text is that
    // same on fill, so an off key reads as a dim version of a lit one.
    return { t.fxStepButton[m].darker (0.5f), t.fxStepButton[m], t.fxStepButton[m], t.fxStepButtonText[m], t.scalePanelFill, {} };
}

Palette scaleKeys (const Theme& t, int m)
{
    return { t.fxPanelBg[m], t.fxStepButton[m], t.fxStepButton[m], t.fxStepButtonText[m], t.scalePanelFill,
             t.scalePanelFill.toString() };
}

// The fixture is built before each test body and torn down after it, so the default look outlives
// the styles and buttons made inside a test.
class ButtonStyleSheets : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook; // captions resolve their faces through it
};

TEST_F (ButtonStyleSheets, stepCells)
{
    QmCLAF_StepButton stepButton;
    QmCLAF_StepButton2 stepButton2;
    QmCLAF_Step16StepActButton stepActButton;
    QmCLAF_NoteEchoOnOffButton noteEchoButton;

    // Label and text are the same here, so a cell is named after the caption it shows.
    std::vector<Variant> rows;
    for (const auto* text : { "OnOff", "Acc", "Slide", "Skip", "Lock" })
        rows.push_back ({ text, text, {} });

    std::vector<Variant> actions;
    for (const auto* text : { "x1", "/2", "x3", "<", "S<", "M<", "R<" })
        actions.push_back ({ text, text, {} });

    // None of these entries has row texts, so each variant gets its own row of four. The step cell
    // has five variants and so adds, per mode, 35 single cells and 5 rows.
    writeSheet ("button-step-cells", {
        showing (toggled, { "QmCLAF_StepButton", stepButton, { 44, 22 }, stepRow, rows, 0 }),
        { "QmCLAF_StepButton2", stepButton2, { 30, 18 }, darkSteps, { { "Trig", "Trig", {} }, { "Skip", "Skip", {} } },
          juce::Button::ConnectedOnBottom },
        { "QmCLAF_Step16StepActButton", stepActButton, { 28, 18 }, stepActions, actions, juce::Button::ConnectedOnTop },
        showing (all, { "QmCLAF_NoteEchoOnOffButton", noteEchoButton, { 22, 22 }, echoSteps, { { {}, {}, {} } } }),
    });
}

TEST_F (ButtonStyleSheets, iconButtons)
{
    QmCLAF_CloseButton close;
    QmCLAF_MenuButton menu;
    QmCLAF_ModPanelPopupButton popup;
    QmCLAF_StepActButton stepAct;
    QmCLAF_EuclidPowerButton euclidPower;
    QmCLAF_LockButton2 lock;
    QmCLAF_MidiCtrlButton midiCtrl;
    QmCLAF_SvgIconButton svgIcon;
    QmCLAF_FulMinButton fulMin;
    QmCLAF_TranspButton transp;

    // A single variant without a label, for styles tested with neither text nor properties; an
    // empty list would draw no cells at all.
    const std::vector<Variant> plain { { {}, {}, {} } };

    // The list after the entries names what may stay blank, either whole sections or single cells.
    // "no index: off hl" is left out of it, because the hover frame has to draw there.
    writeSheet ("button-icons", {
        showing (0, { "QmCLAF_CloseButton", close, { 22, 22 }, controlPanel, plain }),
        showing (hovered, { "QmCLAF_MenuButton", menu, { 26, 20 }, effectHeader, plain }),
        showing (hovered, { "QmCLAF_ModPanelPopupButton", popup, { 26, 22 }, effectHeader, plain }),
        { "QmCLAF_StepActButton", stepAct, { 30, 22 }, controlPanel, { { "onoff", "onoff", {} }, { "connect", "connect", {} } } },
        { "QmCLAF_EuclidPowerButton", euclidPower, { 22, 22 }, euclidTrack, plain },
        { "QmCLAF_LockButton2", lock, { 24, 24 }, effectHeader, { { {}, "Lock", {} }, { "reduce 0.13", "Lock", { { "reduce", "0.13" } } } } },
        { "QmCLAF_MidiCtrlButton", midiCtrl, { 34, 22 }, effectHeader, { { {}, "MidiCtrl", {} }, { "reduce 0.1", "MidiCtrl", { { "reduce", "0.1" } } } } },
        { "QmCLAF_SvgIconButton", svgIcon, { 36, 28 }, pageSelector,
          { { "1", {}, { { "iconindex", "1" } } }, { "2", {}, { { "iconindex", "2" } } }, { "3", {}, { { "iconindex", "3" } } },
            { "0", {}, { { "iconindex", "0" } } } } },
        // Without an icon it is its ground; only the hover frame shows.
        showing (hovered, { "QmCLAF_SvgIconButton, no index", svgIcon, { 36, 28 }, pageSelector, { { "no index", {}, {} } } }),
        { "QmCLAF_FulMinButton", fulMin, { 24, 24 }, controlPanel, plain },
        showing (0, { "QmCLAF_TranspButton", transp, { 24, 24 }, controlPanel, plain }),
    }, { "QmCLAF_TranspButton - Default", "QmCLAF_TranspButton - Grey", "no index: off", "no index: on", "no index: disabled",
         "no index: disabled on" });
}

TEST_F (ButtonStyleSheets, twoPartSelectors)
{
    QmCLAF_Step16SkipModeButton skipMode;
    QmCLAF_ChoiseButton choice;
    QmCLAF_MulDivButton mulDiv;

    // The choice style gets its two captions through properties, not through the button text. The
    // variant "none" sets neither, to cover a button that has no captions yet.
    writeSheet ("button-two-part-selectors", {
        showing (toggled, { "QmCLAF_Step16SkipModeButton", skipMode, { 70, 44 }, selectors, { { {}, {}, {} } } }),
        showing (toggled, { "QmCLAF_ChoiseButton", choice, { 110, 22 }, selectors,
                            { { "Global/Local", {}, { { "choice1", "Global" }, { "choice2", "Local" } } },
                              { "tri/rect", {}, { { "choice1", "tri" }, { "choice2", "rect" } } },
                              { "none", {}, {} } } }),
        { "QmCLAF_MulDivButton", mulDiv, { 40, 16 }, stepActionSwitch, { { {}, {}, {} } } },
    });
}

TEST_F (ButtonStyleSheets, framedToolButtons)
{
    QmCLAF_PowerButton power;
    QmCLAF_PowerButton2 power2;
    QmCLAF_SyncButton sync;
    QmCLAF_HoriLockButton horiLock;
    QmCLAF_RcButton2 rc;
    QmCLAF_RecButton rec;
    QmCLAF_StepRecButton stepRec;

    const std::vector<Variant> plain { { {}, {}, {} } };

    // The last entry is far larger than the others, because that style holds a caption besides its
    // drawing. The lock button also gets a text, while the plain variants leave it empty.
    writeSheet ("button-framed-tools", {
        { "QmCLAF_PowerButton", power, { 26, 26 }, effectHeader, plain },
        { "QmCLAF_PowerButton2", power2, { 20, 20 }, effectHeader, plain },
        { "QmCLAF_SyncButton", sync, { 30, 22 }, effectHeader, plain },
        { "QmCLAF_HoriLockButton", horiLock, { 36, 18 }, randomisers, { { {}, "Lock", {} } } },
        showing (hovered, { "QmCLAF_RcButton2", rc, { 22, 22 }, randomisers, { { "R", "R", {} }, { "C", "C", {} } } }),
        { "QmCLAF_RecButton", rec, { 30, 30 }, controlPanel, plain },
        showing (toggled, { "QmCLAF_StepRecButton", stepRec, { 100, 60 }, controlPanel, { { {}, "Step Rec", {} } } }),
    });
}

// Turns a list of captions into variants that use the caption as label too, so a list must not
// repeat a caption.
std::vector<Variant> texts (std::initializer_list<const char*> list)
{
    std::vector<Variant> variants;
    for (const auto* text : list)
        variants.push_back ({ text, text, {} });
    return variants;
}

TEST_F (ButtonStyleSheets, modeAndDirectionButtons)
{
    QmCLAF_SeqModeButton pill;
    QmCLAF_SeqModeButton2 gradient;
    QmCLAF_SeqModeButton3 tile;
    QmCLAF_SeqDirButton direction;
    QmCLAF_ReButton restart;
    QmCLAF_DirButton scaleButton;
    QmCLAF_MwSnapButton snap;

    // The tile shows one caption in all states and the full set in its row. EUCLID is the third of
    // the six row texts, so it is the one drawn on and hovered.
    writeSheet ("button-mode-direction", {
        showing (toggled, { "QmCLAF_SeqModeButton", pill, { 70, 26 }, modeSelector, texts ({ "ACID" }) }),
        showing (toggled, { "QmCLAF_SeqModeButton2", gradient, { 70, 26 }, modeSelector, texts ({ "ACID" }) }),
        showing (toggled, { "QmCLAF_SeqModeButton3", tile, { 70, 26 }, modeSelector, texts ({ "EUCLID" }), 0,
                            { "ACID", "DARK", "EUCLID", "HEXA", "M5816", "STEP16" } }),
        showing (all, { "QmCLAF_SeqDirButton", direction, { 34, 20 }, directions, texts ({ ">", "<", "><1", "R1" }), 0,
                        { ">", "<", "><1", "><2", "R1", "R2" } }),
        showing (all, { "QmCLAF_ReButton", restart, { 60, 20 }, directions, texts ({ "Re-Start" }), 0,
                        { "Re-Start", "Re-Sync", "Re-Start" } }),
        showing (all, { "QmCLAF_DirButton", scaleButton, { 44, 22 }, scaleEditor,
                        { { "<", "<", {} }, { "EDIT", "EDIT", {} }, { "Menu, svgflag 1", "Menu", { { "svgflag", "1" } } } }, 0,
                        { "<", ">", "EDIT", "Root Shift", "Preset" } }),
        showing (all, { "QmCLAF_MwSnapButton", snap, { 150, 20 }, scaleEditor, { { {}, "MouseWheel > Pitch Knob Snap", {} } } }),
    });
}

TEST_F (ButtonStyleSheets, navigationAndPresetBarButtons)
{
    QmCLAF_PageButton page;
    QmCLAF_PresetButton2 preset;
    QmCLAF_ArrowButton arrow;
    QmCLAF_FxArrowButton fxArrow;
    QmCLAF_UpDownButton upDown;
    QmCLAF_ShowHideArrowButton showHide;

    // The menu bar at its two heights, its buttons joined left and right.
    const juce::StringArray bar { "Menu", "<", ">", "Save", "Save as", "Undo", "Redo", "Thru" };

    // One preset style object serves four entries that differ in size and palette, and the added
    // words keep their section titles apart. Eight bar texts at 48 pixels make a row 384 wide.
    writeSheet ("button-navigation", {
        { "QmCLAF_PageButton", page, { 40, 20 }, effectPages, texts ({ "1-8" }), 0, { "1-8", "9-16", "17-24" } },
        showing (all, { "QmCLAF_PresetButton2, 18 high", preset, { 48, 18 }, menuBar,
                        texts ({ "<", "Undo", "Menu", "Save as", "Thru" }), 0, bar }),
        showing (all, { "QmCLAF_PresetButton2, 27 high", preset, { 48, 27 }, menuBar, texts ({ ">", "Redo", "Save" }), 0, bar }),
        showing (all, { "QmCLAF_PresetButton2, Bottom, 18 high", preset, { 36, 18 }, menuBarToggle (0xffffffff),
                        texts ({ "Bottom" }) }),
        showing (all, { "QmCLAF_PresetButton2, StepRec, 27 high", preset, { 36, 27 }, menuBarToggle (0xff909090),
                        texts ({ "StepRec" }) }),
        showing (hovered, { "QmCLAF_ArrowButton", arrow, { 16, 24 }, effectHeader, texts ({ "<", ">" }) }),
        showing (hovered, { "QmCLAF_FxArrowButton", fxArrow, { 24, 20 }, randomisers, texts ({ "<", ">" }) }),
        showing (0, { "QmCLAF_UpDownButton", upDown, { 18, 18 }, effectHeader, { { {}, {}, {} } } }),
        showing (toggled, { "QmCLAF_ShowHideArrowButton", showHide, { 16, 16 }, effectHeader, { { {}, {}, {} } } }),
    });
}

TEST_F (ButtonStyleSheets, textAndToggleButtons)
{
    QmCLAF_MacroButton macro;
    QmCLAF_MidiMapButton midiMap;
    QmCLAF_FlatButton flat;
    QmCLAF_RootShiftButton rootShift;
    QmCLAF_PitchRelativeButton relative;
    QmCLAF_ModUnitButton unit;
    QmCLAF_ModTypeButton type;

    // The root-shift entry pairs a short and a long caption in the same 60 pixels, so the check
    // that letters stay inside the cell also covers text that has to shrink or wrap.
    writeSheet ("button-text-toggle", {
        { "QmCLAF_MacroButton", macro, { 40, 24 }, macros, texts ({ "Macro 1" }) },
        showing (hovered, { "QmCLAF_MidiMapButton", midiMap, { 70, 24 }, panelButtons, texts ({ "Save", "Load" }) }),
        showing (hovered, { "QmCLAF_FlatButton", flat, { 75, 33 }, overwriteQuestion, texts ({ "Overwrite", "Save as new" }) }),
        { "QmCLAF_RootShiftButton", rootShift, { 60, 30 }, effectNumbers, texts ({ "Root Shift", "Shift the root of the scale" }) },
        { "QmCLAF_PitchRelativeButton", relative, { 70, 20 }, panelButtons, texts ({ "Relative Mode" }) },
        { "QmCLAF_ModUnitButton", unit, { 26, 20 }, modulation, texts ({ "1" }), 0, { "1", "2", "3", "4" } },
        { "QmCLAF_ModTypeButton", type, { 56, 20 }, modulation, texts ({ "LFO" }), 0, { "LFO", "EnvF", "Step LFO", "MPE", "S&H" } },
    });
}

TEST_F (ButtonStyleSheets, lfoOptionAndWaveformButtons)
{
    QmCLAF_LfoButton option;
    QmCLAF_WaveformButton waveform;

    // The option style is compared only between off and on, while the waveform entry keeps the
    // default and must also react to hover.
    writeSheet ("button-lfo-options", {
        showing (toggled, { "QmCLAF_LfoButton", option, { 36, 22 }, lfoOptions,
                            texts ({ "Sync", "Phi", "Exp", "Sat", "SC", "----", "Rate" }) }),
        { "QmCLAF_WaveformButton", waveform, { 36, 22 }, lfoOptions, texts ({ "Sin", "Rnd" }), 0,
          { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" } },
    });
}

TEST_F (ButtonStyleSheets, tickBoxes)
{
    QmCLAF_TickButton tick;
    QmCLAF_TickButton2 tick2;

    // The values -1 and an empty list only restate the defaults, to reach the toggle-button flag
    // behind them by position. The last entry leaves the flag off and so draws the same style on a
    // text button.
    writeSheet ("button-tick-boxes", {
        { "QmCLAF_TickButton", tick, { 100, 20 }, clockTick, texts ({ "Start Sync" }), -1, {}, true },
        { "QmCLAF_TickButton2, toggle button", tick2, { 100, 20 }, bottomStripTick, texts ({ "Start Sync" }), -1, {}, true },
        { "QmCLAF_TickButton2, text button 100 x 16", tick2, { 100, 16 }, bottomStripTick, texts ({ "Sync to host pos" }) },
    },
    {},
    // As designed, its toggle face sets the caption at 0.99 of the height in points, so a
    // descender hangs below the box; no panel draws a toggle button with it.
    { "QmCLAF_TickButton2, toggle button - Default", "QmCLAF_TickButton2, toggle button - Grey" });
}

TEST_F (ButtonStyleSheets, scaleKeys)
{
    QmCLAF_ScaleNoteButton note;
    QmCLAF_ScaleKeyButton key;

    // As designed, a disabled key draws only an outline in 0xff303030, which vanishes on the
    // scale panel's ground; no panel holds the style.
    juce::StringArray disabledKeys;

    // Builds full cell names of the form "section - mode / variant: state", 24 in all. Not each of
    // them has a cell, since the C# variant, for one, belongs only to the first section.
    for (const auto* section : { "QmCLAF_ScaleKeyButton (held by no panel)", "QmCLAF_ScaleKeyButton, a wide key" })
        for (const auto* mode : { "Default", "Grey" })
            for (const auto* variant : { "no properties: ", "C#: ", "F#: " })
                for (const auto* state : { "disabled", "disabled on" })
                    disabledKeys.add (juce::String (section) + " - " + mode + " / " + variant + state);

    // The key style is still asked to show all states: a disabled key that draws nothing visible
    // differs from an enabled one, so the comparison holds while the list excuses the blank cell.
    writeSheet ("button-scale-keys", {
        showing (all, { "QmCLAF_ScaleNoteButton", note, { 26, 26 }, scaleNotes, texts ({ "C#", "A" }) }),
        showing (all, { "QmCLAF_ScaleKeyButton (held by no panel)", key, { 20, 60 }, scaleKeys,
                        { { "no properties", {}, {} }, { "C#", {}, { { "dispnote", "C#" } } } } }),
        showing (all, { "QmCLAF_ScaleKeyButton, a wide key", key, { 60, 20 }, scaleKeys,
                        { { "F#", {}, { { "dispnote", "F#" } } } } }),
    },
    disabledKeys);
}
} // namespace
