/*
 * Sets up the sample-and-hold controls, binds them to one unit's parameters and places them beside
 * the trace. The constructor fills the wave menu and installs the callbacks before setAttachment
 * runs, so values arriving from the parameters pass through the same callbacks as a user's change.
 * Sync clicks go to rateSyncChanged and wave changes to updatePanel. Layout is computed in
 * resize_guiBounds as plain rectangles, which resized then hands to the controls.
 */
#include "gui/modulation/QmMod_SahPanel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/base/QmReadableColour.h"
#include "gui/modulation/QmModPageControls.h"
#include "modulation/SahData.h"
#include "params/QmParamLabels.h"

namespace
{
// The order must match CaptionIndex: captions[i] takes its text from here and its place from
// captionRects[i], which the layout fills by enum name.
const char* const sahCaptionTexts[] = { "Waveform", "Phase", "Rate", "Sync", "Sampling Rate", "Sync", "Smooth" };
} // namespace

QmMod_SahPanel::QmMod_SahPanel (SahData<float>& data, int index) : display (data)
{
    colorIndex = index;
    unitColour = theme->modUnitColour[index];
    const auto unit = unitColour;
    const auto dark = theme->modPanelBg;

    addAndMakeVisible (display);
    display.setBaseColor (unitColour);

    addAndMakeVisible (waveSelector);
    waveSelector.setLookAndFeel (menuStyle);
    waveSelector.setEditableText (false);
    waveSelector.setJustificationType (juce::Justification::centredLeft);
    waveSelector.setScrollWheelEnabled (true);
    waveSelector.setTooltip ("Speed: Sets the source waveform");
    waveSelector.setColour (juce::ComboBox::backgroundColourId, unit.darker (0.1f));
    waveSelector.setColour (juce::ComboBox::textColourId, QmReadableColour::readableOn (dark, unit.darker (0.1f)));
    waveSelector.setColour (juce::ComboBox::outlineColourId, unit.withAlpha (0.0f));
    // Item IDs start at 1 because JUCE keeps ID 0 for "nothing selected"; the item at index 4
    // therefore has ID 5.
    waveSelector.addItemList (QmParamLabels::sampleHoldWaves(), 1);
    waveSelector.onChange = [this] { updatePanel(); };

    auto setUpBox = [&] (juce::Slider& box, const juce::String& name, const juce::String& tip)
    {
        addAndMakeVisible (box);
        QmModPageControls::setUpNumberBox (box, *boxStyle, unit, dark);
        box.setName (name);
        box.setTooltip (tip);
    };

    setUpBox (phaseBox, "Percent", "Phase: Sets the waveform start position");
    setUpBox (srcRateBox, "Rate", "Rate: Sets the source waveform rate");
    setUpBox (dstRateBox, "SAH Rate", "Rate: Sets the sampling speedn");

    for (int i = 0; i < 2; ++i)
    {
        auto& b = i == 0 ? srcSyncButton : dstSyncButton;
        addAndMakeVisible (b);
        QmModPageControls::setUpSwitch (b, "Sync", *buttonStyle, unit, dark);
        b.setTooltip ("Sync: Bpm synced state");
        // i is captured by value, since the loop variable is gone by the time a click arrives.
        b.onClick = [this, i] { rateSyncChanged (i); };
    }

    setUpBox (smoothBox, "Percent", "Smooth: Smooths the sample and hold output signal");

    auto setUpLabel = [&] (juce::Label& l, const juce::String& text)
    {
        addAndMakeVisible (l);
        QmModPageControls::setUpCaption (l, text, *labelStyle, unit, dark);
        l.setJustificationType (juce::Justification::left);
    };

    for (size_t i = 0; i < captions.size(); ++i)
        setUpLabel (captions[i], sahCaptionTexts[i]);

    setUpLabel (headings[0], "Source Signal");
    setUpLabel (headings[1], "Sample & Hold");

    // This has to follow setUpLabel, which aligns to the left and passes the parameter label
    // style; the headings replace both.
    for (auto& h : headings)
    {
        h.setJustificationType (juce::Justification::centred);
        h.setLookAndFeel (sectionStyle);
    }

    // A button or menu that already matches its stored value sends no change, so the suffixes and
    // the visibility are set once by hand.
    rateSyncChanged (0);
    rateSyncChanged (1);
    updatePanel();
}

