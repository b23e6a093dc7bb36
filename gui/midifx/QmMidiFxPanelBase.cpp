/*
 * Lays out, paints and colours the part that effect panels share, and moves an effect's state
 * between its parameters and value trees. Saving runs through makeStateTree for both the rack and
 * the preset files; loading returns through updateFxStateFromVt, which sets the two header buttons
 * and then the parameters. setAttachments has to come first, as restoring and resetting parameters
 * do nothing without the parameter state it stores. Likewise resizeGlobalStuff computes the areas
 * that the inner plate, the painting and the drag test read later. Drags carry a name whose index
 * is the effect type, and the rack does the actual reordering and deleting.
 */
#include "gui/midifx/QmMidiFxPanelBase.h"

#include "gui/base/QmMenuPresenter.h"
#include "gui/files/QmFxPresetFile.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/logic/QmRackLayout.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "params/MidiFxDataModelBase.h"

#include <cmath>

namespace
{
constexpr float cornerSize = 4.0f;
constexpr juce::uint32 dropColour = 0xffe4dd43;
} // namespace

// The member effectType is set after presets, so presets is built from the argument type; the
// lambdas read the member later, when a preset is saved or loaded.
QmMidiFxPanelBase::QmMidiFxPanelBase (int type, MidiFxDataModelBase* data)
    : presets (*this, menuButton, QmMidiFxTypes::extension (type), QmMidiFxTypes::folderIndex (type), false,
               [this] (const juce::String& name) { return getXmlStateForSaveingPreset (name); },
               [this] (const juce::File& file) { return QmFxPresetFile::readEffect (file, QmMidiFxTypes::treeType (effectType)); },
               [this] (const juce::ValueTree& tree, const juce::File& file)
               {
                   // Values go in before the name is shown. Type 3 puts the file's name in its
                   // header and in the rack's scale label, type 9 only in presetNameValue; the
                   // other types keep no name here.
                   updateFxStateFromVt (tree);
                   const auto name = file.getFileNameWithoutExtension();

                   if (effectType == 3)
                   {
                       nameLabel.setText (name, juce::dontSendNotification);

                       if (auto* rack = getRack())
                           rack->setScaleLabel (name);
                   }
                   else if (effectType == 9)
                   {
                       presetNameValue = name;
                   }
               }),
      widthFactor (QmRackLayout::widthFactor (type)),
      fxData (data),
      effectType (type)
{
    // A name's index is its effect type, "midifx4" at index 4, so getDragName and itemDropped
    // convert between the two by position. Keep the order unbroken.
    for (int t = 0; t < QmMidiFxTypes::numTypes; ++t)
        dragNames.add ("midifx" + juce::String (t));

    addAndMakeVisible (dropHighlight);
    dropHighlight.setAlwaysOnTop (true);
    // The highlight lies above all the controls, so it must let the mouse through to them.
    dropHighlight.setInterceptsMouseClicks (false, false);
    dropHighlight.setFill (juce::Colour (dropColour).brighter (0.1f).withAlpha (0.9f));
    dropHighlight.setVisible (false);

    addAndMakeVisible (nameLabel);
    nameLabel.setText (QmMidiFxTypes::headerName (type), juce::dontSendNotification);
    nameLabel.setLookAndFeel (labelStyle);
    nameLabel.setJustificationType (juce::Justification::centred);
    // The label covers much of the header column; letting clicks through keeps a press on the name
    // a press on the panel, which starts the drag.
    nameLabel.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (powerButton);
    powerButton.setClickingTogglesState (true);
    powerButton.setToggleState (true, juce::dontSendNotification);
    powerButton.setTooltip ("Toggles the fx unit on/off");
    powerButton.setLookAndFeel (powerStyle);
    // Runs for a user's click and also when setToggleState changes the state with notification, so
    // loading and initialising a panel reach the same hook.
    powerButton.onClick = [this] { onoffButtonStateChange (powerButton.getToggleState()); };

    addAndMakeVisible (minimizeButton);
    minimizeButton.setClickingTogglesState (true);
    minimizeButton.setTooltip ("Minimizes the unit panel");
    minimizeButton.setLookAndFeel (minimizeStyle);
    minimizeButton.onClick = [this]
    {
        // The rack is looked up at click time, because the panel has no parent yet while it is
        // being constructed.
        if (auto* rack = getRack())
            rack->fxUnitPanelStateChanged();

        minimizedButtonClicked();
    };

    addAndMakeVisible (menuButton);
    menuButton.setTooltip ("Menu");
    menuButton.setLookAndFeel (menuStyle);
    menuButton.onClick = [this] { openMenu (&menuButton); };
}

