/*
 * Runs the plug-in window by laying its content out at a fixed 1140 x 650 and scaling that picture
 * to the window's width. The processor's stored scale sets the width, the "bottompanel" property
 * then sets the height, and each resize with a positive width feeds a new scale back to the
 * processor. Commands from the processor are passed on to the panels inside the main panel, with
 * the Undo and Redo refresh going through a short timer. Closing the editor writes the size and
 * settings a last time.
 */
#include "gui/base/PluginEditor.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/base/QmPelorin2_MainPanel.h"
#include "gui/files/QmDesktopServices.h"
#include "gui/files/QmPresetArchive.h"
#include "gui/files/QmSafeFileWriter.h"

namespace
{
constexpr int undoRedoRefreshMs = 20;
// The part of the design height shown with the bottom pages hidden, as the window height
// takes it (the single-precision constant, widened).
constexpr double hiddenHeightShare = (double) Qmpelorin2AudioProcessorEditor::hiddenBottomShare;
} // namespace

// The member initialisers read owner rather than pluginProcessor, because that reference is
// declared after them and is not bound yet.
Qmpelorin2AudioProcessorEditor::Qmpelorin2AudioProcessorEditor (Qmpelorin2AudioProcessor& owner)
    : AudioProcessorEditor (owner),
      bgComp (theme->base[0]),
      uiStateTree (owner.uiStateTree),
      midiMapWindow ("Midi Input Map", juce::Colours::black, juce::DocumentWindow::closeButton, false),
      midiMapPanel (owner.midiMapTree),
      pluginProcessor (owner)
{
    midiMapWindow.setComponentID ("midimap");
    midiMapPanel.setSize (100, 100);
    midiMapPanel.setAttachments (owner.getValueTreeState());
    // The panel stays a member of the editor, so the window must not delete it; false keeps the
    // window from taking its size from the content, as openMidiMapWndw sets the bounds.
    midiMapWindow.setContentNonOwned (&midiMapPanel, false);
    midiMapWindow.setAlwaysOnTop (true);
    midiMapWindow.setDropShadowEnabled (true);
    midiMapWindow.setDraggable (true);
    midiMapWindow.setUsingNativeTitleBar (false);
    midiMapWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    mainPanel = std::make_unique<QmPelorin2_MainPanel> (owner, uiStateTree, owner.colorModeIndex);
    addAndMakeVisible (*mainPanel);
    mainPanel->colorIndex = owner.colorModeIndex;
    mainPanel->colorMapping();

    // Needs the main panel to exist: setSize calls resized at once, and that is where the panel
    // gets its bounds and transform.
    handleMainWndwSize();
    updateResizeCorner (owner.resizeRightCorner);

    owner.resetStepInput();

    addAndMakeVisible (bgComp);
    bgComp.toBack();
}

Qmpelorin2AudioProcessorEditor::~Qmpelorin2AudioProcessorEditor()
{
    {
        // The timers stop before the final save, while the editor still has its size to store.
        const juce::ScopedLock lock (editorLock);
        stopTimer (sizeStoreTimer);
        stopTimer (undoRedoTimer);
        pluginProcessor.setLastWidthHeight (getWidth(), getHeight());
        pluginProcessor.storeScaleFactor ((float) getWidth() / (float) designWidth);
        pluginProcessor.updateAndSaveSettingFile();
    }

    // The panel is declared after the window and so is destroyed first; the window lets go of it
    // while both are still whole.
    midiMapWindow.clearContentComponent();
}

// A tree without the property counts as shown. Going through text makes the number 1 and the text
// "1" equal, which matters because a ValueTree read from XML holds its properties as text.
bool Qmpelorin2AudioProcessorEditor::isBottomShown() const
{
    return uiStateTree.getProperty ("bottompanel", 1).toString().getIntValue() == 1;
}

