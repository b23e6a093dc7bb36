/*
 * Shows one modulation unit as a tile whose controls follow the state of its power toggle. The
 * toggle is bound to a parameter in setAttachments(), and its click handler shows or hides the
 * other controls. Geometry is computed in calcGuiBaseStuff() and applied in resized(), while
 * paint() only draws the outline prepared there. unitIndex counts from 0 and selects both the
 * colour and the parameter, whose name counts from 1.
 */
#include "gui/modulation/QmPelo2_ModUnitPanel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/modulation/QmModWindowOpener.h"

#include <cmath>

namespace
{
// Reads the shared theme without needing a panel, so the handle can get its colour in the
// constructor's initialiser list.
juce::Colour unitColourOf (int unitIndex)
{
    return juce::SharedResourcePointer<QmPelorin2_ColorTheme>()->modUnitColour[unitIndex];
}
} // namespace

QmPelo2_ModUnitPanel::QmPelo2_ModUnitPanel (int index)
    : unitIndex (index), dragHandle ("Mod" + juce::String (index + 1), unitColourOf (index))
{
    const auto c = unitColour();

    addAndMakeVisible (dragHandle);
    addAndMakeVisible (meter);
    addAndMakeVisible (powerButton);
    addAndMakeVisible (editorButton);

    meter.backgroundColour = theme->panelBg[colorIndex];
    meter.barColour = c.brighter (0.2f).withAlpha (0.7f);
    meter.barPath.setFill (meter.barColour);

    powerButton.setLookAndFeel (powerStyle);
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggles the modulation unit on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, c);
    powerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    powerButton.setColour (juce::TextButton::textColourOffId, c.darker (1.0f));
    powerButton.setColour (juce::TextButton::textColourOnId, c.brighter (0.8f));

    editorButton.setLookAndFeel (popupStyle);
    editorButton.setTooltip ("Opens the popup window of modulation generator unit control");
    editorButton.setColour (juce::TextButton::buttonOnColourId, c);
    editorButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    editorButton.setColour (juce::TextButton::textColourOffId, c);
    editorButton.setColour (juce::TextButton::textColourOnId, c.darker (1.0f));
    // The opener is searched for at click time, because the tile has no parent yet while it is
    // being constructed. Without such an ancestor the click does nothing.
    editorButton.onClick = [this]
    {
        if (auto* frame = findParentComponentOfClass<QmModWindowOpener>())
            frame->openModFloatWndw (unitIndex);
    };
}

QmPelo2_ModUnitPanel::~QmPelo2_ModUnitPanel()
{
    // The attachment refers to the button, so it is released first.
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    editorButton.setLookAndFeel (nullptr);
}

juce::Colour QmPelo2_ModUnitPanel::unitColour() const
{
    return theme->modUnitColour[unitIndex];
}

void QmPelo2_ModUnitPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // Ends the earlier binding before another is made on the same button.
    powerAttachment.reset();
    powerAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, "mod_unit" + juce::String (unitIndex + 1) + "_onoff", powerButton);

    // The attachment reports parameter changes as clicks, so host automation, preset loads and
    // undo reach this too.
    powerButton.onClick = [this] { applyPowerState(); };
    // The handler runs only on later clicks, so the current state is applied once by hand.
    applyPowerState();
}

void QmPelo2_ModUnitPanel::applyPowerState()
{
    const bool on = powerButton.getToggleState();
    meter.setVisible (on);
    dragHandle.setVisible (on);
    editorButton.setVisible (on);
}

void QmPelo2_ModUnitPanel::colorMapping()
{
    const auto bg = theme->panelBg[colorIndex];
    meter.backgroundColour = bg;
    meter.repaint();
    powerButton.setColour (juce::TextButton::buttonColourId, bg);
    editorButton.setColour (juce::TextButton::buttonColourId, bg);
    repaint();
}

void QmPelo2_ModUnitPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    // The lower 60 % holds the editor button and the drag handle, the upper part T the power
    // toggle and the meter. With h = 102, B is 61 and T is 41.
    const int B = juce::jmin (h, (int) (0.6 * h));
    const int T = h - B;

    const int a = (int) (0.1 * T);
    // A square with margin a, moved one pixel right and down: T = 41 gives a = 4 and a 33 pixel
    // square at (5, 5).
    powerBounds = { a + 1, a + 1, juce::jmax (0, T - 2 * a), juce::jmax (0, T - 2 * a) };

    // S is the width kept free for the power toggle, never more than the tile's width. The meter
    // fills the lower part of the space beside it, as f pushes its top down. With w = 200 and T =
    // 41, d is 4, m 33, f 12 and g 15, which puts the meter at (56, 16) with size 129 x 21.
    const int S = juce::jmin (w, T);
    const int d = (int) (0.12 * T);
    const int m = juce::jmax (0, T - 2 * d);
    const int f = juce::jmin (m, (int) (0.39 * m));
    const int g = (int) (0.1 * (w - S));
    meterBounds = { x + S + g, y + d + f, juce::jmax (0, w - S - 2 * g), m - f };

    // p and q are the outer and inner vertical margins, at least one pixel each. B = 61 gives p =
    // 7, k = 47 and q = 7, so the row starts at 55 and is 33 high.
    const int p = juce::jmax (1, (int) (0.13 * B));
    const int k = juce::jmax (0, B - 2 * p);
    const int q = juce::jmax (1, (int) (0.15 * k));
    const int half = juce::jmin (w, (int) (0.5 * w));
    const int top = y + T + p + q;
    const int height = juce::jmax (0, k - 2 * q);
    // Each control is inset by 2 * q on both sides of its half: with w = 200 and q = 7 both are 72
    // wide, at x = 14 and x = 114.
    editorBounds = { x + 2 * q, top, juce::jmax (0, half - 4 * q), height };
    handleBounds = { x + half + 2 * q, top, juce::jmax (0, w - half - 4 * q), height };

    // The outline is drawn at paint time through the editor's scale, so it stays sharp at any
    // size instead of being a picture resampled by the scale.
    outline.clear();
    // Inset by half a pixel so that the one pixel stroke, centred on the path, stays inside the
    // bounds instead of being clipped.
    outline.addRoundedRectangle (guiBounds.toFloat().reduced (0.5f), 2.0f);
}

void QmPelo2_ModUnitPanel::paint (juce::Graphics& g)
{
    const auto c = unitColour();
    g.fillAll (theme->panelBg[colorIndex]);
    g.setColour (c.darker (0.6f).withAlpha (0.1f));
    g.fillPath (outline);
    g.setColour (c.brighter (0.35f).withAlpha (0.6f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void QmPelo2_ModUnitPanel::resized()
{
    calcGuiBaseStuff();
    powerButton.setBounds (powerBounds);
    editorButton.setBounds (editorBounds);
    dragHandle.setBounds (handleBounds);
    meter.setBounds (meterBounds);
}
