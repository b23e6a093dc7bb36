/*
 * Builds the tiles and the two macro rows, and passes attachments, colours and bounds down to
 * them. A timer polls the levels and pushes them into the tile meters, so data flows one way, from
 * the shared state to the display. A resize first computes all rectangles and then applies them.
 */
#include "gui/modulation/QmPelo2_ModMainPanel.h"

#include "modulation/ModSigState.h"

QmPelo2_ModMainPanel::QmPelo2_ModMainPanel (juce::ValueTree uiState, ModSigState& unitLevels) : levels (unitLevels)
{
    for (int u = 0; u < 4; ++u)
    {
        tiles[(size_t) u] = std::make_unique<QmPelo2_ModUnitPanel> (u);
        addAndMakeVisible (*tiles[(size_t) u]);
    }

    knobRow = std::make_unique<QmPelo2_MacroKnobPanel>();
    buttonRow = std::make_unique<QmPelo2_MacroButtonPanel> (uiState);
    addAndMakeVisible (*knobRow);
    addAndMakeVisible (*buttonRow);

    // Started last, since the callback uses the tiles.
    startTimer (0, 40);
}

QmPelo2_ModMainPanel::~QmPelo2_ModMainPanel()
{
    // Stopped before the tiles go, because timerCallback() dereferences each of them.
    stopTimer (0);
    buttonRow.reset();
    knobRow.reset();

    for (int u = 3; u >= 0; --u)
        tiles[(size_t) u].reset();
}

void QmPelo2_ModMainPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (auto& t : tiles)
        t->setAttachments (state);

    knobRow->setAttachments (state);
    buttonRow->setAttachments (state);
}

void QmPelo2_ModMainPanel::colorMapping()
{
    for (auto& t : tiles)
    {
        // Each child looks up its colours with its own colorIndex, so the index is handed over
        // before the call.
        t->colorIndex = colorIndex;
        t->colorMapping();
    }

    knobRow->colorIndex = colorIndex;
    knobRow->colorMapping();
    buttonRow->colorIndex = colorIndex;
    buttonRow->colorMapping();
    repaint();
}

void QmPelo2_ModMainPanel::presetChanged()
{
    buttonRow->presetChanged();
}

void QmPelo2_ModMainPanel::timerCallback (int)
{
    for (int u = 0; u < 4; ++u)
        tiles[(size_t) u]->meter.setCurVal (levels.getLevel (u));
}

void QmPelo2_ModMainPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    const int v = (int) (0.012 * h);
    const int H = juce::jmax (0, h - 2 * v);
    // The macro rows get 58 % of the width on the right and the tiles the remaining L. With w =
    // 1005, R is 582 and L is 423.
    const int R = juce::jmin (w, (int) (0.58 * w));
    const int L = w - R;

    const int t = (int) (0.236 * L);
    // For L = 423 the tiles are 99 wide with gaps of 7, and the rest is halved to centre them: x0
    // = 3, so they start at 3, 109, 215 and 321. The gap rounds down to 0 once L is below 56.
    const int gp = (int) (0.018 * L);
    const int x0 = x + (int) ((L - 4 * t - 3 * gp) * 0.5);

    // Touching rectangles merge in the list, so with no gap it holds fewer than four and the
    // tiles keep their previous bounds.
    tileRects.clear();

    for (int j = 0; j < 4; ++j)
        tileRects.add ({ x0 + j * (t + gp), y + v, t, H });

    // Continuing with R = 582: pad is 5, Rp 577 and K 317, so the knob row spans 428 to 745 and
    // the button row takes 750 to 1005.
    const int pad = juce::jmin (R, juce::jmax (1, (int) (0.01 * R)));
    const int Rp = R - pad;
    const int K = juce::jmin (Rp, (int) (0.55 * Rp));
    knobRowBounds = { x + L + pad, y + v, K, H };
    const int bx = knobRowBounds.getRight() + juce::jmin (Rp - K, pad);
    buttonRowBounds = { bx, y + v, juce::jmax (0, w - bx), H };
}

void QmPelo2_ModMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_ModMainPanel::resized()
{
    calcGuiBaseStuff();

    if (tileRects.getNumRectangles() == 4)
        for (int j = 0; j < 4; ++j)
            tiles[(size_t) j]->setBounds (tileRects.getRectangle (j));

    knobRow->setBounds (knobRowBounds);
    buttonRow->setBounds (buttonRowBounds);
}
