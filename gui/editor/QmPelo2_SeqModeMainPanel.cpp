/*
 * Lays out and connects the sequencer section: mode editors, bottom pages, clock and control
 * panels, mode button, page selector and a floating modulation window. Mode and page changes
 * arrive as calls, build the editor or page if it does not exist yet, and then select its tab; the
 * selected tab index is the record of the current mode or page. Editors and pages are made on
 * demand, so code that pushes a state to them skips the unbuilt ones, and the build functions
 * apply the current colours and choices to a newcomer. Layout runs from the float boxes to the
 * child bounds and then to the background shapes. The floating window is a child of the editor
 * above, so it is scaled, placed and detached separately.
 */
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmTabSlot.h"
#include "params/QmParamLabels.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
// The bottom pages' tab names, in page order.
const char* const bottomPageNames[] = { "Mod", "Snap", "Trig Mode", "Midi Map" };

// Rounds a float rectangle to whole units; an inset larger than the box leaves it empty.
juce::Rectangle<int> whole (juce::Rectangle<float> r)
{
    // Position and size are rounded separately, so the right edge can miss its own rounding by
    // one: x 10.4 with width 20.4 gives 10 and 20, ending at 30, while 30.8 would round to 31.
    return r.toNearestInt();
}
} // namespace

// The step and position values, the unit data, the levels and the parameter state are kept as
// references, so they must outlive this panel. The order of the body matters: the empty tabs must
// exist before the mode button is bound and before the stored page is built, as both end in a tab
// being filled and selected.
QmPelo2_SeqModeMainPanel::QmPelo2_SeqModeMainPanel (
    juce::AudioProcessorValueTreeState& state, juce::ValueTree uiState, int initialColorIndex,
    const juce::Value& currentStep, const juce::Value& chainerPosition, EuclidSeqData& euclid,
    PerUnit<LfoData<float>>& lfo, PerUnit<ProbLfoData<float>>& probLfo, PerUnit<StepLfoData<float>>& stepLfo,
    PerUnit<MpeData<float>>& mpe, PerUnit<SahData<float>>& sah, ModSigState& levels, juce::ValueTree midiMapState)
    : parameters (state),
      currentStepSource (currentStep),
      chainerPositionSource (chainerPosition),
      modLevels (levels),
      midiMapTree (midiMapState),
      euclidData (euclid),
      lfoData (lfo),
      probLfoData (probLfo),
      stepLfoData (stepLfo),
      mpeData (mpe),
      sahData (sah),
      uiStateTree (uiState)
{
    colorIndex = initialColorIndex;

    // Added first and sent to the back, so the boxes are painted behind the other children.
    addAndMakeVisible (background);
    background.toBack();

    addAndMakeVisible (clockPanel);
    clockPanel.setAttachments (parameters);
    addAndMakeVisible (ctrlPanel);
    ctrlPanel.setAttachments (parameters);
    addAndMakeVisible (pageSelector);

    modeTabs.setOutline (0);
    addAndMakeVisible (modeTabs);
    // In mode-index order, named as "seq_mode" names the modes. Each tab gets its editor when the
    // editor is built (the mode selector's binding below builds the one of the current mode).
    for (int mode = 0; mode < 6; ++mode)
        modeTabs.addTab (QmParamLabels::seqModes()[mode], editorColour(), nullptr, false);

    bottomTabs.setOutline (0);
    bottomTabs.setColour (juce::TabbedComponent::backgroundColourId, frameColour());
    addAndMakeVisible (bottomTabs);
    // Each tab gets its page when the page is built (the stored page's below).
    for (const auto* name : bottomPageNames)
        bottomTabs.addTab (name, frameColour(), nullptr, false);

    // openModFloatWndw and closeModFloatWndw look for the window among the editor's children by
    // this ID, so the string must stay the same in all three places.
    floatWindow.setComponentID ("floatmodwndw");
    floatWindow.setDropShadowEnabled (true);
    floatWindow.setDraggable (true);
    floatWindow.setUsingNativeTitleBar (false);
    floatWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
    floatWindow.getConstrainer()->setFixedAspectRatio (windowAspect);

    // The button becomes a child before it is bound, because children find this panel by walking
    // up their parents, and binding already reports the current mode.
    addAndMakeVisible (modeButton);
    modeButton.setAttachment (parameters, "seq_mode");

    // The stored page comes from host project data: only 0..3 select a page.
    const int page = juce::jlimit (0, 3, uiStateTree.getProperty (pageKey, 0).toString().getIntValue());
    // Built before it is selected, so the tab has its content when it comes up. Stored text that
    // is not a number reads as 0, and a stored 9 becomes page 3.
    buildBottomPage (page);
    bottomTabs.setCurrentTabIndex (page, true);
    pageSelector.getButton (page).setToggleState (true, juce::sendNotificationSync);

    uiStateTree.addListener (this);

    // The new value in the callback is ignored: applyVeloGateModes reads both parameters afresh,
    // so one handler serves either. If the parameter does not exist, the follower stays null.
    const auto follow = [this] (const char* id, std::unique_ptr<juce::ParameterAttachment>& follower)
    {
        if (auto* p = parameters.getParameter (id))
            follower = std::make_unique<juce::ParameterAttachment> (*p, [this] (float) { applyVeloGateModes(); });
    };
    follow ("seqctrl_velo_globalstep", veloModeFollower);
    follow ("seqctrl_gate_globalstep", gateModeFollower);

    colorMapping();
    DarkSeqMwSnapButtonCLicked();
    applyVeloGateModes();
}

