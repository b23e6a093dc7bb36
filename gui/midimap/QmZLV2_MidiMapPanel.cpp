/*
 * Edits the keys of the MIDI input map and draws where they lie on a keyboard. A choice in a map
 * box goes through MapMenuIsChanged into the shared tree, and the next paint reads it back from
 * there through storedKey and getMarks, so the picture follows the tree and not the boxes. The
 * local note and the Global/Local switch are bound to parameters instead. Boxes, captions, tree
 * properties and default keys share one index: 0 transpose, 1 snapshot, 2 trigger. Painting relies
 * on the geometry that resized computes.
 */
#include "gui/midimap/QmZLV2_MidiMapPanel.h"

#include "gui/styles/QmStyleFont.h"
#include "params/QmParamLabels.h"

#include <cmath>

namespace
{
const juce::Colour boxText (0xffeeeeee);
// Used while the tree has no value for a key, in the order of mapKeys.
const int defaultKeys[] = { 60, 36, 48 };
const char* const bracketCaptions[] = { "Midi Transpose", "Snapshot", "Midi Trigger" };

// Rejects 128, which "----" stores, as well as the -1 of a box without a selection.
bool isKey (int k) noexcept
{
    return k >= 0 && k <= 127;
}

// A bracket open towards the keys: down the left side, across the bottom, up the right side.
juce::Path bracketPath (juce::Rectangle<float> r)
{
    juce::Path p;
    p.startNewSubPath (r.getTopLeft());
    p.lineTo (r.getBottomLeft());
    p.lineTo (r.getBottomRight());
    p.lineTo (r.getTopRight());
    return p;
}
} // namespace

QmZLV2_MidiMapPanel::QmZLV2_MidiMapPanel (juce::ValueTree tree)
    : midiMapTree (std::move (tree))
{
    // Black keys get the full length of the white ones, so they too reach down to the marks drawn
    // under the keyboard.
    keyboard.setBlackNoteLengthProportion (1.0f);
    addAndMakeVisible (keyboard);

    const char* const captionTexts[] = { "Midi Transpose (Uses 25 keys)", "Snapshot Change (Uses 12 keys)",
                                         "Midi Trigger(Uses 1 key)" };
    const char* const boxNames[] = { "Midi Transp", "Midi Snapshot", "Midi Trig" };

    const auto setUpBox = [this] (QmComboBox& box, const juce::String& name)
    {
        box.setName (name);
        box.setLookAndFeel (boxStyle);
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centred);
        box.setScrollWheelEnabled (true);
        box.setTextWhenNothingSelected ("----");
        box.setColour (juce::ComboBox::textColourId, boxText);
        box.setColour (juce::ComboBox::outlineColourId, fillColour.brighter (0.3f));
        box.setColour (juce::ComboBox::backgroundColourId, fillColour.darker (0.3f));
        box.addListener (this);
        addAndMakeVisible (box);
    };

    // Item ids are note + 1; "----" is no key.
    for (int n = 0; n <= 96; n += 12)
        mapBoxes[0].addItem (getNoteStr (n), n + 1);
    // A JUCE combo box uses id 0 for no selection, hence the shift by one: note 0 has id 1, note
    // 127 has id 128, and "----" takes 129.
    for (int n = 0; n <= 120; ++n)
        mapBoxes[1].addItem (getNoteStr (n), n + 1);
    for (int n = 0; n <= 127; ++n)
    {
        // Notes go in from 0 without gaps and before "----", so an item's index equals its note.
        // The octave names in paint rely on this.
        mapBoxes[2].addItem (getNoteStr (n), n + 1);
        // Here too the index is the note, which markedTriggerKey uses. The attachment spreads the
        // parameter's range over the item count, so the items must be complete before
        // setAttachments, and an extra "----" would shift the notes.
        localNoteBox.addItem (getNoteStr (n), n + 1);
    }

    for (size_t b = 0; b < mapBoxes.size(); ++b)
    {
        auto& caption = captions[b];
        caption.setText (captionTexts[b], juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centred);
        caption.setEditable (false);
        caption.setColour (juce::Label::backgroundColourId, fillColour.darker (0.3f));
        caption.setColour (juce::Label::textColourId, boxText);
        addAndMakeVisible (caption);

        auto& box = mapBoxes[b];
        box.addItem ("----", noKeyItemId);
        setUpBox (box, boxNames[b]);
        box.getProperties().set ("index", (int) b);
        // The captured box is an element of a member array, so the reference stays good as long as
        // the callback exists.
        box.onChange = [this, &box] { MapMenuIsChanged (&box); };

        // A stored key without an item (not a C for the transpose box, past 120 for the
        // snapshot box, "----") leaves the box showing "----" and the stored key as it is.
        const int v = storedKey (b);

        // Key 60 looks up id 61, and 128 finds id 129, the "----" item. The selection is notified
        // later, when MapMenuIsChanged writes the same key back; a default taken for a missing
        // property thereby gets into the tree.
        if (box.indexOfItemId (v + 1) >= 0)
            box.setSelectedId (v + 1, juce::sendNotificationAsync);
    }

    setUpBox (localNoteBox, "Local Note");
    // The attachment stores the local note, so only the trigger mark has to be redrawn.
    localNoteBox.onChange = [this] { repaint(); };

    trigModeButton.setClickingTogglesState (true);
    trigModeButton.setLookAndFeel (choiceStyle);
    trigModeButton.setTooltip ("Sets the midi trig note mode");
    trigModeButton.getProperties().set ("choice1", QmParamLabels::globalLocal()[0]);
    trigModeButton.getProperties().set ("choice2", QmParamLabels::globalLocal()[1]);
    trigModeButton.getProperties().set ("bgcolor", fillColour.darker (0.3f).toString());
    trigModeButton.getProperties().set ("fontsize", 0.65);
    setButtonColours (trigModeButton, fillColour.darker (0.3f), juce::Colour (0xffc0c0c0), juce::Colour (0xffc0c0c0),
                      fillColour.darker (0.6f));
    // This runs for parameter changes as well as for clicks, because the attachment sets the
    // toggle with a notification.
    trigModeButton.onClick = [this]
    {
        applySwitchState();
        repaint();
    };
    addAndMakeVisible (trigModeButton);

    applySwitchState();
}

