/*
 * Shows the controls for a note filter: a chance box, a pitch range given by two boxes, and a row
 * of keys. The panel keeps no values of its own, since setAttachments binds the boxes and the keys
 * to the effect's parameters. Power changes pass through onoffButtonStateChange, which dims the
 * controls, while size and colour changes each recompute the children first and the background
 * after.
 */
#include "gui/midifx/QmMidiFX_TrigChance.h"

#include "gui/logic/QmValueTexts.h"
#include "midifx/MidiFxNoteChanceData.h"

QmMidiFX_TrigChance::QmMidiFX_TrigChance (MidiFxNoteChanceData& data)
    : QmMidiFxPanelBase (5, &data)
{
    for (auto* box : { &chanceBox, &hiBox, &loBox })
    {
        addAndMakeVisible (*box);
        box->changeLnf (1);
    }

    addAndMakeVisible (keys);

    // The array in the class holds every label, so a label added there also gets its style here,
    // its release in the destructor and its colours in colorMapping.
    for (auto* label : labels)
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (labelStyle);
        label->setInterceptsMouseClicks (false, false);
        label->setJustificationType (juce::Justification::centred);
    }

    // These two follow the loop because it centres every label and would overwrite them.
    keysLabel.setJustificationType (juce::Justification::centredLeft);
    rangeLabel.setJustificationType (juce::Justification::centredLeft);

    chanceBox.valueKnob.setTooltip ("Sets the trigger chance for the incoming notes. 0~100%");
    const juce::String rangeTip ("You can set target note range with Hi/Lo values. Out range notes will be go through "
                                 "this effect.");
    hiBox.valueKnob.setTooltip (rangeTip);
    loBox.valueKnob.setTooltip (rangeTip);

    keys.setBgColor (theme->fxAccent[colorIndex]);
}

QmMidiFX_TrigChance::~QmMidiFX_TrigChance()
{
    // setLookAndFeel does not take ownership, so the labels release the style before they are
    // destroyed.
    for (auto* label : labels)
        label->setLookAndFeel (nullptr);
}

void QmMidiFX_TrigChance::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_chance_onoff");
    chanceBox.setAttachments (state, "fx_chance_ch");
    hiBox.setAttachments (state, "fx_chance_tarhi");
    loBox.setAttachments (state, "fx_chance_tarlo");

    // Set after setAttachments, because binding installs the parameter's own text function and
    // would replace this one.
    chanceBox.valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::percent (v); };

    for (auto* box : { &hiBox, &loBox })
        box->valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::noteRange (v); };

    // Applies the current power state at once, as binding need not cause a change callback.
    onoffButtonStateChange (powerButton.getToggleState());
    keys.setAttachments (state);
}

void QmMidiFX_TrigChance::onoffButtonStateChange (bool on)
{
    // The casts give the list a single element type; boxes and keys are different classes and it
    // could not be deduced otherwise.
    for (juce::Component* c : { (juce::Component*) &chanceBox, (juce::Component*) &keys, (juce::Component*) &hiBox,
                                (juce::Component*) &loBox })
        c->setEnabled (on);

    keys.setAlpha (on ? 1.0f : 0.35f);
}

void QmMidiFX_TrigChance::initialize()
{
    initializeGlobalState();
    // The boxes work in fractions of their range: 1.0 is 100 % here and 127 for Hi.
    chanceBox.initKnobUnit (1.0f);
    hiBox.initKnobUnit (1.0f);
    loBox.initKnobUnit (0.0f);
    keys.setAllOn();
}

