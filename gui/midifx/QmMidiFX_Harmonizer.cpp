/*
 * Stacks six equal voice rows and treats them as one group: attaching, enabling, resetting,
 * placing and colouring are loops over the same array. The power button's state decides whether
 * the rows are enabled, and a resize recomputes the rows together with the plate drawn behind
 * them.
 */
#include "gui/midifx/QmMidiFX_Harmonizer.h"

#include "midifx/MidiFxHarmonizerData.h"

QmMidiFX_Harmonizer::QmMidiFX_Harmonizer (MidiFxHarmonizerData& data)
    : QmMidiFxPanelBase (2, &data)
{
    for (int i = 0; i < (int) voices.size(); ++i)
    {
        addAndMakeVisible (voices[(size_t) i]);
        // The index has to be given here, since setAttachments later passes every row the same
        // state and nothing that tells the rows apart.
        voices[(size_t) i].setUnitIndex (i);
    }
}

void QmMidiFX_Harmonizer::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_harm_onoff");

    for (auto& voice : voices)
        voice.setAttachments (state);

    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_Harmonizer::onoffButtonStateChange (bool on)
{
    for (auto& voice : voices)
        voice.setEnabled (on);
}

void QmMidiFX_Harmonizer::initialize()
{
    initializeGlobalState();

    for (auto& voice : voices)
    {
        voice.pitchBox.initKnobUnit (0.0f);
        voice.veloBox.initKnobUnit (1.0f);
    }
}

void QmMidiFX_Harmonizer::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Harmonizer::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Harmonizer::calcGuiBaseStuff()
{
    if (isMinimised())
        return;

    const auto c = contentArea;
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth(), ch = c.getHeight();

    const int d = (int) (0.029 * cw);
    const int rowWidth = juce::jmax (0, cw - 2 * d);
    const int e = juce::jmax (0, (int) (0.131 * ch));
    const int g = juce::jmax (1, (int) (0.026 * ch));
    // Centres the block of rows. At a content height of 300, e is 39 and g is 7, so the block is
    // 269 high and starts 15 below the top, with a new row every 46.
    int y = cy + (int) ((ch - 6 * e - 5 * g) / 2);

    for (auto& voice : voices)
    {
        voice.setBounds (cx + d, y, rowWidth, e);
        y += e + g;
    }

    const auto cf = c.toFloat();
    innerPanelPath.clear();
    // The plate is inset by 2 % of the width on each side and 1.5 % of the height at top and
    // bottom.
    innerPanelPath.addRoundedRectangle (cf.getX() + 0.02f * cf.getWidth(), cf.getY() + 0.015f * cf.getHeight(),
                                        juce::jmax (0.0f, cf.getWidth() - 0.04f * cf.getWidth()),
                                        juce::jmax (0.0f, cf.getHeight() - 0.03f * cf.getHeight()), 2.0f);
    updatePanelBgPath();
}

void QmMidiFX_Harmonizer::colorMapping()
{
    for (auto& voice : voices)
    {
        voice.colorIndex = colorIndex;
        voice.colorMapping();
    }

    colorMappingGlobalStuff();
    // Must be set before the background updates below, so that they can use the new colour.
    innerPanelColour = theme->fxPanelBg[colorIndex];
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
