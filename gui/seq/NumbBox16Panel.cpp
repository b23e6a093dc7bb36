/*
 * Binds 16 number boxes and spreads a shift-drag on one of them to the rest. Drag start stores a
 * base value, each change made with shift down queues a difference and restarts a timer, and the
 * timer or the drag's end adds the queued sum to the unlocked steps. Values written to those steps
 * come back through recordChange, which drops them because their index is not draggedIndex.
 */
#include "gui/seq/NumbBox16Panel.h"

#include "gui/seq/QmStepGridPanel.h"

NumbBox16Panel::NumbBox16Panel (const juce::String& labelText, const juce::String& tooltip) : label (labelText)
{
    pendingChanges.reserve (256);

    for (int j = 0; j < numSteps; ++j)
    {
        auto* box = boxes.add (new QmModulatableNumbBox (label, false, 1));
        addAndMakeVisible (box);
        box->valueKnob.setTooltip (tooltip + ". Hold down shift key and change value > changes all step values");
    }
}

NumbBox16Panel::~NumbBox16Panel()
{
    stopTimer (groupEditTimer);
}

void NumbBox16Panel::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix,
                                     double defaultVal)
{
    for (int j = 0; j < numSteps; ++j)
    {
        auto& knob = boxes[j]->valueKnob;
        boxes[j]->setAttachments (state, prefix + juce::String (j + 1));
        // Overwritten on each pass, so the last step's range clamps all of them; the family's
        // parameters must share one range.
        rangeLow = knob.getMinimum();
        rangeHigh = knob.getMaximum();

        knob.onDragStart = [this, j] { dragStarted (j); };
        knob.onDragEnd = [this] { dragEnded(); };
        knob.onValueChange = [this, j] { recordChange (j); };
    }

    defaultValue = defaultVal;
}

void NumbBox16Panel::dragStarted (int step)
{
    draggedIndex = step;
    dragging = true;
    lastValue = boxes[step]->valueKnob.getValue();
}

void NumbBox16Panel::recordChange (int step)
{
    if (! dragging || step != draggedIndex || ! juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown())
        return;

    const double now = boxes[step]->valueKnob.getValue();
    // Differences add up to the whole movement: 0.2 to 0.25 to 0.4 queues 0.05 and 0.15, and the
    // other steps later move by 0.2.
    pendingChanges.push_back (now - lastValue);
    lastValue = now;
    // Starting a running timer restarts it, so it fires only once the drag has paused for the full
    // delay.
    startTimer (groupEditTimer, groupEditDelayMs);
}

void NumbBox16Panel::dragEnded()
{
    dragging = false;

    // What the drag changed reaches the other steps now, within the drag's own action, and
    // never after the editor has gone.
    applyGroupEdit();
}

void NumbBox16Panel::timerCallback (int)
{
    applyGroupEdit();
}

void NumbBox16Panel::applyGroupEdit()
{
    stopTimer (groupEditTimer);

    double sum = 0.0;
    const bool any = ! pendingChanges.empty();

    for (auto d : pendingChanges)
        sum += d;

    // Emptied before any box is written, so the drag end after a timer run adds only what came
    // since.
    pendingChanges.clear();

    if (! any)
        return;

    std::array<bool, numSteps> locks {};

    // Without a grid parent the locks stay false and every other step takes the change.
    if (auto* grid = findParentComponentOfClass<QmStepGridPanel>())
        grid->getLockState (locks);

    for (int j = 0; j < numSteps; ++j)
    {
        if (locks[(size_t) j] || j == draggedIndex)
            continue;

        // Each step is clamped by itself: in a range of 0 to 1, a sum of 0.2 takes 0.5 to 0.7 but
        // 0.9 only to 1.0.
        const double value = juce::jlimit (rangeLow, rangeHigh, boxes[j]->valueKnob.getValue() + sum);
        boxes[j]->setValue (0, (float) value);
    }
}

void NumbBox16Panel::stepShift (int direction)
{
    using Values = QmModulatableNumbBox::Values;
    QmStepCells::shiftSteps<Values> (
        direction,
        [this] (int j)
        {
            Values v;
            boxes[j]->getAllVal (v);
            return v;
        },
        [this] (int j, const Values& v) { boxes[j]->setAllVals (v); });
}

void NumbBox16Panel::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];
    const float outlineDarker = c == 11 ? 1.0f : (c == 6 ? 0.7f : 0.48f);
    const float disabledDarker = c == 5 ? 0.3f : 0.2f;

    for (auto* box : boxes)
    {
        box->setBgColor (baseColor);
        box->setModknobOutlineColor (theme->stepModOutline[c]);
        box->setNumbBoxTextColor (theme->stepLabelText[c]);
        box->setNumbBoxOutlineColor (baseColor.darker (outlineDarker));
        box->valueKnob.getProperties().set ("unenableboxcolor", baseColor.darker (disabledDarker).toString());
    }

    repaint();
}

void NumbBox16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    boxes[step]->setBounds (column);
}
