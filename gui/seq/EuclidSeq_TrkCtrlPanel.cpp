/*
 * Builds and runs the control strip of one Euclid track: its knobs, power and relative buttons,
 * modulation range menu and randomise button. The constructor sets up the controls, and
 * setAttachments then binds them to the track's parameters and installs the callbacks. Changes to
 * the power button or to the steps, pulse and rotate knobs are pushed to the ring display, which
 * is found through the parent Euclid panel. The strip should therefore already sit inside that
 * panel when setAttachments runs, or the first push of state and pattern goes nowhere. The
 * background is a cached picture that colorMapping and resized invalidate.
 */
#include "gui/seq/EuclidSeq_TrkCtrlPanel.h"

#include "gui/base/QmHoverCursor.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmHostType.h"
#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmEuclidDisplay.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/seq/QmPelo2_EuclidPanel.h"
#include "gui/widgets/QmMidiLearnMenu.h"

namespace
{
struct KnobText
{
    const char* name;
    const char* suffix;
    const char* tooltip;
};

// The constructor and setAttachments index this table with the same constants as the knobs array,
// so its rows must keep the order of those constants. The suffix completes the parameter ID.
const KnobText knobTexts[] {
    { "Steps", "_steps", "Set the step size" },
    { "Pulse", "_pulse", "Set the the number of trigger pulses" },
    { "Rotate", "_rot", "Rotate the sequence pattern" },
    { "Pitch", "_pitch", "Set the output note of this track" },
    { "Velo", "_velo", "Set the velocity level of this track" },
    { "Gate", "_gate", "Set the gate time factor of this track" },
    { "P-Shift", "_pshift", "Set the shift value, actual pitch value will be track1 pitch + this value" },
};
} // namespace

// The track index is clamped to 0..3 because it also selects the track's theme colour. On track 0
// the relative button and the P-Shift knob exist but are not added to the strip, as there is no
// earlier track for its pitch to refer to.
EuclidSeq_TrkCtrlPanel::EuclidSeq_TrkCtrlPanel (int trackIndex)
    : track (juce::jlimit (0, 3, trackIndex)),
      picture ([this] (juce::Graphics& g, float scale) { drawPicture (g, scale); }),
      noteGroup (QmNoteNames::groupOf (QmHostType::current()))
{
    addAndMakeVisible (powerButton);
    powerButton.setLookAndFeel (&powerStyle.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggles the this track on/off");

    if (track > 0)
    {
        addAndMakeVisible (relativeButton);
        relativeButton.setLookAndFeel (&relativeStyle.get());
        relativeButton.setClickingTogglesState (true);
        relativeButton.setTooltip ("If active, output pitch of this track will be relative to the track1 pitch");
    }

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        knob.slotLayout = 1;
        knob.valueKnob.setName (knobTexts[k].name);
        knob.valueKnob.setLookAndFeel (&knobStyle.get());
        QmHoverCursor::set (knob.valueKnob, juce::MouseCursor::UpDownResizeCursor);
        knob.valueKnob.setTooltip (knobTexts[k].tooltip);

        if (k != pShiftKnob || track > 0)
            addAndMakeVisible (knob);
    }

    addAndMakeVisible (rangeCaption);
    rangeCaption.setText ("Mod Range", juce::dontSendNotification);
    rangeCaption.setLookAndFeel (&captionStyle.get());
    rangeCaption.setJustificationType (juce::Justification::centredLeft);
    rangeCaption.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (rangeSelector);
    rangeSelector.setLookAndFeel (&menuStyle.get());

    // Item IDs start at 1 because JUCE uses 0 for no selection. A combo box attachment maps the
    // parameter by item position, so the order of the items matters as well.
    for (int k = 1; k <= 5; ++k)
        rangeSelector.addItem (juce::String (k) + "oct", k);

    addAndMakeVisible (rndButton);
    rndButton.setButtonText ("R");
    rndButton.setLookAndFeel (&rndStyle.get());
    rndButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    rndButton.paramId = "rndtrig" + juce::String (track + 1);
    rndButton.onRndRst = [this] (int reset) { trigRndRst (reset); };
}

