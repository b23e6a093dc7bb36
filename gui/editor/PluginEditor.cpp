#include "gui/editor/PluginEditor.h"

#include "files/QmQuotedText.h"
#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/base/QmProductInfo.h"
#include "files/QmBoundedFileReader.h"
#include "gui/files/QmManualPage.h"
#include "gui/files/QmPresetFolder.h"
#include "gui/widgets/QmOverWritePresetWndw.h"
#include "recorder/QmPelo2_TakesFolder.h"

namespace
{
constexpr int undoRedoRefreshMs = 20;
// A pasted state is only parsed (see menuItemSelected), then the size is stored.
constexpr int pasteSizeStoreMs = 200;
} // namespace

Qmpelorin2AudioProcessorEditor::Qmpelorin2AudioProcessorEditor (Qmpelorin2AudioProcessor& owner)
    : AudioProcessorEditor (owner),
      bgComp (theme->base[0]),
      uiStateTree (owner.uiStateTree),
      midiMapWindow ("Midi Input Map", juce::Colours::black, juce::DocumentWindow::closeButton, false),
      pluginProcessor (owner)
{
    midiMapWindow.setComponentID ("midimap");
    midiMapWindow.setAlwaysOnTop (true);
    midiMapWindow.setDropShadowEnabled (true);
    midiMapWindow.setDraggable (true);
    midiMapWindow.setUsingNativeTitleBar (false);
    midiMapWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    mainPanel = std::make_unique<QmPelorin2_MainPanel> (owner, uiStateTree, owner.colorModeIndex);
    addAndMakeVisible (*mainPanel);
    mainPanel->colorIndex = owner.colorModeIndex;
    mainPanel->colorMapping();

    handleMainWndwSize();
    updateResizeCorner (owner.resizeRightCorner);

    owner.resetStepInput();

    addChildComponent (bgComp);
    bgComp.toBack();
    showBackgroundWhereUncovered();

    // A press of the pointer is one undo step, however many controls it moves.
    owner.undoManager.followPointer (true);

    // A settings file that could not be read was moved aside, or settings could not be kept:
    // the first editor says so, and an open one says so when it happens.
    owner.settingsNotices.addChangeListener (this);
    showSettingsNotice();
}

void Qmpelorin2AudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showSettingsNotice();
}

void Qmpelorin2AudioProcessorEditor::showSettingsNotice()
{
    auto notice = pluginProcessor.claimSettingsFileNotice();

    if (notice.isEmpty())
        return;

    // Only what the window now shows is said; copies it does not name wait for the next editor.
    showMessageWndw (notice.getText());

    if (messageWindow != nullptr && messageWindow->isVisible())
        notice.markShown();
}

Qmpelorin2AudioProcessorEditor::~Qmpelorin2AudioProcessorEditor()
{
    // A write that fails as the editor closes is said by the next one.
    pluginProcessor.settingsNotices.removeChangeListener (this);
    pluginProcessor.undoManager.followPointer (false);

    {
        const juce::ScopedLock lock (editorLock);
        stopTimer (sizeStoreTimer);
        stopTimer (undoRedoTimer);
        pluginProcessor.setLastWidthHeight (getWidth(), getHeight());
        pluginProcessor.storeScaleFactor ((float) getWidth() / (float) designWidth);
        pluginProcessor.updateAndSaveSettingFile();
    }

    midiMapWindow.clearContentComponent();

    // A control held while the host closes the editor (a knob mid-drag, a snapshot or panel being
    // dragged) never sees its release: the framework would take the button for held and swallow the
    // first click of a reopened editor. Reading the real buttons lets it catch up at its next event.
    if (juce::Component::isMouseButtonDownAnywhere())
        juce::ComponentPeer::getCurrentModifiersRealtime();

    // A dropped snapshot or effect panel fades out in a window of its own for a moment. The host may
    // unload the plug-in right after closing the editor, and the framework crashes when it shuts down
    // while such a window still fades: the fades end with the editor.
    auto& animator = juce::Desktop::getInstance().getAnimator();

    if (animator.isAnimating())
        animator.cancelAllAnimations (false);
}

bool Qmpelorin2AudioProcessorEditor::isBottomShown() const
{
    return uiStateTree.getProperty ("bottompanel", 1).toString().getIntValue() == 1;
}

