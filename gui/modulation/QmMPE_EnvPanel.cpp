/*
 * Arranges and colours the envelope area. A resize stores the bounds, derives the layout from them
 * in the static layoutFor and places the four children by it. Colour changes are handed down to
 * the field, the bar and the labels. The points live in the field, so a preset change is simply
 * passed on to it.
 */
#include "gui/modulation/QmMPE_EnvPanel.h"

#include <cmath>

QmMPE_EnvPanel::QmMPE_EnvPanel (MpeData<float>& data, int unitIndex) : field (data, unitIndex)
{
    addAndMakeVisible (field);
    addAndMakeVisible (posBar);
    posBar.toBack();
    setUpLabel (label1, "add break point = right click");
    setUpLabel (label2, "break point -> curve point -> delete point = right click on it");
}

QmMPE_EnvPanel::~QmMPE_EnvPanel()
{
    // The labels refer to the shared style without owning it, so they let go of it before the
    // members are destroyed.
    label1.setLookAndFeel (nullptr);
    label2.setLookAndFeel (nullptr);
}

void QmMPE_EnvPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (labelStyle);
    label.setEditable (false, false);
    label.setInterceptsMouseClicks (false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::backgroundColourId, theme->modPanelBg);
    label.setColour (juce::Label::textColourId, baseColor.brighter (0.5f).withAlpha (0.7f));
}

void QmMPE_EnvPanel::presetChanged()
{
    field.reloadFromUnit();
}

QmMPE_EnvPanel::Layout QmMPE_EnvPanel::layoutFor (juce::Rectangle<int> bounds)
{
    const int X = bounds.getX(), Y = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();
    // Margins depend on the height alone. For 400 x 200 at the origin, m is 10.2 and the gap 5,
    // which leaves 174.6; the field area becomes x 10, y 15, 380 wide and 159 high.
    const double m = (double) (0.051f * (float) H);
    const double areaLeft = X + m;
    const double areaWidth = juce::jmax (0.0, W - 2.0 * m);
    const double available = H - 2.0 * m;
    double gap = 0.0, rest = 0.0;

    // With a height of zero both gap and rest stay 0, so the field area collapses instead of
    // turning negative.
    if (available > 0.0)
    {
        gap = juce::jmin (available, juce::jmax (1.0, (double) (0.025f * (float) H)));
        rest = available - gap;
    }

    const double areaTop = Y + m + gap;
    const double areaHeight = rest - juce::jmin (rest, (double) (0.08f * (float) H));
    const auto nearest = [] (double v) { return (int) std::nearbyint (v); };

    Layout l;
    l.fieldArea = { nearest (areaLeft), nearest (areaTop), nearest (areaWidth), nearest (areaHeight) };

    const int areaBottom = l.fieldArea.getBottom();
    // The strip begins one pixel below the field area and ends one pixel above the bottom edge: in
    // the 400 x 200 example it runs from 175 to 199, 24 high. When no room is left its height is
    // 0.
    const int stripTop = juce::jmin (areaBottom + 1, Y + H - 1);
    const int stripHeight = juce::jmax (0, (Y + H - 1) - (areaBottom + 1));
    const int label1Width = juce::jmax (0, (int) (l.fieldArea.getWidth() * 0.34));
    l.label1 = { l.fieldArea.getX(), stripTop, label1Width, stripHeight };

    const int right = (int) (0.93 * W);
    const int label2Left = l.fieldArea.getX() + label1Width + 1;
    l.label2 = { juce::jmin (label2Left, right), stripTop, juce::jmax (0, right - label2Left), stripHeight };

    const int bh = juce::jmax (1, (int) (0.022 * H));
    const int top = l.fieldArea.getY();
    // The bar sits between the top edge and the field area, bh away from both and one pixel
    // further in at each end. With H 200, bh is 4 and the field top 15, giving y 5 and height 5.
    l.bar = { l.fieldArea.getX(), juce::jmin (Y + bh, top - bh) + 1, juce::jmax (0, l.fieldArea.getWidth()),
              juce::jmax (0, juce::jmax (0, (top - bh) - (Y + bh)) - 2) };
    return l;
}

void QmMPE_EnvPanel::resize_guiBounds()
{
    if (storeLocalBounds())
        layout = layoutFor (guiBounds);
}

void QmMPE_EnvPanel::resized()
{
    resize_guiBounds();

    const auto& a = layout.fieldArea;
    // Inset by two pixels on each side of the area the labels and the bar are aligned to.
    field.setBounds (a.getX() + 2, a.getY() + 2, juce::jmax (0, a.getWidth() - 4), juce::jmax (0, a.getHeight() - 4));
    posBar.setBounds (layout.bar);
    label1.setBounds (layout.label1);
    label2.setBounds (layout.label2);
}

void QmMPE_EnvPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (groundGrey));
}

void QmMPE_EnvPanel::updateCompColor()
{
    field.setBaseColor (baseColor);
    posBar.setBarColour (baseColor.brighter (0.1f).withAlpha (0.7f));

    for (auto* label : { &label1, &label2 })
    {
        label->setColour (juce::Label::backgroundColourId, theme->modPanelBg);
        label->setColour (juce::Label::textColourId, baseColor.brighter (0.1f).withAlpha (0.9f));
    }

    repaint();
}