QmZLV2_MidiMapPanel::~QmZLV2_MidiMapPanel()
{
    // Attachments go first, while the controls they listen to still exist. The styles are declared
    // after the controls and released before them, so each control must let go of its style here.
    glblclAttachment.reset();
    localNoteAttachment.reset();
    trigModeButton.setLookAndFeel (nullptr);
    localNoteBox.setLookAndFeel (nullptr);

    for (auto& box : mapBoxes)
        box.setLookAndFeel (nullptr);
}

void QmZLV2_MidiMapPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    localNoteAttachment.reset();
    glblclAttachment.reset();
    localNoteAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "miditrig_localnote",
                                                                                                    localNoteBox);
    glblclAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "miditrig_glblcl",
                                                                                               trigModeButton);
    // The attachment triggers onClick only if it changes the toggle, so the visible box is set
    // here for a value that already matched.
    applySwitchState();
}

// The two boxes share the same bounds, and exactly one of them is visible: the local note when the
// switch is on, the global key when it is off.
void QmZLV2_MidiMapPanel::applySwitchState()
{
    const bool local = trigModeButton.getToggleState();
    mapBoxes[2].setVisible (! local);
    localNoteBox.setVisible (local);
}

int QmZLV2_MidiMapPanel::storedKey (size_t box) const
{
    // The value passes through a string, so a number and its text form read alike. Nothing is
    // limited here; getMarks filters the result with isKey.
    return midiMapTree.getProperty (mapKeys[box], defaultKeys[box]).toString().getIntValue();
}

int QmZLV2_MidiMapPanel::markedTriggerKey() const
{
    // The item index serves as the note, since the local box lists the notes from 0. Without a
    // selection it is -1 and no mark is drawn.
    return trigModeButton.getToggleState() ? localNoteBox.getSelectedItemIndex() : storedKey (2);
}

void QmZLV2_MidiMapPanel::MapMenuIsChanged (QmComboBox* box)
{
    if (box == nullptr)
        return;

    // A box showing no item has nothing to store.
    const int id = box->getSelectedId();

    if (id <= 0)
        return;

    // The limit keeps the property from indexing past mapKeys; a box without "index" would count
    // as the transpose box.
    const int index = juce::jlimit (0, 2, (int) box->getProperties().getWithDefault ("index", 0));
    // The processor listens to this tree: it takes the new key and saves the settings itself.
    midiMapTree.setProperty (mapKeys[(size_t) index], id - 1, nullptr);
    // Needed because the marks come from the tree and not from the box.
    repaint();
}

