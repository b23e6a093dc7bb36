/*
 * Edits an echo effect through a step area and a row of knobs, and keeps the two in step. The
 * Repeat knob sets how many step columns are in use, and the Sync switch chooses which of two
 * delay knobs, laid on the same spot, is visible. Both links run from callbacks set in the
 * constructor and are also refreshed directly after attaching, when a control may not have changed
 * and so may not have called back. Resizing derives the whole layout from the panel height and the
 * content area.
 */
#include "gui/midifx/QmMidiFX_NoteEcho.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmValueTexts.h"
#include "midifx/MidiFxNoteEchoData.h"

QmMidiFX_NoteEcho::QmMidiFX_NoteEcho (MidiFxNoteEchoData& data)
    : QmMidiFxPanelBase (6, &data)
{
    addAndMakeVisible (steps);

    const auto setUpKnob = [this] (FxKnob& knob, const juce::String& name, const juce::String& tooltip)
    {
        addAndMakeVisible (knob);
        knob.setLookAndFeel (knobStyle);
        knob.setName (name);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The sweep runs from 1.3 pi to 2.7 pi, which is 252 degrees centred on twelve o'clock,
        // and the last argument stops a drag at either end.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
        QmHoverCursor::set (knob, juce::MouseCursor::UpDownLeftRightResizeCursor);
        knob.setPopupMenuEnabled (true);
        knob.setTooltip (tooltip);
    };

    setUpKnob (syncedDelayKnob, "Delay", "BPM synced delay time");
    setUpKnob (freeDelayKnob, "Delay_ftime", "Sets the delay time");
    setUpKnob (offsetKnob, "Offset", "Sets the delay time offset");
    setUpKnob (repeatKnob, "Repeat", "Sets the number of repeats.");
    setUpKnob (pitchKnob, "Pitch", "Sets the pitch shift value of the delayed notes");

    for (auto* label : { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (labelStyle);
        label->setJustificationType (juce::Justification::centred);
        // Lets clicks pass through the labels to whatever lies beneath them.
        label->setInterceptsMouseClicks (false, false);
    }

    addAndMakeVisible (syncButton);
    syncButton.setLookAndFeel (syncStyle);
    syncButton.setClickingTogglesState (true);
    // Set before the callback below exists, which is why the constructor ends by calling
    // showDelayKnob itself.
    syncButton.setToggleState (true, juce::dontSendNotification);
    syncButton.setTooltip ("Delay Time Sync: Sync to host bpm");
    // A button reports hover and press here as well as toggling, so showDelayKnob reads the
    // current toggle state each time instead of flipping the knobs.
    syncButton.onStateChange = [this] { showDelayKnob(); };

    repeatKnob.onValueChange = [this] { updateStepSize(); };
    showDelayKnob();
}

QmMidiFX_NoteEcho::~QmMidiFX_NoteEcho()
{
    // The attachments are listeners on these controls, so they are dropped first, before the
    // controls are taken apart.
    syncAttachment.reset();

    while (! sliderAttachments.isEmpty())
        sliderAttachments.removeLast();

    // knobStyle and syncStyle are declared after the controls and released before them, so no
    // control may still point to its style when this destructor ends.
    for (auto* knob : { &syncedDelayKnob, &freeDelayKnob, &offsetKnob, &repeatKnob, &pitchKnob })
        knob->setLookAndFeel (nullptr);

    for (auto* label : { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel })
        label->setLookAndFeel (nullptr);

    syncButton.setLookAndFeel (nullptr);
}

void QmMidiFX_NoteEcho::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_necho_onoff");
    steps.setAttachments (state);

    // Removes the links of an earlier call first, so that calling this again doesn't leave a
    // control attached twice.
    sliderAttachments.clear();
    syncAttachment.reset();

    const std::pair<FxKnob*, const char*> knobs[] = { { &syncedDelayKnob, "fx_necho_delay_stime" },
                                                      { &freeDelayKnob, "fx_necho_delay_ftime" },
                                                      { &offsetKnob, "fx_necho_offset" },
                                                      { &repeatKnob, "fx_necho_repeat" },
                                                      { &pitchKnob, "fx_necho_pitch" } };

    for (const auto& [knob, id] : knobs)
    {
        QmParamAttach::add (sliderAttachments, state, id, *knob);
        knob->paramId = id;
    }

    syncAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, "fx_necho_delay_sync", syncButton);
    syncButton.paramId = "fx_necho_delay_sync";

    // The text functions must come after the attachments, because a JUCE slider attachment
    // installs its own when it is created and would replace these.
    syncedDelayKnob.textFromValueFunction = [] (double v) { return QmValueTexts::echoSyncedDelay (v); };
    freeDelayKnob.textFromValueFunction = [] (double v) { return QmValueTexts::echoFreeDelay (v); };
    offsetKnob.textFromValueFunction = [] (double v) { return QmValueTexts::echoOffset (v); };
    repeatKnob.textFromValueFunction = [] (double v) { return QmValueTexts::countFromOne (v); };
    pitchKnob.textFromValueFunction = [] (double v) { return QmValueTexts::semitones (v); };

    updateStepSize();
    onoffButtonStateChange (powerButton.getToggleState());
    showDelayKnob();
}