// The followers go first, so no parameter change can call applyVeloGateModes during the teardown.
// The floating window hangs in the editor and not in this panel, so it has to be taken out by
// hand. The window and both tab components then let go of contents that are owned by the
// unique_ptr members, while those still exist.
QmPelo2_SeqModeMainPanel::~QmPelo2_SeqModeMainPanel()
{
    veloModeFollower.reset();
    gateModeFollower.reset();
    uiStateTree.removeListener (this);

    if (auto* parent = floatWindow.getParentComponent())
        parent->removeChildComponent (&floatWindow);

    floatWindow.clearContentComponent();
    modeTabs.clearTabs();
    bottomTabs.clearTabs();
}

// Builds the content on the first call and returns the same object afterwards, so the result is
// not null. The content stays owned here; the window only displays it.
ModFloatingWndw* QmPelo2_SeqModeMainPanel::getModFloatingWndw()
{
    if (floatContent == nullptr)
    {
        floatContent = std::make_unique<ModFloatingWndw> (lfoData, probLfoData, stepLfoData, mpeData, sahData);
        floatContent->setAttachments (parameters);
        floatContent->setSize (100, 100);
        // Resized only from its bottom-right corner, never from an edge. The corner comes with
        // the content: making its cursor loads the X cursor theme.
        floatWindow.setResizable (true, true);
        // With false the window keeps its own size and fits the content to it, so the 100 by 100
        // set above is only a starting size.
        floatWindow.setContentNonOwned (floatContent.get(), false);

        // It reads the units as it is built; the refresh a load asks for follows as in a window
        // that was built already.
        if (std::exchange (windowMissedLoad, false))
            floatContent->presetChanged();
    }

    return floatContent.get();
}

// Gives nullptr for a mode outside 0 to 5. The array of editors is fetched after the build, since
// one taken earlier would still hold nullptr for a new editor.
juce::Component* QmPelo2_SeqModeMainPanel::getModeEditor (int mode)
{
    if (mode < 0 || mode >= 6)
        return nullptr;

    buildModeEditor (mode);
    return builtModeEditors()[(size_t) mode];
}

