/*
 * Shows the second scale effect's notes as a one-octave set of switches and carries their state
 * between the switches, the shared tree and the effect's key table. A click runs one way: switches
 * into the tree, the effect told, then after a short delay the table rebuilt and sent to the pitch
 * display. Root changes, presets and undo run the other way: the table is rebuilt after a delay
 * and the switches are set again from it. The writing flag keeps the panel from answering its own
 * tree writes, and setAttachment ties root and shift to their parameters.
 */
#include "gui/midifx/ScaleType1Panel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmNoteNames.h"
#include "gui/logic/QmScale2Keys.h"
#include "gui/logic/QmScaleDisplay.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmMidiFX_Scaler.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"
#include "gui/midifx/QmScaleDisplayHooks.h"
#include "midifx/MidiFxScale2Data.h"

namespace
{
// Both timers act as one-shots, and starting one that is already running begins its delay again,
// so a burst of changes ends in one run. Clicks at 0, 40 and 80 ms give a single keysTimer run at
// about 180 ms.
constexpr int delayMs = 100;
constexpr int restoreDelayMs = 200;
// Left to right: the white keys, then the black keys.
constexpr int whiteKeys[] = { 0, 2, 4, 5, 7, 9, 11 };
// Each black key starts at the centre of this white key (its place among the white keys).
constexpr std::pair<int, int> blackKeys[] = { { 1, 0 }, { 3, 1 }, { 6, 3 }, { 8, 4 }, { 10, 5 } };
} // namespace

// The tree is a handle to shared data, so writes made here reach other holders of the same tree,
// and theirs arrive in valueTreePropertyChanged.
ScaleType1Panel::ScaleType1Panel (MidiFxScale2Data& data, juce::ValueTree tree, QmUndoHistory& undo)
    : dark (theme->scalePanelFill),
      scale2Data (data),
      scale2Tree (tree),
      undoManager (undo)
{
    const auto key = keyColour();

    for (int k = 0; k < 12; ++k)
    {
        auto& b = keys[(size_t) k];
        addAndMakeVisible (b);
        b.setButtonText (QmNoteNames::pitchClassName (k));
        b.setClickingTogglesState (true);
        b.setLookAndFeel (noteStyle);
        setButtonColours (b, key.darker (0.5f), key, key.darker (0.5f), dark);
        b.onClick = [this] { keyClicked(); };
    }

    const auto setUp = [this, key] (juce::TextButton& b, const juce::String& tooltip)
    {
        addAndMakeVisible (b);
        b.setTooltip (tooltip);
        b.setLookAndFeel (dirStyle);
        b.getProperties().set ("fontsize", 0.7);
        b.getProperties().set ("bgcolor", dark.toString());
        b.getProperties().set ("outlinecolor", key.darker (0.3f).toString());
        setButtonColours (b, dark, key, key, dark);
    };

    setUp (rootShiftButton, "Root SHift");
    rootShiftButton.setClickingTogglesState (true);
    // No rebuild is needed here: the shift goes to the display as a flag beside the unchanged key
    // table.
    rootShiftButton.onClick = [this] { updateScaleTableForStepDisp(); };
    setUp (menuButton, {});
    menuButton.getProperties().set ("svgflag", 1);
    setUp (presetButton, {});
    setUp (previousButton, "Cycle through all saved presets");
    setUp (nextButton, "Cycle through all saved presets");

    // Looked up at each click, because the panel has no parent yet while it is being constructed.
    const auto owner = [this] { return findParentComponentOfClass<QmMidiFX_Scaler3>(); };
    menuButton.onClick = [this, owner]
    {
        if (auto* p = owner())
            p->openPluginMenu (&menuButton);
    };
    presetButton.onClick = [this, owner]
    {
        if (auto* p = owner())
            p->openPresetMenu (&presetButton);
    };

    // The direction is captured by value for each arrow, so the lambdas do not depend on the loop
    // variable after the loop ends.
    for (auto* arrow : { &previousButton, &nextButton })
        arrow->onClick = [this, owner, next = arrow == &nextButton]
        {
            if (auto* p = owner())
                p->presetSelectArrow (next, p->presets.currentPath, p->presets.folder, presetButton.getButtonText());
        };

    addAndMakeVisible (rootChooser);
    rootChooser.setEditableText (false);
    rootChooser.setJustificationType (juce::Justification::centredLeft);
    rootChooser.setScrollWheelEnabled (true);
    rootChooser.getProperties().set ("arrowsize", 0.33);
    rootChooser.setLookAndFeel (menuStyle);

    // The twelve items must be in place before setAttachment, since a ComboBoxAttachment maps the
    // parameter to an index by the number of items. Ids start at 1 because JUCE reserves 0 for
    // "nothing selected".
    for (int k = 0; k < 12; ++k)
        rootChooser.addItem (QmNoteNames::pitchClassName (k), k + 1);

    rootChooser.onChange = [this] { startTimer (rootTimer, delayMs); };

    updatePresetButtonText();
    scale2Tree.addListener (this);
    // Comes after setUp because it replaces the outline and button colours given there.
    setColorMode (0);
}

