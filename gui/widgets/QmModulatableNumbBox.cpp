/*
 * Builds a number box from a rotary slider without a text box and places one or two modulation
 * slots at its right. The slot count is fixed at construction and decides which slots are shown,
 * bound, laid out and included in the value tuple. setAttachments ties the box and its slots to
 * parameters derived from one identifier. Values then pass through the tuple or one at a time by
 * index, and resized applies the rectangles resize_guiBounds has computed.
 */
#include "gui/widgets/QmModulatableNumbBox.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmParamAttach.h"

QmModulatableNumbBox::QmModulatableNumbBox (juce::String name, bool flag, int slots)
    : boxFlag (flag), boxName (std::move (name)), numSlots (juce::jlimit (1, 2, slots))
{
    addAndMakeVisible (valueKnob);
    valueKnob.setLookAndFeel (noLabelBoxStyle);
    // The name parameter has already been moved into boxName, so the member is read here.
    valueKnob.setName (boxName);
    valueKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    valueKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // JUCE measures these angles in radians clockwise from the top: 1.3 pi to 2.7 pi, a sweep of
    // 252 degrees centred on the top (2 pi). The last argument stops a drag at the ends instead of
    // wrapping round.
    valueKnob.setRotaryParameters (4.0840702f, 8.4823008f, true);
    // Holds only until a parameter is bound: a SliderAttachment installs the parameter's own
    // range.
    valueKnob.setRange (0.0, 1.0);
    QmHoverCursor::set (valueKnob, juce::MouseCursor::UpDownResizeCursor);
    valueKnob.setColour (juce::Slider::backgroundColourId, theme->panelBg[colorIndex]);
    valueKnob.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0x50ffffff));

    for (auto* slot : { &modSlot1, &modSlot2 })
    {
        // With one slot, modSlot2 still exists as a member but never becomes a child, so it is not
        // drawn and gets no mouse events.
        if (slot == &modSlot2 && numSlots < 2)
            break;

        addAndMakeVisible (*slot);
        slot->setBgColor (theme->panelBg[colorIndex]);
    }
}

QmModulatableNumbBox::~QmModulatableNumbBox()
{
    // The binding listens to valueKnob and goes first. Clearing the style works for either one
    // changeLnf may have left in place.
    attachment.reset();
    valueKnob.setLookAndFeel (nullptr);
}

void QmModulatableNumbBox::setAttachments (juce::AudioProcessorValueTreeState& state, juce::String id)
{
    // The old binding goes first: while both exist, each would write the other's value.
    attachment.reset();
    attachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, valueKnob);
    valueKnob.paramId = id;
    modSlot1.setAttachments (state, id + "_modsrc1", id + "_moddep1");

    if (numSlots == 2)
        modSlot2.setAttachments (state, id + "_modsrc2", id + "_moddep2");
}

