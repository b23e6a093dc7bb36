/*
 * Sets up a panel's knobs and selectors through shared lists, so that binding, colouring and
 * captions are handled in one place. A derived panel first adds its knobs, then the selectors, and
 * binds them later; the caption given when adding is the key by which the parameter, value text
 * and knob are found. A resize goes to the panel's own calcGuiBaseStuff, for which layoutRows
 * places the controls in two columns.
 */
#include "gui/seq/SeqCtrlPanelBase.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/logic/QmValueTexts.h"
#include "gui/seq/SeqCtrlKnobTable.h"

SeqCtrlPanelBase::~SeqCtrlPanelBase()
{
    for (auto& k : knobs)
        k.knob->valueKnob.setLookAndFeel (nullptr);
}

std::function<juce::String (double)> SeqCtrlPanelBase::valueTextFor (const juce::String& caption)
{
    if (caption == "Shuffle") return QmValueTexts::shuffle;
    if (caption == "Start" || caption == "Size") return QmValueTexts::countFromOne;
    if (caption == "Velo") return QmValueTexts::velocity;
    if (caption == "Gate" || caption == "Acc") return QmValueTexts::gatePercent;
    if (caption == "Reset") return QmValueTexts::resetCount;
    if (caption == "P-Shift") return QmValueTexts::semitones;
    if (caption == "Knob Range") return QmValueTexts::octaveRange;
    // An unknown caption gives an empty function, which bindKnobs takes as a sign to keep the text
    // the binding installed.
    return {};
}

void SeqCtrlPanelBase::addKnob (QmModulatableKnob& knob, const juce::String& caption, const juce::String& paramId,
                                const juce::String& tooltip, int slotLayout)
{
    addAndMakeVisible (knob);
    knob.valueKnob.setName (caption);
    knob.slotLayout = slotLayout;
    QmHoverCursor::set (knob.valueKnob, juce::MouseCursor::UpDownResizeCursor);
    knob.valueKnob.setLookAndFeel (knobStyle);
    recolourKnob (knob);

    if (tooltip.isNotEmpty())
        knob.valueKnob.setTooltip (tooltip);

    // Binding, recolouring and findKnob all walk this list, so a knob that is not entered here
    // gets none of them.
    knobs.push_back ({ &knob, caption, paramId });
}

void SeqCtrlPanelBase::addKnobs (std::initializer_list<std::pair<QmModulatableKnob*, const char*>> captions,
                                 int slotLayout)
{
    for (const auto& [knob, caption] : captions)
    {
        // Any caption the table does not know falls back to the pitch-shift entry, which is how
        // "P-Shift" finds it; a knob such as "Knob Range" has to go through addKnob with its own
        // id.
        const auto entry = SeqCtrlKnobTable::forCaption (caption);
        addKnob (*knob, caption, entry.id, entry.tooltip, slotLayout);
    }
}

void SeqCtrlPanelBase::addGlobalStepSelectors (GlobalStepButton& velo, GlobalStepButton& gate)
{
    addAndMakeVisible (velo);
    addAndMakeVisible (gate);
    selectors.push_back (&velo);
    selectors.push_back (&gate);
    // The search covers only knobs added so far, so these must come before the selectors;
    // otherwise the pointers stay null and mode changes pass without effect.
    veloKnob = findKnob ("Velo");
    gateKnob = findKnob ("Gate");
}

void SeqCtrlPanelBase::bindGlobalStepSelectors (juce::AudioProcessorValueTreeState& state, GlobalStepButton& velo,
                                                GlobalStepButton& gate)
{
    velo.setAttachment (state, "seqctrl_velo_globalstep");
    gate.setAttachment (state, "seqctrl_gate_globalstep");
}

void SeqCtrlPanelBase::bindKnobs (juce::AudioProcessorValueTreeState& state)
{
    for (auto& k : knobs)
        k.knob->setAttachments (state, k.paramId);

    for (auto& k : knobs)
        if (auto text = valueTextFor (k.caption))
        {
            k.knob->valueKnob.textFromValueFunction = text;
            // Assigning the function does not redraw the knob, which would go on showing the old
            // text.
            k.knob->valueKnob.repaint();
        }
}