int Qmpelorin2AudioProcessorEditor::heightForWidth (int w) const
{
    if (isBottomShown())
        return (int) (designHeight * (w / (double) designWidth));

    // Rounded up: the height that a host's aspect-ratio check gives this width, so the window
    // the editor asks for is one the host keeps (rounded down, the host narrows it a pixel).
    const int rows = QmPelorin2_MainPanel::visibleDesignHeight (false);
    return (rows * w + designWidth - 1) / designWidth;
}

void Qmpelorin2AudioProcessorEditor::resized()
{
    const int w = getWidth();

    if (w <= 0)
        return;

    designScale = (float) juce::jmax (w, 50) / (float) designWidth;

    // Resizes come in bursts (a corner drag, a host resize): the file is written once they pause.
    if (pluginProcessor.storeScaleFactor (designScale))
        pluginProcessor.saveSettingsSoon();

    const auto transform = juce::AffineTransform::scale (designScale);

    for (juce::Component* c : { static_cast<juce::Component*> (&bgComp), static_cast<juce::Component*> (mainPanel.get()) })
    {
        if (c != nullptr)
        {
            c->setBounds (0, 0, designWidth, designHeight);
            c->setTransform (transform);
        }
    }

    showBackgroundWhereUncovered();

    // The message window covers the editor in editor pixels, like the floating modulation window.
    if (messageWindow != nullptr)
        messageWindow->setBounds (getLocalBounds());

    // The floating modulation window is the editor's own child: it is sized in editor pixels.
    if (mainPanel != nullptr)
        if (auto* frame = mainPanel->getSeqModeMainPanel())
            frame->placeModFloatWndw();
}

void Qmpelorin2AudioProcessorEditor::showBackgroundWhereUncovered()
{
    // The main panel paints its own background over all of its area, opaque: the editor's shows
    // only where a host keeps the window larger than the scaled panel. Painted under the panel
    // as well, it would cost a fill of the whole window at every full paint, the first one too.
    const auto panelArea = juce::Rectangle<float> (0.0f, 0.0f, (float) designWidth, (float) designHeight)
                               .transformedBy (juce::AffineTransform::scale (designScale));
    bgComp.setVisible (mainPanel == nullptr || ! panelArea.contains (getLocalBounds().toFloat()));
}

void Qmpelorin2AudioProcessorEditor::handleMainWndwSize()
{
    const float factor = pluginProcessor.scaleFactor;
    // Rounded, so that a width stored as width / 1140 gives that width back: truncating
    // shrank the window by a pixel at every reopen for scales such as 0.7.
    setSize (juce::roundToInt (designWidth * factor), (int) (designHeight * factor));
    handleBottomPanel();
}

void Qmpelorin2AudioProcessorEditor::handleBottomPanel()
{
    setSize (getWidth(), heightForWidth (getWidth()));
}

void Qmpelorin2AudioProcessorEditor::updateResizeCorner (bool cornerOn)
{
    // Both limits from the rows shown: a minimum from the full design height would hold a
    // window without the bottom pages above 0.4 times its size.
    const int shownHeight = QmPelorin2_MainPanel::visibleDesignHeight (isBottomShown());
    aspectRatio = designWidth / (double) shownHeight;

    setResizeLimits ((int) (designWidth * 0.4f), (int) (shownHeight * 0.4f), designWidth * 8, shownHeight * 8);
    // After the limits: setting limits makes the window resizable by the host again.
    setResizable (cornerOn, cornerOn);

    if (auto* c = getConstrainer())
        c->setFixedAspectRatio (aspectRatio);
}

void Qmpelorin2AudioProcessorEditor::showHideBottomPanel (bool show)
{
    uiStateTree.setProperty ("bottompanel", show ? 1 : 0, nullptr);
    updateResizeCorner (pluginProcessor.resizeRightCorner);
    handleBottomPanel();

    if (mainPanel != nullptr)
    {
        mainPanel->getMenuPanel().bottomButton.setToggleState (show, juce::dontSendNotification);
        mainPanel->resized();
    }
}

void Qmpelorin2AudioProcessorEditor::midiThruButtonIsClicked (bool on)
{
    uiStateTree.setProperty ("midithru", on ? 1 : 0, nullptr);
    pluginProcessor.midiThruOn.store (on);
}

void Qmpelorin2AudioProcessorEditor::setStepInputOn (bool on)
{
    pluginProcessor.setStepInputOn (on);
}

