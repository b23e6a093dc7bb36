/*
 * Lays out a value knob with its two modulation slots, binds them to one family of plugin
 * parameters and moves their values in and out as one tuple. The constructor links the value knob
 * to both slots' depth values; the slots also report a depth to setModValProp, which turns it into
 * the arc amount kept in the knob's properties. resize_guiBounds only computes rectangles, and
 * resized hands them to the children. Colours set here live in the value knob's own colours or
 * properties, where its style can look them up.
 */
#include "gui/widgets/QmModulatableKnob.h"

#include "gui/base/QmParamAttach.h"
#include "gui/styles/QmStyleHabits.h"

QmModulatableKnob::QmModulatableKnob()
{
    makePanelKnob (valueKnob, flatKnobStyle.get(), QmStyleHabits::inactiveName, "FX Knob  :  ", false, nullptr);

    valueKnob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    valueKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    // Both arcs are transparent until a slot gets a source.
    valueKnob.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x0000a1e9));
    valueKnob.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));
    // A component keeps a colour under any id, so this TooltipWindow id can carry the panel colour
    // on a slider.
    valueKnob.setColour (juce::TooltipWindow::textColourId, theme->panelBg[colorIndex]);
    // Ctrl + alt while dragging switches to velocity-sensitive dragging.
    valueKnob.setVelocityModeParameters (1.0, 1, knobVelocityOffset, true,
                                         QmModulatableKnob::ctrlAlt);

    // The value knob redraws whenever either depth changes, whoever changed it.
    modSlot1.slotIndex = 0;
    addAndMakeVisible (modSlot1);
    valueKnob.valueLink1.referTo (modSlot1.depthKnob.getValueObject());
    valueKnob.valueLink1.addListener (&valueKnob);

    // Slots count from 0 here and in setModValProp, while the parameter suffixes and the "Mod"
    // properties count from 1.
    modSlot2.slotIndex = 1;
    addAndMakeVisible (modSlot2);
    valueKnob.valueLink2.referTo (modSlot2.depthKnob.getValueObject());
    valueKnob.valueLink2.addListener (&valueKnob);
}

QmModulatableKnob::~QmModulatableKnob()
{
    // The binding listens to valueKnob, so it goes first. The knob then stops listening to its
    // links and lets go of the shared style, which JUCE requires before a LookAndFeel is deleted.
    attachment.reset();
    valueKnob.valueLink1.removeListener (&valueKnob);
    valueKnob.valueLink2.removeListener (&valueKnob);
    valueKnob.setLookAndFeel (nullptr);
}

void QmModulatableKnob::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    valueKnob.paramId = id;
    // The old binding goes first: while both exist, each would write the other's value.
    attachment.reset();
    attachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, valueKnob);
    modSlot1.setAttachments (state, id + "_modsrc1", id + "_moddep1");
    modSlot2.setAttachments (state, id + "_modsrc2", id + "_moddep2");
}

void QmModulatableKnob::setModValProp (int slot, double depth)
{
    // Without this check the two-way choice below would write any other slot's depth into "Mod2".
    if (slot != 0 && slot != 1)
        return;

    valueKnob.getProperties().set (slot == 0 ? "Mod1" : "Mod2", depthCurve->calcModDep (depth));
    valueKnob.repaint();
}

void QmModulatableKnob::getAllVal (Values& out) const
{
    out = { valueKnob.getValue(), modSlot1.getModSrcVal(), modSlot1.getModDepVal(), modSlot2.getModSrcVal(),
            modSlot2.getModDepVal() };
}

// Takes a tuple as getAllVal fills it. The value is sent synchronously, so a bound parameter has
// its new value before the slots change.
void QmModulatableKnob::setAllVals (const Values& in)
{
    valueKnob.setValue (std::get<0> (in), juce::sendNotificationSync);
    modSlot1.setSourceAndDepth (std::get<1> (in), std::get<2> (in));
    modSlot2.setSourceAndDepth (std::get<3> (in), std::get<4> (in));
}

// A depth for a slot without a source is dropped, not kept for later; setAllVals brings in source
// and depth together.
void QmModulatableKnob::setKnobVal (int which, float v)
{
    if (which == 0)
        valueKnob.setValue (v, juce::sendNotificationSync);
    else if (which == 1 && modSlot1.isModAssignActive())
        modSlot1.setValue (v);
    else if (which == 2 && modSlot2.isModAssignActive())
        modSlot2.setValue (v);
}

void QmModulatableKnob::initKnobUnit (double v)
{
    valueKnob.setValue (v, juce::sendNotificationSync);
    modSlot1.reset();
    modSlot2.reset();
}

void QmModulatableKnob::setNoLabelType (bool noLabel)
{
    // JUCE calls resized only when the size changes, so the new layout has to be asked for here.
    // slotLayout is a plain field: changing it later shows only at the next resized.
    noLabelType = noLabel;
    resized();
}

void QmModulatableKnob::enablementChanged()
{
    // isEnabled also counts the parents, so disabling a whole panel reaches the slots' own flags
    // too. This overwrites a setEnabled made on a single slot.
    modSlot1.setEnabled (isEnabled());
    modSlot2.setEnabled (isEnabled());
}

