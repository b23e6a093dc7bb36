/*
 * Shows a hexagon of seven knobs and follows a shared step value with a light. One geometry pass
 * computes the cell and circle rectangles, and the knobs, the light and the drawn picture all take
 * their places from them, so they stay aligned. Step changes, resizes and visibility changes meet
 * in showCurrentStep(), which does nothing while the panel is hidden. Theme and size changes
 * invalidate the cached picture, which is then drawn again through the callback given in the
 * constructor.
 */
#include "gui/seq/HexaSeq_HexaPanel.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmPanelVisibility.h"
#include "gui/seq/QmPelo2_HexaPanel.h"
#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/widgets/QmMidiLearnMenu.h"

HexaSeq_HexaPanel::HexaSeq_HexaPanel (const juce::Value& currentStep)
    : picture ([this] (juce::Graphics& g, float s) { renderHexagon (g, s); })
{
    // The value is linked before the listener is added, so linking does not itself cause a
    // callback.
    stepValue.referTo (currentStep);
    stepValue.addListener (this);

    for (auto& knob : knobs)
    {
        addAndMakeVisible (knob);
        knob.valueKnob.setName ("Pitch");
        knob.setNoLabelType (true);
        knob.valueKnob.setLookAndFeel (&knobStyle.get());
        // Gives the knob style a name to draw until the first value change or scale update writes
        // the real one.
        knob.valueKnob.getProperties().set ("Pitch", "C");
    }

    addAndMakeVisible (led);
    led.setLookAndFeel (&ledStyle.get());
    // The light lies on top of the hexagon, so clicks have to pass through it to what is below.
    led.setInterceptsMouseClicks (false, false);
    led.setEditable (false);
    // A transparent text colour is the "off" state of the light. The label itself stays visible,
    // and colorMapping() reads this alpha to tell whether the light is on.
    led.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);

    addAndMakeVisible (rndButton);
    rndButton.setButtonText ("R");
    rndButton.setLookAndFeel (&rndStyle.get());
    rndButton.setTooltip ("Left-click = randomize pitch values.  Right-click = initialize pitch values");
    rndButton.paramId = "rndtrig1";
    rndButton.onRndRst = [this] (int reset) { trigRndRst (reset); };
}

HexaSeq_HexaPanel::~HexaSeq_HexaPanel()
{
    stepValue.removeListener (this);

    for (auto& knob : knobs)
        knob.valueKnob.setLookAndFeel (nullptr);

    led.setLookAndFeel (nullptr);
    rndButton.setLookAndFeel (nullptr);
}

void HexaSeq_HexaPanel::trigRndRst (int operation)
{
    // Outside a QmPelo2_HexaPanel the button does nothing; without a processor the request is
    // dropped as well.
    if (findParentComponentOfClass<QmPelo2_HexaPanel>() == nullptr)
        return;

    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->seqModeRndRst (4, 0, operation, true);
}

void HexaSeq_HexaPanel::valueChanged (juce::Value&)
{
    showCurrentStep();
}

void HexaSeq_HexaPanel::visibilityChanged()
{
    // A step that changed or stopped while another mode showed is shown at once.
    showCurrentStep();
}

void HexaSeq_HexaPanel::showCurrentStep()
{
    // A hidden panel keeps its old light; visibilityChanged() catches up from the current value,
    // so no step has to be remembered here.
    if (! QmPanelVisibility::isShownInItsWindow (*this))
        return;

    // Going through text gives the same integer whether the step is held as a number or as a
    // string.
    const int step = stepValue.getValue().toString().getIntValue();

    if (step == -1)
    {
        led.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
        return;
    }

    led.setColour (juce::Label::textColourId, ledColour);
    // Just -1 switches the light off. Other values are limited to the seven circles: 9 lights
    // circle 6, and -3 lights the centre.
    led.setBounds (circles[(size_t) juce::jlimit (0, numCells - 1, step)].toNearestInt());
    led.repaint();
}

juce::Colour HexaSeq_HexaPanel::lineColour() const
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];

    switch (c)
    {
        case 0: return juce::Colour (0xff909090);
        case 1: return bg.brighter (0.2f);
        case 2: return bg.brighter (0.35f);
        case 3: return bg.brighter (0.33f);
        case 4: return bg.brighter (0.3f);
        case 6: return bg.darker (0.6f);
        case 7: return bg.brighter (0.5f);
        case 11: return theme->hexaCellEdge[c];
        // Indices 5, 8, 9 and 10 land here, as does a value above 11.
        default: return bg.brighter (0.25f);
    }
}

void HexaSeq_HexaPanel::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    for (auto& knob : knobs)
    {
        knob.modSlot1.setOutlineColor (theme->stepModOutline[c]);
        knob.modSlot2.setOutlineColor (theme->stepModOutline[c]);
        // The index has to be set first, because the knob's own colorMapping() picks its colours
        // by it.
        knob.colorIndex = c;
        knob.colorMapping();
    }

    setButtonColours (rndButton, baseColor, color3, theme->rndButtonText[c], color3);

    switch (c)
    {
        case 1:
        case 2:
        case 7: ledColour = juce::Colour (0xfffff352); break;
        case 3: ledColour = juce::Colour (0xfffac559); break;
        case 4: ledColour = juce::Colour (0xffedbd67); break;
        case 6: ledColour = juce::Colour (0xff678d73); break;
        case 11: ledColour = theme->stepBg[11].darker (1.0f); break;
        default: ledColour = theme->accentAcid[c]; break;
    }

    // Recolours the light just when it is on. Setting the colour without this test would light a
    // circle although no step is playing.
    if (led.findColour (juce::Label::textColourId).getAlpha() != 0)
        led.setColour (juce::Label::textColourId, ledColour);

    // The picture has the background, line and number colours drawn into it, so a repaint alone
    // would show the old theme again.
    picture.invalidate();
    repaint();
}

