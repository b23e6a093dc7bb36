#include "gui/base/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_FulMinButton.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MenuButton.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"
#include "gui/styles/QmCLAF_MulDivButton.h"
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"
#include "gui/styles/QmCLAF_PowerButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_RecButton.h"
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"
#include "gui/styles/QmCLAF_Step16StepActButton.h"
#include "gui/styles/QmCLAF_StepActButton.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/styles/QmCLAF_StepButton2.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_SvgIconButton.h"
#include "gui/styles/QmCLAF_SyncButton.h"
#include "gui/styles/QmCLAF_TranspButton.h"

#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// One contact sheet per button family: every style off, on, highlighted, pressed and
// disabled, in the colours its panels will set in the Default and Grey colour modes, each at
// 1x and 2x; the joined cells also as a row of four. Written to <build>/contact-sheets/.
namespace
{
using Theme = QmPelorin2_ColorTheme;

struct Palette
{
    juce::Colour off, on, textOff, textOn, backdrop;
    juce::String bgcolor; // the "bgcolor" property, empty for none
};

struct Variant
{
    juce::String label, text;
    std::map<juce::String, juce::String> properties;
};

struct Entry
{
    const char* name;
    juce::LookAndFeel& style;
    juce::Point<int> size;
    std::function<Palette (const Theme&, int mode)> palette;
    std::vector<Variant> variants;
    int joinedEdges = -1; // >= 0: also a row of four joined cells, these edges inside the row
};

void apply (juce::TextButton& b, const Palette& p, const Variant& v)
{
    b.getProperties().clear(); // first: the colours set below are kept among the properties too
    b.setColour (juce::TextButton::buttonColourId, p.off);
    b.setColour (juce::TextButton::buttonOnColourId, p.on);
    b.setColour (juce::TextButton::textColourOffId, p.textOff);
    b.setColour (juce::TextButton::textColourOnId, p.textOn);
    b.setButtonText (v.text);

    if (p.bgcolor.isNotEmpty())
        b.getProperties().set ("bgcolor", p.bgcolor);

    for (const auto& [key, value] : v.properties)
        b.getProperties().set (juce::Identifier (key), value);
}

void addStates (qmtest::ContactSheet& sheet, juce::TextButton& b, const juce::String& prefix)
{
    struct State
    {
        const char* label;
        bool on, enabled;
        juce::Button::ButtonState state;
    };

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
        b.setState (s.state);
        sheet.add (prefix + s.label, b);
    }

    b.setEnabled (true);
    b.setState (juce::Button::buttonNormal);
}

void addJoinedRow (qmtest::ContactSheet& sheet, const Entry& e, const Palette& p, const Variant& v)
{
    juce::Component row;
    juce::TextButton cells[4];

    for (int i = 0; i < 4; ++i)
    {
        auto& b = cells[i];
        apply (b, p, v);
        b.setLookAndFeel (&e.style);
        b.setBounds (i * e.size.x, 0, e.size.x, e.size.y);
        b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < 3 ? juce::Button::ConnectedOnRight : 0)
                             | e.joinedEdges);
        b.setToggleState (i == 1 || i == 2, juce::dontSendNotification);
        row.addAndMakeVisible (b);
    }

    cells[2].setState (juce::Button::buttonOver);
    row.setSize (4 * e.size.x, e.size.y);
    sheet.add (v.label + " row of four (2nd, 3rd on; 3rd hl)", row);

    for (auto& b : cells)
        b.setLookAndFeel (nullptr);
}

void writeSheet (const juce::String& family, std::vector<Entry> entries)
{
    const Theme theme;
    qmtest::ContactSheet sheet (family);

    for (const auto& e : entries)
        for (const int mode : { 1, 3 })
        {
            const auto p = e.palette (theme, mode);
            sheet.section (juce::String (e.name) + " - " + Theme::modeNames[(size_t) mode], p.backdrop);

            juce::TextButton b;
            b.setLookAndFeel (&e.style);
            b.setSize (e.size.x, e.size.y);

            for (const auto& v : e.variants)
            {
                apply (b, p, v);
                addStates (sheet, b, v.label.isEmpty() ? juce::String() : v.label + ": ");

                if (e.joinedEdges >= 0)
                    addJoinedRow (sheet, e, p, v);
            }

            b.setLookAndFeel (nullptr);
        }

    const auto file = sheet.write();
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}

// Colours as the panels set them (the step rows, the mode editors, the effect panels).
Palette stepRow (const Theme& t, int m)
{
    return { t.stepButton[m], t.accentAcid[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m], {} };
}

Palette darkSteps (const Theme& t, int m)
{
    return { t.stepButton[m], t.accentDark[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m],
             t.darkRowFill[m].toString() };
}

Palette stepActions (const Theme& t, int m)
{
    return { t.stepButton[m], t.accentStep16[m], t.stepButtonText[m], t.stepButtonTextOn[m], t.panelBg[m], {} };
}

Palette echoSteps (const Theme& t, int m)
{
    return { t.fxPanelBg[m], t.fxStepButton[m], t.fxStepButton[m].darker (0.5f), t.fxStepButton[m], t.fxPanelBg[m], {} };
}

Palette effectHeader (const Theme& t, int m)
{
    return { t.fxHeader[m], t.fxStepButton[m], t.fxHeader[m].brighter (1.2f), juce::Colour (0xffdddddd), t.fxPanelBg[m], {} };
}