QmZLV2_MidiMapPanel& Qmpelorin2AudioProcessorEditor::getMidiMapPanel()
{
    if (midiMapPanel == nullptr)
    {
        midiMapPanel = std::make_unique<QmZLV2_MidiMapPanel> (pluginProcessor.midiMapTree);
        midiMapPanel->setSize (100, 100);
        midiMapPanel->setAttachments (pluginProcessor.getValueTreeState());
        midiMapWindow.setContentNonOwned (midiMapPanel.get(), false);
    }

    return *midiMapPanel;
}

MyDocumentWindowForMap& Qmpelorin2AudioProcessorEditor::getMidiMapWindow()
{
    getMidiMapPanel();
    return midiMapWindow;
}

void Qmpelorin2AudioProcessorEditor::openMidiMapWndw()
{
    getMidiMapPanel();

    const int w = getWidth(), h = getHeight();
    const int width = juce::jmax (0, (int) (0.88 * w));
    const int height = juce::jmax (0, (int) (0.33 * w));
    // The title bar grows with the editor like the window itself.
    midiMapWindow.setTitleBarHeight (juce::jmax (12, juce::roundToInt (26.0f * designScale)));
    midiMapWindow.setBounds (w / 2 - width / 2, h / 2 - height / 2, width, height);
    addAndMakeVisible (midiMapWindow);
    midiMapWindow.toFront (false);
}

void Qmpelorin2AudioProcessorEditor::closeMidiMapWndw()
{
    removeChildComponent (&midiMapWindow);

    if (mainPanel != nullptr)
        if (auto* frame = mainPanel->getSeqModeMainPanel())
            frame->midiMapChanged();
}

void Qmpelorin2AudioProcessorEditor::closeModFloatWndw()
{
    if (mainPanel != nullptr)
        if (auto* frame = mainPanel->getSeqModeMainPanel())
            frame->closeModFloatWndw();
}

void Qmpelorin2AudioProcessorEditor::showMessageWndw (const juce::String& text)
{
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
        messageWindow->setVisible (false);
        messageWindow->toBack();
    }
}

std::unique_ptr<juce::Component> Qmpelorin2AudioProcessorEditor::createOverwriteQuestion (
    QmPelorin2_GuiBase& owner, const juce::String& question, juce::Colour window, juce::Colour text,
    juce::Colour button, juce::Colour buttonOn, juce::Colour buttonTextOff, juce::Colour buttonTextOn,
    bool okOrCancel)
{
    using Choices = QmOverWritePresetWndw::Choices;
    return std::make_unique<QmOverWritePresetWndw> (owner, question, window, text, button, buttonOn, buttonTextOff,
                                                    buttonTextOn,
                                                    okOrCancel ? Choices::okOrCancel : Choices::overwriteOrSaveAsNew);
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
            startTimer (undoRedoTimer, undoRedoRefreshMs);
            break;

        case Qmpelorin2AudioProcessor::editorCommandStepInput:
        {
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
            std::pair<bool, bool> states { pluginProcessor.isUndoReady(), pluginProcessor.isRedoReady() };
            mainPanel->getMenuPanel().setUndoRedoStates (states);
        }
    }
}

bool Qmpelorin2AudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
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

bool Qmpelorin2AudioProcessorEditor::loadPresetWithFile (juce::File file)
{
    if (QmPresetArchive::load (file, pluginProcessor))
        return true;

    showMenuBarMessage (QmQuotedText::headlineWithPlace (loadFailedMessage, file), MessageAnchor::preset);
    return false;
}

void Qmpelorin2AudioProcessorEditor::showMenuBarMessage (const juce::String& text, MessageAnchor anchor)
{
    if (mainPanel == nullptr)
        return;

    auto& bar = mainPanel->getMenuPanel();
    auto& button = anchor == MessageAnchor::menu   ? bar.menuButton
                 : anchor == MessageAnchor::preset ? bar.presetButton
                 : anchor == MessageAnchor::save   ? bar.saveButton
                                                   : bar.saveAsButton;
    bar.openMessageWndw (text, button);
}

juce::Component& Qmpelorin2AudioProcessorEditor::menuTarget()
{
    // The main panel carries the design scale, so the menus' text grows with the window.
    return mainPanel != nullptr ? static_cast<juce::Component&> (*mainPanel) : *this;
}