void SeqCtrlPanelBase::recolourKnob (QmModulatableKnob& knob)
{
    const auto ground = theme->panelBg[colorIndex];
    knob.setBgColor (ground);
    knob.valueKnob.setColour (juce::Slider::thumbColourId, ground.brighter (0.3f));
    knob.setTrkBgColor (theme->ctrlKnobTrack[colorIndex]);
    knob.modSlot1.setOutlineColor (theme->ctrlModOutline[colorIndex]);
    knob.modSlot2.setOutlineColor (theme->ctrlModOutline[colorIndex]);
}

QmModulatableKnob* SeqCtrlPanelBase::findKnob (const juce::String& caption) const
{
    // With equal captions the first knob added wins.
    for (auto& k : knobs)
        if (k.caption == caption)
            return k.knob;

    return nullptr;
}

void SeqCtrlPanelBase::veloGateGlobalStepModeChanged (int kind, int mode)
{
    auto* knob = kind == 0 ? veloKnob : kind == 1 ? gateKnob : nullptr;

    // A disabled knob also disables its two slots.
    if (knob != nullptr)
        knob->setEnabled (mode == 0);
}

void SeqCtrlPanelBase::colorMapping()
{
    for (auto& k : knobs)
        recolourKnob (*k.knob);

    for (auto* selector : selectors)
    {
        selector->colorIndex = colorIndex;
        selector->colorMapping();
    }

    colourExtras();
    repaint();
}

void SeqCtrlPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void SeqCtrlPanelBase::resized()
{
    calcGuiBaseStuff();
}

int SeqCtrlPanelBase::usableHeight() const
{
    const int h = getHeight();
    // The strip is truncated just as in layoutRows, so both agree on the height: 300 gives a strip
    // of 10 and 290 usable.
    return h - (int) (0.034 * h);
}

std::vector<juce::Rectangle<int>> SeqCtrlPanelBase::layoutRows (int top, int rowHeight, int gap, float f,
                                                                const std::vector<Row>& rows)
{
    const int h = getHeight();
    const int w = getWidth();
    guiBounds = getLocalBounds().withTrimmedTop ((int) (0.034 * h));
    guiBoundsD = guiBounds.toDouble();

    // For w = 401 and f = 0.05 the columns are 201 and 200 wide, the inset 10 and the cell 181.
    // The right cell reuses the left's width, so both stay equal at odd widths.
    const int rightWidth = (int) (0.5 * w);
    const int leftWidth = w - rightWidth;
    const int inset = (int) (f * (float) leftWidth);
    const int cellWidth = juce::jmax (0, leftWidth - 2 * inset);

    std::vector<juce::Rectangle<int>> cells;
    // top counts from the panel's own upper edge, not from guiBounds, so the caller has to allow
    // for the trimmed strip.
    int y = top;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];

        // A gap of 0 is a real value that joins two rows; only a negative one means the default.
        // The first row's gap is ignored.
        if (i > 0)
            y += row.gapBefore >= 0 ? row.gapBefore : gap;

        const int rh = juce::jmax (0, (int) (row.heightFactor * (float) rowHeight));
        int cy = y, ch = rh, cw = cellWidth;

        if (row.selectors)
        {
            // The space comes off the top only, so the lower edge stays: a row of 100 starts 13
            // lower and is 87 high. y still advances by the full row height.
            cy += (int) (0.135 * rh);
            ch -= (int) (0.135 * rh);
            cw = (int) (row.selectorWidth * (float) cellWidth);
        }

        const juce::Rectangle<int> left (inset, cy, cw, ch), right (leftWidth + inset, cy, cw, ch);

        if (row.left != nullptr)
            row.left->setBounds (left);
        if (row.right != nullptr)
            row.right->setBounds (right);

        // Cells are stored even where a control is null, so row i is always at 2i and 2i + 1.
        cells.push_back (left);
        cells.push_back (right);
        y += rh;
    }

    return cells;
}