void QmModulatableNumbBox::reset()
{
    // Sent synchronously, so a bound parameter follows before the slots are cleared. initKnobUnit
    // does the same with a value the caller chooses.
    valueKnob.setValue (valueKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
    modSlot1.reset();
    modSlot2.reset();
}

// Any other number keeps the current style. Both styles are held as members, so switching back and
// forth creates nothing new.
void QmModulatableNumbBox::changeLnf (int which)
{
    if (which == 0)
        valueKnob.setLookAndFeel (noLabelBoxStyle);
    else if (which == 1)
        valueKnob.setLookAndFeel (minMaxBoxStyle);
}

void QmModulatableNumbBox::getAllVal (Values& out) const
{
    std::get<0> (out) = valueKnob.getValue();
    std::get<1> (out) = modSlot1.getModSrcVal();
    std::get<2> (out) = modSlot1.getModDepVal();

    if (numSlots == 2)
    {
        std::get<3> (out) = modSlot2.getModSrcVal();
        std::get<4> (out) = modSlot2.getModDepVal();
    }
}

void QmModulatableNumbBox::setAllVals (const Values& in)
{
    valueKnob.setValue (std::get<0> (in), juce::sendNotificationSync);
    modSlot1.setSourceAndDepth (std::get<1> (in), std::get<2> (in));

    if (numSlots == 2)
        modSlot2.setSourceAndDepth (std::get<3> (in), std::get<4> (in));
}

// Depths go straight to the slot, without the check for a source that
// QmModulatableKnob::setKnobVal makes first.
void QmModulatableNumbBox::setValue (int which, float v)
{
    switch (which)
    {
        case 0: valueKnob.setValue (v, juce::sendNotificationSync); break;
        case 1: modSlot1.setValue (v); break;
        case 2: modSlot2.setValue (v); break;
        case 3: modSlot1.setSrcVal (v); break;
        case 4: modSlot2.setSrcVal (v); break;
        default: break;
    }
}

void QmModulatableNumbBox::initKnobUnit (float v)
{
    valueKnob.setValue (v, juce::sendNotificationSync);
    modSlot1.reset();
    modSlot2.reset();
}

void QmModulatableNumbBox::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void QmModulatableNumbBox::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    knobBounds = { 0, 0, W, H };
    slotBounds.clear();

    juce::Rectangle<int> slots[2];

    if (numSlots == 2)
    {
        // A strip of 1.9 heights at the right, two slots side by side in it.
        const int e = juce::jmin (W, (int) (1.9 * (double) H));
        // Traced for 200 x 25: e is 47, so the box is 153 wide. sw is 20 (0.45 of 45), which puts
        // the slots at x 155 and x 176, one pixel apart and 23 high.
        knobBounds.setWidth (W - e);
        const int sw = juce::jmax (0, (int) (0.45 * (double) juce::jmax (0, e - 2)));
        slots[0] = { W - e + 2, 1, sw, juce::jmax (0, H - 2) };
        slots[1] = { W - e + 2 + sw + 1, 1, sw, juce::jmax (0, H - 2) };
    }
    else
    {
        // One square slot at the right, the box a little narrower than the rest.
        const int w1 = W - juce::jmin (1, W);
        // The slot takes its width before the box does. Traced for 120 x 24: w1 is 119, s 24 and
        // rest 95, so the box is 91 wide and the slot is 22 x 22 at x 96. At 20 x 40, s takes all
        // 19 and the box has no width left.
        const int s = juce::jmin (H, w1);
        const int rest = w1 - s;
        knobBounds.setWidth (rest - juce::jmin (rest, (int) (0.05f * (float) rest)));
        slots[0] = { w1 - s + 1, 1, juce::jmax (0, s - 2), juce::jmax (0, H - 2) };
    }

    for (const auto& r : slots)
        if (! r.isEmpty())
            slotBounds.addWithoutMerging (r);
}

void QmModulatableNumbBox::resized()
{
    resize_guiBounds();
    valueKnob.setBounds (knobBounds);

    // Same order as slotBounds, so index 0 is slot 1; with one slot the list never reaches the
    // second entry.
    FxModKnob* slots[] = { &modSlot1, &modSlot2 };
    for (int i = 0; i < slotBounds.getNumRectangles() && i < 2; ++i)
        slots[i]->setBounds (slotBounds.getRectangle (i));
}

// Also replaces the box's own background, so a different colour from setBoxBgColor has to be set
// after this call.
void QmModulatableNumbBox::setBgColor (juce::Colour c)
{
    bgColour = c;
    valueKnob.setColour (juce::Slider::backgroundColourId, c);
    modSlot1.setBgColor (c);
    modSlot2.setBgColor (c);
    repaint();
}

void QmModulatableNumbBox::setBoxBgColor (const juce::Colour& c)
{
    valueKnob.setColour (juce::Slider::backgroundColourId, c);
}

void QmModulatableNumbBox::setTextColor (juce::Colour c)
{
    valueKnob.setColour (juce::Slider::textBoxTextColourId, c);
}

void QmModulatableNumbBox::setNumbBoxTextColor (juce::Colour c)
{
    setTextColor (c);
}

void QmModulatableNumbBox::setNumbBoxOutlineColor (juce::Colour c)
{
    valueKnob.setColour (juce::Slider::textBoxOutlineColourId, c);
}

void QmModulatableNumbBox::setModknobOutColor (juce::Colour c)
{
    modSlot1.setOutlineColor (c);
    modSlot2.setOutlineColor (c);
}

// Another name for setModknobOutColor; both change the outline of the two slots.
void QmModulatableNumbBox::setModknobOutlineColor (juce::Colour c)
{
    setModknobOutColor (c);
}
