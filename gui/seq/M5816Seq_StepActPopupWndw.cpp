/*
 * Edits one step's sub-step values through controls of its own and draws the resulting bars. After
 * setAttachments has bound the controls, resized places the top row and calls layoutBars, which
 * reads the controls and rebuilds the bars, the runs and the toggle positions. Later edits go
 * through a timer, whose callback lays out this window and then the cell. If the cell goes first,
 * cellGone cuts the link and the destructor leaves the cell alone.
 */
#include "gui/seq/M5816Seq_StepActPopupWndw.h"

#include "gui/seq/M5816Seq_StepActUnit.h"

namespace
{
// The pause between the last edit and the new layout; a further edit within it starts the wait
// again.
constexpr int editDelayMs = 30;
constexpr juce::uint32 groundColour = 0xff202020;
} // namespace

M5816Seq_StepActPopupWndw::M5816Seq_StepActPopupWndw (int colourMode, M5816Seq_StepActUnit& owner) : cell (&owner)
{
    colorIndex = colourMode;
    // The window stands on a dark ground in every colour mode: a dark control colour of the
    // mode and the light message text keep it readable on the light modes too.
    const auto control = theme->panelBg[colourMode].brighter (0.2f);
    const auto captionText = theme->messageText.brighter (1.3f);
    barColour = juce::Colour (groundColour).brighter (1.1f);

    for (auto* label : { &titleLabel, &countLabel })
    {
        label->setLookAndFeel (labelStyle);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, control);
        label->setColour (juce::Label::textColourId, captionText);
        addAndMakeVisible (label);
    }

    // The title is made but given no place: the top row holds the count and the close button.
    titleLabel.setText ("Step Action Editor", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, captionText.withAlpha (0.5f));
    countLabel.setText ("Step Count", juce::dontSendNotification);

    auto& box = controls.countBox;
    box.setLookAndFeel (menuStyle);
    box.setColour (juce::ComboBox::backgroundColourId, control);
    box.setColour (juce::ComboBox::textColourId, captionText);
    box.setColour (juce::ComboBox::outlineColourId, theme->messageText.brighter (0.7f));
    addAndMakeVisible (box);

    for (auto* b : { &controls.onOff[0], &controls.onOff[1], &controls.onOff[2], &controls.onOff[3],
                     &controls.connect[0], &controls.connect[1], &controls.connect[2] })
    {
        b->setLookAndFeel (toggleStyle);
        setButtonColours (*b, control, control.brighter (1.3f), control.brighter (0.3f), control.brighter (1.9f));
        // Added hidden, since layoutBars decides from the count which toggles show.
        addChildComponent (b);
    }

    // An edit only restarts the timer, so a burst of changes ends in a single layout.
    controls.onChange ([this] { restartTimer(); });

    closeButton.setLookAndFeel (closeStyle);
    setButtonColours (closeButton, control, control.brighter (1.0f), control.brighter (1.0f), control);
    closeButton.onClick = [this]
    {
        // The call-out box owns the closing, so the button asks it to dismiss; with no such parent
        // a click does nothing.
        if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
            callOut->dismiss();
    };
    addAndMakeVisible (closeButton);

    // The first layout takes the same path as an edit; timerCallback stops the timer, so it runs
    // once.
    startTimer (layoutTimer, 10);
}

M5816Seq_StepActPopupWndw::~M5816Seq_StepActPopupWndw()
{
    stopTimer (layoutTimer);

    // Every control that was given a style is a child of this window, hidden toggles included, so
    // this loop reaches them all.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);

    // Null once the cell is gone or cellGone has run; otherwise the cell is brought up to date now
    // instead of after its own pause.
    if (auto* owner = cell.getComponent())
    {
        owner->calcGuiBaseStuff();
        owner->repaint();
    }

    controls.release();
}

void M5816Seq_StepActPopupWndw::setAttachments (juce::AudioProcessorValueTreeState& state, int step)
{
    controls.bind (state, step);
    // Binding can change the control values, so the bars are rebuilt here without waiting for the
    // timer.
    layoutBars();
    repaint();
}

void M5816Seq_StepActPopupWndw::cellGone()
{
    stopTimer (layoutTimer);
    // With the pointer cleared, neither the destructor nor timerCallback reaches the cell, which
    // is being destroyed.
    cell = nullptr;
    controls.release();
}

void M5816Seq_StepActPopupWndw::restartTimer()
{
    startTimer (layoutTimer, editDelayMs);
}