void Qmpelorin2AudioProcessorEditor::resized()
{
    const int w = getWidth();

    // Without a width there is no scale to work out, so the last one stays in force and nothing is
    // stored.
    if (w <= 0)
        return;

    // Only the width counts: 570 pixels give 0.5. Widths under 50 are treated as 50, which keeps
    // the scale above zero and the transform invertible.
    designScale = (float) juce::jmax (w, 50) / (float) designWidth;

    // Resizes come in bursts (a corner drag, a host resize): the file is written once they pause.
    if (pluginProcessor.storeScaleFactor (designScale))
        pluginProcessor.saveSettingsSoon();

    const auto transform = juce::AffineTransform::scale (designScale);

    // Both children keep the full design size whatever the window's height. With the bottom
    // hidden, their lower rows simply fall outside the window and are clipped.
    for (juce::Component* c : { static_cast<juce::Component*> (&bgComp), static_cast<juce::Component*> (mainPanel.get()) })
    {
        if (c != nullptr)
        {
            c->setBounds (0, 0, designWidth, designHeight);
            c->setTransform (transform);
        }
    }
}

void Qmpelorin2AudioProcessorEditor::handleMainWndwSize()
{
    // Copied first, because setSize runs resized, which stores a scale again while this method is
    // still working.
    const float factor = pluginProcessor.scaleFactor;
    // Rounded, so that a width stored as width / 1140 gives that width back: truncating
    // shrank the window by a pixel at every reopen for scales such as 0.7.
    setSize (juce::roundToInt (designWidth * factor), (int) (designHeight * factor));
    // Corrects the height for the bottom-panel state. A factor of 0.5 first gives 570 x 325, and
    // with the bottom hidden this call makes it 570 x 225.
    handleBottomPanel();
}

void Qmpelorin2AudioProcessorEditor::handleBottomPanel()
{
    // The width is passed back unchanged, so switching the bottom panel alters the height and
    // leaves the scale alone.
    const int w = getWidth();
    const double f = w / (double) designWidth;
    setSize (w, isBottomShown() ? (int) (designHeight * f) : (int) (designHeight * f * hiddenHeightShare));
}

void Qmpelorin2AudioProcessorEditor::updateResizeCorner (bool cornerOn)
{
    // The ratio is width over height: about 1.75 with the bottom shown (1140 / 650) and about 2.52
    // with it hidden (1140 / 451.75).
    const float shownHeight = isBottomShown() ? (float) designHeight : (float) designHeight * hiddenBottomShare;
    aspectRatio = designWidth / (double) shownHeight;

    // The width may run from 456 to 9120. Only the largest height follows the bottom-panel state,
    // 5200 when it is shown.
    setResizeLimits ((int) (designWidth * 0.4f), (int) (designHeight * 0.4f), designWidth * 8, (int) (shownHeight * 8.0f));
    // After the limits: setting limits makes the window resizable by the host again.
    setResizable (cornerOn, cornerOn);

    if (auto* c = getConstrainer())
        c->setFixedAspectRatio (aspectRatio);
}

void Qmpelorin2AudioProcessorEditor::showHideBottomPanel (bool show)
{
    // Written before the two calls below, since both read it back through isBottomShown. The null
    // undo manager keeps the switch out of the undo history.
    uiStateTree.setProperty ("bottompanel", show ? 1 : 0, nullptr);
    updateResizeCorner (pluginProcessor.resizeRightCorner);
    handleBottomPanel();

    if (mainPanel != nullptr)
    {
        // Set without notification, so a listener that calls this method is not triggered again.
        mainPanel->getMenuPanel().bottomButton.setToggleState (show, juce::dontSendNotification);
        // Called directly because the panel's bounds stay 1140 x 650 in either state, and setting
        // equal bounds would not make the framework call resized.
        mainPanel->resized();
    }
}

void Qmpelorin2AudioProcessorEditor::midiThruButtonIsClicked (bool on)
{
    // The choice lives in two places, the tree property and the processor's flag; both must be
    // written together or they drift apart.
    uiStateTree.setProperty ("midithru", on ? 1 : 0, nullptr);
    pluginProcessor.midiThruOn.store (on);
}

