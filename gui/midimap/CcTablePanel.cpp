/*
 * Lets the user save the processor's controller table to a file or load one in its place. Both
 * buttons enter saveLoadCcTable, which finds the editor and opens a chooser; the answer comes back
 * later and goes to saveChosen or loadChosen. A save writes tableCopy, taken when the button was
 * clicked, while a load fills tableCopy from the file and hands it to the processor. Failures end
 * in a message window.
 */
#include "gui/midimap/CcTablePanel.h"

#include "files/QmQuotedText.h"
#include "gui/base/QmEditorHost.h"
#include "plugin/PluginProcessor.h"

namespace
{
const juce::Colour captionColour (0xffc0c0c0);

// The chooser's start: the folder of the last save, or the dialog's own default.
juce::File folderOf (const juce::String& path)
{
    // A path that is not absolute, such as an empty one, gives the empty file, since a juce::File
    // must be built from an absolute path.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

CcTablePanel::CcTablePanel()
{
    titleLabel.setText ("Midi CC Table", juce::dontSendNotification);
    titleLabel.setLookAndFeel (titleStyle);
    titleLabel.getProperties().set ("fontsize", 0.99);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, captionColour);
    addAndMakeVisible (titleLabel);

    for (auto* button : { &saveButton, &loadButton })
    {
        button->setLookAndFeel (buttonStyle);
        button->getProperties().set ("fontsize", 0.6);
        button->setClickingTogglesState (false);
        addAndMakeVisible (button);
    }

    saveButton.onClick = [this] { saveLoadCcTable (true); };
    loadButton.onClick = [this] { saveLoadCcTable (false); };
    colorMapping();
}

CcTablePanel::~CcTablePanel()
{
    // The chooser goes first, so its callback cannot run on a half-destroyed panel. The styles are
    // declared after the label and buttons and therefore die before them, so each component lets
    // go of its style here.
    chooser.reset();
    titleLabel.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
    loadButton.setLookAndFeel (nullptr);
}

void CcTablePanel::colorMapping()
{
    const auto p = theme->panelBg[colorIndex];
    titleLabel.setColour (juce::Label::backgroundColourId, p);

    for (auto* button : { &saveButton, &loadButton })
        setButtonColours (*button, p, juce::Colour (0xffc0c0c0), juce::Colour (0xffa9a9a9), juce::Colour (0xff202020));

    repaint();
}

void CcTablePanel::resized()
{
    // Two pixels stay free on each side. At 214 by 106 the inner area is 210 by 102, the left
    // strip takes 14 and the separator stands at x 16.
    const int iw = juce::jmax (0, getWidth() - 4), ih = juce::jmax (0, getHeight() - 4);
    const int s = juce::jmin (iw, (int) (0.07 * iw));

    separator.clear();
    separator.addRectangle ((float) (2 + s), 2.0f, 1.0f, (float) ih);

    int rw = iw - s;
    // When fewer than three pixels are left the gap takes them all, so rw ends at 0 and not below.
    const int gap = rw < 3 ? rw : 2;
    const int x1 = 2 + s + gap;
    rw -= gap;

    const int tl = juce::jmin (ih, (int) (0.3 * ih));
    titleLabel.setBounds (x1, 2, rw, tl);

    const int rh = ih - tl;
    // The lower limit is itself cut to rh, because jlimit needs its lower bound not to exceed the
    // upper one.
    const int vg = juce::jlimit (juce::jmin (2, rh), rh, (int) (0.3 * rh));
    // With the inner height of 102, the title takes 30 and the gap 21, so the buttons start at y
    // 54 and are 49 high.
    const int top = 2 + tl + 1 + vg;
    const int bh = juce::jmax (0, rh - vg - 2);
    const int hw = juce::jmin (rw, (int) (0.5 * rw));
    const int lw = rw - hw;
    // The insets centre each button in its half: halves of 97 give insets of 14 and buttons 69
    // wide.
    const int inL = (int) (0.15 * lw), inR = (int) (0.15 * hw);

    saveButton.setBounds (x1 + inL, top, juce::jmax (0, lw - 2 * inL), bh);
    loadButton.setBounds (x1 + lw + inR, top, juce::jmax (0, hw - 2 * inR), bh);
}

void CcTablePanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);

    if (! separator.isEmpty())
    {
        g.setColour (juce::Colour (0xff505050));
        g.fillPath (separator);
    }
}

void CcTablePanel::saveLoadCcTable (bool save)
{
    auto* editor = QmEditorHost::find (*this);

    if (editor == nullptr)
        return;

    auto& processor = editor->getPluginProcessor();

    QmDesktopServices::ChooserRequest request;
    request.start = folderOf (processor.ccTableFolder);
    request.wildcard = QmCcTableFile::wildcard;
    request.parent = &editor->getEditorComponent();

    if (save)
    {
        // Copied before the dialog opens, so the file holds the table as it was at the click,
        // whatever changes while the user picks a name.
        tableCopy = processor.ccParamMap;
        request.title = saveTitle;
        request.mode = QmDesktopServices::ChooserMode::saveFile;
        request.warnAboutOverwriting = true;
    }
    else
    {
        request.mode = QmDesktopServices::ChooserMode::openFile;
    }

    // Replacing the last chooser closes it; an answer after the panel went never comes.
    chooser = QmDesktopServices::current().launchChooser (request, [this, save] (const juce::File& chosen)
    {
        chooser.reset();

        // An empty file means nothing was chosen, so neither the table nor the disk is touched.
        if (chosen == juce::File())
            return;

        if (save)
            saveChosen (chosen);
        else
            loadChosen (chosen);
    });

    (save ? saveButton : loadButton).setState (juce::Button::buttonNormal);
}

void CcTablePanel::saveChosen (const juce::File& chosen)
{
    // Looked up again because the answer arrives later, when the panel may no longer sit in an
    // editor.
    auto* editor = QmEditorHost::find (*this);

    if (editor == nullptr)
        return;

    // The path as the user chose it: rewriting it into a "legal" name would move the file
    // into another, possibly new, folder.
    const auto target = QmCcTableFile::targetFor (chosen);

    if (const auto saved = QmCcTableFile::write (target, tableCopy); saved.failed())
    {
        openMessageWndw (saved.explain (saveFailedMessage), saveButton);
        return;
    }

    auto& processor = editor->getPluginProcessor();
    // Reached after a successful write only, so a failed save leaves the remembered folder alone.
    // A load does not change it either.
    processor.ccTableFolder = target.getParentDirectory().getFullPathName();
    processor.updateAndSaveSettingFile();
}

void CcTablePanel::loadChosen (const juce::File& chosen)
{
    auto* editor = QmEditorHost::find (*this);

    if (editor == nullptr)
        return;

    const auto table = QmCcTableFile::read (chosen);

    // Returning here leaves both tableCopy and the processor's table as they were.
    if (! table.has_value())
    {
        openMessageWndw (QmQuotedText::headlineWithPlace (loadFailedMessage, chosen), loadButton);
        return;
    }

    tableCopy = *table;
    editor->getPluginProcessor().setCcTable (tableCopy);
}