ScaleType1Panel::~ScaleType1Panel()
{
    scale2Tree.removeListener (this);
    stopTimer (rootTimer);
    stopTimer (keysTimer);
    shiftAttachment.reset();
    rootAttachment.reset();

    // The style pointers are declared after the controls and so are destroyed before them; each
    // control has to let go of its style first.
    for (auto& b : keys)
        b.setLookAndFeel (nullptr);

    for (auto* c : { static_cast<juce::Component*> (&menuButton), static_cast<juce::Component*> (&rootChooser),
                     static_cast<juce::Component*> (&rootShiftButton), static_cast<juce::Component*> (&presetButton),
                     static_cast<juce::Component*> (&previousButton), static_cast<juce::Component*> (&nextButton) })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void ScaleType1Panel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    // The old attachments go first, so that no control is ever bound to two at once.
    rootAttachment.reset();
    shiftAttachment.reset();
    rootAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "fx_scale2_root",
                                                                                                 rootChooser);
    shiftAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (state,
                                                                                                "fx_scale2_rootshft",
                                                                                                rootShiftButton);
    // The controls now hold the parameters' values. The keys are drawn at once from the table as
    // it stands, and the timer draws them again after rebuilding it.
    updateRootNote();
    updateDrawable();
    startTimer (rootTimer, delayMs);
    updateScaleTableForStepDisp();
}

int ScaleType1Panel::rootIndex() const
{
    // The index is -1 when nothing is selected; falling back to 0 keeps the result usable as a
    // pitch class.
    const int index = rootChooser.getSelectedItemIndex();
    return index >= 0 && index < 12 ? index : 0;
}

void ScaleType1Panel::initialize()
{
    {
        // The guard covers the tree writes alone. It must be released before the steps below, and
        // the effect is told once instead of once per key.
        const QmUndoHistory::ScopedAction action (undoManager);
        const juce::ScopedValueSetter<bool> guard (writing, true);

        for (const auto* name : MidiFxScale2Data::getKeyNames())
            scale2Tree.setProperty (name, 1, nullptr);

        presetButton.setButtonText ("Preset");
        scale2Tree.setProperty (presetNameProperty, "Preset", nullptr);
    }

    scale2Data.type1KeyStatesChanged();
    // Sent with notification so that the attachments pass root and shift on to their parameters.
    rootChooser.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    // Needed even though the chooser's onChange starts this timer: the chooser stays silent if C
    // was already selected. Coming last, it also makes the longer delay the one that counts.
    startTimer (rootTimer, restoreDelayMs);
}

