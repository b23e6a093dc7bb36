/*
 * Lays out a sideways-scrolling effect rack, a tab with the menu and lock buttons, and the
 * recorder panel, and connects the buttons to the rack and its preset store. Layout changes, the
 * recorder's size switch and recolouring all go through resized(), which ends by putting the
 * scroll position back from the rack's tree. A position the user moved to is written to that tree
 * after a delay, or at once before a rack layout change and on destruction. The lock state lives
 * in the same tree, and the button only mirrors it.
 */
#include "gui/editor/QmMidiFX_MainPanel.h"

#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/base/QmMenuPresenter.h"
#include "gui/files/QmFxPresetFile.h"
#include "gui/logic/QmMidiFxTypes.h"

#include <cmath>

namespace
{
// Property names looked up in rackTree; after a rename, values held under the old name would no
// longer be found.
const juce::Identifier viewPosId ("viewposfactorx");
const juce::Identifier lockId ("midifx_lock");
constexpr float cornerSize = 4.0f;
} // namespace

// The callbacks given to rackPresets capture only this and reach rackContent when they run, so the
// rack need not exist yet while the store is being constructed.
QmMidiFX_MainPanel::QmMidiFX_MainPanel (juce::AudioProcessorValueTreeState& state, QmUndoHistory& undo,
                                        juce::ValueTree midifx, juce::ValueTree velocurve, juce::ValueTree scale,
                                        juce::ValueTree scale2, MidiFxOctData& oct, MidiFxHarmonizerData& harmonizer,
                                        MidiFxCcData& cc, MidiFxMidiCtrlData& midiCtrl,
                                        MidiFxNoteChanceData& noteChance, MidiFxNoteEchoData& noteEcho,
                                        MidiFxScaleData& scaleData, MidiFxScale2Data& scale2Data,
                                        MidiFxTranspData& transp, MidiFxVeloData& velo, MidiRecData& rec,
                                        juce::ValueTree midiMapState)
    : rackPresets (*this, menuButton, QmFxPresetFile::rackExtension, QmMidiFxTypes::rackFolderIndex, true,
                   [this] (const juce::String& name) { return getXmlStateForSaveingPreset (name); },
                   [] (const juce::File& file) { return QmFxPresetFile::readRack (file); },
                   [this] (const juce::ValueTree& tree, const juce::File&) { rackContent->loadFxRackStateFromVt (tree); }),
      rackContent (std::make_unique<QmMidiFX_RackContentPanel> (QmMidiFX_RackContentPanel::Sources {
          state, undo, midifx, velocurve, scale, scale2, midiMapState, oct, transp, harmonizer, scaleData, velo,
          noteChance, noteEcho, midiCtrl, cc, scale2Data })),
      recorderPanel (rec),
      rackTree (midifx)
{
    menuButton.setLookAndFeel (menuButtonStyle);
    menuButton.setTooltip ("Midi FX Menu: ");
    menuButton.onClick = [this] { openMidiFxMenu (&menuButton); };

    lockButton.setLookAndFeel (lockButtonStyle);
    lockButton.getProperties().set ("reduce", 0.13);
    // The button flips its state before onClick runs, so the handler below reads the new state.
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("If lock is active, midi fx units will ignore preset change");
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff414141));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    lockButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    lockStateChanged();
    // Without an undo manager the change never becomes an undo step.
    lockButton.onClick = [this] { rackTree.setProperty (lockId, lockButton.getToggleState() ? 1 : 0, nullptr); };

    // The false leaves ownership with rackContent; the viewport must not delete the component.
    view.setViewedComponent (rackContent.get(), false);
    view.setScrollBarsShown (false, true, false, false);
    auto& bar = view.getHorizontalScrollBar();
    // The bar stays visible even when the rack fits, so its place in the layout does not come and
    // go.
    bar.setAutoHide (false);
    bar.setLookAndFeel (scrollBarStyle);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
    bar.addListener (this);

    addAndMakeVisible (view);
    addAndMakeVisible (menuButton);
    addAndMakeVisible (recorderPanel);
    addAndMakeVisible (lockButton);
    recorderPanel.setAttachment (state);
}

QmMidiFX_MainPanel::~QmMidiFX_MainPanel()
{
    // The rack must not rebuild while the editor closes: it stops listening first.
    rackContent->stopListening();
    // A scroll made within the delay is still waiting for the timer, so it is stored here
    // directly. This has to happen while rackContent and the view still exist.
    stopTimer (viewPosTimer);
    updateViewPosFactor();
    view.getHorizontalScrollBar().removeListener (this);
    // Components keep only a reference to their look-and-feel, so each is released before the
    // style objects are destroyed.
    view.getHorizontalScrollBar().setLookAndFeel (nullptr);
    menuButton.setLookAndFeel (nullptr);
    lockButton.setLookAndFeel (nullptr);
    // Detached before the rack is deleted, so the viewport is not left holding a component that is
    // going away.
    view.setViewedComponent (nullptr, false);
    rackContent.reset();
}