void QmMidiFX_TrigChance::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_TrigChance::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_TrigChance::calcGuiBaseStuff()
{
    // Cleared before the test, so the path holds no plates while the panel is minimised.
    innerPanelPath.clear();

    if (isMinimised())
        return;

    const auto c = contentArea;
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth(), ch = c.getHeight();
    // Truncates, so every share is rounded down to whole pixels.
    const auto frac = [] (double f, int v) { return (int) (f * (double) v); };

    // Label column and value column.
    const int v = frac (0.05, cw);
    // The columns fill W1 exactly. A width of 300 gives W1 270, split into a label of 78, a gap of
    // 11 and a box of 181, since B takes whatever rounding leaves.
    const int W1 = juce::jmax (cw - 2 * v, 0);
    const int x0 = cx + v;
    const int w = juce::jmin (frac (0.29, W1), W1);
    const int g = juce::jmin (frac (0.06, W1 - w), W1 - w);
    const int x1 = x0 + w + g;
    const int B = W1 - w - g;

    // Chance row.
    const int y1 = frac (0.048, ch);
    const int u = juce::jmax (frac (0.122, ch), 0);
    chanceLabel.setBounds (x0, y1, w, u);
    chanceBox.setBounds (x1, y1, B, u);

    // Range block between the chance row and the keys.
    const int K = juce::jmin (frac (0.4, ch), ch);
    const int yb = cy + ch - K - frac (0.02, ch);
    const int t2 = y1 + u + frac (0.09, ch);
    // If the keys leave no room, the block moves up to yb and h becomes 0. Then hr is 0 too, and
    // so is hk, which is capped by it, so both captions collapse to zero height.
    const int yr = juce::jmin (t2, yb);
    const int h = juce::jmax (yb - t2, 0);
    const int hr = juce::jmin (frac (0.28, h), h);

    const int yh = yr + hr + frac (0.045, ch);
    const int yl = yh + u + frac (0.25, u);

    // Below one pixel the old bounds stay in place.
    if (w >= 1 && u >= 1)
    {
        hiLabel.setBounds (x0, yh, w, u);
        loLabel.setBounds (x0, yl, w, u);
    }

    if (B >= 1 && u >= 1)
    {
        hiBox.setBounds (juce::jmin (x1, x0 + W1), yh, juce::jmax (B, 0), u);
        loBox.setBounds (juce::jmin (x1, x0 + W1), yl, juce::jmax (B, 0), u);
    }

    // Reads the bounds set just above, so it must come after them. It spans both columns less one
    // pixel at each end: 268 of 270.
    rangeLabel.setBounds (hiLabel.getX() + 1, yr, juce::jmax (0, hiBox.getRight() - 1 - (hiLabel.getX() + 1)), hr);

    // Key block.
    const int kMargin = 2 * (int) (0.1f * (float) K);
    const int Kp = juce::jmax (K - kMargin, 0);
    const int W2 = juce::jmax (cw - kMargin, 0);
    const double keyUnit = (double) W2 * 0.1401;
    // Seven units of 0.1401 W2 plus one pixel: W2 of 268 gives 263. Units of 2 pixels or less fall
    // back to 15, which is 7 x 2 + 1.
    const int Wk = keyUnit > 2.0 ? (int) (keyUnit * 7.0) + 1 : 15;
    const int kx = cx + cw / 2 - Wk / 2;
    const int hk = juce::jmin (Kp - juce::jmin (frac (0.06, Kp), Kp), hr);
    const int ky = yl + u + frac (0.038, ch);
    keysLabel.setBounds (kx, ky, Wk, hk);

    const int keysBottom = frac (0.965, ch);
    // Held at keysBottom, so the keys' height can reach 0 but never go negative.
    const int keysTop = juce::jmin (ky + hk + frac (0.25, hk), keysBottom);
    keys.setBounds (kx, keysTop, Wk, keysBottom - keysTop);

    // Plates behind the chance row and the range block.
    const float p = 0.03f * (float) cw > 1.0f ? 0.03f * (float) cw : 1.0f;
    const float px = (float) cx + p, pw = juce::jmax (0.0f, (float) cw - 2.0f * p);
    // Each plate extends beyond its rows by this much: u of 48 gives 11, so the chance plate is 70
    // tall.
    const int pad = frac (0.238, u);
    innerPanelPath.addRoundedRectangle (px, (float) (y1 - pad), pw, (float) (u + 2 * pad), 2.0f);
    // The height is taken from the Lo box's actual bottom edge, so the boxes must be placed first.
    innerPanelPath.addRoundedRectangle (px, (float) (yr - pad), pw, (float) (loBox.getBottom() + pad - (yr - pad)), 2.0f);
    updatePanelBgPath();
}

void QmMidiFX_TrigChance::colorMapping()
{
    const auto inner = theme->fxPanelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    const juce::Colour grey (darkModeTextColour);
    // Dark mode replaces the label text and the box outlines with one grey; fills and box text
    // keep their theme colours.
    const bool dark = isDarkColourMode();

    for (auto* label : labels)
    {
        label->setColour (juce::Label::backgroundColourId, inner);
        label->setColour (juce::Label::textColourId, dark ? grey : body.brighter (1.3f));
    }

    for (auto* box : { &chanceBox, &hiBox, &loBox })
    {
        box->colorIndex = colorIndex;
        box->setBgColor (inner);
        box->setBoxBgColor (theme->fxNumberBoxBg[colorIndex]);
        box->setTextColor (body.darker (0.6f));
        box->setNumbBoxOutlineColor (dark ? grey : body.brighter (2.0f));
        box->setModknobOutlineColor (theme->fxModOutline[colorIndex]);
    }

    keys.setBgColor (body);
    keys.colorMapping (colorIndex);

    // The children have their colours by now, and the plate colour is set before the background is
    // refreshed.
    colorMappingGlobalStuff();
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
