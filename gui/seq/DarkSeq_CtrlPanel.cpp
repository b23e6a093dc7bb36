/*
 * Builds the Dark controls, binds them to their parameters and lays them out in fractions of the
 * panel size. The snap state flows outwards: a click, an attachment update or a range change
 * reaches MwSnapButtonClicked, which only notifies the frame above. Each layout pass rebuilds one
 * path holding both group frames and then colours it together with the captions and the toggle.
 */
#include "gui/seq/DarkSeq_CtrlPanel.h"

#include "gui/seq/QmSeqFrameHooks.h"

DarkSeq_CtrlPanel::DarkSeq_CtrlPanel()
{
    for (auto* caption : { &caption1, &caption2 })
    {
        addAndMakeVisible (caption);
        caption->setLookAndFeel (labelStyle);
        caption->setJustificationType (juce::Justification::centred);
        caption->setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));
    }

    caption1.setText ("Step  1-8", juce::dontSendNotification);
    caption2.setText ("Step  9-16", juce::dontSendNotification);

    addKnobs ({ { &shuffleKnob, "Shuffle" }, { &veloKnobOwn, "Velo" }, { &gateKnobOwn, "Gate" } }, 1);
    addKnob (rangeKnob, "Knob Range", "darkseq_knobrng", "Sets the octave range of the step knobs", 1);
    addKnobs ({ { &resetKnob, "Reset" }, { &pShiftKnob, "P-Shift" } }, 1);

    for (auto* selector : { &dir1, &dir2, &oct1, &oct2 })
        addAndMakeVisible (selector);

    dir1.setDirTpFlag (true);
    dir2.setDirTpFlag (true);
    oct1.setDirTpFlag (false);
    oct2.setDirTpFlag (false);
    selectors = { &dir1, &dir2, &oct1, &oct2 };

    addAndMakeVisible (snapButton);
    snapButton.setButtonText ("MouseWheel > Pitch Knob Snap");
    snapButton.setLookAndFeel (snapStyle);
    snapButton.setClickingTogglesState (true);
    snapButton.getProperties().set ("fontsize", 0.73);
    snapButton.getProperties().set ("outlinecolor", juce::Colour (0xff808080).toString());
    snapButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    snapButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    snapButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    snapButton.paramId = "darkseq_mwsnap";
    // Clicks and the attachment's changes (host, preset, undo) both end here.
    snapButton.onClick = [this] { MwSnapButtonClicked(); };

    addAndMakeVisible (frameDrawing);
    // The drawing is added last and would otherwise lie over the controls it frames.
    frameDrawing.toBack();
    colourExtras();
}

DarkSeq_CtrlPanel::~DarkSeq_CtrlPanel()
{
    // The attachment goes first so that no parameter change reaches the button during teardown.
    // The style pointers are cleared because JUCE expects no component to refer to a LookAndFeel
    // when it is deleted.
    snapAttachment.reset();
    snapButton.setLookAndFeel (nullptr);
    caption1.setLookAndFeel (nullptr);
    caption2.setLookAndFeel (nullptr);
}

void DarkSeq_CtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindKnobs (state);

    dir1.setAttachment (state, "darkseq_dir1");
    dir2.setAttachment (state, "darkseq_dir2");
    oct1.setAttachment (state, "darkseq_oct1");
    oct2.setAttachment (state, "darkseq_oct2");

    // The Dark editor's snap step is one semitone of the range, so a range change re-sends.
    rangeKnob.valueKnob.onValueChange = [this] { MwSnapButtonClicked(); };

    // Plain assignment would build the new attachment while the old one still listens to the
    // button, so the old one is released first. Without the parameter the toggle stays unbound.
    snapAttachment.reset();
    if (state.getParameter ("darkseq_mwsnap") != nullptr)
        snapAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "darkseq_mwsnap",
                                                                                                snapButton);
    // Binding causes no click when the stored state equals the toggle's, so the state is sent once
    // here in any case.
    MwSnapButtonClicked();
}

void DarkSeq_CtrlPanel::MwSnapButtonClicked()
{
    if (auto* frame = findParentComponentOfClass<QmSeqFrameHooks>())
        frame->DarkSeqMwSnapButtonCLicked();
}