void QmZLV2_MidiMapPanel::resized()
{
    // The upper 65 % holds the keyboard and its marks, the rest the boxes. For 1100 x 310, U is
    // 201.
    const int W = getWidth(), H = getHeight();
    const int U = (int) (0.65 * H);
    upperArea = { 0, 0, W, U };
    lowerArea = { 0, U, W, juce::jmax (0, H - U) };

    // The 128 keys include 75 white ones, ten octaves of 7 plus C to G, and keyWidth is the width
    // of one. For W = 1100 it is about 14.01, which makes the keyboard 1052 wide, centred at x =
    // 24.
    keyWidth = juce::jmax (1.0f, 0.013f * ((float) W - 0.02f * (float) W));
    const int kw = juce::roundToInt (75.0f * keyWidth + 1.0f);
    const int kh = juce::roundToInt (0.45 * 0.7 * U);
    keyboard.setKeyWidth (keyWidth);
    keyboard.setBounds (juce::roundToInt ((float) W / 2.0f - (float) kw / 2.0f), juce::roundToInt (0.15 * U), kw, kh);

    // Three columns of width c with gaps g are centred in the lower area. For 1100 x 310: c = 323,
    // g = 43 and x0 = 22, so they start at 22, 388 and 754. Each box is about a third of its
    // column, here 111 wide.
    const int mH = (int) (0.01 * W), mV = (int) (0.2 * (H - U));
    const int iw = juce::jmax (0, W - 2 * mH), ih = juce::jmax (0, (H - U) - 2 * mV);
    const int T = U + mV;
    const int c = (int) (0.3 * iw), g = (int) (0.04 * iw);
    const int x0 = mH + (int) ((iw - 3 * c - 2 * g) * 0.5);
    const int hl = juce::jmin (ih, (int) (0.4 * ih));
    const int hb = juce::jmin (ih - hl, (int) (0.65 * (ih - hl)));
    const int wb = juce::jmax (0, c - 2 * (int) (0.33 * c));

    for (size_t b = 0; b < mapBoxes.size(); ++b)
    {
        const int x = x0 + (int) b * (c + g);
        captions[b].setBounds (x, T, c, hl);
        // The captions grow with the window like everything else in it.
        captions[b].setFont (QmStyleFont::height ("Medium", 0.5f * (float) hl).withStyle (juce::Font::plain));
        mapBoxes[b].setBounds (x + c / 2 - wb / 2, T + ih - hb, wb, hb);
    }

    localNoteBox.setBounds (mapBoxes[2].getBounds());

    const auto trigBox = mapBoxes[2].getBounds();
    const int sw = (int) (0.8 * wb), sh = (int) (0.9 * hb);
    // The switch fits into the room right of the trigger box: at W = 1100 the box ends at 971 and
    // the switch runs from 987 to 1075, inside a column that ends at 1077.
    trigModeButton.setBounds (trigBox.getRight() + (int) (0.15 * wb), trigBox.getY() + hb / 2 - sh / 2, sw, sh);

    const auto kb = keyboard.getBounds().toFloat();
    const float rowBottom = kb.getY() - 0.07f * kb.getHeight();
    // The smaller value wins, so the row's height can't fall below zero when the keyboard lies
    // near the top.
    const float rowTop = juce::jmin (rowBottom, (float) (int) (0.02 * H));
    labelRow = { 0.0f, rowTop, (float) W, rowBottom - rowTop };
}

QmZLV2_MidiMapPanel::Marks QmZLV2_MidiMapPanel::getMarks() const
{
    Marks marks;
    const auto kb = keyboard.getBounds().toFloat();
    const auto ks = [this] (int n) { return keyboard.getKeyStartPosition (n); };
    const float top = kb.getBottom() + 3.0f;
    // Brackets are kept shorter than the trigger leader so that its caption fits below them. With
    // a keyboard 63 high they reach about 24 down, while the leader is 72 long and its caption
    // starts at 43.
    const float bracketHeight = juce::jmax (0.0f, 0.45f * kb.getHeight() - 4.0f);

    // The stored key counts, even if its box has no item for it. The start of key 25, measured
    // from key 0, serves as the width of the 25-key range, less 2 pixels at either end.
    if (const int tp = storedKey (0); isKey (tp))
        marks.transpose = juce::Rectangle<float> { kb.getX() + ks (tp) + 2.0f, top, juce::jmax (0.0f, ks (25) - 4.0f), bracketHeight };

    if (const int snap = storedKey (1); isKey (snap))
        marks.snapshot = juce::Rectangle<float> { kb.getX() + ks (snap) + 1.0f, top, juce::jmax (0.0f, ks (12) - 2.0f), bracketHeight };

    if (const int t = markedTriggerKey(); isKey (t))
    {
        // The rectangle extends right from the middle of the key in both cases; paint mirrors it
        // when triggerLeadsLeft is set. The width of 18 keys is room for the caption, which would
        // run off the right end for high keys.
        marks.trigger = juce::Rectangle<float> { kb.getX() + ks (t) + 0.5f * keyWidth, top, juce::jmax (0.0f, ks (18)),
                                                 juce::jmax (0.0f, 1.21f * kb.getHeight() - 4.0f) };
        marks.triggerLeadsLeft = t >= 64;
    }

    return marks;
}

