/*
 * Adds a controller menu to the knob and boxes inherited from QmFxOutputUnit and binds both to one
 * slot's parameters. The index set by setUnitIndex goes into the parameter ids, so it must be set
 * before setAttachments; initialize reaches the menu's parameter only once the attachment exists.
 */
#include "gui/midifx/CcCtrlUnit.h"

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmParamAttach.h"

CcCtrlUnit::CcCtrlUnit()
    : QmFxOutputUnit (Kind::controller),
      menu ("Sets the target CC number")
{
    addAndMakeVisible (menu);
    menu.setName ("CC");
    menu.setLookAndFeel (menuStyle);
    menu.setEditableText (false);
    menu.setJustificationType (juce::Justification::centredLeft);
    menu.setScrollWheelEnabled (false);

    // Item id = controller + 2, so the item index (counted through the sub-menus) is the
    // parameter's value: 0 off, c + 1 controller c.
    auto* root = menu.getRootMenu();
    root->addItem (1, "----------");

    // For example, CC 7 has id 9 and index 8. The attachment spreads the parameter's range over
    // the 129 items, so the menu must be filled before it is attached, and an extra item would
    // shift the mapping.
    for (int a = 0; a < 128; a += 16)
    {
        juce::PopupMenu group;

        for (int c = a; c < a + 16; ++c)
            group.addItem (c + 2, "CC " + juce::String (c));

        root->addSubMenu ("CC " + juce::String (a) + " - " + juce::String (a + 15), group);
    }

    knob.valueKnob.setName ("1");
    knob.valueKnob.setTooltip ("Sets the target cc control value");
}

CcCtrlUnit::~CcCtrlUnit()
{
    // menuStyle is declared after menu and so is destroyed before it; the menu has to let go of
    // the style here.
    menuAttachment.reset();
    menu.setLookAndFeel (nullptr);
}

void CcCtrlUnit::setUnitIndex (int index)
{
    unitIndex = index;
    knob.valueKnob.setName (juce::String (index + 1));
}

void CcCtrlUnit::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    const auto n = juce::String (unitIndex + 1);
    // The old attachment goes first: a new one writes its parameter's value into the menu, and an
    // old one still listening would copy that into the parameter it was bound to.
    menuAttachment.reset();
    attachOutput (state, "fx_ccctrl_val" + n);
    menuAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        state, "fx_ccctrl_target" + n, menu);
}

void CcCtrlUnit::initialize()
{
    menu.setSelectedId (1, juce::sendNotificationSync);
    initialiseOutput();
}

void CcCtrlUnit::resized()
{
    calcGuiBaseStuff();
}

void CcCtrlUnit::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();

    // Heights are cut from the top and the last box takes the rounding rest. With H = 210 the knob
    // gets 119, the menu 29 from y = 120, the range box 25 from 154 and the minimum box 26 from
    // 184, which ends exactly at 210.
    const int e = juce::jmin ((int) (0.57 * H), H);
    knob.setBounds (0, 0, W, e);

    const int d = H - e;
    const int f = juce::jmin ((int) (0.333333 * d), d);
    menu.setBounds (0, f > 0 ? e + 1 : e, W, juce::jmax (0, f - 1));

    const int d2 = d - f;
    const int g = juce::jmax (1, (int) (0.09 * d2));
    const int l = juce::jmin ((int) (0.5 * d2), d2);
    rangeBox.setBounds (0, e + f + g, W, juce::jmax (0, l - g));
    minBox.setBounds (0, e + f + g + l, W, juce::jmax (0, d2 - l - g));
}

void CcCtrlUnit::colorMapping()
{
    const auto body = theme->fxAccent[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);

    menu.setColour (juce::ComboBox::backgroundColourId, dark ? darkText : body.brighter (1.5f));
    menu.setColour (juce::ComboBox::textColourId, body.darker (0.5f));
    menu.setColour (juce::ComboBox::outlineColourId, body.brighter (0.9f));
    menu.setColour (juce::ComboBox::arrowColourId, body.darker (0.5f));

    colourOutput();
}