// Each case returns at once if its page exists, so a page is coloured and put in its tab a single
// time and callers may call this freely.
void QmPelo2_SeqModeMainPanel::buildBottomPage (int page)
{
    if (page < 0 || page >= 4)
        return;

    QmPelorin2_GuiBase* built = nullptr;

    switch (page)
    {
        case 0:
            if (modPage != nullptr)
                return;
            modPage = std::make_unique<QmPelo2_ModMainPanel> (uiStateTree, modLevels);
            modPage->setAttachments (parameters);
            built = modPage.get();
            break;
        case 1:
            if (snapPage != nullptr)
                return;
            snapPage = std::make_unique<QmPelo2_SnapMainPanel> (chainerPositionSource, midiMapTree);
            snapPage->setAttachments (parameters);
            built = snapPage.get();
            break;
        case 2:
            if (trigPage != nullptr)
                return;
            trigPage = std::make_unique<QmPelo2_MidiTrigMainPanel> (midiMapTree, *this);
            trigPage->setAttachments (parameters);
            built = trigPage.get();
            break;
        // The range check above leaves only page 3 for this branch. The map page works from the
        // map tree alone and has no parameters to bind.
        default:
            if (mapPage != nullptr)
                return;
            mapPage = std::make_unique<QmPelo2_MidiMapMainPanel> (midiMapTree);
            built = mapPage.get();
            break;
    }

    // The page copies the frame's colour index before mapping. colorMapping on the frame reaches
    // built pages only, so a page opened after a colour change gets the current colours here.
    built->colorIndex = colorIndex;
    built->colorMapping();

    QmTabSlot::fill (bottomTabs, page, bottomPageNames[page], frameColour(), built);
}

// Built parts are refreshed in place. A missing page needs nothing, but a missing window content
// is noted in windowMissedLoad, and getModFloatingWndw makes up for the refresh when it builds the
// content.
void QmPelo2_SeqModeMainPanel::presetChanged()
{
    if (floatContent != nullptr)
        floatContent->presetChanged();
    else
        windowMissedLoad = true;

    if (modPage != nullptr)
        modPage->presetChanged();
    if (trigPage != nullptr)
        trigPage->updateTrigNoteDisp();

    midiMapChanged();
}

void QmPelo2_SeqModeMainPanel::midiMapChanged()
{
    if (mapPage != nullptr)
        mapPage->updateDispImg();
}

bool QmPelo2_SeqModeMainPanel::isModeEditorBuilt (int mode) const
{
    return mode >= 0 && mode < 6 && builtModeEditors()[(size_t) mode] != nullptr;
}

// The order must match the mode numbers, because callers use the mode as the index. The pointers
// are a momentary view without ownership.
std::array<QmPelorin2_GuiBase*, 6> QmPelo2_SeqModeMainPanel::builtModeEditors() const
{
    return { acidPanel.get(), darkPanel.get(), m5816Panel.get(), step16Panel.get(), hexaPanel.get(), euclidPanel.get() };
}

void QmPelo2_SeqModeMainPanel::buildModeEditor (int mode)
{
    if (mode < 0 || mode >= 6 || builtModeEditors()[(size_t) mode] != nullptr)
        return;

    // Made and bound to the parameters in one go, so a built editor always has its attachments.
    auto make = [this] (auto& slot, auto&&... args) -> QmPelorin2_GuiBase*
    {
        // The panel type is taken from the slot's unique_ptr, so each case names only its slot and
        // constructor arguments. The arguments are passed on as lvalues, so a constructor taking
        // references is bound to the members themselves.
        slot = std::make_unique<typename std::decay_t<decltype (slot)>::element_type> (args...);
        slot->setAttachments (parameters);
        return slot.get();
    };

    QmPelorin2_GuiBase* editor = nullptr;

    switch (mode)
    {
        case 0: editor = make (acidPanel, currentStepSource); break;
        case 1: editor = make (darkPanel, currentStepSource); break;
        case 2: editor = make (m5816Panel, currentStepSource); break;
        case 3: editor = make (step16Panel, currentStepSource); break;
        case 4: editor = make (hexaPanel, currentStepSource); break;
        default: editor = make (euclidPanel, euclidData, currentStepSource); break;
    }

    editor->colorIndex = colorIndex;
    editor->colorMapping();

    QmTabSlot::fill (modeTabs, mode, QmParamLabels::seqModes()[mode], editorColour(), editor);

    // A snap toggle made before the Dark editor existed was dropped for lack of a receiver, so the
    // present toggle state is handed over now.
    if (mode == 1)
        DarkSeqMwSnapButtonCLicked();

    // These are the M5816, Step16 and Euclid editors, the three that veloGateGlobalStepModeChanged
    // serves.
    if (mode == 2 || mode == 3 || mode == 5)
        applyVeloGateModes();
}

