/*
 * Puts a keyboard panel, body, inside the common effect panel frame and passes power, presets,
 * colours and size on to it. The effect's state lives in two places: parameters, which the base
 * class saves and loads, and the keys, held as properties of scale2Tree. Saving copies the keys
 * into the base's tree; loading applies power first, then the parameters, then the body. Both
 * menus run through one asynchronous path that ends in menuHandler.
 */
#include "gui/midifx/QmMidiFX_Scaler3.h"

#include "gui/base/QmMenuPresenter.h"
#include "midifx/MidiFxScale2Data.h"

QmMidiFX_Scaler3::QmMidiFX_Scaler3 (MidiFxScale2Data& data, juce::ValueTree tree, QmUndoHistory& undoManager)
    : QmMidiFxPanelBase (9, &data),
      body (data, tree, undoManager),
      scale2Tree (tree)
{
    addAndMakeVisible (body);
}

void QmMidiFX_Scaler3::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_scale2_onoff");
    body.setAttachment (state);
    // Called by hand so the body matches the button even when binding left its state unchanged and
    // no callback came.
    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_Scaler3::onoffButtonStateChange (bool on)
{
    body.setEnabled (on);
    body.repaint();
    body.updateScaleTableForStepDisp();
}

void QmMidiFX_Scaler3::visibilityChanged()
{
    body.updateScaleTableForStepDisp();
}

void QmMidiFX_Scaler3::initialize()
{
    initializeGlobalState();
    body.initialize();
}

void QmMidiFX_Scaler3::updateFxStateFromVt (const juce::ValueTree& tree)
{
    loadGlobalState (tree);

    // The older property counts only when the newer one is absent. Its text is read as an integer,
    // so "1" is on while "0" or "0.5" is off, and the notification lets the button's listeners
    // follow.
    if (! tree.hasProperty (powerProperty) && tree.hasProperty (ownPowerProperty))
        powerButton.setToggleState (tree[ownPowerProperty].toString().getIntValue() != 0, juce::sendNotification);

    // Root and root shift before the keys, which count from the root.
    applyParamsFromTree (tree);

    // A tree without a name (rack presets) keeps the one shown.
    body.updateFxStateFromVt (tree, tree.hasProperty ("presetname") ? tree["presetname"].toString()
                                                                      : body.presetButton.getButtonText());
}

juce::ValueTree QmMidiFX_Scaler3::makeStateTree()
{
    auto tree = QmMidiFxPanelBase::makeStateTree();

    // A key missing from scale2Tree counts as on, and any stored number other than 1 is written as
    // 0. There is no undo manager because only the exported tree changes.
    if (tree.isValid())
        for (const auto* name : MidiFxScale2Data::getKeyNames())
            tree.setProperty (name, scale2Tree.getProperty (name, 1).toString().getIntValue() == 1 ? 1 : 0, nullptr);

    return tree;
}

std::unique_ptr<juce::XmlElement> QmMidiFX_Scaler3::getXmlStateForSaveingPreset (const juce::String& name)
{
    // updateFxStateFromVt falls back on this text when a loaded tree has no name.
    body.presetButton.setButtonText (name);
    return QmMidiFxPanelBase::getXmlStateForSaveingPreset (name);
}

void QmMidiFX_Scaler3::presetChanged()
{
    body.updatePresetButtonText();
    body.startTimer (ScaleType1Panel::rootTimer, 200);
}

//==============================================================================
void QmMidiFX_Scaler3::openPresetMenu (juce::Button* button)
{
    showMenu (button, getMyMenu (true));
}

void QmMidiFX_Scaler3::openPluginMenu (juce::Button* button)
{
    showMenu (button, getMyMenu (false, true));
}

void QmMidiFX_Scaler3::showMenu (juce::Button* button, const juce::PopupMenu& menu)
{
    auto* editor = findEditor();

    // Menu sizes come from the editor's width: at 1000 pixels they are 50 and 23.
    if (button == nullptr || editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const int w = editor->getWidth();
    const auto options = QmMenuPresenter::atMouseSized (body.menuButton, *editor, (int) (0.05 * w), (int) (0.023 * w));
    button->setState (juce::Button::buttonNormal);

    // The menu closes later, when the panel may be gone; the pointer is then null. A result of 0
    // means nothing was chosen.
    juce::Component::SafePointer<QmMidiFX_Scaler3> self (this);
    QmMenuPresenter::show (menu, options,
                           [self] (int result)
                           {
                               if (self != nullptr && result > 0)
                                   self->menuHandler (result);
                           });
}

//==============================================================================
void QmMidiFX_Scaler3::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Scaler3::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Scaler3::calcGuiBaseStuff()
{
    if (isMinimised())
        return;

    const auto c = contentArea;
    const int cw = c.getWidth(), ch = c.getHeight();
    // Both margins come from the width: 300 pixels give 15 at the sides and 12 above and below.
    // The plate further down is inset by 9, so it shows as a rim around the body.
    const int mx = juce::jmax (2, (int) (0.05 * cw));
    const int my = juce::jmax (2, (int) (0.04 * cw));
    body.setBounds (c.getX() + mx, c.getY() + my, juce::jmax (0, cw - 2 * mx), juce::jmax (0, ch - 2 * my));

    const float d = juce::jmax (2.0f, 0.03f * (float) cw);
    innerPanelPath.clear();
    innerPanelPath.addRoundedRectangle (c.toFloat().reduced (d), 2.0f);
    updatePanelBgPath();
}

void QmMidiFX_Scaler3::colorMapping()
{
    body.setColorMode (colorIndex);
    colorMappingGlobalStuff();
    // This fill is one theme colour, not picked by colorIndex.
    innerPanelColour = theme->scalePanelFill;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