void Qmpelorin2AudioProcessorEditor::openPluginMenu (juce::Button* button)
{
    openMyPluginMenu (*this, menuTarget(), pluginProcessor.colorModeIndex);

    if (button != nullptr)
        button->setState (juce::Button::buttonNormal);
}

void Qmpelorin2AudioProcessorEditor::openPresetMenu (juce::Button* button)
{
    const auto folder = pluginProcessor.presetLocationValue.toString();

    // Its menu would show nothing, as an empty folder's does, and the user would never learn
    // why the presets are not there: the reason is said instead.
    if (folder.isNotEmpty() && ! toldPresetFolderUnusable (folder))
        openMyPresetMenu (*this, menuTarget(), folder, pluginProcessor.currentPresetFile);

    if (button != nullptr)
        button->setState (juce::Button::buttonNormal);
}

bool Qmpelorin2AudioProcessorEditor::toldPresetFolderUnusable (const juce::String& folder)
{
    const auto checked = QmPresetFolder::ensureWithReason (folder);

    if (! checked.problem.failed())
        return false;

    showMenuBarMessage (checked.problem.explain (presetFolderUnusableMessage), MessageAnchor::preset);
    return true;
}

void Qmpelorin2AudioProcessorEditor::presetArrow (int next)
{
    const auto folder = pluginProcessor.presetLocationValue.toString();

    // Stepping through a folder that cannot be used would silently load nothing: said at the
    // Preset button, as its menu says it.
    if (folder.isNotEmpty() && toldPresetFolderUnusable (folder))
        return;

    const int index = presetSelectArrow (next != 0, pluginProcessor.currentPresetFile, folder);

    if (index >= 1 && index <= getPresetFiles().size())
        menuItemSelected (index);
}

void Qmpelorin2AudioProcessorEditor::loadMyPreset (int index)
{
    juce::String path;
    const auto file = getFileForLoadingPreset (index, path);

    // The current preset moves only once the file was taken.
    if (file.existsAsFile() && loadPresetWithFile (file))
        pluginProcessor.currentPresetFile = path;
}

void Qmpelorin2AudioProcessorEditor::savePreset (int saveAsNew)
{
    const auto current = pluginProcessor.currentPresetFile;

    if (saveAsNew != 0 || current.isEmpty())
    {
        launchSaveAsChooser (saveAsNew != 0 ? MessageAnchor::saveAs : MessageAnchor::save);
        return;
    }

    writePreset (QmPresetArchive::forSaveInPlace (fileFromSetting (current)), false);
}

void Qmpelorin2AudioProcessorEditor::launchSaveAsChooser (MessageAnchor pressed)
{
    pendingSaveAs.reset();

    // The chooser opens inside an existing folder (the one saved into last, else the preset
    // folder, made now on a fresh install) and offers the preset's name, so a preset saved as
    // offered lands where the preset menu lists it.
    const auto presetFolder = QmPresetFolder::ensureWithReason (pluginProcessor.presetLocationValue.toString());
    auto folder = fileFromSetting (pluginProcessor.lastSaveFolder);

    if (! folder.isDirectory())
    {
        // Never above a preset folder that cannot be used: a preset saved there as offered
        // would be lost to the preset menu.
        if (presetFolder.problem.failed())
        {
            showMenuBarMessage (presetFolder.problem.explain (presetFolderUnusableMessage), pressed);
            return;
        }

        folder = presetFolder.folder;
    }

    QmDesktopServices::ChooserRequest request;
    request.title = saveAsTitle;
    // With no preset folder set, where the chooser opens by itself.
    request.start = folder.isDirectory() ? folder.getChildFile (offeredPresetFileName()) : juce::File();
    request.mode = QmDesktopServices::ChooserMode::saveFile;
    request.warnAboutOverwriting = true;
    request.parent = this;

    // Replacing the last chooser closes it; an answer after the editor went never comes.
    fileChooser = QmDesktopServices::current().launchChooser (request,
                                                              [this] (const juce::File& chosen)
                                                              {
                                                                  fileChooser.reset(); // answered
                                                                  if (chosen != juce::File())
                                                                      saveAsChosen (chosen);
                                                              });
}

juce::String Qmpelorin2AudioProcessorEditor::offeredPresetFileName() const
{
    auto name = juce::File::createLegalFileName (pluginProcessor.presetNameValue.toString()).trim();

    if (name.isEmpty())
        name = "Preset";

    return name + QmPresetArchive::archiveExtension;
}