//==============================================================================
void QmPelo2_SeqModeMainPanel::seqModeIsChanged (int mode)
{
    if (mode >= 0 && mode < 6)
    {
        buildModeEditor (mode);
        modeTabs.setCurrentTabIndex (mode, true);
    }

    refreshPitchNames (mode);
    ctrlPanel.seqModeIsChanged();
    applyVeloGateModes();
}

int QmPelo2_SeqModeMainPanel::getCurSeqMode() const
{
    return modeTabs.getCurrentTabIndex();
}

void QmPelo2_SeqModeMainPanel::scaleIsUpdated()
{
    refreshPitchNames (getCurSeqMode());
}

// The getters build a missing editor, so the pointers can be used without a null check. For the
// same reason this is called for one mode at a time: looping over all modes would build all six
// editors.
void QmPelo2_SeqModeMainPanel::refreshPitchNames (int mode)
{
    switch (mode)
    {
        case 0: getAcidPanel()->scaleIsUpdated(); break;
        case 1: getDarkPanel()->scaleIsUpdated(); break;
        case 2: getM5816Panel()->scaleIsUpdated(); break;
        case 3: getStep16Panel()->scaleIsUpdated(); break;
        case 4: getHexaPanel()->scaleIsUpdated(); break;
        case 5: getEuclidPanel()->scaleIsUpdated(); break;
        default: break;
    }
}

// Without the window content there are no envelope editors to do the clearing, so each unit's data
// is reset directly with its own index.
void QmPelo2_SeqModeMainPanel::initButtonClicked()
{
    if (floatContent != nullptr)
        floatContent->initButtonClicked();
    else
        for (int u = 0; u < (int) mpeData.size(); ++u)
            mpeData[(size_t) u].clearToDefault (u);

    initRefresh.start (initRefreshMs, [this] { applyVeloGateModes(); });
}

// The caller must fill the array beforehand, since in the other four modes nothing is written to
// it.
void QmPelo2_SeqModeMainPanel::getCurSeqModeStepLockState (std::array<bool, 16>& locks)
{
    const int mode = getCurSeqMode();

    if (mode == 2)
        getM5816Panel()->getLockState (locks);
    else if (mode == 3)
        getStep16Panel()->getLockState (locks);
}

bool QmPelo2_SeqModeMainPanel::isMidiTrigLocalMode() const
{
    if (findEditor() == nullptr)
        return false;

    auto* v = parameters.getRawParameterValue ("miditrig_glblcl");
    return v != nullptr && v->load() > 0.5f;
}

// Gives 0 without an editor above, without the parameter or for a value that is not finite.
// Otherwise the fraction is cut off and the result limited: 60.9 gives 60 and 130 gives 127.
int QmPelo2_SeqModeMainPanel::getLocalMidiTrigNote() const
{
    if (findEditor() == nullptr)
        return 0;

    auto* v = parameters.getRawParameterValue ("miditrig_localnote");
    const float note = v != nullptr ? v->load() : 0.0f;
    return std::isfinite (note) ? juce::jlimit (0, 127, (int) note) : 0;
}

void QmPelo2_SeqModeMainPanel::veloGateGlobalStepModeChanged (int which, int mode)
{
    // An editor not built yet reads the parameters when it is.
    if (m5816Panel != nullptr)
        m5816Panel->setVeloGateGlobalStepMode (which, mode);
    if (step16Panel != nullptr)
        step16Panel->setVeloGateGlobalStepMode (which, mode);
    if (euclidPanel != nullptr)
        euclidPanel->setVeloGateGlobalStepMode (which, mode);
}

