/*
 * Places three identical controller units side by side and draws a plate behind each. Attaching,
 * enabling, resetting and colouring run over the three units in the same order, and the power
 * button's state is applied to them directly once the attachments exist.
 */
#include "gui/midifx/QmMidiFX_MidiCtrl.h"

#include "midifx/MidiFxMidiCtrlData.h"

QmMidiFX_MidiCtrl::QmMidiFX_MidiCtrl (MidiFxMidiCtrlData& data)
    : QmMidiFxPanelBase (7, &data)
{
    for (auto* unit : { &mw, &pb, &at })
        addAndMakeVisible (*unit);
}

void QmMidiFX_MidiCtrl::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_midictrl_onoff");

    for (auto* unit : { &mw, &pb, &at })
        unit->setAttachments (state);

    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_MidiCtrl::onoffButtonStateChange (bool on)
{
    for (auto* unit : { &mw, &pb, &at })
        unit->setEnabled (on);
}

void QmMidiFX_MidiCtrl::initialize()
{
    initializeGlobalState();

    for (auto* unit : { &mw, &pb, &at })
        unit->initialiseOutput();
}

void QmMidiFX_MidiCtrl::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_MidiCtrl::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_MidiCtrl::calcGuiBaseStuff()
{
    // Cleared before the minimised check, so a folded panel keeps no plates from its expanded
    // layout.
    innerPanelPath.clear();

    if (isMinimised())
        return;

    const int H = getHeight();
    const auto c = contentArea;
    const int cx = c.getX(), cy = c.getY(), ch = c.getHeight();
    const int cw = juce::jmax (0, c.getWidth());

    // The vertical margin follows the height of the whole panel, not that of the content area.
    const int e = (int) (0.085 * H);
    const int uw = (int) (0.265 * cw);
    const int g = (int) (0.06 * cw);
    const int uh = juce::jmax (0, ch - 2 * e);
    // Centres the units with their gaps. For cw 210, uw is 55 and g is 12, which makes 189 in
    // total, so the first unit starts 10 in and the others follow at 77 and 144.
    int x = cx + (int) ((cw - 3 * uw - 2 * g) * 0.5);

    for (auto* unit : { &mw, &pb, &at })
    {
        unit->setBounds (x, cy + e, uw, uh);
        x += uw + g;
    }

    // Each unit on a plate 12 % wider and 15 % taller than itself.
    const auto plate = mw.getBounds().toFloat();
    // One size serves for all, since the loop above gave the units equal bounds. A unit 55 wide
    // gets a plate of 61.6, which leaves 5.4 between plates when the units are 12 apart.
    const float pw = plate.getWidth() * 1.12f, ph = plate.getHeight() * 1.15f;

    for (auto* unit : { &mw, &pb, &at })
    {
        const auto centre = unit->getBounds().toFloat().getCentre();
        innerPanelPath.addRoundedRectangle (centre.x - 0.5f * pw, centre.y - 0.5f * ph, pw, ph, 2.0f);
    }

    updatePanelBgPath();
}

void QmMidiFX_MidiCtrl::colorMapping()
{
    for (auto* unit : { &mw, &pb, &at })
    {
        unit->colorIndex = colorIndex;
        unit->colorMapping();
    }

    colorMappingGlobalStuff();
    innerPanelColour = theme->fxPanelBg[colorIndex];
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
