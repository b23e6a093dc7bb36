/*
 * Stacks three step rows on a plate and passes columns, step count, bindings and colours on to
 * them, so that they stay aligned and change together.
 */
#include "gui/midifx/NoteEcho_StepCtrlPanel.h"

NoteEcho_StepCtrlPanel::NoteEcho_StepCtrlPanel()
{
    addAndMakeVisible (velocityRow);
    addAndMakeVisible (onOffRow);
    addAndMakeVisible (shiftRow);
}

void NoteEcho_StepCtrlPanel::setBaseBoundsList (const juce::RectangleList<int>& columns)
{
    // The columns are passed on unshifted: each row reads x in its own coordinates, and the rows
    // start 2 px inside this panel.
    velocityRow.setBaseBoundsList (columns);
    onOffRow.setBaseBoundsList (columns);
    shiftRow.setBaseBoundsList (columns);
}

void NoteEcho_StepCtrlPanel::setStepSize (int n)
{
    velocityRow.setStepSize (n);
    onOffRow.setStepSize (n);
    shiftRow.setStepSize (n);
}

void NoteEcho_StepCtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    velocityRow.setAttachments (state);
    onOffRow.setAttachments (state);
    shiftRow.setAttachments (state);
}

void NoteEcho_StepCtrlPanel::initialize()
{
    velocityRow.initialize();
    onOffRow.initialize();
    shiftRow.initialize();
}

void NoteEcho_StepCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxAccent[colorIndex]);
    g.setColour (theme->fxSliderBg[colorIndex]);
    g.fillRoundedRectangle (plate, 1.0f);
}

void NoteEcho_StepCtrlPanel::resized()
{
    calcGuiBaseStuff();
}

void NoteEcho_StepCtrlPanel::calcGuiBaseStuff()
{
    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    const int P = juce::jmin (h, (int) (0.99f * (float) h));
    plate = juce::Rectangle<int> (x, y, w, P).toFloat();

    int V = 0, B = 0, G = 0, D = 0, S = 0;
    // Leaves 2 px above and below. For h = 120, P = 118 and r = 114, giving V = 67, B = 18, G = 5,
    // D = 5 and S = 22. The rows then span 2 to 69, 74 to 87 and 92 to 114. If r is not positive,
    // all three heights stay 0.
    const int r = P - 4;

    if (r > 0)
    {
        V = juce::jmin (r, (int) (0.59f * (float) r));
        const int r1 = r - V;
        B = juce::jmin (r1, (int) (0.4f * (float) r1));
        G = juce::jmin (B, (int) (0.33f * (float) B));
        const int r2 = r1 - B;
        D = juce::jmin (r2, (int) (0.19f * (float) r2));
        const int r3 = r2 - D;
        S = r3 - juce::jmin (r3, (int) (0.1f * (float) r3));
    }

    const int rw = juce::jmax (0, w - 4);
    velocityRow.setBounds (x + 2, y + 2, rw, V);
    onOffRow.setBounds (x + 2, y + 2 + V + G, rw, B - G);
    shiftRow.setBounds (x + 2, y + 2 + V + B + D, rw, S);
}

void NoteEcho_StepCtrlPanel::colorMapping()
{
    for (QmPelorin2_GuiBase* row : { (QmPelorin2_GuiBase*) &velocityRow, (QmPelorin2_GuiBase*) &onOffRow,
                                     (QmPelorin2_GuiBase*) &shiftRow })
    {
        // The index must be set first, since each row's colorMapping picks its colours by it.
        row->colorIndex = colorIndex;
        row->colorMapping();
    }

    repaint();
}