QmMidiFxPanelBase::~QmMidiFxPanelBase()
{
    // The attachment listens to the button, so it goes while the button is still whole; then the
    // controls let go of the shared styles.
    powerAttachment.reset();

    for (auto* c : { static_cast<juce::Component*> (&nameLabel), static_cast<juce::Component*> (&powerButton),
                     static_cast<juce::Component*> (&minimizeButton), static_cast<juce::Component*> (&menuButton) })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void QmMidiFxPanelBase::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // The first id is the power parameter, which is why the loops over paramIds elsewhere start at
    // 1. Without ids only the state is kept and the power button stays unattached.
    if (fxData != nullptr && ! fxData->paramIds.isEmpty())
        setPowerButtonAttach (state, fxData->paramIds[0]);
    else
        paramState = &state;

    // The attachment notifies only if it changes the button, so the hook is called once here to
    // bring the panel in line even when the state already matches.
    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFxPanelBase::setPowerButtonAttach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    paramState = &state;
    // Dropped before the new one is made, so the button is never tied to two parameters at once,
    // and an unknown id leaves it tied to none.
    powerAttachment.reset();

    if (state.getParameter (parameterId) != nullptr)
        powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId,
                                                                                                 powerButton);

    powerButton.paramId = parameterId;
}

void QmMidiFxPanelBase::onoffButtonStateChange (bool) {}

void QmMidiFxPanelBase::initialize()
{
    // The reset leaves out the power parameter; that one follows from the power button, which
    // initializeGlobalState switches on.
    resetParamsToDefaults();
    initializeGlobalState();
}

void QmMidiFxPanelBase::initializeGlobalState()
{
    // Notification makes the click handlers run, so the rack hears of the new size and the
    // attachment passes the power on. A button already in the wanted state sends nothing.
    minimizeButton.setToggleState (false, juce::sendNotification);
    powerButton.setToggleState (true, juce::sendNotification);
}

void QmMidiFxPanelBase::loadGlobalState (const juce::ValueTree& tree)
{
    // Going through text reads both a bool set by makeStateTree and a string from a file: "1" is
    // on, "0" is off, and a word such as "true" counts as 0. A missing property leaves the button
    // as it is.
    if (tree.hasProperty (powerProperty))
        powerButton.setToggleState (tree[powerProperty].toString().getIntValue() != 0, juce::sendNotification);

    if (tree.hasProperty (minimisedProperty))
        minimizeButton.setToggleState (tree[minimisedProperty].toString().getIntValue() != 0, juce::sendNotification);
}

void QmMidiFxPanelBase::updateFxStateFromVt (const juce::ValueTree& tree)
{
    loadGlobalState (tree);
    applyParamsFromTree (tree);
}

void QmMidiFxPanelBase::applyParamsFromTree (const juce::ValueTree& tree)
{
    if (fxData == nullptr || paramState == nullptr)
        return;

    const auto& ids = fxData->paramIds;

    const auto setFromTree = [this, &tree] (const juce::String& id)
    {
        if (! tree.hasProperty (id))
            return;

        // The tree holds the value in the parameter's own units, while the host wants 0 to 1: with
        // a linear range of 0 to 10, a stored 5 is sent as 0.5. Infinite or not-a-number values
        // are dropped.
        const float value = tree[id].toString().getFloatValue();
        auto* param = paramState->getParameter (id);

        if (param == nullptr || ! std::isfinite (value))
            return;

        // The gesture pair marks the change as one finished edit for a host that records
        // automation.
        param->beginChangeGesture();
        param->setValueNotifyingHost (param->convertTo0to1 (value));
        param->endChangeGesture();
    };

    // Sources first: a slot's control clears its depth when its source becomes none, so the
    // depths follow, each as the tree has it, with or without a source, and the next save
    // writes what was loaded.
    for (int i = 1; i < ids.size(); ++i)
        if (! ids[i].contains ("_moddep"))
            setFromTree (ids[i]);

    // Splitting the work into two passes keeps this order even if paramIds lists a depth ahead of
    // its source.
    for (int i = 1; i < ids.size(); ++i)
        if (ids[i].contains ("_moddep"))
            setFromTree (ids[i]);
}

