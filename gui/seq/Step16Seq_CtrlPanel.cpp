/*
 * Sets up the controls of one sequencer panel. The knobs and the two selectors are registered,
 * bound and laid out through calls this class does not define itself, while the skip-mode toggle
 * is styled, attached, coloured and placed here. The constructor must run colourExtras after the
 * toggle has its style. setAttachments links the controls to the parameter state later, and
 * calcGuiBaseStuff gives the toggle the last cell that the row layout returns.
 */
#include "gui/seq/Step16Seq_CtrlPanel.h"


Step16Seq_CtrlPanel::Step16Seq_CtrlPanel()
{
    addKnobs ({ { &shuffleKnob, "Shuffle" }, { &veloKnobOwn, "Velo" }, { &gateKnobOwn, "Gate" }, { &resetKnob, "Reset" },
                { &pShiftKnob, "P-Shift" } },
              0);
    addGlobalStepSelectors (veloSelector, gateSelector);

    addAndMakeVisible (skipModeButton);
    skipModeButton.setLookAndFeel (skipStyle);
    skipModeButton.setClickingTogglesState (true);
    skipModeButton.setTooltip (
        "Mode2: When the sequencer is reverse direction, step skip will be ignored(triggered as a normal step)");
    skipModeButton.paramId = "step16_revskip";
    colourExtras();
}

Step16Seq_CtrlPanel::~Step16Seq_CtrlPanel()
{
    skipAttachment.reset();
    // The button does not own its style, so it lets go of it before the shared holder is released.
    skipModeButton.setLookAndFeel (nullptr);
}

void Step16Seq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindGlobalStepSelectors (state, veloSelector, gateSelector);
    bindKnobs (state);

    // The old link ends before a new one starts, so two attachments never drive the button
    // together. A state without this parameter leaves the toggle unattached.
    skipAttachment.reset();
    if (state.getParameter ("step16_revskip") != nullptr)
        skipAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "step16_revskip",
                                                                                                skipModeButton);
}

void Step16Seq_CtrlPanel::colourExtras()
{
    const auto c = theme->panelBg[colorIndex];
    skipModeButton.getProperties().set ("bgcolor", c.toString());
    skipModeButton.setColour (juce::TextButton::buttonColourId, c.darker (0.12f));
    skipModeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    skipModeButton.setColour (juce::TextButton::textColourOffId, c.brighter (0.2f));
    skipModeButton.setColour (juce::TextButton::textColourOnId, c.darker (0.12f));
}

void Step16Seq_CtrlPanel::calcGuiBaseStuff()
{
    const int h = usableHeight();
    // Fractions are cut to whole pixels: a usable height of 400 gives rows of 104. At a height of
    // 40 the third argument would be cut from 0.92 to 0, so it is held at 1.
    const int rowHeight = (int) (0.261 * h);
    const auto cells = layoutRows ((int) (0.05 * h), rowHeight, juce::jmax (1, (int) (0.023 * h)), 0.205f,
                                   { { &shuffleKnob, &pShiftKnob }, { &veloKnobOwn, &gateKnobOwn },
                                     { &veloSelector, &gateSelector, 0.5f, 0, true }, { &resetKnob, nullptr } });

    const auto cell = cells.back();
    // A row of 104 gives a margin of 10 above and below the toggle. The sizes stop at 0, so a tiny
    // cell cannot produce a negative width or height.
    const int margin = (int) (0.1 * rowHeight);
    skipModeButton.setBounds (cell.getX() + 1, cell.getY() + margin, juce::jmax (0, cell.getWidth() - 2),
                              juce::jmax (0, cell.getHeight() - 2 * margin));
}