EuclidSeq_TrkCtrlPanel::~EuclidSeq_TrkCtrlPanel()
{
    // The attachments go first, while the controls they listen to are certain to be alive.
    powerAttachment.reset();
    relativeAttachment.reset();
    rangeAttachment.reset();

    // The styles are shared objects that may be released along with this strip. JUCE expects no
    // component to refer to a look-and-feel when it is destroyed, so each control lets go of its
    // style here.
    for (auto& knob : knobs)
        knob.valueKnob.setLookAndFeel (nullptr);

    powerButton.setLookAndFeel (nullptr);
    relativeButton.setLookAndFeel (nullptr);
    rangeCaption.setLookAndFeel (nullptr);
    rangeSelector.setLookAndFeel (nullptr);
    rndButton.setLookAndFeel (nullptr);
}

// Binds first, then installs the text functions and callbacks, and finally applies the starting
// state by hand, because callbacks assigned after binding have missed the values set by it.
void EuclidSeq_TrkCtrlPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    // Track index 2 gives the prefix euclid_trk3, so its steps knob is bound to euclid_trk3_steps.
    const auto prefix = "euclid_trk" + juce::String (track + 1);

    powerAttachment = QmParamAttach::make<ButtonAttachment> (state, prefix + "_onoff", powerButton);
    powerButton.paramId = prefix + "_onoff";
    rangeAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, prefix + "_pmodrng",
                                                                                                 rangeSelector);

    for (int k = stepsKnob; k <= gateKnob; ++k)
        knobs[(size_t) k].setAttachments (state, prefix + knobTexts[k].suffix);

    if (track > 0)
    {
        relativeAttachment = QmParamAttach::make<ButtonAttachment> (state, prefix + "_prelmode", relativeButton);
        relativeButton.paramId = prefix + "_prelmode";
        knobs[pShiftKnob].setAttachments (state, prefix + "_pshift");
        // The attachment reports host and undo changes as clicks too.
        relativeButton.onClick = [this] { relativeModeChanged(); };
        // Applies the current mode once, since onClick was not yet set when the attachment was
        // made. Without this call the wrong pitch knob could show until the first click.
        relativeModeChanged();
        knobs[pShiftKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::semitones (v); };
    }

    // These functions are assigned after the knobs are bound, because a JUCE slider attachment
    // installs a text function of its own and would replace an earlier one.
    knobs[stepsKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::countFromOne (v); };
    knobs[pulseKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::countFromOne (v); };
    knobs[rotateKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::whole (v); };
    knobs[pitchKnob].valueKnob.textFromValueFunction = [this] (double v) { return pitchText (v); };
    knobs[veloKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::euclidVelocity (v); };
    knobs[gateKnob].valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::gatePercent (v); };

    powerButton.onClick = [this]
    {
        if (auto* euclid = findParentComponentOfClass<QmPelo2_EuclidPanel>())
            euclid->getDisplay().setTrkOnOffState (track, powerButton.getToggleState());
    };
    // Sends the present on/off state to the display without waiting for a click.
    powerButton.onClick();

    // These three knobs are the inputs of getPattern; the others do not change the ring, so they
    // trigger no update.
    for (int k : { stepsKnob, pulseKnob, rotateKnob })
        knobs[(size_t) k].valueKnob.onValueChange = [this] { updateRhythmPattern(); };

    updateRhythmPattern();
}

juce::String EuclidSeq_TrkCtrlPanel::pitchText (double value) const
{
    // Converting a NaN or an out-of-range double to int is undefined in C++, so a non-finite value
    // becomes 0 and others are limited first: 1.0e12 turns into 1000000. Fractions are cut towards
    // zero, so 59.9 is note 59.
    const int note = std::isfinite (value) ? (int) juce::jlimit (-1.0e6, 1.0e6, value) : 0;
    return QmNoteNames::noteName (getScaledPitch (note), noteGroup);
}

// The pitch and P-Shift knobs occupy the same place, so exactly one is visible at a time. Track 0
// always keeps the pitch knob.
void EuclidSeq_TrkCtrlPanel::relativeModeChanged()
{
    const bool relative = track > 0 && relativeButton.getToggleState();
    knobs[pitchKnob].setVisible (! relative);
    knobs[pShiftKnob].setVisible (relative);
}

EuclidPattern EuclidSeq_TrkCtrlPanel::getPattern() const
{
    return QmEuclidDisplay::pattern (knobs[stepsKnob].valueKnob.getValue(), knobs[pulseKnob].valueKnob.getValue(),
                                     knobs[rotateKnob].valueKnob.getValue());
}