void QmMidiFX_NoteEcho::updateStepSize()
{
    // The knob counts from zero, so its value 3 stands for four echoes and enables four columns.
    steps.setStepSize ((int) repeatKnob.getValue() + 1);
}

void QmMidiFX_NoteEcho::showDelayKnob()
{
    const bool synced = syncButton.getToggleState();
    syncedDelayKnob.setVisible (synced);
    freeDelayKnob.setVisible (! synced);
}

void QmMidiFX_NoteEcho::onoffButtonStateChange (bool on)
{
    // The casts give the list a single element type, as knobs and step area are different classes.
    for (juce::Component* c : { (juce::Component*) &syncedDelayKnob, (juce::Component*) &freeDelayKnob,
                                (juce::Component*) &offsetKnob, (juce::Component*) &repeatKnob,
                                (juce::Component*) &pitchKnob, (juce::Component*) &steps })
        c->setEnabled (on);
}

void QmMidiFX_NoteEcho::minimizedButtonClicked()
{
    steps.velocityRow.clearTarget();
}

void QmMidiFX_NoteEcho::initialize()
{
    initializeGlobalState();
    steps.initialize();
    // Synchronous notification lets the listeners, attachments included, handle each value before
    // the next one is set.
    syncedDelayKnob.setValue (0.0, juce::sendNotificationSync);
    freeDelayKnob.setValue (0.0, juce::sendNotificationSync);
    syncButton.setToggleState (true, juce::sendNotificationSync);
    offsetKnob.setValue (0.0, juce::sendNotificationSync);
    // If this changes the value, onValueChange sets the step area to four columns. If it was 3
    // already, nothing fires and the columns already match.
    repeatKnob.setValue (3.0, juce::sendNotificationSync);
    pitchKnob.setValue (0.0, juce::sendNotificationSync);
}