// Turns the raw value into the 0 or 1 that the editors take: 0.5 gives 1 and 0.49 gives 0. A
// missing parameter or a value that is not finite counts as 0, global.
int QmPelo2_SeqModeMainPanel::globalStepParameter (const juce::String& id) const
{
    auto* v = parameters.getRawParameterValue (id);
    const float value = v != nullptr ? v->load() : 0.0f;
    return std::isfinite (value) && value >= 0.5f ? 1 : 0;
}

// Sends both choices each time, whichever of them changed, so it can be repeated at any moment
// without harm to the state.
void QmPelo2_SeqModeMainPanel::applyVeloGateModes()
{
    veloGateGlobalStepModeChanged (0, globalStepParameter ("seqctrl_velo_globalstep"));
    veloGateGlobalStepModeChanged (1, globalStepParameter ("seqctrl_gate_globalstep"));
}

void QmPelo2_SeqModeMainPanel::bottomPanelSelStateIsChanged (int page)
{
    page = juce::jlimit (0, 3, page);
    buildBottomPage (page);
    bottomTabs.setCurrentTabIndex (page, true);
    // The null undo manager keeps page switches out of the undo history. The constructor reads the
    // same key to reopen the page.
    uiStateTree.setProperty (pageKey, page, nullptr);

    if (trigPage != nullptr)
        trigPage->updateTrigNoteDisp();
}

int QmPelo2_SeqModeMainPanel::getBottomPage() const
{
    return bottomTabs.getCurrentTabIndex();
}

// Reads the toggle itself instead of being told its state, so buildModeEditor and the constructor
// can call it as well as the button.
void QmPelo2_SeqModeMainPanel::DarkSeqMwSnapButtonCLicked()
{
    if (darkPanel != nullptr)
        darkPanel->setMwSnapState (ctrlPanel.getDarkPanel().snapButton.getToggleState());
}

//==============================================================================
double QmPelo2_SeqModeMainPanel::getEditorScale() const
{
    if (auto* host = QmEditorHost::find (*this))
        return host->getDesignScale();

    return 1.0;
}

// Scales position and size alike: a design width of 522 at scale 1.5 becomes 783 editor pixels.
juce::Rectangle<int> QmPelo2_SeqModeMainPanel::getModFloatWndwBounds() const
{
    const double scale = getEditorScale();

    // The window is a child of the editor, which is not scaled: the design rectangle is scaled.
    if (scale == 1.0)
        return floatRect;

    return { juce::roundToInt (floatRect.getX() * scale), juce::roundToInt (floatRect.getY() * scale),
             juce::roundToInt (floatRect.getWidth() * scale), juce::roundToInt (floatRect.getHeight() * scale) };
}

// Sets title bar, corner and size limits together with the bounds, as all of them depend on the
// editor's scale. At scale 0.4 the title bar would be 10 and the corner 7 pixels; the lower limits
// hold them at 12 and 10 so they can still be grabbed.
void QmPelo2_SeqModeMainPanel::placeModFloatWndw()
{
    const double scale = getEditorScale();
    const auto place = getModFloatWndwBounds();
    floatWindow.setTitleBarHeight (juce::jmax (12, juce::roundToInt (26.0 * scale)));
    floatWindow.setResizerSize (juce::jmax (10, juce::roundToInt (18.0 * scale)));
    // No smaller than half its place, so its title bar and corner stay in reach; the
    // constrainer keeps it inside the editor.
    floatWindow.getConstrainer()->setSizeLimits (place.getWidth() / 2, place.getHeight() / 2,
                                                 std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2);
    floatWindow.setBounds (place);
}

// Shown means being a child of the editor, since hiding is done by removing the window and not by
// making it invisible.
bool QmPelo2_SeqModeMainPanel::isModFloatWndwShown() const
{
    auto* editor = findEditor();
    return editor != nullptr && floatWindow.getParentComponent() == editor;
}

