/*
 * Builds a column of randomise, lock and shift buttons and passes their presses to the step editor
 * around it. The constructor makes one "R" button and one lock per row, then "All" as the last "R"
 * button, so index k means the same row in the buttons, the locks and both rectangle lists. The
 * editor is looked up at each press, and without a matching one a press does nothing. Locks work
 * on their own until setAttachments binds them to parameters.
 */
#include "gui/seq/QmRndPanelBase.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmParamAttach.h"
#include "gui/seq/QmStepGridPanel.h"

namespace
{
const juce::String rndTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
} // namespace

QmRndPanelBase::QmRndPanelBase (Rows rowsOfMode) : rows (std::move (rowsOfMode))
{
    const int numRows = (int) rows.rowNumbers.size();

    // The loop runs one past the rows: with 3 rows, k = 3 makes the "All" button with group 3.
    // Later code relies on "All" being the last button.
    for (int k = 0; k <= numRows; ++k)
    {
        auto* b = rowButtons.add (new QmRndRstButton());
        addAndMakeVisible (b);
        b->setButtonText ("R");
        b->setLookAndFeel (&rndStyle.get());
        b->setTooltip (rndTooltip);
        b->groupIndex = k;
        // The column has no parent yet while it is being built, so the editor can only be found
        // when the button is pressed.
        b->onRndRst = [this, k] (int reset)
        {
            if (auto* owner = findOwner())
                owner->trigRndRst (k, reset);
        };
        // The parameter name uses the row number, whereas the editor receives the index k. Row
        // numbers { 1, 4 } give "rndtrig1" and "rndtrig4" for groups 0 and 1.
        b->paramId = k < numRows ? "rndtrig" + juce::String (rows.rowNumbers[(size_t) k]) : juce::String ("rndtrigall");
    }

    arrows.addTo (*this, [this] (int direction) { if (auto* owner = findOwner()) owner->stepShift (direction); });

    for (int k = 0; k < numRows; ++k)
    {
        auto* lock = lockToggles.add (new juce::TextButton ("Lock"));
        addAndMakeVisible (lock);
        lock->setLookAndFeel (&lockStyle.get());
        lock->setTooltip ("If active, this parameter row will ignore randomize action");
        lock->setClickingTogglesState (true);
        // The attachment sets the toggle with a click notification, so a lock from automation,
        // a state load or undo hides the row's "R" as a click does.
        lock->onClick = [this, k] { rowButtons[k]->setVisible (! lockToggles[k]->getToggleState()); };
    }

    addAndMakeVisible (caption);
    caption.setText ("All", juce::dontSendNotification);
    caption.setLookAndFeel (&captionStyle.get());
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
    caption.setInterceptsMouseClicks (false, false);
}

QmRndPanelBase::~QmRndPanelBase()
{
    // Each attachment refers to its toggle and unregisters from it when destroyed, so the
    // attachments must go while the toggles still exist.
    while (! attachments.isEmpty())
        attachments.removeLast();

    // JUCE expects no component to use a look-and-feel that is being deleted, and this panel may
    // hold the last reference to the shared styles.
    for (auto* b : rowButtons)
        b->setLookAndFeel (nullptr);

    for (auto* b : lockToggles)
        b->setLookAndFeel (nullptr);

    caption.setLookAndFeel (nullptr);
}

QmStepGridPanel* QmRndPanelBase::findOwner() const
{
    // Only the nearest editor is tested. If its mode differs the result is null, and the search
    // does not go on to an outer one.
    auto* owner = findParentComponentOfClass<QmStepGridPanel>();
    return owner != nullptr && owner->modeIndex == rows.modeIndex ? owner : nullptr;
}

void QmRndPanelBase::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    for (int k = 0; k < lockToggles.size(); ++k)
    {
        QmParamAttach::add (attachments, state, "paramhorilock" + juce::String (rows.rowNumbers[(size_t) k]),
                            *lockToggles[k]);
        // Binding sends no click when the parameter already matches the toggle, so the "R" is
        // brought in line here explicitly.
        rowButtons[k]->setVisible (! lockToggles[k]->getToggleState());
    }
}