void QmMidiFX_NoteEcho::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_NoteEcho::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_NoteEcho::calcGuiBaseStuff()
{
    innerPanelPath.clear();

    if (isMinimised())
        return;

    const float H = (float) getHeight();
    const auto c = contentArea.toFloat();

    // Step area over the knob row.
    const float mx = 0.045f * H, my = 0.04f * H;
    // With a height of 200 and a content area of 400 by 160, the margins are 9 and 8, leaving W at
    // 382 and R at 144. The steps take 62 % of that, about 89, and the knob row the remaining 55.
    const float left = c.getX() + mx, top = c.getY() + my;
    const float W = c.getWidth() - 2.0f * mx, R = c.getHeight() - 2.0f * my;
    const float S = 0.62f * R, T = R - S;
    steps.setBounds (juce::roundToInt (left), juce::roundToInt (top), juce::roundToInt (W), juce::roundToInt (S));

    // Eight columns 1 apart, centred.
    const int e = juce::roundToInt (W);
    const int cw = (int) ((float) e * 0.1215f);
    juce::RectangleList<int> columns;

    // An area too small for columns one pixel wide yields an empty list instead of degenerate
    // rectangles.
    if (cw >= 1 && juce::roundToInt (S) >= 1)
    {
        // For e 382, cw is 46, so eight columns and seven gaps fill 375 and start at 3. The
        // positions are relative to the step area, hence no left or top offset.
        const int x0 = (e - 8 * cw - 7) / 2;

        for (int k = 0; k < 8; ++k)
            columns.addWithoutMerging ({ x0 + k * (cw + 1), 0, cw, juce::roundToInt (S) });
    }

    steps.setBaseBoundsList (columns);

    // The plate behind the knob row.
    const float p = juce::jmin (T, 0.08f * T);
    // The plate starts p below the steps, which keeps a gap of 8 % of the row height between the
    // two.
    innerPanelPath.addRoundedRectangle (left, top + S + p, W, T - p, 2.0f);
    updatePanelBgPath();

    // Knob row: labels over knobs in four columns; Sync left of the delay knob.
    const int D = juce::roundToInt (W - 2.0f * 0.035f * W);
    // G is split from the top into padding F, label K, gap J and knob I. For G 43 these are 4, 15,
    // 5 and 19. Each part is what remains after the one before it, so rounding never makes the sum
    // differ from G.
    const int G = juce::roundToInt (T - 2.0f * 0.11f * T);
    const int x0 = juce::roundToInt (left + 0.035f * W);
    const int y0 = juce::roundToInt (top + S + 0.11f * T);
    const int F = juce::jmin (G, (int) (0.1f * (float) G));
    const int d = G - F;
    const int E = juce::jmin (d, (int) (0.63f * (float) d));
    const int K = d - E;
    const int J = juce::jmin (E, (int) (0.23f * (float) E));
    const int I = E - J;

    // r shifts the columns right to make room for Sync. With D 355 and d 39, r is 7, L is 62 and M
    // is 22. The four columns then span 314 of the remaining 348, so x1 lies 24 to the right of
    // x0.
    const int r = juce::jmin ((int) (0.2f * (float) d), D);
    const int L = (int) (0.18f * (float) (D - r));
    const int M = (int) (0.37f * (float) L);
    const int x1 = x0 + r + (int) ((float) (D - r - 4 * L - 3 * M) * 0.5f);
    const int labelY = y0 + F, knobY = y0 + F + K + J;

    juce::Label* labels[] = { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel };
    FxKnob* knobs[] = { &syncedDelayKnob, &offsetKnob, &repeatKnob, &pitchKnob };

    for (int k = 0; k < 4; ++k)
    {
        const int x = x1 + k * (L + M);
        labels[k]->setBounds (x, labelY, L, K);
        knobs[k]->setBounds (x, knobY, L, I);
    }

    // The free knob isn't in the array above. It shares the synced knob's bounds, so toggling Sync
    // swaps them in place.
    freeDelayKnob.setBounds (syncedDelayKnob.getBounds());
    // Sync is a square as high as the knobs. At I 19 it starts 22 before the first column, which
    // leaves a gap of 3.
    syncButton.setBounds (x1 - (int) (1.2f * (float) I), knobY, I, I);
}

void QmMidiFX_NoteEcho::colorMapping()
{
    const auto inner = theme->fxPanelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    const auto fxBg = theme->panelBg[colorIndex];
    const juce::Colour grey (darkModeTextColour);
    const bool dark = isDarkColourMode();

    for (auto* label : { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel })
    {
        label->setColour (juce::Label::backgroundColourId, inner);
        label->setColour (juce::Label::textColourId, dark ? grey : body.brighter (1.3f));
    }

    for (auto* knob : { &syncedDelayKnob, &freeDelayKnob, &offsetKnob, &repeatKnob, &pitchKnob })
    {
        knob->setColour (juce::Slider::backgroundColourId, theme->fxNumberBoxBg[colorIndex]);
        knob->setColour (juce::Slider::textBoxTextColourId, body.darker (0.6f));
        knob->setColour (juce::Slider::textBoxOutlineColourId, dark ? grey : body.brighter (2.0f));
    }

    setButtonColours (syncButton, inner, fxBg, fxBg.darker (1.5f), fxBg.brighter (3.5f));

    // The index is handed over first, so the step area's own mapping can work with the current
    // mode.
    steps.colorIndex = colorIndex;
    steps.colorMapping();

    colorMappingGlobalStuff();
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