void QmMidiFxPanelBase::resetParamsToDefaults()
{
    if (fxData == nullptr || paramState == nullptr)
        return;

    // getDefaultValue is already in the 0 to 1 form, so unlike a value from a tree it needs no
    // conversion.
    for (int i = 1; i < fxData->paramIds.size(); ++i)
        if (auto* param = paramState->getParameter (fxData->paramIds[i]))
            param->setValueNotifyingHost (param->getDefaultValue());
}

juce::ValueTree QmMidiFxPanelBase::makeStateTree()
{
    // Without a data object the tree is invalid, so callers test isValid before using it.
    if (fxData == nullptr)
        return {};

    auto tree = fxData->getVtForSaveingPreset();
    tree.setProperty (powerProperty, isPowerOn(), nullptr);
    tree.setProperty (minimisedProperty, isMinimised(), nullptr);
    return tree;
}

void QmMidiFxPanelBase::addLocalVtToParentVt (juce::ValueTree& parent)
{
    // The call is virtual, so whatever a derived panel adds to its tree is saved in the rack's
    // state too.
    auto tree = makeStateTree();

    if (tree.isValid())
        parent.appendChild (tree, nullptr);
}

std::unique_ptr<juce::XmlElement> QmMidiFxPanelBase::getXmlStateForSaveingPreset (const juce::String& name)
{
    const auto tree = makeStateTree();

    // A panel without data still returns an element, never null, named after the preset or
    // "preset" if the name is empty.
    if (! tree.isValid())
        return std::make_unique<juce::XmlElement> (name.isNotEmpty() ? name : juce::String ("preset"));

    auto xml = tree.createXml();
    // The name goes on the XML and not on the tree, so the trees added to a rack's state do not
    // carry it.
    xml->setAttribute ("presetname", name);
    return xml;
}

//==============================================================================
void QmMidiFxPanelBase::resizeGlobalStuff()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    // Adding a rectangle to a path keeps what is there, so the old shapes must be cleared on each
    // resize.
    headerShape.clear();
    bodyShape.clear();
    juce::Path whole;
    whole.addRectangle (b.toFloat());
    dropHighlight.setPath (whole);

    if (! isMinimised())
    {
        // The column is 13 % of the height but no wider than the panel: a panel 150 by 200 gets a
        // header of 26 and a content area of 124.
        const int hw = juce::jmin ((int) (0.13 * h), w);
        headerArea = { (double) x, (double) y, (double) hw, (double) h };
        // Only the outer corners are rounded, left on the header and right on the body, so the two
        // meet in a straight seam.
        headerShape.addRoundedRectangle ((float) x, (float) y, (float) hw, (float) h, cornerSize, cornerSize, true, false,
                                         true, false);
        bodyShape.addRoundedRectangle ((float) (x + hw), (float) y, (float) (w - hw), (float) h, cornerSize, cornerSize,
                                       false, true, false, true);
        contentArea = { x + hw, y, w - hw, h };
    }
    else
    {
        // Minimised, the header is the whole panel, which also widens the drag zone. contentArea
        // keeps its last expanded value, so check isMinimised before laying anything out in it.
        headerArea = b.toDouble();
        bodyShape.addRoundedRectangle (b.toFloat(), cornerSize);
    }

    const int hw = (int) headerArea.getWidth();
    // The margin is 1 pixel once the header is 10 wide, otherwise 0. A header of 26 gives square
    // buttons of 24.
    const int m = juce::jmin (1, (int) (0.1 * hw));
    const int s = juce::jmax (0, hw - 2 * m);
    const int bx = (int) headerArea.getX() + m;
    const int t = (int) (0.023 * h);

    powerButton.setBounds (bx, t, s, s);
    minimizeButton.setBounds (bx, t + s + juce::jmax (2, (int) (0.035 * h)), s, s);
    menuButton.setBounds (bx, y + h - t - s, s, s);

    // The name runs up the column between the minimise and the menu buttons, and only there:
    // turned a quarter left about (0.075 h, 0.5 h), the label's length becomes that free run.
    const int gap = juce::jmax (1, s / 8);
    // Reads the button bounds, so the buttons have to be placed first.
    const int runTop = minimizeButton.getBottom() + gap, runBottom = menuButton.getY() - gap;
    const int pivotX = (int) (0.075 * h), pivotY = (int) (0.5 * h);

    nameLabel.setTransform ({});
    // At height 200 with buttons of 24, the free run is 62 to 169 and the pivot (15, 100). The
    // label gets x -54 and width 107; the turn takes its left end to y 169 and its right end to
    // 62, so the text reads upwards.
    nameLabel.setBounds (pivotX + pivotY - runBottom, (int) (0.433 * h), juce::jmax (0, runBottom - runTop), s);
    nameLabel.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) pivotX, (float) pivotY));
}