void QmRndPanelBase::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];
    // The accent is a pointer to a member of the theme: each derived column names its own table,
    // and this shared code reads the entry for the current colour index.
    const auto accent = (theme.get().*rows.accent)[c];
    const auto text = theme->rndButtonText[c];

    auto colour = [&] (juce::Button& b)
    {
        b.setColour (juce::TextButton::buttonColourId, baseColor);
        b.setColour (juce::TextButton::buttonOnColourId, accent);
        b.setColour (juce::TextButton::textColourOffId, text);
        b.setColour (juce::TextButton::textColourOnId, accent);
    };

    for (auto* b : rowButtons)
        colour (*b);

    for (auto* b : lockToggles)
        colour (*b);

    colour (leftArrow);
    colour (rightArrow);

    caption.setColour (juce::Label::backgroundColourId, baseColor);
    caption.setColour (juce::Label::textColourId, text.withAlpha (0.7f));
    repaint();
}

void QmRndPanelBase::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    // For a panel of 52 by 410: c = 50, r = 24, m = 4, inner = 42 and b = 22. The "R" buttons then
    // start at x 1 and the locks at x 29, which leaves 6 units between them.
    const int c = juce::jmax (0, W - 2);
    const int r = (int) (0.06 * H);
    const int m = (int) (0.08 * c);
    const int inner = juce::jmax (0, c - 2 * m);
    const int b = juce::jmin ((int) (0.45 * c), c);
    const int numRows = (int) rows.rowNumbers.size();

    rowRects.assign ((size_t) numRows, {});
    lockRects.assign ((size_t) numRows, {});

    const int shortHeight = (int) (0.8 * r);
    int nextShortTop = 0;

    for (int k = 0; k < numRows; ++k)
    {
        // A list of tops shorter than the rows repeats its last entry, which suits stacked short
        // rows because their own top is replaced below. With at least one row, the list must not
        // be empty.
        int top = (int) (rows.tops[(size_t) juce::jmin (k, (int) rows.tops.size() - 1)] * H);
        int height = r;

        // A negative firstShortRow means that no row is short. The first short row still takes its
        // top from the list, and later ones follow the row before.
        if (rows.firstShortRow >= 0 && k >= rows.firstShortRow)
        {
            height = shortHeight;

            if (k > rows.firstShortRow)
                top = nextShortTop;

            // With r = 24 a short row is 19 high and the gap is 8, so short rows stand 27 apart.
            // The gap never falls below 1.
            nextShortTop = top + height + juce::jmax (1, (int) (0.45 * shortHeight));
        }

        rowRects[(size_t) k] = { 1, top, b, height };
        lockRects[(size_t) k] = { 1 + c - b, top, b, height };
    }

    const int hc = (int) ((int) (0.8 * r) * 0.8);
    captionRect = { 1 + m, 3, inner, hc };
    allRect = { 2 + m, 6 + hc, juce::jmax (0, inner - 2), juce::jmax (0, r - 2) };

    const int arrowTop = 3 + hc + r + 2 + (int) (0.6 * r);
    const int h2 = (int) (0.5 * inner);
    const int arrowHeight = (int) (rows.arrowShare * r);
    // The right arrow takes what the left one leaves, so an odd width loses nothing: 43 splits
    // into 21 and 22.
    leftRect = { 1 + m, arrowTop, h2, arrowHeight };
    rightRect = { 1 + m + h2, arrowTop, inner - h2, arrowHeight };
}

void QmRndPanelBase::resized()
{
    calcGuiBaseStuff();

    for (int k = 0; k < (int) rowRects.size(); ++k)
    {
        rowButtons[k]->setBounds (rowRects[(size_t) k]);
        lockToggles[k]->setBounds (lockRects[(size_t) k]);
    }

    // "All" has no entry in rowRects, so the loop above does not reach it.
    rowButtons.getLast()->setBounds (allRect);
    caption.setBounds (captionRect);
    leftArrow.setBounds (leftRect);
    rightArrow.setBounds (rightRect);
}

void QmRndPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}