void ScaleType1Panel::updateFxStateFromVt (const juce::ValueTree& effectTree, const juce::String& presetName)
{
    {
        const QmUndoHistory::ScopedAction action (undoManager);
        const juce::ScopedValueSetter<bool> guard (writing, true);

        for (const auto* name : MidiFxScale2Data::getKeyNames())
        {
            // Read through text, so a number stored as a string works too. Anything other than 1
            // turns the key off: "1" gives 1, while "0" and "2" give 0.
            const int on = effectTree.hasProperty (name) ? effectTree[name].toString().getIntValue() : 1;
            // Written through the undo manager, unlike initialize. An undo arrives with the
            // writing flag clear, so valueTreePropertyChanged makes the panel follow it.
            scale2Tree.setProperty (name, on == 1 ? 1 : 0, &undoManager);
        }

        scale2Tree.setProperty (presetNameProperty, presetName, &undoManager);
    }

    presetButton.setButtonText (presetName);
    scale2Data.type1KeyStatesChanged();
    // Keeps the button from staying drawn as pressed or hovered after a preset has been chosen.
    presetButton.setState (juce::Button::buttonNormal);
    startTimer (rootTimer, restoreDelayMs);
}

// Same order as in the preset paths: the tree is written before the effect is told. The slower
// table rebuild and display update wait for the timer.
void ScaleType1Panel::keyClicked()
{
    updateVtFromButtons();
    scale2Data.type1KeyStatesChanged();
    startTimer (keysTimer, delayMs);
}

void ScaleType1Panel::updateVtFromButtons()
{
    // Collected by pitch class and stored by interval above the root: with root D (2), a lit F#
    // (6) becomes interval 4.
    QmScale2Keys::Keys byPitchClass {};

    for (size_t k = 0; k < keys.size(); ++k)
        byPitchClass[k] = keys[k].getToggleState();

    // Without the guard the key writes would come back through valueTreePropertyChanged and start
    // the redraw meant for outside changes.
    const juce::ScopedValueSetter<bool> guard (writing, true);
    QmScale2Keys::storeInTree (scale2Tree, byPitchClass, rootIndex());
}

void ScaleType1Panel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Tree listeners are called on the thread that made the change and also hear changes in child
    // trees. Components may be touched only on the message thread, so calls from other threads end
    // here.
    if (writing || tree != scale2Tree || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // Written elsewhere (undo, a state load): the effect rebuilds and the keys follow.
    if (property.toString() == presetNameProperty)
    {
        updatePresetButtonText();
        return;
    }

    // Runs once per changed property, but the restarted timer folds a load of twelve keys into one
    // redraw 200 ms after the last.
    scale2Data.type1KeyStatesChanged();
    startTimer (rootTimer, restoreDelayMs);
}

void ScaleType1Panel::timerCallback (int timerId)
{
    // Stopped first, which makes the timer a one-shot and lets the code below start it again if it
    // has to.
    stopTimer (timerId);

    if (timerId == rootTimer)
    {
        // Shows the table the keys now give, whether or not the effect's own rebuild ran.
        scale2Data.updateType1ScaleList();
        // These follow the table rebuild, because updateDrawable sets the switches from the key
        // table.
        updateRootNote();
        updateDrawable();

        // Switching on, off, in and out of the rack sends the display at once; here only
        // a playing effect has something new to say.
        if (auto* rack = findParentComponentOfClass<QmMidiFX_RackContentPanel>(); rack != nullptr && rack->isScale2FxActive())
            updateScaleTableForStepDisp();
    }
    else if (timerId == keysTimer)
    {
        // No redraw in this branch: the switches already show the click, so the state flows from
        // them to the table and the display.
        updateVtFromButtons();
        scale2Data.updateType1ScaleList();
        updateScaleTableForStepDisp();
    }
}

void ScaleType1Panel::updateRootNote()
{
    const int root = rootIndex();

    // Goes over all twelve keys so that the former root is released as well: moving from C to D
    // enables key 0 again and disables key 2.
    for (int k = 0; k < 12; ++k)
    {
        auto& b = keys[(size_t) k];
        b.setEnabled (k != root);
        b.setColour (juce::TextButton::buttonOnColourId, k == root ? juce::Colour (rootKeyColour) : keyColour());
    }
}