Palette controlPanel (const Theme& t, int m)
{
    const auto c = t.stepButton[m];
    return { c, c.brighter (1.3f), c.brighter (0.3f), c.brighter (1.9f), t.panelBg[m], {} };
}

Palette pageSelector (const Theme& t, int m)
{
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
    return { t.stepButton[m], t.accentStep16[m], t.stepButtonText[m], t.accentStep16[m].brighter (0.3f), t.panelBg[m], {} };
}

Palette selectors (const Theme& t, int m)
{
    const auto bg = t.panelBg[m];
    return { bg.darker (0.12f), juce::Colour (0xffc0c0c0), bg.brighter (0.2f), bg.darker (0.12f), bg, bg.toString() };
}

Palette randomisers (const Theme& t, int m)
{
    return { t.panelBg[m], t.accentAcid[m], t.rndButtonText[m], t.accentAcid[m], t.panelBg[m], {} };
}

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

    std::vector<Variant> rows;
    for (const auto* text : { "OnOff", "Acc", "Slide", "Skip", "Lock" })
        rows.push_back ({ text, text, {} });

    std::vector<Variant> actions;
    for (const auto* text : { "x1", "/2", "x3", "<", "S<", "M<", "R<" })
        actions.push_back ({ text, text, {} });

    writeSheet ("button-step-cells", {
        { "QmCLAF_StepButton", stepButton, { 44, 22 }, stepRow, rows, 0 },
        { "QmCLAF_StepButton2", stepButton2, { 30, 18 }, darkSteps, { { "Trig", "Trig", {} }, { "Skip", "Skip", {} } },
          juce::Button::ConnectedOnBottom },
        { "QmCLAF_Step16StepActButton", stepActButton, { 28, 18 }, stepActions, actions, juce::Button::ConnectedOnTop },
        { "QmCLAF_NoteEchoOnOffButton", noteEchoButton, { 22, 22 }, echoSteps, { { {}, {}, {} } } },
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

    const std::vector<Variant> plain { { {}, {}, {} } };

    writeSheet ("button-icons", {
        { "QmCLAF_CloseButton", close, { 22, 22 }, controlPanel, plain },
        { "QmCLAF_MenuButton", menu, { 26, 20 }, effectHeader, plain },
        { "QmCLAF_ModPanelPopupButton", popup, { 26, 22 }, effectHeader, plain },
        { "QmCLAF_StepActButton", stepAct, { 30, 22 }, controlPanel, { { "onoff", "onoff", {} }, { "connect", "connect", {} } } },
        { "QmCLAF_EuclidPowerButton", euclidPower, { 22, 22 }, euclidTrack, plain },
        { "QmCLAF_LockButton2", lock, { 24, 24 }, effectHeader, { { {}, "Lock", {} }, { "reduce 0.13", "Lock", { { "reduce", "0.13" } } } } },
        { "QmCLAF_MidiCtrlButton", midiCtrl, { 34, 22 }, effectHeader, { { {}, "MidiCtrl", {} }, { "reduce 0.1", "MidiCtrl", { { "reduce", "0.1" } } } } },
        { "QmCLAF_SvgIconButton", svgIcon, { 36, 28 }, pageSelector,
          { { "no index", {}, {} }, { "1", {}, { { "iconindex", "1" } } }, { "2", {}, { { "iconindex", "2" } } },
            { "3", {}, { { "iconindex", "3" } } }, { "0", {}, { { "iconindex", "0" } } } } },
        { "QmCLAF_FulMinButton", fulMin, { 24, 24 }, controlPanel, plain },
        { "QmCLAF_TranspButton", transp, { 24, 24 }, controlPanel, plain },
    });
}

TEST_F (ButtonStyleSheets, twoPartSelectors)
{
    QmCLAF_Step16SkipModeButton skipMode;
    QmCLAF_ChoiseButton choice;
    QmCLAF_MulDivButton mulDiv;

    writeSheet ("button-two-part-selectors", {
        { "QmCLAF_Step16SkipModeButton", skipMode, { 70, 44 }, selectors, { { {}, {}, {} } } },
        { "QmCLAF_ChoiseButton", choice, { 110, 22 }, selectors,
          { { "Global/Local", {}, { { "choice1", "Global" }, { "choice2", "Local" } } },
            { "tri/rect", {}, { { "choice1", "tri" }, { "choice2", "rect" } } },
            { "none", {}, {} } } },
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

    writeSheet ("button-framed-tools", {
        { "QmCLAF_PowerButton", power, { 26, 26 }, effectHeader, plain },
        { "QmCLAF_PowerButton2", power2, { 20, 20 }, effectHeader, plain },
        { "QmCLAF_SyncButton", sync, { 30, 22 }, effectHeader, plain },
        { "QmCLAF_HoriLockButton", horiLock, { 36, 18 }, randomisers, { { {}, "Lock", {} } } },
        { "QmCLAF_RcButton2", rc, { 22, 22 }, randomisers, { { "R", "R", {} }, { "C", "C", {} } } },
        { "QmCLAF_RecButton", rec, { 30, 30 }, controlPanel, plain },
        { "QmCLAF_StepRecButton", stepRec, { 100, 60 }, controlPanel, { { {}, "Step Rec", {} } } },
    });
}
} // namespace