// Asks the processor through the enclosing editor. Until the panel sits inside an editor the
// answer is false, and the layout uses the narrow recorder share.
bool QmMidiFX_MainPanel::isRecorderFull() const
{
    if (auto* editor = findParentComponentOfClass<Qmpelorin2AudioProcessorEditor>())
        return editor->getPluginProcessor().getRecPanelFulMinState();

    return false;
}

//==============================================================================
void QmMidiFX_MainPanel::resized()
{
    if (rackContent == nullptr)
        return;

    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), W = b.getWidth(), H = b.getHeight();

    const int mx = (int) (0.009 * W);
    const int my = juce::jlimit (1, 10, (int) (0.0041 * W));
    const int w0 = juce::jmax (0, W - 2 * mx);
    const int vh = juce::jmax (0, H - 2 * my);
    // Width kept to the right of the rack for the tab and recorder. At W = 1140, w0 is 1120 and r
    // is 280 with the recorder full or 66 otherwise, leaving 840 or 1054 for the rack.
    const int r = juce::jmin (w0, (int) (w0 * (isRecorderFull() ? 0.25 : 0.059)));
    const int vw = w0 - r;
    viewArea = { x + mx, y + my, vw, vh };

    const int bar = juce::jmax (2, (int) (0.045 * vh));
    const int ch = juce::jmax (0, vh - bar);
    // Positions the panels inside the rack and returns the width they need together; the height
    // passed in already excludes the scroll bar.
    const int total = juce::jmax (0, rackContent->calcChildBounds ({ viewArea.getX(), viewArea.getY(), vw, ch }));

    view.setBounds (viewArea);
    view.setScrollBarThickness (bar);

    // A rack wider than the view takes its full width and gives up the bar's height, so it scrolls
    // sideways without running under the bar. Otherwise it takes the view's own size.
    if (total > vw)
        rackContent->setSize (total, vh - juce::jmin (vh, bar));
    else
        rackContent->setSize (vw, vh);

    rackBgRect = { (float) (viewArea.getX() - 4), (float) viewArea.getY(), (float) juce::jmax (0, vw + 8), (float) vh };
    const auto& R = rackBgRect;
    // The tab hangs on the rack's right edge from the top, with 35 % of its height: 70 for a rack
    // 200 high.
    tabRect = { R.getRight(), R.getY(), juce::jmax (0.0f, 0.025f * R.getWidth()),
                R.getHeight() - juce::jmin (R.getHeight(), 0.65f * R.getHeight()) };

    rackOutline.clear();
    // The rack's top right corner stays square, as do the tab's two left corners, so both shapes
    // join into one outline.
    rackOutline.addRoundedRectangle (R.getX(), R.getY(), R.getWidth(), R.getHeight(), cornerSize, cornerSize, true, false,
                                     true, true);
    rackOutline.addRoundedRectangle (tabRect.getX(), tabRect.getY(), tabRect.getWidth(), tabRect.getHeight(), cornerSize,
                                     cornerSize, false, true, false, true);

    const int tw = juce::jmax (0, (int) (tabRect.getWidth() - 2));
    const int q2 = juce::jmax (0, (int) (tabRect.getHeight() - 2));
    // Splits the tab between the buttons, menu above and lock below. A tab 70 high gives q2 = 68,
    // half = 34 and pad = 3, so each button is 28 high; an odd pixel goes to the menu button.
    const int half = juce::jmin (q2, (int) (0.5 * q2));
    const int pad = (int) (0.1 * half);
    const int tx = (int) (tabRect.getX() + 1), ty = (int) (tabRect.getY() + 1);
    menuButton.setBounds (tx, ty + pad, tw, juce::jmax (0, q2 - half - 2 * pad));
    lockButton.setBounds (tx, ty + q2 - half + pad, tw, juce::jmax (0, half - 2 * pad));

    const float left = tabRect.getRight() + (float) juce::jmax (1, (int) (0.006 * W)) + 1.0f;
    // The recorder's right edge mirrors the rack's left margin: at W = 1140 the outline starts at
    // 6, so the recorder ends at 1134.
    const float width = juce::jmax (0.0f, ((float) (x + W) - R.getX()) - left);
    recorderArea.clear();
    recorderArea.addRoundedRectangle (left, R.getY(), width, R.getHeight(), cornerSize);
    recorderPanel.setBounds ((int) (left + 5), (int) (R.getY() + 5), juce::jmax (0, (int) (width - 10)),
                             juce::jmax (0, (int) (R.getHeight() - 10)));

    // Has to follow the size changes above, since the stored position is a fraction of the rack's
    // current width.
    loadViewPos();
    repaint();
}