void ScaleType1Panel::updatePresetButtonText()
{
    presetButton.setButtonText (scale2Tree.getProperty (presetNameProperty, "Preset").toString());
}

void ScaleType1Panel::updateScaleTableForStepDisp()
{
    auto* main = findParentComponentOfClass<QmScaleDisplayHooks>();

    if (main == nullptr)
        return;

    // Outside a rack this scale counts as not playing, and the display gets the inactive form of
    // its map.
    auto* rack = findParentComponentOfClass<QmMidiFX_RackContentPanel>();
    const bool active = rack != nullptr && rack->isScale2FxActive();

    // The first scale names the notes while it plays and this one does not.
    if (! active && rack != nullptr && rack->isScaleFxActive())
    {
        // If the panel at this place is of another type, the code falls through and sends this
        // scale's own display.
        if (auto* other = dynamic_cast<QmMidiFX_Scaler*> (&rack->getPanel (3)))
        {
            other->updateScaleTableForStepDisp();
            return;
        }
    }

    const auto display = QmScaleDisplay::forScale2 (scale2Data.getKeyTable(), rootIndex(),
                                                    rootShiftButton.getToggleState(), active);
    main->updateScaleStuff (display.map, { display.root, display.rootShift });
}

void ScaleType1Panel::enablementChanged()
{
    // Also repaints, which makes the frame appear or vanish, since paint draws it only while the
    // panel is enabled.
    updateDrawable();
    updatePresetButtonText();
}

//==============================================================================
void ScaleType1Panel::updateDrawable()
{
    // Switched off or on, the keys show the set the effect holds.
    const auto shown = QmScale2Keys::fromKeyTable (scale2Data.getKeyTable(), rootIndex());

    // Silent, because a notification would run keyClicked and write the shown keys straight back
    // into the tree.
    for (size_t k = 0; k < keys.size(); ++k)
        keys[k].setToggleState (shown[k], juce::dontSendNotification);

    const auto a = keyArea;
    // Seven keys fill 99.4 % of the width and the rest is split between the two sides. At 300 wide
    // a key takes 42.6, all seven 298.2, and the first starts 0.9 in.
    const float kw = 0.142f * a.getWidth();
    const float first = a.getX() + (a.getWidth() - 7.0f * kw) / 2.0f;
    const auto place = [] (juce::Component& c, float x, float y, float w, float h)
    {
        c.setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::jmax (0, juce::roundToInt (w)),
                     juce::jmax (0, juce::roundToInt (h)));
    };

    for (int i = 0; i < 7; ++i)
        place (keys[(size_t) whiteKeys[i]], first + (float) i * kw + 2.0f, a.getY() + a.getHeight() / 2.0f + 2.0f,
               kw - 4.0f, a.getHeight() / 2.0f - 4.0f);

    // Half a key in puts the black key over the boundary between two white ones: with kw 40, C#
    // runs from first + 22 to first + 58, centred on the C/D edge at 40.
    for (const auto& [key, white] : blackKeys)
        place (keys[(size_t) key], first + (float) white * kw + kw / 2.0f + 2.0f, a.getY() + 2.0f, kw - 4.0f,
               0.47f * a.getHeight() - 4.0f);

    repaint();
}

void ScaleType1Panel::paint (juce::Graphics& g)
{
    if (! isEnabled() || outline.isEmpty())
        return;

    const auto key = keyColour();
    g.setColour (key.withAlpha (0.55f));
    // Two strokes on the same path: a faint wider one under a stronger thin one, which gives the
    // line a soft edge.
    g.drawRoundedRectangle (outline, 3.0f, 1.0f);
    g.setColour (key.withAlpha (0.9f));
    g.drawRoundedRectangle (outline, 3.0f, 0.5f);
}