void QmModulatableKnob::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void QmModulatableKnob::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    knobBounds = { 0, 0, W, H };
    slotBounds.clear();

    juce::Rectangle<int> first, second;

    if (slotLayout != 0)
    {
        // A strip at the right; the slots as wide as it allows, no taller than fits twice.
        const int s = juce::jmin (W, (int) (0.32f * (float) W));
        knobBounds.setWidth (W - s);

        // Traced for 110 x 80: the strip s is 35 and the knob 75 wide, m is 4, t 30 and p 1, so u
        // is 28. vy is 5 and available 70, so h stays 28; the slots land at x 80, y 13 and y 44.
        const int m = juce::jmin (s, (int) (0.13f * (float) s));
        const int t = s - m - juce::jmin (1, s - m);
        const int p = juce::jmax (1, (int) (0.05f * (float) t));
        const int u = juce::jmax (0, t - 2 * p);

        const int vy = (int) (0.07f * (float) H);
        // Two slots must stay below available - 2. At height 60 available is 52, so in a strip
        // with u = 28 h shrinks to 24, because 2 * 24 is the first result under 50.
        const int available = juce::jmax (0, H - 2 * vy);
        int h = u;
        while (h > 0 && 2 * h >= available - 2)
            --h;

        const int g = H - 2 * h;
        const int f = (int) ((double) (g - (int) (0.333333f * (float) g)) * 0.5);
        first = { W - s + m + p, vy + f, u, h };
        second = { W - s + m + p, H - h - f, u, h };
    }
    else
    {
        int kh = (int) (1.13f * (float) W);
        if (noLabelType)
            kh = valueKnob.getSliderStyle() == juce::Slider::LinearBarVertical ? (int) (0.78f * (float) H) : W;
        knobBounds.setHeight (kh);

        // The band under the knob; square slots centred in it.
        const int bandBottom = (int) (0.99f * (float) H);
        // kh can exceed the height of a wide, flat component. The band then becomes 0 high, u is 0
        // and both slots disappear.
        const int bandTop = juce::jmin (kh, bandBottom);
        const int band = juce::jmax (0, bandBottom - kh);

        int u = 0;
        if (noLabelType)
        {
            u = juce::jmax (0, band - 2 * (int) (0.05f * (float) band));
        }
        else
        {
            const int t = juce::jmin (band, (int) (0.275f * (float) H));
            u = juce::jmax (0, t - 2 * (int) (0.1f * (float) t));
        }

        while (u > 0 && 2 * u >= W - 2)
            --u;

        // Traced for 60 x 90 with a label: kh is 67 and the band 22 high, t is 22 and u 18. g is
        // 24 and f 6, so the slots sit at x 6 and x 36, both at y 69.
        const int g = W - 2 * u;
        const int f = (int) ((double) (g - (int) (0.5f * (float) g)) * 0.5);
        const int y = bandTop + band / 2 - u / 2;
        first = { f, y, u, u };
        second = { W - u - f, y, u, u };
    }

    // Both slots have the same size, so the list ends up with two rectangles or none, slot 1
    // first.
    for (const auto& r : { first, second })
        if (! r.isEmpty())
            slotBounds.addWithoutMerging (r);
}

void QmModulatableKnob::resized()
{
    resize_guiBounds();
    valueKnob.setBounds (knobBounds);
    // A slot without a rectangle gets empty bounds, so it does not linger where an earlier, larger
    // layout put it.
    modSlot1.setBounds (slotBounds.getNumRectangles() > 0 ? slotBounds.getRectangle (0) : juce::Rectangle<int>());
    modSlot2.setBounds (slotBounds.getNumRectangles() > 1 ? slotBounds.getRectangle (1) : juce::Rectangle<int>());
}

void QmModulatableKnob::setBgColor (juce::Colour c)
{
    bgColour = c;
    valueKnob.setColour (juce::Slider::backgroundColourId, c);
    modSlot1.setBgColor (c);
    modSlot2.setBgColor (c);
    valueKnob.repaint();
    repaint();
}

void QmModulatableKnob::setTrkBgColor (juce::Colour c)
{
    valueKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c);
    valueKnob.repaint();
}

void QmModulatableKnob::setTextColor (juce::Colour c)
{
    valueKnob.setColour (juce::Slider::textBoxTextColourId, c);
    valueKnob.repaint();
}

// The constructor gives both arcs alpha 0, so an arc needs a colour with some alpha to be seen,
// whatever amount its property holds.
void QmModulatableKnob::setModTrackColor (int which, juce::Colour c)
{
    if (which == 0)
        valueKnob.setColour (juce::Slider::textBoxHighlightColourId, c);
    else if (which == 1)
        valueKnob.setColour (juce::Slider::trackColourId, c);
    else
        return;

    valueKnob.repaint();
}

void QmModulatableKnob::setKnobTHumbBgColor (juce::Colour c)
{
    // Stored as hexadecimal ARGB text (0xff202020 becomes "ff202020"), so a reader has to convert
    // it back with Colour::fromString.
    valueKnob.getProperties().set ("thumbbgcolor", c.toString());
    valueKnob.repaint();
}