void QmMidiFxPanelBase::layInnerPlate()
{
    // Needs the contentArea of the current size, so call it after resizeGlobalStuff. For a content
    // area of 124 by 200 the plate is 109.12 by 186.
    const auto c = contentArea.toFloat();
    innerPanelPath.clear();
    innerPanelPath.addRoundedRectangle (c.getX() + 0.06f * c.getWidth(), c.getY() + 0.035f * c.getHeight(),
                                        juce::jmax (0.0f, c.getWidth() - 0.12f * c.getWidth()),
                                        juce::jmax (0.0f, c.getHeight() - 0.07f * c.getHeight()), 2.0f);
    updatePanelBgPath();
}

void QmMidiFxPanelBase::updateBgPanel()
{
    repaint();
}

void QmMidiFxPanelBase::updatePanelBgPath()
{
    repaint();
}

void QmMidiFxPanelBase::paintGlobalStuff (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);

    // The plate's path may still hold its last expanded shape, so a minimised panel returns before
    // reaching it.
    if (isMinimised())
    {
        g.setColour (theme->fxHeader[colorIndex]);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
        return;
    }

    g.setColour (theme->fxHeader[colorIndex]);
    g.fillPath (headerShape);
    g.setColour (theme->fxAccent[colorIndex]);
    g.fillPath (bodyShape);

    // Stays empty in a panel that never lays a plate.
    if (! innerPanelPath.isEmpty())
    {
        g.setColour (innerPanelColour);
        g.fillPath (innerPanelPath);
    }
}

void QmMidiFxPanelBase::dDFocusPaint (juce::Graphics&)
{
    // Nothing is drawn here: the highlight is a child that paints itself above its siblings, and
    // this only matches its visibility to the drag flag.
    dropHighlight.setVisible (dragOverFlag);
}

void QmMidiFxPanelBase::colorMappingGlobalStuff()
{
    // The colours are copied into the controls, so this must run again after a change of theme or
    // colour index, whereas paintGlobalStuff reads the theme at each paint. Index 0 has its own
    // contrast amounts.
    const bool redMode = colorIndex == 0;
    const auto fxBg = theme->panelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    const auto header = theme->fxHeader[colorIndex];

    menuButton.setColour (juce::TextButton::buttonColourId, header);
    menuButton.setColour (juce::TextButton::buttonOnColourId, body.darker (1.0f));
    menuButton.setColour (juce::TextButton::textColourOffId, body.brighter (2.0f));
    menuButton.setColour (juce::TextButton::textColourOnId, body.darker (1.0f));

    minimizeButton.setColour (juce::TextButton::buttonColourId, header);
    minimizeButton.setColour (juce::TextButton::buttonOnColourId, fxBg);
    minimizeButton.setColour (juce::TextButton::textColourOffId, header.darker (redMode ? 0.5f : 0.9f));
    minimizeButton.setColour (juce::TextButton::textColourOnId, fxBg.brighter (1.9f));

    powerButton.setColour (juce::TextButton::buttonColourId, header);
    powerButton.setColour (juce::TextButton::buttonOnColourId, fxBg);
    powerButton.setColour (juce::TextButton::textColourOffId, fxBg.darker (0.4f));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (redMode ? 0xffd5d5d5 : 0xffc3c3c3));

    nameLabel.setColour (juce::Label::backgroundColourId, header);
    nameLabel.setColour (juce::Label::textColourId, header.brighter (redMode ? 1.3f : 1.1f));
    repaint();
}

//==============================================================================
bool QmMidiFxPanelBase::isInDragZone (juce::Point<float> p) const
{
    const double x = headerArea.getX(), y = headerArea.getY();
    // With a height of 200 and a menu button of 24 the zone ends at 176. The jmax leaves it empty,
    // not negative, in a very low panel.
    const double bottom = y + juce::jmax (0.0, headerArea.getHeight() - menuButton.getHeight());

    return p.x >= x && p.x < x + headerArea.getWidth() && p.y >= y && p.y < bottom;
}