void DarkSeq_CtrlPanel::colourExtras()
{
    const auto ground = theme->panelBg[colorIndex];
    caption1.setColour (juce::Label::backgroundColourId, ground);
    caption2.setColour (juce::Label::backgroundColourId, ground);
    snapButton.setColour (juce::TextButton::buttonColourId, ground);
    frameDrawing.setStrokeFill (juce::FillType (ground.brighter (0.2f)));
}

void DarkSeq_CtrlPanel::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    // The minimum of 1 keeps the gaps open on a very small panel, where the fractions would
    // truncate to 0.
    const int g = juce::jmax (1, (int) (0.013 * h));
    const int captionH = (int) (0.038 * h), s = (int) (0.058 * h);
    const int inset = (int) (0.085 * w), innerW = juce::jmax (0, w - 2 * inset);
    const int frameInset = (int) (0.03 * w), frameW = juce::jmax (0, w - 2 * frameInset);
    const int below = juce::jmax (1, (int) (0.022 * h));

    // The path is a member, so frames from the previous size would stay in it without this.
    framePath.clear();

    // One framed group: caption, direction selector, octave selector; returns the frame.
    auto group = [&] (int top, juce::Label& caption, DarkSeqDirTpButton& dir, DarkSeqDirTpButton& oct)
    {
        const int captionY = juce::roundToInt ((double) top + g);
        caption.setBounds (inset, captionY, innerW, captionH);
        dir.setBounds (inset, caption.getBottom() + g, innerW, s);
        oct.setBounds (inset, dir.getBottom() + g, innerW, s);
        const juce::Rectangle<int> frame (frameInset, top, frameW, juce::jmax (0, oct.getBottom() + below - top));

        // An empty panel adds no frame. The half-unit inset centres the 1-unit outline inside
        // whole units, so its edges stay sharp and within the frame.
        if (! frame.isEmpty())
            framePath.addRoundedRectangle (frame.toFloat().reduced (0.5f), 2.0f);

        return frame;
    };

    // The lower group hangs on the upper one's bottom. With w = 210 and h = 510 the upper frame
    // runs from 2 to 108, so its height is 106, the space after it is (int) 9.54 = 9, and the
    // lower frame starts at 117.
    const auto upper = group ((int) (0.01 * w), caption1, dir1, oct1);
    const auto lower = group (upper.getBottom() + (int) (0.09 * upper.getHeight()), caption2, dir2, oct2);

    const int rowGap = juce::jmax (1, (int) (0.018 * h));
    const int top = lower.getBottom() + rowGap + (int) (0.113 * s);
    const int half = w / 2, knobInset = (int) (0.13 * half), knobW = juce::jmax (0, half - 2 * knobInset);
    const int knobH = (int) (0.145 * h);
    const std::pair<QmModulatableKnob*, QmModulatableKnob*> rows[] {
        { &shuffleKnob, &pShiftKnob }, { &veloKnobOwn, &gateKnobOwn }, { &rangeKnob, &resetKnob }
    };

    // Continuing that example, the lower frame ends at 223 and the first knob row starts at 223 +
    // 9 + 3 = 235. With a knob height of 73 and a gap of 9, the rows lie at 235, 317 and 399.
    int y = top;

    for (const auto& [left, right] : rows)
    {
        left->setBounds (knobInset, y, knobW, knobH);
        right->setBounds (half + knobInset, y, knobW, knobH);
        y += knobH + rowGap;
    }

    // The loop also adds a gap after the last row, which is taken back here: 481 - 9 = 472. The
    // toggle then starts at 472 + 1 + 11 = 484 and gets the remaining height of 25, ending one
    // unit above the bottom.
    const int lastBottom = y - rowGap;
    const int snapTop = lastBottom + 1 + juce::jlimit (2, 12, (int) (0.16 * knobH));
    snapButton.setBounds (2, snapTop, juce::jmax (0, w - 4), juce::jmax (0, h - 1 - snapTop));

    frameDrawing.setPath (framePath);
    frameDrawing.setFill (juce::FillType (juce::Colours::transparentBlack));
    frameDrawing.setStrokeThickness (1.0f);
    colourExtras();
}
