/*
 * Forwards randomise requests with the editor's mode, keeps the step lock flags and computes the
 * shared geometry. layoutFrame divides the panel, takeRow cuts single rows from the top of an
 * area, and columnsFor converts the columns to a child's own coordinates.
 */
#include "gui/seq/QmStepGridPanel.h"

#include "plugin/PluginProcessor.h"
#include "gui/widgets/QmMidiLearnMenu.h"

QmStepGridPanel::QmStepGridPanel (int mode) : modeIndex (mode) {}

QmStepGridPanel::~QmStepGridPanel() = default;

void QmStepGridPanel::trigRndRst (int group, int reset)
{
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->seqModeRndRst (modeIndex, group, reset, true);
}

void QmStepGridPanel::setLockState (int step, bool locked)
{
    if (step < 0 || step >= numSteps)
        return;

    lockFlags[(size_t) step] = locked;
}

void QmStepGridPanel::getLockState (std::array<bool, numSteps>& out) const
{
    out = lockFlags;
}

QmStepGridPanel::Frame QmStepGridPanel::layoutFrame (juce::Rectangle<int> local, double lightShare)
{
    Frame f;
    auto area = local.reduced (1);
    area.removeFromRight (juce::jmax (0, (int) (0.006 * local.getWidth())));
    area.removeFromBottom (juce::jmin (area.getHeight(), juce::jmax (1, (int) (0.01 * local.getHeight()))));

    f.randomise = area.removeFromLeft ((int) (0.038 * area.getWidth()));
    const int w = area.getWidth();
    auto strip = area.removeFromTop ((int) (lightShare * area.getHeight()));

    // A panel 1100 wide leaves w = 1051, so cw = 64. The 16 columns and 15 one-unit gaps take
    // 1039, and half of the spare 12 puts the first column 6 units in.
    const int cw = juce::jmax (0, (int) (0.0615 * w));
    const int firstX = area.getX() + (int) ((w - 16 * cw - 15) * 0.5);
    f.rows = area;

    for (int j = 0; j < numSteps; ++j)
        f.columns.add ({ firstX + j * (cw + 1) - area.getX(), 0, cw, area.getHeight() });

    // The strip keeps one unit free above and below its lit cells and spans the 16 columns.
    f.lights = juce::Rectangle<int>::leftTopRightBottom (firstX, strip.getY() + 1, firstX + 16 * cw + 15,
                                                         juce::jmax (strip.getY() + 1, strip.getBottom() - 1));

    // In a narrow panel the gaps can outgrow the spare width: w = 163 gives cw = 10 and a firstX 6
    // units left of the rows. The randomise column is then trimmed, down to zero width if need be,
    // to stay clear of the first step.
    if (f.randomise.getRight() > firstX - 1)
        f.randomise.setRight (juce::jmax (f.randomise.getX(), firstX - 1));

    return f;
}

juce::Rectangle<int> QmStepGridPanel::takeRow (juce::Rectangle<int>& rest, int height, int gapAbove)
{
    // Height 30 with a gap of 4 takes 30 from the rest and returns a row 26 high.
    auto row = rest.removeFromTop (juce::jlimit (0, rest.getHeight(), height));
    row.removeFromTop (juce::jlimit (0, row.getHeight(), gapAbove));
    return row;
}

juce::RectangleList<int> QmStepGridPanel::columnsFor (const Frame& frame, juce::Point<int> childOrigin)
{
    auto columns = frame.columns;
    // Adding the rows' position brings the columns into panel space, and subtracting the child's
    // origin brings them into the child's.
    columns.offsetAll (frame.rows.getPosition() - childOrigin);
    return columns;
}