void EuclidSeq_TrkCtrlPanel::updateRhythmPattern()
{
    if (auto* euclid = findParentComponentOfClass<QmPelo2_EuclidPanel>())
        euclid->getDisplay().setTrkPattern (track, getPattern());
}

// Does nothing unless the strip sits in a Euclid panel and a processor can be found from it. The
// operation comes from the randomise button and is passed on unchanged, together with this strip's
// track.
void EuclidSeq_TrkCtrlPanel::trigRndRst (int operation)
{
    if (findParentComponentOfClass<QmPelo2_EuclidPanel>() == nullptr)
        return;

    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->seqModeRndRst (5, track, operation, true);
}

// Kind 0 is velocity and 1 is gate; other kinds are ignored. The track's own knob is usable only
// in mode 1 and is disabled in every other mode.
void EuclidSeq_TrkCtrlPanel::setVeloGateGlobalStepMode (int kind, int mode)
{
    if (kind == 0 || kind == 1)
        knobs[kind == 0 ? (size_t) veloKnob : (size_t) gateKnob].setEnabled (mode == 1);
}

void EuclidSeq_TrkCtrlPanel::scaleIsUpdated()
{
    // A new scale leaves the knob's value alone, so no value change would trigger a redraw. The
    // note name can still differ, because pitchText goes through getScaledPitch.
    knobs[pitchKnob].valueKnob.repaint();
}

void EuclidSeq_TrkCtrlPanel::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    baseColor = bg;

    switch (c)
    {
        case 0:
        case 11: boxColour = bg; break;
        case 1: boxColour = bg.darker (0.2f); break;
        case 2: boxColour = bg.darker (0.7f); break;
        case 6: boxColour = bg.darker (0.01f); break;
        case 7: boxColour = bg.darker (0.3f); break;
        default: boxColour = bg.darker (0.25f); break;
    }

    const auto trackColour = theme->euclidTrack[(size_t) track][c];
    const auto text = theme->rndButtonText[c];
    const auto valueText = c == 0 ? juce::Colour (0xff505050)
                                  : (c == 6 || c == 11 ? boxColour.darker (1.0f) : juce::Colour (0xffbbbbbb));

    setButtonColours (powerButton, boxColour, trackColour, text, trackColour);
    setButtonColours (rndButton, boxColour, trackColour, text, trackColour);
    // Its plate is filled with the track colour when on, so the caption takes the box colour.
    setButtonColours (relativeButton, boxColour, trackColour, c == 0 || c == 4 ? juce::Colour (0xff808080) : text,
                      boxColour);

    for (auto& knob : knobs)
    {
        knob.setBgColor (boxColour);
        knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->stepKnobThumb[c]);
        knob.setTrkBgColor (theme->stepKnobTrack[c]);
        knob.setTextColor (valueText);
        knob.modSlot1.setOutlineColor (theme->stepModOutline[c]);
        knob.modSlot2.setOutlineColor (theme->stepModOutline[c]);
    }

    rangeCaption.setColour (juce::Label::backgroundColourId, boxColour);
    rangeCaption.setColour (juce::Label::textColourId, valueText);
    rangeSelector.setColour (juce::ComboBox::backgroundColourId, boxColour);
    rangeSelector.setColour (juce::ComboBox::outlineColourId, theme->stepModOutline[c]);
    rangeSelector.setColour (juce::ComboBox::textColourId, valueText);
    rangeSelector.setColour (juce::ComboBox::arrowColourId, valueText);

    // The cached picture holds the box and track colours, so it would keep the old theme if it
    // were not invalidated.
    picture.invalidate();
    repaint();
}