void M5816Seq_StepActPopupWndw::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (groundColour));
    QmSubStepBars::draw (g, bars, runs, barColour);
}

void M5816Seq_StepActPopupWndw::resized()
{
    const int w = getWidth(), h = getHeight();
    const int r = juce::jmax ((int) (0.19 * h), 0);
    const int a = juce::jmax ((int) (0.82 * w), 0);
    // The label takes l of the row width a, and the count box and close button share the rest. For
    // w = 210 and h = 130: a is 172, l 94, r 24, b 66 and c 24, so the count box starts at 127
    // with a width of 46 and the close button at 185.
    const int l = juce::jmin ((int) (0.55 * a), a);
    const int b = juce::jmin ((int) (0.85 * (a - l)), a - l);
    const int c = juce::jmin (r, b);
    const int left = (int) (0.1 * w);

    countLabel.setBounds (left, (int) (0.08 * h) + 1, l, juce::jmax (r - 2, 0));
    controls.countBox.setBounds (left + a - b, (int) (0.08 * h), juce::jmax ((int) (1.1 * (b - c)), 0), r);
    closeButton.setBounds (w - (int) (1.08 * c), (int) (0.02 * h), c, r);
    barArea = { left, controls.countBox.getBottom() + (int) (0.1 * h), juce::jmax ((int) (0.8 * w), 0),
                juce::jmax ((int) (0.05 * h), 0) };

    layoutBars();
    repaint();
}

void M5816Seq_StepActPopupWndw::layoutBars()
{
    const int h = getHeight();
    const auto state = controls.read();
    const int n = QmSubStepBars::subStepsFor (state.countId);

    // All toggles are hidden first, so a lower count leaves none showing from a higher one.
    for (auto* b : { &controls.onOff[0], &controls.onOff[1], &controls.onOff[2], &controls.onOff[3],
                     &controls.connect[0], &controls.connect[1], &controls.connect[2] })
        b->setVisible (false);

    bars.clear();
    runs = QmSubStepBars::runsOf (state);

    // A single sub-step has no neighbour to join, so it gets one bar, inset by a tenth on each
    // side, and no toggles.
    if (n == 1)
    {
        const int m = (int) (0.1 * barArea.getWidth());
        bars.push_back ({ barArea.getX() + m, barArea.getY(), juce::jmax (barArea.getWidth() - 2 * m, 0), barArea.getHeight() });
        return;
    }

    // The group of bars is centred in barArea. With a width of 168 and two sub-steps, gap is 8 and
    // bw 75, which uses 158, so the bars start 5 and 88 in from the left.
    const int gap = juce::jmax ((int) (0.05 * barArea.getWidth()), 1);
    const int bw = juce::jmax ((int) (0.9 * barArea.getWidth() / n), 0);
    const int x0 = barArea.getX() + (int) ((barArea.getWidth() - n * bw - (n - 1) * gap) * 0.5);
    const int top = barArea.getBottom() + (int) (0.11 * h);
    const int h1 = juce::jmax ((int) (0.185 * h), 0);

    for (int i = 0; i < n; ++i)
    {
        bars.push_back ({ x0 + i * (bw + gap), barArea.getY(), bw, barArea.getHeight() });
        controls.onOff[(size_t) i].setBounds (bars.back().getX(), top, bw, h1);
        controls.onOff[(size_t) i].setVisible (true);
    }

    // A connect toggle straddles the gap between its two bars.
    for (int i = 0; i < n - 1; ++i)
    {
        // With bw 75 and gap 8 the toggle runs from 37 to 112, counted from the left of bar i,
        // while the next bar starts at 83.
        controls.connect[(size_t) i].setBounds (bars[(size_t) i].getX() + (int) (0.5 * bw), top + h1 + (int) (0.06 * h), bw,
                                                juce::jmax ((int) (0.8 * h1), 0));
        controls.connect[(size_t) i].setVisible (true);
    }
}

void M5816Seq_StepActPopupWndw::timerCallback (int timerId)
{
    if (timerId != layoutTimer)
        return;

    // The timer repeats until it is stopped, so this makes each start a one-shot.
    stopTimer (layoutTimer);
    // Covers the bars too: resized ends in layoutBars, which reads the controls afresh, and a
    // repaint.
    resized();

    // The cell follows at once rather than after its own pause.
    if (auto* owner = cell.getComponent())
    {
        owner->calcGuiBaseStuff();
        owner->repaint();
    }
}