void Qmpelorin2AudioProcessorEditor::setStepInputOn (bool on)
{
    pluginProcessor.setStepInputOn (on);
}

void Qmpelorin2AudioProcessorEditor::openMidiMapWndw()
{
    const int w = getWidth(), h = getHeight();
    // Both measures come from the editor's width, in editor pixels since this window lies outside
    // the scaled panel. At 1140 x 650 it is 1003 x 376, placed at 69, 137.
    const int width = juce::jmax (0, (int) (0.88 * w));
    const int height = juce::jmax (0, (int) (0.33 * w));
    midiMapWindow.setBounds (w / 2 - width / 2, h / 2 - height / 2, width, height);
    addAndMakeVisible (midiMapWindow);
}

void Qmpelorin2AudioProcessorEditor::closeMidiMapWndw()
{
    // Taken out of the editor but not destroyed, so it can be added again. The page behind it is
    // then refreshed, if each panel on the way to it exists.
    removeChildComponent (&midiMapWindow);

    if (mainPanel != nullptr)
        if (auto* frame = mainPanel->getSeqModeMainPanel())
            if (auto* page = frame->getMidiMapMainPanel())
                page->updateDispImg();
}

void Qmpelorin2AudioProcessorEditor::closeModFloatWndw()
{
    if (mainPanel != nullptr)
        if (auto* frame = mainPanel->getSeqModeMainPanel())
            frame->closeModFloatWndw();
}

void Qmpelorin2AudioProcessorEditor::showMessageWndw (const juce::String& text)
{
    // The assignment deletes any earlier message window, which removes itself from the editor as
    // it goes.
    messageWindow = std::make_unique<QmMessageWindow> (text, juce::Colour (0xff202020), juce::Colour (0xffdddddd),
                                                       juce::Colours::black, juce::Colours::black,
                                                       juce::Colours::black, juce::Colours::black);
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (getLocalBounds());
}

void Qmpelorin2AudioProcessorEditor::closeMessageWndw()
{
    if (messageWindow != nullptr)
    {
        // Hidden rather than deleted, so a call made from one of the window's own callbacks does
        // not destroy it midway.
        messageWindow->setVisible (false);
        messageWindow->toBack();
    }
}

void Qmpelorin2AudioProcessorEditor::triggerUndoRedo (int redo)
{
    if (redo != 0)
        pluginProcessor.redo();
    else
        pluginProcessor.undo();
}

void Qmpelorin2AudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (mainPanel == nullptr)
        return;

    auto* frame = mainPanel->getSeqModeMainPanel();

    switch (commandId)
    {
        case Qmpelorin2AudioProcessor::editorCommandPresetChanged:
            mainPanel->presetChanged();
            break;

        // Each shift command takes two neighbouring ids, and the offset from the first is the
        // argument: the base id calls stepShift (0), the next one stepShift (1). A missing frame
        // or panel drops the command.
        case Qmpelorin2AudioProcessor::editorCommandShiftAcid:
        case Qmpelorin2AudioProcessor::editorCommandShiftAcid + 1:
            if (auto* panel = frame != nullptr ? frame->getAcidPanel() : nullptr)
                panel->stepShift (commandId - Qmpelorin2AudioProcessor::editorCommandShiftAcid);
            break;

        case Qmpelorin2AudioProcessor::editorCommandShiftM5816:
        case Qmpelorin2AudioProcessor::editorCommandShiftM5816 + 1:
            if (auto* panel = frame != nullptr ? frame->getM5816Panel() : nullptr)
                panel->stepShift (commandId - Qmpelorin2AudioProcessor::editorCommandShiftM5816);
            break;

        case Qmpelorin2AudioProcessor::editorCommandShiftStep16:
        case Qmpelorin2AudioProcessor::editorCommandShiftStep16 + 1:
            if (auto* panel = frame != nullptr ? frame->getStep16Panel() : nullptr)
                panel->stepShift (commandId - Qmpelorin2AudioProcessor::editorCommandShiftStep16);
            break;

        case Qmpelorin2AudioProcessor::editorCommandRefreshUndo:
            // Starting a running timer begins its delay anew, so a burst of these commands ends in
            // one refresh.
            startTimer (undoRedoTimer, undoRedoRefreshMs);
            break;

        case Qmpelorin2AudioProcessor::editorCommandStepInput:
        {
            // Clamped to the 16 steps before it serves as a button index: 17 selects button 15,
            // and -1 selects button 0.
            const int step = juce::jlimit (0, 15, pluginProcessor.stepInputPosition.load());
            mainPanel->getStepRecPanel().getStepButton (step).setToggleState (true, juce::dontSendNotification);
            break;
        }

        default:
            // 4 and 5 (the "Dark" mode shifts inside the processor) and anything else.
            break;
    }
}