// The unit is limited to 0 to 3 before it indexes the titles. Closing only detaches the window, so
// its bounds survive and it reopens where it was left, unless a layout has put it back in the
// meantime.
void QmPelo2_SeqModeMainPanel::openModFloatWndw (int unit)
{
    auto* editor = findEditor();

    if (editor == nullptr)
        return;

    unit = juce::jlimit (0, 3, unit);

    auto& content = *getModFloatingWndw();

    if (editor->findChildWithID ("floatmodwndw") != nullptr)
    {
        // A second press on the unit shown closes the window.
        if (content.getModUnitIndex() == unit)
        {
            editor->removeChildComponent (&floatWindow);
            return;
        }

        content.setModUnitIndex (unit);
        floatWindow.setName (windowTitles[unit]);
        content.repaint();
        return;
    }

    // A window left almost entirely right of its place comes back to it.
    const auto place = getModFloatWndwBounds();

    // With a place at x 309 and 522 wide, the right edge is 831, so a window whose left edge is at
    // 821 or beyond is brought back.
    if (floatWindow.getX() >= place.getRight() - 10)
        placeModFloatWndw();

    content.setModUnitIndex (unit);
    floatWindow.setName (windowTitles[unit]);
    floatWindow.setAlwaysOnTop (true);
    editor->addAndMakeVisible (floatWindow);
}

void QmPelo2_SeqModeMainPanel::closeModFloatWndw()
{
    if (auto* editor = findEditor())
        if (editor->findChildWithID ("floatmodwndw") != nullptr)
            editor->removeChildComponent (&floatWindow);
}

//==============================================================================
void QmPelo2_SeqModeMainPanel::colorMapping()
{
    baseColor = sectionColour();

    for (int i = 0; i < modeTabs.getNumTabs(); ++i)
        modeTabs.setTabBackgroundColour (i, editorColour());

    for (int i = 0; i < bottomTabs.getNumTabs(); ++i)
        bottomTabs.setTabBackgroundColour (i, frameColour());

    bottomTabs.setColour (juce::TabbedComponent::backgroundColourId, frameColour());

    for (auto* editor : builtModeEditors())
    {
        if (editor != nullptr)
        {
            editor->colorIndex = colorIndex;
            editor->colorMapping();
        }
    }

    // The casts give the differently typed pointers one common type, which the list in the loop
    // needs. A page that is not built shows up as nullptr.
    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (modPage.get()),
                                       static_cast<QmPelorin2_GuiBase*> (trigPage.get()),
                                       static_cast<QmPelorin2_GuiBase*> (mapPage.get()),
                                       static_cast<QmPelorin2_GuiBase*> (&modeButton),
                                       static_cast<QmPelorin2_GuiBase*> (&ctrlPanel) })
    {
        if (child != nullptr)
        {
            child->colorIndex = colorIndex;
            child->colorMapping();
        }
    }

    clockPanel.setSkinmode (colorIndex);

    if (snapPage != nullptr)
    {
        snapPage->colorIndex = colorIndex;
        snapPage->colorMapping();
    }

    pageSelector.colorIndex = colorIndex;
    pageSelector.colorMapping();

    createBgImg();
    repaint();
}

