/*
 * Builds one randomise column and routes its clicks. An "R" button passes its group, the reset
 * flag and the row to the Dark panel above, while an arrow goes straight to the processor. A lock
 * is bound to a parameter, and its toggle state in turn decides whether the "R" beside it is
 * visible. Both kinds of column own the same widgets; the constructor and the layout hide those
 * that the row does not use.
 */
#include "gui/seq/DarkSeq_RndPanel.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmParamAttach.h"
#include "gui/seq/QmPelo2_DarkPanel.h"
#include "gui/widgets/QmMidiLearnMenu.h"

namespace
{
const char* const captionTexts[] { "Pitch", "Button1", "Button2", "All" };
// The row locks' parameter numbers ("paramhorilock<n>") of "Pitch", "Button1", "Button2".
constexpr int lockNumbers[] { 1, 5, 6 };
} // namespace

DarkSeq_RndPanel::DarkSeq_RndPanel (bool upperRow) : upper (upperRow)
{
    for (int g = 0; g < numGroups; ++g)
    {
        auto& b = rowButtons[(size_t) g];
        addAndMakeVisible (b);
        b.setButtonText ("R");
        b.setLookAndFeel (&rndStyle.get());
        b.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
        // The two rows share one run of identifiers: groups 0 to 3 give rndtrig1 to rndtrig4 in
        // the upper row and rndtrig5 to rndtrig8 in the lower one.
        b.paramId = "rndtrig" + juce::String (g + (upper ? 1 : 5));
        b.onRndRst = [this, g] (int reset)
        {
            // The parent is looked up at the click because the column has none yet while it is
            // being constructed. Without a Dark panel above, the click does nothing.
            if (auto* dark = findParentComponentOfClass<QmPelo2_DarkPanel>())
                dark->trigRndRst (g, reset, upper);
        };

        auto& caption = captions[(size_t) g];
        addAndMakeVisible (caption);
        caption.setText (captionTexts[g], juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centred);
        caption.setLookAndFeel (&captionStyle.get());
        // The two longer captions get a smaller font size.
        caption.getProperties().set ("fontsize", g == 1 || g == 2 ? 0.68 : 0.88);
        caption.setInterceptsMouseClicks (false, false);
    }

    arrows.addTo (*this, [this] (int direction) { shiftSteps (direction); });

    for (int g = 0; g < numLocks; ++g)
    {
        auto& lock = locks[(size_t) g];
        addAndMakeVisible (lock);
        lock.setButtonText ("Lock");
        lock.setClickingTogglesState (true);
        lock.setLookAndFeel (&lockStyle.get());
        lock.setTooltip ("If active, this parameter row will ignore randomize action");
        // The attachment reports a change from elsewhere (host, state load, the other row) as a
        // click, so both rows always follow the shared lock.
        lock.onClick = [this, g] { lockButtonClicked (g); };
    }

    // The upper row randomises all three rows at once, the bottom row shifts the steps.
    leftArrow.setVisible (! upper);
    rightArrow.setVisible (! upper);
    rowButtons[3].setVisible (upper);
    captions[3].setVisible (upper);
}

DarkSeq_RndPanel::~DarkSeq_RndPanel()
{
    // The attachments refer to the lock buttons, so they end before the buttons are taken apart.
    lockAttachments.clear();

    for (auto& b : rowButtons)
        b.setLookAndFeel (nullptr);

    for (auto& c : captions)
        c.setLookAndFeel (nullptr);

    for (auto& l : locks)
        l.setLookAndFeel (nullptr);
}

void DarkSeq_RndPanel::shiftSteps (int direction)
{
    // The processor is searched for at each click; when none is found the steps stay as they are.
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->rotateStepValues (1, direction);
}

void DarkSeq_RndPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // A second call must not leave two attachments on one lock.
    lockAttachments.clear();

    for (int g = 0; g < numLocks; ++g)
    {
        QmParamAttach::add (lockAttachments, state, "paramhorilock" + juce::String (lockNumbers[g]), locks[(size_t) g]);
        // Binding reports a click only if it changes the toggle, so the "R" button's visibility is
        // set here for a lock that already had the stored state.
        lockButtonClicked (g);
    }
}

void DarkSeq_RndPanel::lockButtonClicked (int g)
{
    // Group 3, "All", has no lock; the range test keeps such an index out of the shorter lock
    // array.
    if (g >= 0 && g < numLocks)
        rowButtons[(size_t) g].setVisible (! locks[(size_t) g].getToggleState());
}

void DarkSeq_RndPanel::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    const auto text = theme->rndButtonText[c];
    const auto accent = theme->accentDark[c];
    const auto lockOn = theme->accentAcid[c];

    for (auto& b : rowButtons)
        setButtonColours (b, bg, accent, text, accent);

    setButtonColours (leftArrow, bg, accent, text, accent);
    setButtonColours (rightArrow, bg, accent, text, accent);

    for (auto& l : locks)
        setButtonColours (l, bg, lockOn, text, lockOn);

    for (auto& caption : captions)
    {
        caption.setColour (juce::Label::backgroundColourId, bg);
        caption.setColour (juce::Label::textColourId, text);
    }

    baseColor = bg;
    repaint();
}

void DarkSeq_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void DarkSeq_RndPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int margin = (int) (0.01 * w);
    const int i = w - 2 * margin;
    const int firstTop = (int) (0.083 * h);
    const int r = (int) (0.12 * (h - 2 * (int) (0.03 * h)));
    const int f = juce::jmax (1, (int) (0.045 * h));

    // Caption, "R" and lock share the width inside the margins. With w = 150 the margin is 1 and i
    // = 148: the caption takes 66, leaving p = 82, the "R" button spans 68 to 112, and the lock
    // spans 113 to 149, flush with the right margin.
    const int labelWidth = (int) (0.45 * i);
    const int p = i - labelWidth;
    const int buttonWidth = (int) (0.55 * p) - 1;
    const int lockWidth = (int) (0.45 * p);

    auto placeRow = [&] (int g, int top)
    {
        captions[(size_t) g].setBounds (margin, top, labelWidth, r);
        rowButtons[(size_t) g].setBounds (margin + labelWidth + 1, top, buttonWidth, r);

        if (g < numLocks)
            locks[(size_t) g].setBounds (margin + labelWidth + p - lockWidth, top, lockWidth, r);
    };

    // The space after the first row is larger than the others because it must skip further down.
    // With h = 210, r = 23 and f = 9, the tops are 17, 90, 131 and 172.
    const int top1 = firstTop + 2 * r + 3 * f;
    const int top2 = top1 + r + 2 * f;
    const int top3 = top2 + r + 2 * f;
    placeRow (0, firstTop);
    placeRow (1, top1);
    placeRow (2, top2);

    if (upper)
    {
        placeRow (3, top3);
        leftArrow.setBounds ({});
        rightArrow.setBounds ({});
    }
    else
    {
        captions[3].setBounds ({});
        rowButtons[3].setBounds ({});
        const int side = (int) (0.1 * i);
        const int span = i - 2 * side;
        // The height is cut so that the arrows end above 98.5 % of the panel, and never turns
        // negative. For h = 210 it is the smaller of 30 and 206 - 172 = 34, so 30.
        const int height = juce::jmax (0, juce::jmin ((int) (0.145 * h), (int) (0.985 * h) - top3));
        leftArrow.setBounds (margin + side, top3, span / 2, height);
        // The right arrow takes the remainder of an odd span: 121 splits into 60 and 61, with no
        // gap.
        rightArrow.setBounds (margin + side + span / 2, top3, span - span / 2, height);
    }
}