QmMod_SahPanel::~QmMod_SahPanel()
{
    // Pending updates and attachments go first, so no parameter change reaches a control while it
    // is being taken down. After that each control lets go of its shared style.
    cancelPendingUpdate();
    comboAttachments.clear();
    buttonAttachments.clear();
    sliderAttachments.clear();

    waveSelector.setLookAndFeel (nullptr);
    for (auto* s : { &phaseBox, &srcRateBox, &dstRateBox, &smoothBox })
        s->setLookAndFeel (nullptr);
    srcSyncButton.setLookAndFeel (nullptr);
    dstSyncButton.setLookAndFeel (nullptr);
    for (auto& l : captions)
        l.setLookAndFeel (nullptr);
    for (auto& l : headings)
        l.setLookAndFeel (nullptr);
}

void QmMod_SahPanel::setAttachment (juce::AudioProcessorValueTreeState& state, int index)
{
    // index counts from 0 while the identifiers count from 1, so index 0 binds "mod1_sah_srcwave"
    // and its siblings. The menu must already hold its items, because the JUCE attachment turns
    // the parameter value into an item index using their number.
    const auto prefix = "mod" + juce::String (index + 1);
    QmParamAttach::add (comboAttachments, state, prefix + "_sah_srcwave", waveSelector);
    QmParamAttach::add (sliderAttachments, state, prefix + "_sah_srcph", phaseBox);
    QmParamAttach::add (sliderAttachments, state, prefix + "_sah_srcrate", srcRateBox);
    QmParamAttach::add (sliderAttachments, state, prefix + "_sah_dstrate", dstRateBox);
    QmParamAttach::add (buttonAttachments, state, prefix + "_sah_srcsync", srcSyncButton);
    QmParamAttach::add (buttonAttachments, state, prefix + "_sah_dstsync", dstSyncButton);
    QmParamAttach::add (sliderAttachments, state, prefix + "_sah_smth", smoothBox);
}

void QmMod_SahPanel::rateSyncChanged (int rateIndex)
{
    auto& button = rateIndex == 0 ? srcSyncButton : dstSyncButton;
    auto& box = rateIndex == 0 ? srcRateBox : dstRateBox;
    // The sync state is handed to the box as its suffix text, and the repaint shows it even though
    // the value stays the same. A rateIndex other than 0 means the sampling rate.
    box.setTextValueSuffix (button.getToggleState() ? "sync" : "nosync");
    box.repaint();
}

void QmMod_SahPanel::updatePanel()
{
    // With nothing selected the index is -1, which counts as a source with phase and rate, so the
    // controls stay visible.
    const bool shown = waveSelector.getSelectedItemIndex() != 4;
    phaseBox.setVisible (shown);
    srcRateBox.setVisible (shown);
    srcSyncButton.setVisible (shown);
}

