/*
 * Places the snapshot buttons and their MIDI switch on the left and the chainer on the right, and
 * keeps the displayed note range in step with the note map. The range is read from midiMapTree
 * once in the constructor and again on each property change the tree reports. Whether it shows at
 * all depends on the MIDI switch, whose state comes from its parameter once setAttachments() has
 * run. Layout and colours are handed down to the chainer panel, which arranges its own contents.
 */
#include "gui/perform/QmPelo2_SnapMainPanel.h"

#include "gui/logic/QmNoteNames.h"

// A juce::ValueTree copy refers to the same shared data, so the member sees changes made elsewhere
// to the tree that was passed in.
QmPelo2_SnapMainPanel::QmPelo2_SnapMainPanel (const juce::Value& chainerPosition, juce::ValueTree mapTree)
    : chainerPanel (chainerPosition), midiMapTree (mapTree)
{
    const auto P = theme->panelBg[colorIndex];

    addAndMakeVisible (snapshotButton);

    for (auto* label : { &titleLabel, &trigNoteLabel })
    {
        addAndMakeVisible (label);
        label->setText (label == &titleLabel ? "Pattern Snapshot" : "--------", juce::dontSendNotification);
        label->setLookAndFeel (&labelStyle.get());
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::backgroundColourId, P);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    }

    trigNoteLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (midiCtrlButton);
    midiCtrlButton.setLookAndFeel (&midiCtrlStyle.get());
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("Set the midi control on/off,  you can select the snapshot via mapped midi note input");
    setButtonColours (midiCtrlButton, P, juce::Colour (0xffc0c0c0), P.brighter (0.2f), juce::Colour (0xffc0c0c0));
    // The button has already toggled when onClick runs, so the state read here is the new one.
    midiCtrlButton.onClick = [this] { trigNoteLabel.setVisible (midiCtrlButton.getToggleState()); };

    addAndMakeVisible (chainerPanel);
    midiMapTree.addListener (this);
    // Replaces the placeholder dashes with the stored range, as the listener only reports later
    // changes.
    updateTrigNoteDisp();
}

QmPelo2_SnapMainPanel::~QmPelo2_SnapMainPanel()
{
    // The listener must come off the same ValueTree object it was added to, before the labels it
    // updates are destroyed.
    midiMapTree.removeListener (this);
    midiCtrlAttachment.reset();

    // The shared styles are declared after these controls and so are destroyed first. The controls
    // have to let go of them here.
    for (auto* c : { (juce::Component*) &titleLabel, (juce::Component*) &trigNoteLabel, (juce::Component*) &midiCtrlButton })
        c->setLookAndFeel (nullptr);
}

void QmPelo2_SnapMainPanel::setAttachments (juce::AudioProcessorValueTreeState& parameters)
{
    snapshotButton.setAttachment (parameters, "snapshot_snap");
    chainerPanel.setAttachments (parameters);
    // The old attachment goes before the new one is made, so two never drive the button at once.
    midiCtrlAttachment.reset();
    midiCtrlAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, "snapshot_snapmidi", midiCtrlButton);
    // Needed when the parameter is off: the button is off already, nothing toggles, and onClick
    // does not run. The label would otherwise remain visible from the constructor.
    trigNoteLabel.setVisible (midiCtrlButton.getToggleState());
}

// Twelve notes, one per snapshot, start at the stored key: 36 covers 36 to 47. Near the top the
// range is cut at the last MIDI note, so 120 shows 120 to 127. Without the property, 36 is used.
// Reading through a string accepts a key stored as text or as a number.
void QmPelo2_SnapMainPanel::updateTrigNoteDisp()
{
    // "----" stores a key past the notes: no range, shown as dashes.
    const int n = midiMapTree.getProperty ("midimap_snap", 36).toString().getIntValue();
    const bool isKey = n >= 0 && n <= 127;
    trigNoteLabel.setText (isKey ? getNoteStr (n) + " to " + getNoteStr (juce::jmin (n + 11, 127))
                                 : juce::String (QmNoteNames::noKeyText),
                           juce::dontSendNotification);
}

// Any property of the tree or its children lands here. The range is simply worked out again,
// whichever one changed.
void QmPelo2_SnapMainPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateTrigNoteDisp();
}

void QmPelo2_SnapMainPanel::colorMapping()
{
    const auto P = theme->panelBg[colorIndex];

    titleLabel.setColour (juce::Label::backgroundColourId, P);
    trigNoteLabel.setColour (juce::Label::backgroundColourId, P);
    midiCtrlButton.setColour (juce::TextButton::buttonColourId, P);
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, P.brighter (0.21f));

    // Both children need the new index before their colorMapping() runs.
    snapshotButton.colorIndex = colorIndex;
    snapshotButton.colorMapping();
    chainerPanel.colorIndex = colorIndex;
    chainerPanel.colorMapping();

    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff959595));
    trigNoteLabel.setColour (juce::Label::textColourId, juce::Colour (0xff959595));
    repaint();
}

void QmPelo2_SnapMainPanel::resized()
{
    calcGuiBaseStuff();
}

// Shares are capped at the space they are cut from, so small sizes give zero rather than negative
// bounds. With W = 1002, the inner width 1000 splits into A = 650 for the chainer and Wr = 350 for
// the left column.
void QmPelo2_SnapMainPanel::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, (int) (0.03 * H));
    const int Wi = juce::jmax (0, W - 2), Hi = juce::jmax (0, H - 2 * m);

    const int A = juce::jmin ((int) (0.65 * Wi), Wi);
    const int Wr = Wi - A;
    const int B = juce::jmin ((int) (0.4 * Hi), Hi);
    const int c = juce::jmin ((int) (0.1 * B), B);

    const int D = juce::jmin ((int) (0.92 * (Hi - B)), Hi - B);
    const int e = juce::jmin ((int) (0.05 * D), D);
    snapshotButton.setBounds (1, m + Hi - D, Wr, D - e);

    const int f = juce::jmin ((int) (0.04 * Wr), Wr);
    const int g = juce::jmin ((int) (0.5 * (Wr - f)), Wr - f);
    titleLabel.setBounds (1 + f, m, Wr - f - g, B - c);

    const int h = juce::jmin ((int) (0.1 * g), g);
    // Takes the row's height as its width, which makes the switch square unless the space is too
    // narrow.
    const int s = juce::jmin (g - h, B - c);
    const int hx = 1 + Wr - g;
    midiCtrlButton.setBounds (hx + h, m, s, B - c);
    const int rest = g - h - s;
    const int k = juce::jmin ((int) (0.13 * rest), rest);
    const int n = juce::jmin ((int) (0.93 * (rest - k)), rest - k);
    // Aligned to the right edge of rest - k, so the spare width falls between the switch and the
    // label.
    trigNoteLabel.setBounds (hx + h + s + (rest - k) - n, m, n, B - c);

    const int A2 = juce::jmax (0, A - 2);
    const int p = juce::jmax (1, (int) (0.015 * A2));
    chainerPanel.setBounds (Wr + p + 2, m + 1, juce::jmax (0, A2 - p), juce::jmax (0, Hi - 2));
}
