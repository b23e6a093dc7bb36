/*
 * Shows a single octave knob with a separate text readout below it. The readout shares the knob's
 * value object, so it follows each change without a callback here. Power enables the knob and
 * shows or hides the readout, and a resize places the knob first, then the plate, then the readout
 * in the space left between them.
 */
#include "gui/midifx/QmMidiFX_Oct.h"

#include "midifx/MidiFxOctData.h"

QmMidiFX_Oct::QmMidiFX_Oct (MidiFxOctData& data)
    : QmMidiFxPanelBase (0, &data),
      octData (data)
{
    addAndMakeVisible (knob);
    knob.valueKnob.setName ("Oct");
    knob.valueKnob.setTooltip ("Shift the octave of incoming midi notes +/- 2.");

    addAndMakeVisible (readout);
    readout.setLookAndFeel (octLabelStyle);
    readout.setJustificationType (juce::Justification::centred);
    readout.setEditable (false);
    readout.setInterceptsMouseClicks (false, false);
    // Binds the label text to the slider's own Value, so there is no second copy to keep up to
    // date.
    readout.getTextValue().referTo (knob.valueKnob.getValueObject());
}

QmMidiFX_Oct::~QmMidiFX_Oct()
{
    readout.setLookAndFeel (nullptr);
}

void QmMidiFX_Oct::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_oct_onoff");
    knob.setAttachments (state, "fx_oct");
    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_Oct::onoffButtonStateChange (bool on)
{
    knob.setEnabled (on);
    // The readout is hidden when off, not merely disabled, so no value is shown then.
    readout.setVisible (on);
}

void QmMidiFX_Oct::initialize()
{
    // Expands the panel and switches it on with notification, so whatever listens to these buttons
    // reacts as it would to a user's change.
    minimizeButton.setToggleState (false, juce::sendNotification);
    powerButton.setToggleState (true, juce::sendNotification);
    knob.initKnobUnit (0.0);
}

void QmMidiFX_Oct::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Oct::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Oct::calcGuiBaseStuff()
{
    if (isMinimised())
        return;

    const int W = getWidth(), H = getHeight();
    const auto c = contentArea;
    const int cx = c.getX(), cw = c.getWidth();

    const int a = juce::jmax (1, (int) (0.09 * W));
    const int kw = juce::jmax (0, cw - 2 * a);
    // The knob's height comes from the content width, not from the panel height. With W 120, H 240
    // and cw 110, it is 90 by 126, starts at 28 and ends at 154.
    const int kh = (int) (1.15 * cw);
    const int ky = (int) (0.12 * H);
    const int kx = cx + cw / 2 - kw / 2;
    knob.setBounds (kx, ky, kw, kh);

    // The plate has to be laid before its bounds are read, since the readout is fitted to its
    // lower edge.
    layInnerPlate();
    const auto plate = innerPanelPath.getBounds();

    const int knobBottom = ky + kh;
    const int plateBottom = juce::roundToInt (plate.getY()) + juce::roundToInt (plate.getHeight());
    // Space between knob and plate edge. With the knob ending at 154 and the plate at 200, s is 46
    // and margin 6, so the readout is 34 high. If the knob reaches past the plate, s is 0 and the
    // readout collapses at the plate's edge.
    const int s = juce::jmax (0, plateBottom - knobBottom);
    const int margin = (int) (0.15 * s);
    readout.setBounds (kx + 1, juce::jmin (knobBottom, plateBottom) + margin, juce::jmax (0, kw - 2),
                       juce::jmax (0, s - 2 * margin));
}

void QmMidiFX_Oct::colorMapping()
{
    const bool redMode = colorIndex == 0;
    const auto inner = theme->fxPanelBg[colorIndex];
    const juce::Colour darkModeText (darkModeTextColour);

    readout.setColour (juce::Label::backgroundColourId, inner);
    // Outside dark mode the text is a brightened plate colour, and colour index 0 gets a stronger
    // lift than the others.
    readout.setColour (juce::Label::textColourId, isDarkColourMode() ? darkModeText : inner.brighter (redMode ? 1.8f : 1.1f));

    knob.colorIndex = colorIndex;
    knob.setBgColor (inner);
    knob.setTextColor (isDarkColourMode() ? darkModeText : inner.brighter (redMode ? 1.7f : 1.1f));
    knob.setTrkBgColor (theme->fxKnobTrack[colorIndex]);
    knob.modSlot1.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.modSlot2.setOutlineColor (theme->fxModOutline[colorIndex]);
    knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->fxKnobThumb[colorIndex]);

    colorMappingGlobalStuff();
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
