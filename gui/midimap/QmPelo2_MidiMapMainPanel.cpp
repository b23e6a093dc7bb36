/*
 * Shows a summary of the note map as a cached image, next to a description, the map editor button
 * and the CC table panel. Changes to the map tree, updateDispImg and a return into the editor ask
 * for an asynchronous rebuild, while resizing rebuilds at once. Each rebuild reads the keys
 * afresh, fills columnTexts and draws them into the image that paint then copies to the screen.
 * The layout must be computed before the image, which takes its size and rows from it.
 */
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmHostType.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/styles/QmStyleFont.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

namespace
{
// Keys the map tree lacks read as no key.
constexpr int missingKey = 129;
constexpr int transposeSpan = 24;
constexpr int snapshotSpan = 11;
} // namespace

QmPelo2_MidiMapMainPanel::QmPelo2_MidiMapMainPanel (juce::ValueTree tree)
    : midiMapTree (std::move (tree))
{
    addAndMakeVisible (ccTablePanel);

    descLabel.setText ("Control the MidiFX Transpose,\nMidi Trigger, and Snapshot\nselection with midi note inputs.",
                       juce::dontSendNotification);
    descLabel.setJustificationType (juce::Justification::centredLeft);
    descLabel.setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    descLabel.setLookAndFeel (descStyle);
    descLabel.getProperties().set ("fontsize", 0.24);
    descLabel.getProperties().set ("fontface", "Regular");
    addAndMakeVisible (descLabel);

    mapEditorButton.setTooltip ("Opens the midi input mapping panel");
    mapEditorButton.setLookAndFeel (buttonStyle);
    mapEditorButton.getProperties().set ("fontsize", 0.43);
    mapEditorButton.getProperties().set ("fontface", "Medium");
    mapEditorButton.setClickingTogglesState (false);
    mapEditorButton.onClick = [this]
    {
        if (auto* editor = QmEditorHost::find (*this))
            editor->openMidiMapWndw();
    };
    addAndMakeVisible (mapEditorButton);

    // No picture exists yet, so this call sets the colours and builds none.
    colorMapping();
    // ValueTree listeners belong to the handle they were added to, so the destructor must remove
    // this one from the same member.
    midiMapTree.addListener (this);
}

QmPelo2_MidiMapMainPanel::~QmPelo2_MidiMapMainPanel()
{
    // Listening stops before the pending update is cancelled, so no tree change can queue another
    // one in between.
    midiMapTree.removeListener (this);
    cancelPendingUpdate();
    descLabel.setLookAndFeel (nullptr);
    mapEditorButton.setLookAndFeel (nullptr);
}

void QmPelo2_MidiMapMainPanel::colorMapping()
{
    const auto p = theme->panelBg[colorIndex];
    descLabel.setColour (juce::Label::backgroundColourId, p);
    setButtonColours (mapEditorButton, p, juce::Colour (0xffc0c0c0), juce::Colour (0xffa9a9a9), juce::Colour (0xff202020));

    // The child's index must be set before its colorMapping runs, because that call reads it.
    ccTablePanel.colorIndex = colorIndex;
    ccTablePanel.colorMapping();

    // The picture carries the page colour and the plate of the colour mode.
    if (picture.isValid())
        createImg();

    repaint();
}

void QmPelo2_MidiMapMainPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Many changes in a row leave a single pending update, so the picture is rebuilt once, after
    // the last of them.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QmPelo2_MidiMapMainPanel::updateDispImg()
{
    triggerAsyncUpdate();
}

void QmPelo2_MidiMapMainPanel::handleAsyncUpdate()
{
    createImg();
    repaint();
}

void QmPelo2_MidiMapMainPanel::parentHierarchyChanged()
{
    // This is also called when the page is taken out of the editor; without an editor the local
    // trigger note cannot be read, so nothing is queued then.
    if (QmEditorHost::find (*this) != nullptr)
        triggerAsyncUpdate();
}

void QmPelo2_MidiMapMainPanel::resized()
{
    calcGuiBaseStuff();
    createImg();
}

void QmPelo2_MidiMapMainPanel::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, (int) (0.03 * H));
    const int w = juce::jmax (0, W - 2), h = juce::jmax (0, H - 2 * m);

    // The table panel is cut from the right edge first. The other parts then take shares of what
    // is left, with r as the remaining width and x as the next free left edge.
    const int cc = juce::jmin (w, (int) (0.235 * w));
    ccTablePanel.setBounds (1 + w - cc, m, cc, h);
    int r = w - cc;

    const int d = juce::jmin (r, (int) (0.285 * r));
    descLabel.setBounds (1, m, d, h);
    r -= d;
    int x = 1 + d;

    const int gap = juce::jlimit (juce::jmin (2, r), r, (int) (0.03 * r));
    r -= gap;
    x += gap;

    const int b = juce::jmin (r, (int) (0.19 * r));
    const int bx = (int) (0.1 * b), by = (int) (0.27 * h);
    mapEditorButton.setBounds (x + bx, m + by, juce::jmax (0, b - 2 * bx), juce::jmax (0, h - 2 * by));
    r -= b;
    x += b;

    const int gap2 = juce::jmin (r, (int) (0.05 * r));
    r -= gap2;
    x += gap2;
    // On a page of 1012 by 110 the table panel takes 237, the description 220 and the button's
    // column 102. The picture gets 414 by 104 from x 360 and ends at 774, where the table panel
    // begins.
    pictureArea = { x, m, juce::jmax (0, r), h };

    const int a = (int) (0.05 * h);
    const int rh = juce::jmax (0, h - 2 * a);
    const int c1 = juce::jmin (r, (int) ((float) r * 0.33333334f));
    const int c2 = juce::jmin (r - c1, (int) (0.5 * (r - c1)));
    // Rows are relative to the picture, not to the page, so they start at x 0. The last one takes
    // what rounding leaves: a width of 414 splits into 138, 138 and 138.
    pictureRows[0] = { 0, a, c1, rh };
    pictureRows[1] = { c1, a, c2, rh };
    pictureRows[2] = { c1 + c2, a, juce::jmax (0, r - c1 - c2), rh };

    for (auto& row : pictureRows)
        if (row.isEmpty())
            row = {};
}