void QmMod_SahPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmMod_SahPanel::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float W = (float) getWidth(), H = (float) getHeight();
    // t cuts fractions off and nn stops a size going below zero, so a very small panel gives empty
    // rectangles rather than negative ones.
    auto t = [] (float v) { return (int) v; };
    auto nn = [] (int v) { return juce::jmax (0, v); };

    const int m = juce::jmax (1, t (0.015f * W));
    const int v = juce::jmax (1, t (0.15f * H));
    // Dw is the width left for the trace after the margin and the 55 percent kept for the
    // controls. At 510 by 210, m is 7, Dw is 221 and the inset s is 11, giving a trace at x 19,
    // 210 wide and 148 high.
    const int Dw = nn (nn (nn (getWidth() - m) - t (0.55f * W)) - 2);
    const int s = juce::jmin (Dw, t (0.05f * (float) Dw));
    dispRect = { m + 1 + s, v, Dw - s, nn (getHeight() - 2 * v) };

    const int left = m + 1 + Dw + juce::jmax (1, t (0.024f * W));
    const int right = t (0.988f * W);
    const int top = t (0.09f * H);
    const int bottom = t (0.92f * H);
    const int BW = nn (right - left), BH = nn (bottom - top);

    // r is a row's height, g the gap between rows, c a column's width and k the gap between
    // columns. In the 510 by 210 example the control area is 262 by 175, so r is 35, g 11, c 99
    // and k 28; the columns start at x0 259 and x1 386 and end at xe 485.
    const int r = nn (t (0.205f * (float) BH));
    const int g = t (0.065f * (float) BH);
    const int c = t (0.38f * (float) BW);
    const int k = t (0.11f * (float) BW);
    const int x0 = juce::jmin (left, right) + t ((float) (BW - 2 * c - k) / 2.0f);
    const int x1 = x0 + c + k;
    const int xe = x1 + c;
    const int y0 = juce::jmin (top, bottom) + (int) ((BH - 4 * r - 3 * g) / 2.0);

    const int h = nn (t (0.56f * (float) r));
    const int e = juce::jmax (1, t (0.2f * (float) r));
    // y runs down the page and each block starts where the last one ended, so a changed height
    // moves everything below it. In the example the first heading is at 19, rowA at 45, rowB at
    // 91, the second heading at 136 and rowC at 162.
    int y = y0;
    headingRects[0] = { x0, y, nn (xe - x0), h };
    y += h + e;
    const int rowA = y;
    y += r + juce::jmax (1, g);
    const int rowB = y;
    y += r + juce::jmax (1, t (0.3f * (float) r));
    headingRects[1] = { x0, y, nn (xe - x0), h };
    y += h + e;
    const int rowC = y;

    const int a = t (0.41f * (float) r);
    const int capGap = juce::jmax (1, t (0.09f * (float) r));

    // Splits one row into a caption above and its control below. With r 35, a is 14 and capGap 3:
    // the caption gets 11 pixels, the control starts 14 down and is 21 high.
    auto cell = [&] (int x, int cy, int w, juce::Rectangle<int>& control, juce::Rectangle<int>& caption)
    {
        control = { x, cy + a, nn (w), nn (r - a) };
        caption = { x, cy, nn (w), nn (a - capGap) };
    };

    cell (x0, rowA, c, waveRect, captionRects[waveformCaption]);
    cell (x1, rowA, c, phaseRect, captionRects[phaseCaption]);
    // The phase caption gives up 40 percent of its column, going from 99 to 60 in the example; the
    // box below keeps the full width.
    captionRects[phaseCaption].setWidth (nn (c - juce::jmin (c, t (0.4f * (float) c))));
    cell (x0, rowB, c, srcRateRect, captionRects[rateCaption]);
    cell (x1, rowB, c, srcSyncRect, captionRects[syncCaption]);

    // The last row holds three cells across both columns. In the example the rate box is 89 wide,
    // the gaps 17 and the sync button 26, and smoothing takes what is left up to xe, 408 to 485,
    // so rounding ends up in that cell.
    const int w3 = nn (t (0.9f * (float) c));
    const int q = juce::jmax (1, t (0.2f * (float) w3));
    const int syncW = nn (t (0.3f * (float) w3));
    cell (x0, rowC, w3, dstRateRect, captionRects[samplingRateCaption]);
    const int sx = x0 + w3 + q;
    cell (sx, rowC, syncW, dstSyncRect, captionRects[samplingSyncCaption]);
    const int smx = sx + syncW + q;
    cell (smx, rowC, xe - smx, smoothRect, captionRects[smoothCaption]);
}

void QmMod_SahPanel::resized()
{
    // The rectangles must be renewed before they are handed out, otherwise the controls would keep
    // the previous size's places.
    resize_guiBounds();
    display.setBounds (dispRect);
    waveSelector.setBounds (waveRect);
    phaseBox.setBounds (phaseRect);
    srcRateBox.setBounds (srcRateRect);
    dstRateBox.setBounds (dstRateRect);
    srcSyncButton.setBounds (srcSyncRect);
    dstSyncButton.setBounds (dstSyncRect);

    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setBounds (captionRects[i]);

    headings[0].setBounds (headingRects[0]);
    headings[1].setBounds (headingRects[1]);
    smoothBox.setBounds (smoothRect);
}
