/*
 * Builds the MIDI trigger page and keeps the name of the triggering key current. Power, lock and
 * mode follow the processor's parameters once setAttachments has bound them. The key name takes
 * another path: updateTrigNoteDisp asks the owner whether local mode is on, then reads either the
 * owner's local note or the note map tree. It runs from a deferred first call and after property
 * changes in the tree. The owner is held by reference and asked again at each refresh, so it must
 * outlive the page.
 */
#include "gui/midimap/QmPelo2_MidiTrigMainPanel.h"

#include "gui/base/QmHostType.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/midimap/QmMidiTrigNoteSource.h"

namespace
{
const juce::Colour triggerCaptionColour (0xffc0c0c0);
// Keys the map tree lacks read as no key.
constexpr int missingTrigKey = 129;
} // namespace

QmPelo2_MidiTrigMainPanel::QmPelo2_MidiTrigMainPanel (juce::ValueTree tree, QmMidiTrigNoteSource& owner)
    : midiMapTree (std::move (tree)), seqModePanel (owner)
{
    titleLabel.setText ("Midi Trigger", juce::dontSendNotification);
    trigNoteTitle.setText ("Trig Note", juce::dontSendNotification);
    trigNoteLabel.setText ("--", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    trigNoteTitle.setJustificationType (juce::Justification::centred);
    trigNoteLabel.setJustificationType (juce::Justification::centred);

    for (auto* label : { &titleLabel, &trigNoteTitle, &trigNoteLabel })
    {
        label->setLookAndFeel (captionStyle);
        label->setColour (juce::Label::textColourId, triggerCaptionColour);
        addAndMakeVisible (label);
    }

    const char* const modeTexts[] = { "Mode1: The Trig note will start/stop the sequence",
                                      "Mode2: When the trig note is held down, the sequence will play",
                                      "Mode3: Each trig note increases the clock by one increment" };

    // The loop counts the labels but indexes the texts with the same i, so modeTexts needs an
    // entry for each element of modeLabels.
    for (size_t i = 0; i < modeLabels.size(); ++i)
    {
        auto& label = modeLabels[i];
        label.setText (modeTexts[i], juce::dontSendNotification);
        label.setLookAndFeel (modeTextStyle);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setColour (juce::Label::textColourId, triggerCaptionColour);
        addAndMakeVisible (label);
    }

    powerButton.setLookAndFeel (powerStyle);
    lockButton.setLookAndFeel (lockStyle);
    lockButton.getProperties().set ("reduce", 0.1);
    lockButton.setTooltip ("When locked parameters of Midi trigger will not be affected by a preset change");

    for (auto* button : { static_cast<juce::Button*> (&powerButton), static_cast<juce::Button*> (&lockButton) })
    {
        // The attachments made in setAttachments pass on the toggle state, so a click has to flip
        // it; otherwise the parameter would stay as it was.
        button->setClickingTogglesState (true);
        addAndMakeVisible (button);
    }

    addAndMakeVisible (modeButton);
    colorMapping();

    // A ValueTree is a handle to shared data, so this also hears changes made through other
    // handles to the same tree, such as one held by the panel that edits the map.
    midiMapTree.addListener (this);

    // The processor reads the settings shortly after the editor opens.
    firstRefresh.start (firstRefreshMs, [this] { updateTrigNoteDisp(); });
}

QmPelo2_MidiTrigMainPanel::~QmPelo2_MidiTrigMainPanel()
{
    midiMapTree.removeListener (this);
    onoffAttachment.reset();
    lockAttachment.reset();

    // The styles are declared after the labels and buttons, so their shared pointers are released
    // first. Clearing the look and feel here keeps a control from pointing at a style that is
    // already gone.
    for (auto* label : { &titleLabel, &trigNoteTitle, &trigNoteLabel, &modeLabels[0], &modeLabels[1], &modeLabels[2] })
        label->setLookAndFeel (nullptr);

    powerButton.setLookAndFeel (nullptr);
    lockButton.setLookAndFeel (nullptr);
}

void QmPelo2_MidiTrigMainPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // The old bindings go before the new ones are made. A new attachment sets its button at once,
    // and an old one still listening would pass that value on to its own parameter.
    onoffAttachment.reset();
    lockAttachment.reset();
    onoffAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "miditrig_onoff", powerButton);
    lockAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "miditrig_lock", lockButton);
    powerButton.paramId = "miditrig_onoff";
    modeButton.setAttachment (state, "miditrig_mode");
}

// Neither the tree nor the property is checked: a change to another key of the map just sets the
// same text again.
void QmPelo2_MidiTrigMainPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateTrigNoteDisp();
}