void QmMidiFX_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->base[colorIndex]);
    g.setColour (theme->panelBg[colorIndex]);
    // Both paths were built by resized(), so a geometry change shows only after it has run.
    g.fillPath (rackOutline);
    g.fillPath (recorderArea);
    g.setColour (juce::Colour (colorIndex == 4 ? 0xff101012 : 0xff000000));
    g.strokePath (recorderArea, juce::PathStrokeType (1.5f));
}

//==============================================================================
void QmMidiFX_MainPanel::updateViewPosFactor()
{
    // The view still where the stored factor put it: the user has not moved it, and what is
    // stored stands, also when a rack too narrow to scroll that far holds the view back.
    if (rackContent == nullptr || view.getViewPositionX() == loadedViewX)
        return;

    const int width = rackContent->getWidth();
    // The fraction is of the whole rack width, not of the scrollable range: a view at 500 in a
    // rack 2000 wide stores 0.25. An empty rack stores 0.
    const double factor = width > 0 ? (double) view.getViewPositionX() / (double) width : 0.0;

    // Only updates an existing property; a tree without one does not gain it here.
    if (rackTree.hasProperty (viewPosId))
        rackTree.setProperty (viewPosId, factor, nullptr);
}

void QmMidiFX_MainPanel::loadViewPos()
{
    if (rackContent == nullptr || ! rackTree.hasProperty (viewPosId))
        return;

    double factor = rackTree.getProperty (viewPosId);

    // jlimit would let a NaN through, and converting that to int is undefined.
    if (! std::isfinite (factor))
        factor = 0.0;

    // A move notice that arrives while the flag is set starts no timer. One that arrives later
    // finds the view at loadedViewX, and updateViewPosFactor then stores nothing.
    const juce::ScopedValueSetter<bool> loading (loadingViewPos, true);
    view.setViewPosition ((int) (rackContent->getWidth() * juce::jlimit (0.0, 1.0, factor)), 0);
    // Read back because the viewport may stop short: a factor of 0.9 in a rack 2000 wide asks for
    // 1800, but a view 840 wide ends at 1160. Comparing against 1160 keeps the stored 0.9 from
    // being overwritten.
    loadedViewX = view.getViewPositionX();
}

void QmMidiFX_MainPanel::scrollBarMoved (juce::ScrollBar*, double)
{
    // Each further move restarts the countdown, so the position is written once the scrolling
    // pauses.
    if (! loadingViewPos)
        startTimer (viewPosTimer, viewPosDelayMs);
}

void QmMidiFX_MainPanel::timerCallback (int timerId)
{
    if (timerId != viewPosTimer)
        return;

    // The timer would otherwise repeat; stopping it makes this a single delayed write.
    stopTimer (viewPosTimer);
    updateViewPosFactor();
}

void QmMidiFX_MainPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaX == 0.0f && wheel.deltaY == 0.0f)
        return;

    auto& bar = view.getHorizontalScrollBar();

    // Compared in screen coordinates because the event is relative to another component than the
    // bar. Wheel moves outside the bar are ignored here.
    if (bar.getScreenBounds().contains (e.getScreenPosition()))
    {
        bar.mouseWheelMove (e.getEventRelativeTo (&bar), wheel);
        startTimer (viewPosTimer, viewPosDelayMs);
    }
}

void QmMidiFX_MainPanel::itemDragMove (const SourceDetails& details)
{
    // Dragging a panel near either end of the view scrolls the rack.
    const auto inView = view.getLocalPoint (this, details.localPosition);
    // The active border is 8 % of the panel's width, at least 10 pixels (91 at a width of 1140),
    // and a call scrolls by at most 5 pixels.
    view.autoScroll (inView.x, inView.y, juce::jmax (10, (int) (0.08 * getWidth())), 5);
}

//==============================================================================
void QmMidiFX_MainPanel::presetChanged()
{
    rackContent->presetChanged();
    lockStateChanged();
}

void QmMidiFX_MainPanel::reset()
{
    // A missing property counts as unlocked; with the lock on, the rack is kept.
    if (rackTree.getProperty (lockId, 0).toString().getIntValue() == 0)
        rackContent->deleteAll();
}

void QmMidiFX_MainPanel::rackLayoutChanged()
{
    // Must come before resized(), which changes the rack's width and then restores the stored
    // position; in the other order a fresh scroll would be lost.
    updateViewPosFactor();
    resized();
}

void QmMidiFX_MainPanel::recPanelFulMinButtonTriggered()
{
    resized();
}

void QmMidiFX_MainPanel::lockStateChanged()
{
    // Going through text accepts both a number and the string "1" that a tree read from XML holds.
    // Without a notification onClick stays quiet and the property is not written again.
    lockButton.setToggleState (rackTree.getProperty (lockId, 0).toString().getIntValue() > 0, juce::dontSendNotification);
}