void ScaleType1Panel::resized()
{
    outline = getLocalBounds().toFloat().reduced (1.0f);
    const float W = outline.getWidth(), H = outline.getHeight();
    const float V = 0.92f * H;
    const float left = outline.getX() + 0.05f * H, top = outline.getY() + 0.04f * H;
    const float width = juce::jmax (0.0f, W - 0.1f * H);

    const float keysHeight = V - 0.41f * V;
    // The left inset is 3 % of the width, held between 1 and 10 (200 wide gives 6). Below a width
    // of 1 it takes the whole width, so the key area cannot become negative.
    const float shift = width < 1.0f ? width : juce::jlimit (1.0f, 10.0f, 0.03f * width);
    keyArea = { left + shift, top + 0.03f * keysHeight, juce::jmax (0.0f, width - shift), 0.94f * keysHeight };

    // The control band: two rows.
    const float bandY = top + keysHeight;
    // Worked through for H = 100: V is 92, bandH 36, topGap 3, rest 33, usable 30 and rowH 14. The
    // second row then starts 16 below the first, leaving 2 pixels between them.
    const int bandH = juce::jmax (0, juce::roundToInt (0.41f * V) - 2);
    const int topGap = (int) (0.1 * bandH);
    const int rest = bandH - topGap;
    const int usable = rest - (int) (0.1 * rest);
    const int rowH = (int) (0.485 * usable);
    const int margin = juce::jlimit (1, 10, (int) (0.05 * width));
    const int rowX = juce::roundToInt (left) + margin;
    const int rowW = juce::jmax (0, juce::roundToInt (width) - 2 * margin);
    const int row1Y = juce::roundToInt (bandY) + topGap;
    // The second row gets no more than the first one leaves, so the two cannot overlap in a very
    // low panel.
    const int row2H = juce::jmin (rowH, juce::jmax (0, usable - rowH));
    const int row2Y = row1Y + usable - row2H;

    juce::Rectangle<int> row1 (rowX, row1Y, rowW, rowH), row2 (rowX, row2Y, rowW, row2H);
    // With rowW 200 the chooser takes 40, the shift button 65 % of the remaining 160 (104) and the
    // menu button the last 56.
    rootChooser.setBounds (row1.removeFromLeft ((int) (0.2 * rowW)));
    rootShiftButton.setBounds (row1.removeFromLeft ((int) (0.65 * row1.getWidth())));
    menuButton.setBounds (row1);

    presetButton.setBounds (row2.removeFromLeft ((int) (0.75 * rowW)));
    // Each arrow takes half, rounded down, from its own end; an odd pixel stays between them.
    const int arrowW = row2.getWidth() / 2;
    previousButton.setBounds (row2.removeFromLeft (arrowW));
    nextButton.setBounds (row2.removeFromRight (juce::jmin (arrowW, row2.getWidth())));

    // Has to come after keyArea is set, as the twelve keys are placed from it.
    updateDrawable();
}

// The colours are the same for any mode. The twelve keys are left out: theirs come from the
// constructor and updateRootNote.
void ScaleType1Panel::setColorMode (int)
{
    for (auto* b : { &rootShiftButton, &menuButton, &presetButton, &previousButton, &nextButton })
    {
        b->getProperties().set ("bgcolor", dark.toString());
        b->getProperties().set ("outlinecolor", juce::Colour (0xff555555).toString());
        setButtonColours (*b, dark, juce::Colour (0xffcccccc), juce::Colour (0xffbbbbbb), juce::Colour (0xff303030));
    }

    rootChooser.getProperties().set ("bgcolor", dark.toString());
    rootChooser.setColour (juce::ComboBox::backgroundColourId, dark);
    rootChooser.setColour (juce::ComboBox::textColourId, juce::Colour (0xffbbbbbb));
    rootChooser.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff555555));
    rootChooser.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffbbbbbb).darker (0.3f));
    repaint();
}
