/*
 * Shows a step's modulation controls as rows, each a caption beside a pair of knobs. The pair
 * index ties everything together: it selects the caption, the target parameter and the rectangles
 * of a row. setAttachments binds the pairs to one step, and colorMapping gives labels, knobs and
 * background one base colour, so the gaps between rows do not show.
 */
#include "gui/seq/AcidSeq_ButtonModUnit.h"

namespace
{
// Both tables are indexed by pair, so their order must agree: pair 3 reads "Prob" and is bound to
// "seq_on".
const char* const captions[] { "Oct", "Acc", "Sld", "Prob" };
const char* const targets[] { "seq_oct", "seq_acc", "seq_sld", "seq_on" };
} // namespace

AcidSeq_ButtonModUnit::AcidSeq_ButtonModUnit()
{
    for (int p = 0; p < numPairs; ++p)
    {
        auto& label = labels[(size_t) p];
        addAndMakeVisible (label);
        label.setText (captions[p], juce::dontSendNotification);
        label.setEditable (false, false);
        label.setLookAndFeel (&labelStyle.get());
        label.setJustificationType (juce::Justification::centred);
        // The captions let mouse events through to whatever lies behind them.
        label.setInterceptsMouseClicks (false, false);
    }

    for (int p = 0; p < numPairs; ++p)
    {
        auto* pair = pairs.add (new QmPairOfModKnobs (true));
        addAndMakeVisible (pair);
        pair->setBgColor (theme->stepBg[colorIndex]);
        pair->setThumbColor (theme->stepBg[colorIndex].darker (0.3f));
    }
}

AcidSeq_ButtonModUnit::~AcidSeq_ButtonModUnit()
{
    // The knob pairs are deleted here, while the unit's other members still exist.
    pairs.clear (true);

    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

juce::String AcidSeq_ButtonModUnit::pairTarget (int pair, int step)
{
    // Steps count from 0 and parameter names from 1: pair 1 at step 0 gives "seq_acc1". The pair
    // is limited to the table, the step is not.
    return juce::String (targets[juce::jlimit (0, numPairs - 1, pair)]) + juce::String (step + 1);
}

void AcidSeq_ButtonModUnit::setAttachments (juce::AudioProcessorValueTreeState& state, int step)
{
    for (int p = 0; p < numPairs; ++p)
        pairs[p]->setAttachments (state, pairTarget (p, step));
}

void AcidSeq_ButtonModUnit::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int w = getWidth();
    // Four rows of height d with gaps e are centred in the height. For 64 by 102, c is 100, d is
    // 21 and e is 3, so the rows take 93 and start at y 4, 28, 52 and 76. Across, f is 23: the
    // label covers 2 to 25 and the knobs 26 to 62.
    const int c = juce::jmax (getHeight() - 2, 0);
    const int d = (int) (0.215 * c);
    const int e = juce::jmax (1, (int) (0.038 * c));
    const int inner = juce::jmax (0, w - 4);
    const int f = juce::jmin (inner, (int) (0.39 * inner));
    int y = 1 + (int) ((c - 4 * d - 3 * e) * 0.5);

    for (int p = 0; p < numPairs; ++p, y += d + e)
    {
        labelRects[(size_t) p] = { 2, y, f, d };
        pairRects[(size_t) p] = { 3 + f, y, juce::jmax (0, w - 4 - f - 1), d };
    }
}

void AcidSeq_ButtonModUnit::resized()
{
    calcGuiBaseStuff();

    for (int p = 0; p < numPairs; ++p)
    {
        pairs[p]->setBounds (pairRects[(size_t) p]);
        labels[(size_t) p].setBounds (labelRects[(size_t) p]);
    }
}

void AcidSeq_ButtonModUnit::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    for (auto& label : labels)
    {
        label.setColour (juce::Label::backgroundColourId, baseColor);
        label.setColour (juce::Label::textColourId, theme->stepNumberText[c]);
    }

    for (auto* pair : pairs)
    {
        pair->setBgColor (baseColor);
        // Replaces the darker thumb colour the constructor gave the knobs.
        pair->setThumbColor (theme->stepModOutline[c]);
    }

    repaint();
}

void AcidSeq_ButtonModUnit::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}