void QmZLV2_MidiMapPanel::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
    g.setColour (fillColour.darker (0.8f));
    g.drawLine (0.0f, (float) lowerArea.getY(), (float) getWidth(), (float) lowerArea.getY(), 1.0f);

    const auto labelColour = fillColour.brighter (0.6f);
    const auto markColour = fillColour.brighter (0.5f);
    const auto captionColour = fillColour.brighter (0.9f);
    const auto kb = keyboard.getBounds().toFloat();

    // Octave names over every C.
    g.setColour (labelColour);
    g.setFont (QmStyleFont::height ("Medium", 0.5f * labelRow.getHeight()));

    for (int n = 0; n <= 120; n += 12)
    {
        const juce::Rectangle<float> cell (kb.getX() + keyboard.getKeyStartPosition (n), labelRow.getY(), keyWidth,
                                           labelRow.getHeight());
        // The trigger box supplies the names, with the note as item index.
        g.drawFittedText (mapBoxes[2].getItemText (n), cell.toNearestInt(), juce::Justification::centred, 1, 0.5f);
    }

    const auto marks = getMarks();
    const auto stroke = juce::PathStrokeType (1.2f);
    bool anyMark = false;

    for (const auto& [mark, caption] : { std::pair (marks.transpose, bracketCaptions[0]),
                                         std::pair (marks.snapshot, bracketCaptions[1]) })
    {
        if (! mark.has_value())
            continue;

        const auto area = *mark;
        anyMark = true;
        g.setColour (markColour);
        g.strokePath (bracketPath (area), stroke);

        g.setColour (captionColour);
        g.setFont (QmStyleFont::height ("Medium", 0.55f * area.getHeight()));
        // The lowest 15 % is left out so that the caption stays clear of the bracket's bottom
        // line.
        const auto textArea = area.withHeight (juce::jmax (0.0f, area.getHeight() - 0.15f * area.getHeight()));
        g.drawFittedText (caption, textArea.toNearestInt(), juce::Justification::centred, 1, 0.3f);
    }

    if (marks.trigger.has_value())
    {
        anyMark = true;
        const auto r = *marks.trigger;
        const float dir = marks.triggerLeadsLeft ? -1.0f : 1.0f;

        juce::Path leader;
        leader.startNewSubPath (r.getTopLeft());
        leader.lineTo (r.getBottomLeft());
        leader.lineTo (r.getX() + dir * r.getWidth(), r.getBottom());
        g.setColour (markColour);
        g.strokePath (leader, stroke);

        // For a leader to the left the text area moves by its full width and ends at the key's
        // line. It covers the lower 40 % of the mark, just above the horizontal stroke.
        const juce::Rectangle<float> textArea (marks.triggerLeadsLeft ? r.getX() - r.getWidth() : r.getX(),
                                               r.getY() + 0.6f * r.getHeight(), r.getWidth(), 0.4f * r.getHeight());
        g.setColour (captionColour);
        g.setFont (QmStyleFont::height ("Medium", 0.19f * r.getHeight()));
        g.drawFittedText (bracketCaptions[2], textArea.toNearestInt(), juce::Justification::centred, 1, 0.3f);
    }

    const int U = lowerArea.getY();
    const int y2 = U - 1;
    // Repeats the trigger mark's offset and height from getMarks, even if no trigger is shown, so
    // the footnote keeps its place; change both together. With the keyboard's bottom at 93 and its
    // height 63, y1 is 178 and y2 is 200 for U = 201.
    const int y1 = juce::jmin (y2, (int) (kb.getBottom() + 3.0f + juce::jmax (0.0f, 1.21f * kb.getHeight() - 4.0f)
                                          + 0.5f * labelRow.getHeight()));

    g.setColour (anyMark ? captionColour : labelColour);
    g.setFont (QmStyleFont::height ("Medium", 0.59f * (float) (y2 - y1)));
    g.drawFittedText (footnote, 0, y1, getWidth(), y2 - y1, juce::Justification::centred, 1, 0.3f);
}