void HexaSeq_HexaPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float W = (float) getWidth(), H = (float) getHeight();
    // Offsets of the ring come from the height and cell sizes from the width. At 400 by 400, q is
    // 62.72, t about 133.3 and c 100: the centre cell sits at (200, 200), the top one at (200,
    // 74.56) and the next one clockwise at about (333.3, 137.28).
    const float q = 0.16f * 0.98f * H;
    const float c = 0.25f * W;
    const float cx = W / 2.0f, cy = H / 2.0f, t = 0.333333f * H;
    const juce::Point<float> centres[numCells] { { cx, cy },         { cx, cy - 2 * q }, { cx + t, cy - q }, { cx + t, cy + q },
                                                 { cx, cy + 2 * q }, { cx - t, cy + q }, { cx - t, cy - q } };

    for (int k = 0; k < numCells; ++k)
    {
        cells[(size_t) k] = juce::Rectangle<float> (c, c).withCentre (centres[k]);
        const float d = 0.21f * c;
        // The number circle is centred on the bottom edge of its cell, half inside and half
        // outside. With c at 100 it is 21 wide.
        circles[(size_t) k] = juce::Rectangle<float> (d, d).withCentre ({ centres[k].x, cells[(size_t) k].getBottom() });
    }
}

void HexaSeq_HexaPanel::resized()
{
    // Comes first, since the knob bounds below and the light's position both read the rectangles
    // it fills.
    calcGuiBaseStuff();
    const float c = 0.25f * (float) getWidth();
    // The inset leaves the drawn outline visible around the knob: a cell 100 wide has a margin of
    // 5 and a knob of 90.
    const int g = juce::jmax (1, (int) (0.05f * c));

    for (int k = 0; k < numCells; ++k)
        knobs[(size_t) k].setBounds (cells[(size_t) k].toNearestInt().reduced (g));

    const int side = juce::jmax (10, (int) (0.075 * getWidth()));
    rndButton.setBounds ((int) (0.91 * getWidth()), (int) (0.02 * getHeight()), side, side);

    picture.invalidate();
    // Moves a lit light to the new place of its circle.
    showCurrentStep();
}

void HexaSeq_HexaPanel::renderHexagon (juce::Graphics& g, float s) const
{
    // Drawing is in picture pixels, so sizes and line widths are multiplied by s, while the stored
    // rectangles stay in design units and are scaled on use.
    const float Ws = (float) getWidth() * s, Hs = (float) getHeight() * s;
    const float cx = Ws / 2.0f, cy = Hs / 2.0f;
    g.fillAll (baseColor);

    // The corners lie slightly further out than the cell centres: 2 * r is about 0.333 of the
    // height, against 0.314 for 2 * q in calcGuiBaseStuff().
    const float r = 0.17f * 0.98f * Hs, t = Hs / 3.0f;
    const juce::Point<float> corners[6] { { cx, cy - 2 * r }, { cx + t, cy - r }, { cx + t, cy + r },
                                          { cx, cy + 2 * r }, { cx - t, cy + r }, { cx - t, cy - r } };
    juce::Path hexagon;
    hexagon.startNewSubPath (corners[0]);

    for (int k = 1; k < 6; ++k)
        hexagon.lineTo (corners[k]);

    hexagon.closeSubPath();

    // Adds a spoke from the centre to each corner in the same path, so outline and spokes are
    // stroked together.
    for (const auto& corner : corners)
    {
        hexagon.startNewSubPath (cx, cy);
        hexagon.lineTo (corner);
    }

    g.setColour (lineColour());
    g.strokePath (hexagon, juce::PathStrokeType (1.2f * s));

    const auto outline = theme->hexaCellEdge[colorIndex];
    const auto scaled = juce::AffineTransform::scale (s);

    for (int k = 0; k < numCells; ++k)
    {
        const auto cell = cells[(size_t) k].transformedBy (scaled);
        g.setColour (baseColor);
        // Filling with the background hides the lines under the cell, so they seem to end at its
        // edge. The cells must therefore follow the stroke.
        g.fillEllipse (cell);
        g.setColour (outline);
        g.drawEllipse (cell, 1.5f * s);
    }

    const juce::Font font (QmEmbeddedTypefaces::forName ("SemiBold"));

    // A second pass, so that each number circle covers the cell outline it straddles.
    for (int k = 0; k < numCells; ++k)
    {
        const auto circle = circles[(size_t) k].transformedBy (scaled);
        g.setColour (baseColor);
        g.fillEllipse (circle);
        g.setColour (outline);
        g.drawEllipse (circle, s);
        g.setColour (theme->hexaNumberText[colorIndex]);
        g.setFont (font.withHeight (0.71f * circle.getHeight()).boldened());
        g.drawFittedText (k == 0 ? juce::String ("C") : juce::String (k), circle.toNearestInt(), juce::Justification::centred, 1);
    }
}

void HexaSeq_HexaPanel::paint (juce::Graphics& g)
{
    picture.draw (g, getLocalBounds());
}