// Sizes are in picture pixels, that is, component size times s. The margin c is 2.5 % of the
// height but at least 2: a height of 120 gives 3, and a height of 80 or less gives 2.
void EuclidSeq_TrkCtrlPanel::drawPicture (juce::Graphics& g, float s)
{
    const float W = (float) getWidth() * s, H = (float) getHeight() * s;
    g.fillAll (baseColor);

    const float c = 0.025f * H > 2.0f ? 0.025f * H : 2.0f;
    const juce::Rectangle<float> box (c, c, juce::jmax (0.0f, W - 2.0f * c), juce::jmax (0.0f, H - 2.0f * c));
    g.setColour (boxColour);
    g.fillRoundedRectangle (box, 1.0f);

    const auto outline = colorIndex == 4 ? juce::Colour (0xff707172) : boxColour.darker (colorIndex == 6 ? 3.9f : 1.5f);
    g.setColour (outline);
    g.drawRoundedRectangle (box, 1.0f, s);

    g.setColour (theme->euclidTrack[(size_t) track][colorIndex]);
    // The track colour appears as a vertical bar near the right edge, over the middle 60 % of the
    // height.
    g.drawLine (0.98f * W, 0.2f * H, 0.98f * W, 0.8f * H, juce::jmax (1.0f, 0.035f * H));
}

void EuclidSeq_TrkCtrlPanel::paint (juce::Graphics& g)
{
    picture.draw (g, getLocalBounds());
}

// The two buttons take a column at the left, and the rest is divided into seven columns with six
// gaps. For W = 841 and H = 100, p is 27, L is 41 and A is 800, so k is 99, gap is 10 and x0 is 41
// + 47 / 2 = 64. Vertically, U is 93 and m is 4, which puts the knobs at y = 9 with a height of
// 85.
void EuclidSeq_TrkCtrlPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int p = (int) (0.27 * H);
    const int column = (int) (0.115 * H);
    powerButton.setBounds (column, column, p, p);
    rndButton.setBounds (column, H - (int) (1.4 * p), p, p);

    const int L = (int) (0.115 * H + 1.1 * p);
    const int A = juce::jmax (0, W - L);
    const int k = (int) (0.124 * A);
    const int gap = (int) (0.013 * A);
    const int x0 = L + (A - 7 * k - 6 * gap) / 2;
    const int U = H - juce::jmax (1, (int) (0.025 * H)) - (int) (0.05 * H);
    const int m = juce::jmax (1, (int) (0.05 * U));
    const int top = (int) (0.05 * H) + m;
    const int knobHeight = juce::jmax (0, U - 2 * m);

    int x = x0;
    // Places a knob at the running x and then moves x on by width and gap. The knob itself is k
    // wide whatever width is passed.
    auto place = [&] (QmModulatableKnob& knob, int width)
    {
        knob.setBounds (x, top, k, knobHeight);
        x += width + gap;
    };

    place (knobs[stepsKnob], k);
    place (knobs[pulseKnob], k);
    place (knobs[rotateKnob], k);
    // P-Shift is set before pitch is placed, because place moves x on and the two must share one
    // column for relativeModeChanged to swap them.
    knobs[pShiftKnob].setBounds (x, top, k, knobHeight);
    place (knobs[pitchKnob], k);

    // The narrow column: relative mode, the caption and the range selector.
    const int narrow = (int) (0.9 * k);
    // Continuing the example, narrow is 89, inset 2 and w 72. The column is 83 high: the relative
    // button's row takes 31, the caption 18, and the selector gets the remaining 34 less 5 above
    // and below, so 24.
    const int inset = (int) (0.03 * narrow);
    const int innerLeft = x + inset;
    const int w = (int) ((narrow - 2 * 0.03 * narrow) * 0.87);
    const int columnTop = top + 1;
    const int columnHeight = juce::jmax (0, knobHeight - 2);
    const int rowHeight = (int) (0.38 * columnHeight);
    const int rowInset = (int) (0.135 * rowHeight);
    relativeButton.setBounds (innerLeft, columnTop + rowInset, w, juce::jmax (0, rowHeight - 2 * rowInset));

    const int rest = columnHeight - rowHeight;
    const int captionHeight = (int) (0.35 * rest);
    rangeCaption.setBounds (innerLeft, columnTop + rowHeight, w, captionHeight);
    const int remaining = rest - captionHeight;
    const int e = juce::jmax (1, (int) (0.15 * remaining));
    rangeSelector.setBounds (innerLeft + 1, columnTop + rowHeight + captionHeight + e, juce::jmax (0, w - 2),
                             juce::jmax (0, remaining - 2 * e));
    // The running x moves on by the narrow width, so velocity and gate close up to this column. x0
    // allowed for seven full columns, so the group ends about a tenth of k earlier.
    x += narrow + gap;

    place (knobs[veloKnob], k);
    place (knobs[gateKnob], k);

    picture.invalidate();
}