int QmPelo2_MidiMapMainPanel::shownTriggerKey() const
{
    if (auto* editor = QmEditorHost::find (*this))
    {
        auto& state = editor->getPluginProcessor().getValueTreeState();
        auto* local = state.getRawParameterValue ("miditrig_glblcl");
        auto* note = state.getRawParameterValue ("miditrig_localnote");

        // Both parameters must exist and the switch must be above 0.5; otherwise the key from the
        // map tree is shown.
        if (local != nullptr && note != nullptr && local->load() > 0.5f)
        {
            const float n = note->load();
            return std::isfinite (n) ? (int) n : missingKey;
        }
    }

    // Read through text, so a key stored as a number or as a string gives the same integer.
    return midiMapTree.getProperty (mapKeys[2], missingKey).toString().getIntValue();
}

void QmPelo2_MidiMapMainPanel::createImg()
{
    buildPicture (pictureScale);
}

void QmPelo2_MidiMapMainPanel::buildPicture (float pixelScale)
{
    const auto group = QmNoteNames::groupOf (QmHostType::current());
    const auto key = [this] (int k) { return midiMapTree.getProperty (mapKeys[(size_t) k], missingKey).toString().getIntValue(); };

    columnTexts[0] = { "Midi Transpose", QmNoteNames::keyRangeCaption (key (0), transposeSpan, group) };
    columnTexts[1] = { "Midi Snapshot", QmNoteNames::keyRangeCaption (key (1), snapshotSpan, group) };
    columnTexts[2] = { "Midi Trigger", QmNoteNames::mappedKeyName (shownTriggerKey(), group) };

    // Remembered so that createImg rebuilds at the scale last used and paint can tell when the
    // screen's scale differs.
    pictureScale = pixelScale;
    // At least one pixel each way, so a page without room still gets a valid image.
    const int w = juce::jmax (1, pictureArea.getWidth()), h = juce::jmax (1, pictureArea.getHeight());
    juce::Image image (juce::Image::RGB, juce::jmax (1, juce::roundToInt ((float) w * pixelScale)),
                       juce::jmax (1, juce::roundToInt ((float) h * pixelScale)), true);
    juce::Graphics g (image);
    // The pixel size is rounded, so the exact ratio is used instead of pixelScale: 101 wide at
    // scale 1.25 gives 126 pixels and a factor of 126/101. Drawing below stays in page units and
    // fills the image to its edge.
    g.addTransform (juce::AffineTransform::scale ((float) image.getWidth() / (float) w,
                                                  (float) image.getHeight() / (float) h));

    // The image has no alpha channel, so the page colour is painted in for the translucent plate
    // to blend with.
    g.fillAll (theme->panelBg[colorIndex]);

    // Colour mode 2 has a grey plate under lighter grey text; every other one a light blue.
    const bool grey = colorIndex == 2;
    const auto plate = grey ? juce::Colour (0xff202020).brighter (1.3f) : juce::Colour (0xffbbdbf3).brighter (0.3f);
    const auto text = grey ? plate.brighter (1.0f) : plate;

    g.setColour (plate.withAlpha (0.115f));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) pictureArea.getWidth(), (float) pictureArea.getHeight(), 4.0f);

    g.setColour (text.withAlpha (0.59f));
    g.setFont (QmStyleFont::points ("Regular", 0.24f * (float) pictureRows[0].getHeight()));

    for (size_t c = 0; c < pictureRows.size(); ++c)
    {
        const auto row = pictureRows[c];
        // The title gets the upper half, rounded down, and the value the rest: a row 45 high
        // splits into 22 and 23.
        const int th = juce::jmin (row.getHeight(), (int) (0.5 * row.getHeight()));
        const auto titleArea = row.withHeight (th);
        const auto valueArea = row.withTrimmedTop (th);

        g.drawFittedText (columnTexts[c].title, titleArea, juce::Justification::centred, 1, 0.5f);
        g.drawFittedText (columnTexts[c].value, valueArea, juce::Justification::centred, 1, 0.5f);
    }

    picture = image;
}

void QmPelo2_MidiMapMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);

    // Built for the pixel scale it is shown at, so it stays sharp at every editor size.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // Small rounding differences in the scale are ignored, so an unchanged display does not
    // rebuild the image on every paint.
    if (picture.isValid() && std::abs (scale - pictureScale) > 1.0e-3f && scale > 0.0f)
        buildPicture (scale);

    if (picture.isValid())
        g.drawImage (picture, pictureArea.toFloat());
}