void Qmpelorin2AudioProcessorEditor::timerCallback (int timerId)
{
    if (timerId == sizeStoreTimer)
    {
        // These timers repeat until stopped, so stopping first makes each start count for a single
        // callback.
        stopTimer (sizeStoreTimer);

        if (pluginProcessor.resizeRightCorner)
        {
            pluginProcessor.setLastWidthHeight (getWidth(), getHeight());
            pluginProcessor.storeScaleFactor ((float) getWidth() / (float) designWidth);
            pluginProcessor.updateAndSaveSettingFile();
        }
    }
    else if (timerId == undoRedoTimer)
    {
        stopTimer (undoRedoTimer);

        if (mainPanel != nullptr)
        {
            // The order matters: undo comes first in the pair, redo second.
            std::pair<bool, bool> states { pluginProcessor.isUndoReady(), pluginProcessor.isRedoReady() };
            mainPanel->getMenuPanel().setUndoRedoStates (states);
        }
    }
}

bool Qmpelorin2AudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // Accepts every drag, as the names are looked at only on the drop, in filesDropped.
    return true;
}

void Qmpelorin2AudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first file counts; the remembered current preset stays as it was.
    const juce::File file (files[0]);

    if (QmPresetArchive::hasArchiveName (file))
        loadPresetWithFile (file);
}

void Qmpelorin2AudioProcessorEditor::loadPresetWithFile (juce::File file)
{
    QmPresetArchive::load (file, pluginProcessor);
}

void Qmpelorin2AudioProcessorEditor::openPluginMenu (juce::Button*) {}
void Qmpelorin2AudioProcessorEditor::openPresetMenu (juce::Button*) {}
void Qmpelorin2AudioProcessorEditor::presetArrow (int) {}
void Qmpelorin2AudioProcessorEditor::savePreset (int) {}
void Qmpelorin2AudioProcessorEditor::loadMyPreset (int) {}
void Qmpelorin2AudioProcessorEditor::menuItemSelected (int) {}

void Qmpelorin2AudioProcessorEditor::resetWindowSize()
{
    setSize (designWidth, designHeight);
}

void Qmpelorin2AudioProcessorEditor::exportMidiRecordFile()
{
    juce::MidiMessageSequence track;
    // Text event type 3 is the track name in a standard MIDI file.
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "Clip Name"), 0.0);

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (24);
    midi.addTrack (track);

    // Built in memory first, so a failed conversion returns before any file is made.
    juce::MemoryOutputStream bytes;

    if (! midi.writeTo (bytes))
        return;

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("file.mid");

    if (QmSafeFileWriter::write (file, bytes.getMemoryBlock()).failed())
        return;

    // The callback holds its own copy of file, since it may run after this method has returned.
    // When the drag is refused, the file is deleted here instead.
    if (! QmDesktopServices::current().dragFilesOut ({ file.getFullPathName() }, this, [file] { file.deleteFile(); }))
        file.deleteFile();
}