void QmMidiFX_MainPanel::colorMapping()
{
    const auto fxBg = theme->panelBg[colorIndex];

    // The children colour themselves from their own index, so it is set before their
    // colorMapping() call; the recorder below works the same way.
    rackContent->colorIndex = colorIndex;
    rackContent->colorMapping();

    lockButton.setColour (juce::TextButton::buttonColourId, fxBg);
    menuButton.setColour (juce::TextButton::buttonColourId, fxBg);
    menuButton.setColour (juce::TextButton::buttonOnColourId, theme->fxAccent[0].darker (1.0f));
    menuButton.setColour (juce::TextButton::textColourOffId, theme->fxAccent[0].brighter (2.0f));
    menuButton.setColour (juce::TextButton::textColourOnId, theme->fxAccent[0].darker (1.0f));

    recorderPanel.colorIndex = colorIndex;
    recorderPanel.colorMapping();

    juce::Colour barBg = fxBg.brighter (0.08f);

    // Modes 0 and 2 derive the bar from the base colour, the others from the panel background.
    if (colorIndex == 0)
        barBg = theme->base[0].darker (0.5f);
    else if (colorIndex == 2)
        barBg = theme->base[2].brighter (0.1f);

    view.getHorizontalScrollBar().setColour (juce::ScrollBar::backgroundColourId, barBg);
    view.getHorizontalScrollBar().setColour (juce::ScrollBar::trackColourId, barBg);
    // Ends in repaint(), which brings the new colours to the panel's own painting.
    resized();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> QmMidiFX_MainPanel::getXmlStateForSaveingPreset (const juce::String& name)
{
    // The root carries the rack tag and the rack adds its states below it. The name is set on the
    // XML copy, so it never enters a state tree.
    juce::ValueTree tree (QmFxPresetFile::rackTag);
    rackContent->addLocalVtToParentVt (tree);
    auto xml = tree.createXml();
    xml->setAttribute ("presetname", name);
    return xml;
}

juce::PopupMenu QmMidiFX_MainPanel::getMyMidiFxMenu()
{
    // Read again for each menu, so presets added to the folder since the last one are listed.
    rackPresets.readFolder();
    juce::PopupMenu menu;
    rackPresets.addPresetItems (menu, firstPresetItem);
    menu.addSeparator();
    menu.addItem (minimiseAllItem, "Minimize All FX Panels");
    menu.addItem (maximiseAllItem, "Maximize All FX Panels");
    menu.addSeparator();
    menu.addItem (initializeItem, "Initialize");
    return menu;
}

void QmMidiFX_MainPanel::openMidiFxMenu (juce::Button* target)
{
    auto* editor = findEditor();

    // Without an editor of real size there is nothing to derive the menu's sizes from.
    if (target == nullptr || editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const int w = editor->getWidth();
    const auto menu = getMyMidiFxMenu();
    // Both sizes follow the editor's width, 57 and 26 at 1140, with floors of 16 and 6 for a very
    // small editor.
    const auto options = QmMenuPresenter::atMouseSized (*target, *editor, juce::jmax (16, (int) (0.05 * w)),
                                                        juce::jmax (6, (int) (0.023 * w)));
    target->setState (juce::Button::buttonNormal);

    // The menu may be answered after the panel is gone; the pointer is null by then and the choice
    // is dropped. A result of 0 means the menu was dismissed.
    juce::Component::SafePointer<QmMidiFX_MainPanel> self (this);
    QmMenuPresenter::show (menu, options,
                           [self] (int result)
                           {
                               if (self != nullptr && result > 0)
                                   self->midiFxMenuHandler (result);
                           });
}

void QmMidiFX_MainPanel::midiFxMenuHandler (int itemId)
{
    if (itemId == minimiseAllItem)
    {
        rackContent->minimizeAllFxPanels();
    }
    else if (itemId == maximiseAllItem)
    {
        rackContent->maximizeAllFxPanels();
    }
    else if (itemId == initializeItem)
    {
        // Clears the rack whatever the lock says, unlike reset(), and then forgets the preset path
        // so the emptied rack is no longer tied to that file.
        rackContent->deleteAll();
        rackPresets.currentPath = {};
    }
    else
    {
        // Every other id goes to the preset store with the same base the menu was numbered from.
        // The three fixed ids are tested first, so a preset id must not coincide with one of them.
        rackPresets.handleItem (itemId, firstPresetItem);
    }
}

// Button 0 saves and button 1 saves under a new name, through the same store the menu uses; other
// ids do nothing.
void QmMidiFX_MainPanel::calloutBoxButtonIsClicked (int buttonId)
{
    if (buttonId == 0)
        rackPresets.save (QmFxPresetStore::saveItem);
    else if (buttonId == 1)
        rackPresets.save (QmFxPresetStore::saveAsItem);
}