void Qmpelorin2AudioProcessorEditor::saveAsChosen (const juce::File& chosen)
{
    const auto target = QmPresetArchive::forChosenFile (chosen);

    if (! target.isValid())
    {
        QmSafeFileWriter::Outcome refused;
        refused.failure = QmSafeFileWriter::Failure::noName;
        refused.target = chosen;
        showMenuBarMessage (refused.explain (saveFailedMessage), MessageAnchor::saveAs);
        return;
    }

    // The chooser asked about the file it returned; the archive replaced may be another one
    // ("Bass 1" replaces "Bass 1.zip"), so that one is asked about here.
    if (QmPresetArchive::needsOverwriteQuestion (target, chosen) && mainPanel != nullptr)
    {
        pendingSaveAs = target;
        mainPanel->getMenuPanel().openSaveAsOverwriteQuestion();
        return;
    }

    writePreset (target, true);
}

void Qmpelorin2AudioProcessorEditor::writePendingSaveAs()
{
    if (! pendingSaveAs.has_value())
        return;

    const auto target = *pendingSaveAs;
    pendingSaveAs.reset();
    writePreset (target, true);
}

void Qmpelorin2AudioProcessorEditor::writePreset (const QmPresetArchive::Target& target, bool saveAs)
{
    const auto state = pluginProcessor.getXmlStateForSaveingPreset();

    if (const auto saved = QmPresetArchive::save (target, state); saved.failed())
    {
        showMenuBarMessage (saved.explain (saveFailedMessage), saveAs ? MessageAnchor::saveAs : MessageAnchor::save);
        return;
    }

    pluginProcessor.presetNameValue = target.presetName;
    pluginProcessor.currentPresetFile = target.archive.getFullPathName();

    if (saveAs)
        pluginProcessor.lastSaveFolder = target.archive.getParentDirectory().getFullPathName();
}

void Qmpelorin2AudioProcessorEditor::selectPresetFolderLocation()
{
    QmDesktopServices::ChooserRequest request;
    request.title = presetFolderTitle;
    request.start = fileFromSetting (pluginProcessor.presetLocationValue.toString());
    request.mode = QmDesktopServices::ChooserMode::chooseFolder;
    request.parent = this;

    fileChooser = QmDesktopServices::current().launchChooser (request,
                                                              [this] (const juce::File& chosen)
                                                              {
                                                                  fileChooser.reset(); // answered
                                                                  pluginProcessor.applyPresetFolderLocation (chosen);
                                                              });
}

void Qmpelorin2AudioProcessorEditor::menuItemSelected (int id)
{
    if (id >= firstSizeCommand && id <= lastSizeCommand)
        return applySizeCommand (id);

    if (id >= firstColourCommand && id <= lastColourCommand)
        return applyColourCommand (id);

    switch (id)
    {
        case overwritePresetCommand:
            savePreset (0);
            break;
        case saveAsNewPresetCommand:
            savePreset (1);
            break;
        case initializeAllCommand:
            initializeAllParamValues();
            break;
        case setPresetFolderCommand:
            selectPresetFolderLocation();
            break;
        case openPresetFolderCommand:
            openPresetFolder();
            break;
        case visitSiteCommand:
            QmDesktopServices::current().openLink (juce::URL (QmProductInfo::siteAddress));
            break;
        case manualPageCommand:
            openManualPage();
            break;
        case bugReportCommand:
            QmDesktopServices::current().openLink (juce::URL (QmProductInfo::contactAddress));
            break;
        case aboutCommand:
            showAbout();
            break;
        case resetWindowSizeCommand:
            resetWindowSize();
            break;
        case copyStateCommand:
        {
            juce::String text;
            pluginProcessor.getStateAsText (text);
            QmDesktopServices::current().copyToClipboard (text);
            break;
        }
        case pasteStateCommand:
            // The whole state is never pasted: the text is only parsed (within the reader's
            // limits), then the size is stored.
            QmBoundedFileReader::parseXml (QmDesktopServices::current().getClipboardText());
            startTimer (sizeStoreTimer, pasteSizeStoreMs);
            break;
        case unusedCommand:
            break;
        case toggleResizeCornerCommand:
            pluginProcessor.setRightCornerResizeState (! pluginProcessor.resizeRightCorner);
            updateResizeCorner (pluginProcessor.resizeRightCorner);
            resized();
            break;
        default:
            // Anything else is a preset id; loadMyPreset ignores ids outside the list.
            if (id >= 1)
                loadMyPreset (id);
            break;
    }
}