void QmMidiFxPanelBase::mouseDown (const juce::MouseEvent& e)
{
    // The right button opens the delete menu from any point of the panel that no child covers, not
    // just from the header.
    if (e.mods.isRightButtonDown())
        showDeleteMenu();
    else
        startPanelDrag (e);
}

void QmMidiFxPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    // Tries again while the mouse moves, so a press that began outside the zone starts the drag
    // once it enters. During a running drag startPanelDrag returns early.
    if (! e.mods.isRightButtonDown())
        startPanelDrag (e);
}

void QmMidiFxPanelBase::mouseUp (const juce::MouseEvent&)
{
    // Ends the repeat that startPanelDrag switched on.
    beginDragAutoRepeat (0);
}

void QmMidiFxPanelBase::startPanelDrag (const juce::MouseEvent& e)
{
    if (! isInDragZone (e.position))
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr || container->isDragAndDropActive())
        return;

    const int w = getWidth(), h = getHeight();

    if (w > 0 && h > 0)
    {
        // The drag picture is the panel at 80 %, at least 1 pixel each way so that scaling never
        // asks for an empty image.
        auto image = createComponentSnapshot (getLocalBounds()).rescaled (juce::jmax (1, (int) (0.8 * w)),
                                                                          juce::jmax (1, (int) (0.8 * h)),
                                                                          juce::Graphics::mediumResamplingQuality);
        image.multiplyAllAlphas (0.68f);
        // For a panel of 150 by 200 the picture is 120 by 160 and starts 30 left of and 100 above
        // the mouse, so the pointer sits a quarter of the way across it.
        const juce::Point<int> offset (-(int) (0.2 * w), -(int) (0.5 * h));
        container->startDragging (getDragName(), this, juce::ScaledImage (image, 1.0), true, &offset, &e.source);
    }

    // Keeps drag events coming while the button is held, even if the mouse rests.
    beginDragAutoRepeat (2);
}

void QmMidiFxPanelBase::showDeleteMenu()
{
    auto* editor = findEditor();

    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const int w = editor->getWidth();
    juce::PopupMenu menu;
    menu.addItem (deleteItem, "Delete This FX");

    // Both sizes follow the editor's width, with floors for small windows: 1000 gives 80 and 27,
    // while 100 gives 20 and 5.
    const auto options = QmMenuPresenter::atMouseSized (*this, *editor, juce::jmax (20, (int) (0.08 * w)),
                                                        juce::jmax (5, (int) (0.027 * w)));

    // The answer can arrive after the panel has been destroyed; the safe pointer is then null and
    // the result is ignored.
    juce::Component::SafePointer<QmMidiFxPanelBase> self (this);
    QmMenuPresenter::show (menu, options,
                           [self] (int result)
                           {
                               if (self == nullptr || result != deleteItem)
                                   return;

                               if (auto* rack = self->getRack())
                                   rack->deleteFxItem (self->effectType);
                           });
}

bool QmMidiFxPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto name = details.description.toString();
    // Refusing its own name means a panel dropped on itself changes nothing.
    return dragNames.contains (name) && name != getDragName();
}

void QmMidiFxPanelBase::itemDragEnter (const SourceDetails&)
{
    // The flag has to be set along with the visibility, since the next dDFocusPaint would
    // otherwise hide the highlight again.
    dragOverFlag = true;
    dropHighlight.setVisible (true);
    repaint();
}

void QmMidiFxPanelBase::itemDragExit (const SourceDetails&)
{
    dragOverFlag = false;
    dropHighlight.setVisible (false);
    repaint();
}

void QmMidiFxPanelBase::itemDropped (const SourceDetails& details)
{
    dragOverFlag = false;
    dropHighlight.setVisible (false);
    repaint();

    // The index is the dragged effect's type, "midifx4" giving 4; an unknown description gives -1
    // and is ignored.
    const int dragged = dragNames.indexOf (details.description.toString());

    if (auto* rack = getRack(); rack != nullptr && dragged >= 0)
        rack->fxOrderChanged (dragged, effectType);
}

