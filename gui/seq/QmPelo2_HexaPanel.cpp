/*
 * Hosts the hexagon, three weight-bar groups and three probability boxes, binds them to their
 * parameters and draws the lines between the areas. The lines are a child component, not part of
 * paint: calcGuiBaseStuff builds their path, colorMapping picks their colour, and both end in
 * updatePath, which hands over the pair. Layout and colouring can therefore run in either order,
 * each using the other's last result.
 */
#include "gui/seq/QmPelo2_HexaPanel.h"

QmPelo2_HexaPanel::QmPelo2_HexaPanel (const juce::Value& currentStep) : hexagon (currentStep)
{
    // The separator child goes to the back and ignores the mouse, so that it neither covers the
    // controls nor takes their clicks.
    addAndMakeVisible (separators);
    separators.toBack();
    separators.setInterceptsMouseClicks (false, false);

    // The casts give the braced list one element type; pointers to different classes would not
    // deduce to a common one.
    for (juce::Component* c : { static_cast<juce::Component*> (&stepAction), static_cast<juce::Component*> (&centerStepAction),
                                static_cast<juce::Component*> (&stepOctave), static_cast<juce::Component*> (&hexagon),
                                static_cast<juce::Component*> (&trigProb), static_cast<juce::Component*> (&slurProb),
                                static_cast<juce::Component*> (&accProb) })
        addAndMakeVisible (c);
}

void QmPelo2_HexaPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    trigProb.setAttachments (state, "hexa_trigprob");
    slurProb.setAttachments (state, "hexa_slurprob");
    accProb.setAttachments (state, "hexa_accprob");

    for (int k = 0; k < HexaSeq_HexaPanel::numCells; ++k)
    {
        // Cells count from 0 but parameter names from 1, so cell 0 binds to hexa_pitch1. The scale
        // refresh follows the binding, so it works on the attached knob.
        hexagon.getKnob (k).setAttachments (state, "hexa_pitch" + juce::String (k + 1));
        hexagon.getKnob (k).scaleIsUpdated();
    }

    stepAction.setAttachments (state);
    centerStepAction.setAttachments (state);
    stepOctave.setAttachments (state);
}

void QmPelo2_HexaPanel::scaleIsUpdated()
{
    for (int k = 0; k < HexaSeq_HexaPanel::numCells; ++k)
        hexagon.getKnob (k).scaleIsUpdated();
}

void QmPelo2_HexaPanel::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (&hexagon), static_cast<QmPelorin2_GuiBase*> (&stepAction),
                                       static_cast<QmPelorin2_GuiBase*> (&centerStepAction),
                                       static_cast<QmPelorin2_GuiBase*> (&stepOctave), static_cast<QmPelorin2_GuiBase*> (&trigProb),
                                       static_cast<QmPelorin2_GuiBase*> (&slurProb), static_cast<QmPelorin2_GuiBase*> (&accProb) })
    {
        // The index has to be set first, since a colorMapping such as this one reads colorIndex to
        // choose its colours.
        child->colorIndex = c;
        child->colorMapping();
    }

    // Index 1 darkens the background only slightly and index 4 uses a fixed near-black that
    // ignores baseColor; the others darken it strongly.
    if (c == 1)
        separatorColour = baseColor.darker (0.35f);
    else if (c == 4)
        separatorColour = juce::Colour (0xff1e1e20).darker (0.1f).darker (0.5f);
    else
        separatorColour = baseColor.darker (0.75f);

    updatePath();
    repaint();
}

void QmPelo2_HexaPanel::visibilityChanged()
{
    hexagon.showCurrentStep();
}

void QmPelo2_HexaPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_HexaPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    // The hexagon takes a column as wide as the shorter side. At 1000 x 500 it covers x 500 to
    // 1000, L is 498 and r is 400, so the vertical line stands at x 500 and the horizontal one at
    // y 400.
    const int m = juce::jmin (W, H);
    hexagon.setBounds (W - m, 0, m, H);

    const int L = W - m - juce::jmin (W - m, 2);
    const int r = (int) juce::jmin ((double) H, 0.8 * H);
    separatorPath.clear();
    separatorPath.addRectangle ((float) (W - m), 0.0f, 1.0f, (float) H);
    separatorPath.addRectangle (0.0f, (float) r, (float) L, 1.0f);

    const int v = (int) (0.06 * r);
    const int sliderHeight = juce::jmax (0, r - 2 * v);
    // With L 498, t and z are 144, u is 7 and d is 10: the bars lie at x 7 (137 wide), x 154 (190
    // wide) and x 354 (137 wide). The jmin and jmax calls keep sizes from going negative in a tiny
    // panel.
    const int t = (int) (0.29 * L);
    const int u = juce::jmax (1, (int) (0.05 * t));
    const int z = juce::jmin (L - t, t);
    const int d = (int) (0.05 * (L - t - z));
    stepAction.setBounds (juce::jmin (t, u), v, juce::jmax (0, t - juce::jmin (t, u)), sliderHeight);
    stepOctave.setBounds (L - z, v, juce::jmax (0, z - juce::jmin (z, u)), sliderHeight);
    centerStepAction.setBounds (t + d, v, juce::jmax (0, L - t - z - 2 * d), sliderHeight);

    const int n = L - 2;
    const int E = (int) (0.16 * n);
    const int F = (int) (0.08 * n);
    const int h1 = H - r - 1;
    const int g1 = (int) (0.07 * h1);
    const int h2 = h1 - 2 * g1;
    const int i = (int) (0.1 * h2);
    // Centres three boxes of width E with gaps F below the line. In the same example E is 79 and F
    // is 39, so x0 is 91 and the boxes start at 91, 209 and 327, at y 415.
    const int x0 = (n - 3 * E - 2 * F) / 2 + 1;
    const int y = r + 1 + g1 + i;

    for (int k = 0; k < 3; ++k)
        getNumbBox (k).setBounds (x0 + k * (E + F), y, E, juce::jmax (0, h2 - i));
}

void QmPelo2_HexaPanel::updatePath()
{
    separators.setFill (separatorColour);
    separators.setPath (separatorPath);
}

void QmPelo2_HexaPanel::resized()
{
    calcGuiBaseStuff();
    updatePath();
}