void QmPelo2_MidiTrigMainPanel::updateTrigNoteDisp()
{
    const auto group = QmNoteNames::groupOf (QmHostType::current());
    // The mode is read anew on each call and nothing is cached. The tree value goes through a
    // string, so 60 and "60" both give key 60. Text that doesn't start with a number gives 0,
    // which is a real key, while a missing property gives 129.
    const int key = seqModePanel.isMidiTrigLocalMode()
                        ? seqModePanel.getLocalMidiTrigNote()
                        : midiMapTree.getProperty ("midimap_trig", missingTrigKey).toString().getIntValue();

    trigNoteLabel.setText (QmNoteNames::mappedKeyName (key, group), juce::dontSendNotification);
}

void QmPelo2_MidiTrigMainPanel::colorMapping()
{
    const auto p = theme->panelBg[colorIndex];

    // The selector needs the index before its own colorMapping runs, or it would map its colours
    // with the previous one.
    modeButton.colorIndex = colorIndex;
    modeButton.colorMapping();

    for (auto* button : { static_cast<juce::Button*> (&powerButton), static_cast<juce::Button*> (&lockButton) })
        setButtonColours (*button, p, triggerCaptionColour, p.brighter (0.2f), triggerCaptionColour);

    for (auto* label : { &titleLabel, &trigNoteTitle, &trigNoteLabel, &modeLabels[0], &modeLabels[1], &modeLabels[2] })
        label->setColour (juce::Label::backgroundColourId, p);

    repaint();
}

void QmPelo2_MidiTrigMainPanel::resized()
{
    calcGuiBaseStuff();
}

void QmPelo2_MidiTrigMainPanel::calcGuiBaseStuff()
{
    // A one-pixel margin at the sides and m above and below surround the content; the right 78 %
    // holds the trigger note and the mode texts. For 1010 x 90: m = 2, iw = 1008, ih = 86, rw =
    // 786, rx = 223 and lw = 222. The clamps keep widths and heights from going negative in a tiny
    // window.
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, (int) (0.03 * H));
    const int iw = juce::jmax (0, W - 2), ih = juce::jmax (0, H - 2 * m);

    const int rw = juce::jmin (iw, (int) (0.78 * iw));
    const int rx = 1 + (iw - rw);
    const int lw = iw - rw;

    // Two rows share the height: for ih = 86, r1 = 32 and r2 = 54. Buttons and titles take nine
    // tenths of the first, here bs = 29.
    const int r1 = juce::jmin (ih, (int) (0.38 * ih));
    const int r2 = ih - r1;
    const int bs = r1 - (int) (0.1 * r1);

    // The title starts at tx and the two buttons are placed around it, each half a button away.
    // With W = 1010 the title spans 70 to 171, Power starts at 27 and Lock at 185.
    const int tx = (int) (0.07 * W);
    const int base = lw - juce::jmin (lw, (int) (0.25 * lw));
    const int tl = base - juce::jmin (base, (int) (0.4 * base));
    powerButton.setBounds (tx - (int) (1.5 * bs), m, bs, bs);
    titleLabel.setBounds (tx, m, tl, bs);
    lockButton.setBounds (tx + tl + (int) (0.5 * bs), m, bs, bs);

    // The selector is set from the bottom of the content upwards. With r2 = 54: mh = 49, g = 1 and
    // inset = 4, so it starts at y = 43 and is 40 high.
    const int mh = juce::jmin (r2, (int) (0.92 * r2));
    const int g = juce::jmin (mh, (int) (0.038 * mh));
    const int inset = (int) (0.1 * (mh - g));
    modeButton.setBounds (2, m + ih - mh + inset, juce::jmax (0, lw - 2), juce::jmax (0, (mh - g) - 2 * inset));

    const int cw = juce::jmin (rw, (int) (0.2 * rw));
    const int noteInset = (int) (0.1 * r2);
    trigNoteTitle.setBounds (rx, m, cw, bs);
    trigNoteLabel.setBounds (rx, m + r1 + noteInset, cw, juce::jmax (0, r2 - 2 * noteInset));

    const int e = (int) (0.035 * (rw - cw));
    // The mode texts ignore the two rows and are centred as a block over the whole height. For ih
    // = 86 each is 25 high with gaps of 2, so they start at y = 5, 32 and 59.
    const int lh = (int) (0.3 * ih), vg = (int) (0.03 * ih);
    const int top = m + (int) ((ih - 3 * lh - 2 * vg) * 0.5);

    for (size_t i = 0; i < modeLabels.size(); ++i)
        modeLabels[i].setBounds (rx + cw + e, top + (int) i * (lh + vg), juce::jmax (0, (rw - cw) - e), lh);
}