QmMidiFX_RackContentPanel* QmMidiFxPanelBase::getRack() const
{
    // Searched afresh on each call and null outside a rack, so callers must test it.
    return findParentComponentOfClass<QmMidiFX_RackContentPanel>();
}

//==============================================================================
juce::PopupMenu QmMidiFxPanelBase::getMyMenu (bool filesOnly, bool noPresetPart)
{
    const auto folder = presets.readFolder();
    juce::PopupMenu menu;

    if (filesOnly)
    {
        presets.addFilesToMenu (&menu, folder, firstPresetItem);
        return menu;
    }

    presets.addPresetItems (menu, firstPresetItem, ! noPresetPart);
    menu.addSeparator();
    menu.addItem (initializeItem, "Initialize");
    menu.addSeparator();
    menu.addItem (deleteItem, "Delete This FX");
    return menu;
}

void QmMidiFxPanelBase::openMenu (juce::Button* target)
{
    auto* editor = findEditor();

    if (target == nullptr || editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const int w = editor->getWidth();
    const auto menu = getMyMenu();
    const auto options = QmMenuPresenter::atMouseSized (*target, *editor, (int) (0.05 * w), (int) (0.023 * w));
    // The menu takes over the mouse, so the button is put back to normal by hand and does not stay
    // drawn as pressed.
    target->setState (juce::Button::buttonNormal);

    juce::Component::SafePointer<QmMidiFxPanelBase> self (this);
    QmMenuPresenter::show (menu, options,
                           [self] (int result)
                           {
                               // A menu closed without a choice returns 0.
                               if (self != nullptr && result > 0)
                                   self->menuHandler (result);
                           });
}

void QmMidiFxPanelBase::menuHandler (int itemId)
{
    if (itemId == initializeItem)
    {
        initialize();
    }
    else if (itemId == deleteItem)
    {
        // The effect returns to its defaults, on and expanded, while the panel is still in the
        // rack, and only then is it removed.
        initialize();

        if (auto* rack = getRack())
            rack->deleteFxItem (effectType);
    }
    else
    {
        // Covers the store's own items and the files, which count up from 1006: 1006 is the first
        // file, 1008 the third.
        presets.handleItem (itemId, firstPresetItem);
    }
}

void QmMidiFxPanelBase::calloutBoxButtonIsClicked (int buttonId)
{
    // Button 0 saves and 1 saves under a new name; other ids do nothing.
    if (buttonId == 0)
        presets.save (QmFxPresetStore::saveItem);
    else if (buttonId == 1)
        presets.save (QmFxPresetStore::saveAsItem);
}

void QmMidiFxPanelBase::presetSelectArrow (bool next, juce::String& currentPresetPath, juce::String& presetFolder,
                                           const juce::String& presetName)
{
    // Both strings are the caller's own and are written back: the folder here, the path after a
    // load.
    presetFolder = presets.readFolder();

    if (presetFolder.isNotEmpty())
        presets.addFilesToMenu (nullptr, presetFolder, firstPresetItem);

    const auto& list = presets.fileList;
    const int n = list.size();

    if (currentPresetPath.isEmpty())
    {
        // Without a current path the name decides where to start; the first file with that name
        // wins.
        int found = -1;

        if (presetName.isNotEmpty())
            for (int i = 0; i < n && found < 0; ++i)
                if (juce::File (list[i]).getFileNameWithoutExtension() == presetName)
                    found = i;

        if (found < 0)
        {
            if (n > 0)
            {
                // With no starting point, "next" loads the first file and "previous" the last,
                // without a further step. An empty folder leaves the path empty.
                presets.load (next ? 0 : n - 1);
                currentPresetPath = presets.currentPath;
            }

            return;
        }

        currentPresetPath = list[juce::jmin (found, n - 1)];
    }

    // Must come before the remainder below, which cannot divide by zero.
    if (n == 0)
        return;

    const int c = list.indexOf (currentPresetPath);
    // Wraps at both ends: of 5 files, next from 4 gives 0 and previous from 0 gives (0 - 1 + 5) %
    // 5 = 4. A path no longer in the list starts at 0 in either direction.
    const int index = c < 0 ? 0 : (next ? (c + 1) % n : (c - 1 + n) % n);
    presets.currentPath = currentPresetPath;
    presets.load (index);
    // Read back from the store, so the caller keeps the path the store holds after the load.
    currentPresetPath = presets.currentPath;
}