void Qmpelorin2AudioProcessorEditor::initializeAllParamValues()
{
    // The panels' own resets belong to the command's undo step.
    const QmUndoHistory::ScopedAction oneStep (pluginProcessor.undoManager);
    pluginProcessor.initializeAllParamValues();
    pluginProcessor.presetNameValue = initialisedPresetName;
    pluginProcessor.currentPresetFile = {};

    if (mainPanel != nullptr)
    {
        mainPanel->reset();
        mainPanel->initButtonClicked();
    }
}

void Qmpelorin2AudioProcessorEditor::openPresetFolder()
{
    if (mainPanel == nullptr)
        return;

    const auto checked = QmPresetFolder::ensureWithReason (pluginProcessor.presetLocationValue.toString());

    if (checked.folder.isDirectory())
        QmDesktopServices::current().openFolder (checked.folder);
    else if (checked.problem.failed())
        showMenuBarMessage (checked.problem.explain (presetFolderUnusableMessage), MessageAnchor::menu);
    else
        mainPanel->getMenuPanel().OpenPresetFolderNotFoundWndw();
}

void Qmpelorin2AudioProcessorEditor::openManualPage()
{
    const auto page = QmManualPage::current();

    if (! page.existsAsFile())
    {
        showMenuBarMessage (manualMissingMessage, MessageAnchor::menu);
        return;
    }

    // A later choice replaces the launch waiting for its answer: only the last one is told.
    const auto notOpened = QmQuotedText::headlineWithPlace (manualNotOpenedMessage, page);
    manualLaunch = QmDesktopServices::current().launchInBrowser (juce::URL (page),
                                                                 [this, notOpened] (bool opened)
                                                                 {
                                                                     manualLaunch.reset(); // answered
                                                                     if (! opened)
                                                                         showMenuBarMessage (notOpened, MessageAnchor::menu);
                                                                 });
}

void Qmpelorin2AudioProcessorEditor::applySizeCommand (int id)
{
    const float f = sizeFactorForCommand (id);
    // The width rounded (as when the window opens), so a size comes back the same at reopen.
    const int w = juce::roundToInt (designWidth * f);
    setSize (w, heightForWidth (w));
    // A menu choice is one change: written at once (resized() only stores it).
    pluginProcessor.storeScaleFactor ((float) getWidth() / (float) designWidth);
    pluginProcessor.updateAndSaveSettingFile();
}

void Qmpelorin2AudioProcessorEditor::applyColourCommand (int id)
{
    const int c = colorIndexForCommand (id);

    if (mainPanel == nullptr || c < 0)
        return;

    mainPanel->colorIndex = c;
    mainPanel->colorMapping();
    pluginProcessor.colorModeIndex = c;
    pluginProcessor.updateAndSaveSettingFile();
}

void Qmpelorin2AudioProcessorEditor::showAbout()
{
    showMessageWndw (juce::String (QmProductInfo::titleLine)
                     + "\n \nVST is a trademark of Steinberg Media Technologies GmbH\nAudio Units is a trademark of Apple Inc");
}

void Qmpelorin2AudioProcessorEditor::resetWindowSize()
{
    // Scale 1 for the rows shown: the full design height would leave an empty strip under the
    // frame while the bottom pages are hidden.
    setSize (designWidth, heightForWidth (designWidth));
}

void Qmpelorin2AudioProcessorEditor::exportMidiRecordFile()
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "Clip Name"), 0.0);

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (24);
    midi.addTrack (track);

    juce::MemoryOutputStream bytes;

    if (! midi.writeTo (bytes))
        return;

    // In the instance's own take folder, never under a name shared in the temporary folder.
    const auto written = QmPelo2_TakesFolder::write (bytes.getMemoryBlock(), pluginProcessor.getTakeFolderName());

    if (written.failed())
        return;

    const auto file = written.target;

    if (! QmDesktopServices::current().dragFilesOut ({ file.getFullPathName() }, this, [file] { QmPelo2_TakesFolder::remove (file); }))
        QmPelo2_TakesFolder::remove (file);
}