void QmPelo2_SeqModeMainPanel::resized()
{
    // Must come first: the bounds below are all taken from the boxes it computes.
    calcGuiBaseStuff();

    background.setBounds (getLocalBounds());
    ctrlPanel.setBounds (whole (leftBox.reduced (4.4f)));
    modeTabs.setBounds (whole (mainBox.reduced (4.4f)));
    clockPanel.setBounds (whole (clockBox.reduced (4.0f)));
    pageSelector.setBounds (whole (iconSelBox.reduced (4.0f)));
    bottomTabs.setBounds (whole (pageBox.reduced (4.4f)));

    const float modeW = modeSelBox.getWidth() - 3.0f, modeH = strip.getHeight() - 4.0f;
    const juce::Rectangle<float> mode (mainBox.getX() + 1.0f, strip.getCentreY() - 0.5f * modeH, juce::jmax (0.0f, modeW),
                                       juce::jmax (0.0f, modeH));
    modeButton.setBounds (whole (mode.reduced (1.0f)));

    // The floating window's design rectangle, centred on the frame.
    const int wt = modeTabs.getWidth(), ht = modeTabs.getHeight();
    // The margins are cut to whole units: mode tabs of 932 by 328 lose 205 on each side and 26
    // above and below, leaving 522 by 276, which is close to windowAspect.
    const int fw = juce::jmax (0, wt - 2 * (int) (0.22 * wt)), fh = juce::jmax (0, ht - 2 * (int) (0.08 * ht));
    floatRect = { getWidth() / 2 - fw / 2, getHeight() / 2 - fh / 2, fw, fh };
    placeModFloatWndw();

    applyVeloGateModes();
    createBgImg();
}

// Computes the boxes from the panel's size alone, with each size held at zero or above so that a
// tiny panel gives empty boxes and not negative ones. The order counts, as leftBox uses mainBox,
// and clockBox uses leftBox and strip.
void QmPelo2_SeqModeMainPanel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
    const auto b = getLocalBounds().toFloat();
    const float X = b.getX(), Y = b.getY(), W = b.getWidth(), H = b.getHeight();

    // A depth of 0 hides both tab bars, so modes and pages are switched from outside the tab
    // components.
    modeTabs.setTabBarDepth (0);
    bottomTabs.setTabBarDepth (0);

    // At 1140 by 417 the left column L is 193.8, the margin m about 4.8 and the bottom band B
    // about 70.5. mainBox then starts at x 193.8 and is about 940 wide and 337 high.
    const float L = juce::jmin (0.17f * W, W - 1.0f);
    const float m = 0.025f * L;
    const float B = 0.169f * H;

    mainBox = { X + L, Y + m, juce::jmax (0.0f, X + W - 1.0f - m - (X + L)), juce::jmax (0.0f, H - B - 2.0f * m) };

    const float leftW = juce::jmax (0.0f, L - 2.0f * m);
    leftBox = { X + m, Y + m, juce::jmax (0.0f, leftW - juce::jmax (0.015f * leftW, 1.0f)),
                juce::jmax (0.0f, mainBox.getBottom() - (Y + m)) };

    // The strip begins 0.7 m below the top of the bottom band and mainBox ends one m above it, so
    // the gap between them is 1.7 m, about 8 units at 417 high.
    const float stripX = X + L - 1.0f, stripY = Y + H - B + 0.7f * m;
    strip = { stripX, stripY, juce::jmax (0.0f, X + W - 1.0f - m - stripX), juce::jmax (0.0f, Y + H - m - stripY) };

    // The strip is divided from left to right: 18 percent for the mode button, then 9 percent of
    // the rest for the icons, and what remains for the page. The factors 0.965 and 0.9 leave gaps
    // between the boxes. A strip 941 wide gives boxes of about 163, 63 and 702.
    const float modeW = 0.18f * strip.getWidth();
    modeSelBox = strip.withWidth (0.965f * modeW);
    const float wr = strip.getWidth() - modeW;
    const float iconW = 0.09f * wr;
    iconSelBox = strip.withX (strip.getX() + modeW).withWidth (0.9f * iconW);
    pageBox = strip.withX (strip.getX() + modeW + iconW).withWidth (wr - iconW);

    clockBox = { leftBox.getX(), strip.getY(), leftBox.getWidth(), strip.getHeight() };
}

// Needed after a layout as well as after a colour change, since the shapes carry both. The
// constructor maps the colours before the panel has a size; the width check skips that call, and
// resized supplies the shapes later.
void QmPelo2_SeqModeMainPanel::createBgImg()
{
    if (getWidth() <= 0)
        return;

    background.setShapes ({ leftBox, mainBox, clockBox, modeSelBox, iconSelBox, pageBox, strip },
                          { sectionColour(), frameColour(), editorColour(), colorIndex });
}
