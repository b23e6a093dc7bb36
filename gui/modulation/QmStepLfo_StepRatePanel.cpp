/*
 * Keeps 16 menus and 16 knobs as pairs, one pair per step sharing a cell, and moves their values
 * between the attached parameters, the tree in vtState and neighbouring steps. The controls hold
 * the current values, while the tree is brought up to date when updateValueTreeState runs. Loading
 * a tree and rotating the window both write into the controls with synchronous notifications, so
 * listeners such as the attachments hear of each change. The rate mode decides visibility alone:
 * hidden controls are still saved, loaded and rotated.
 */
#include "gui/modulation/QmStepLfo_StepRatePanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmParamAttach.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_TreeValue.h"
#include "gui/modulation/QmStepLfo_Window.h"
#include "modulation/ModRateTables.h"

namespace
{
const juce::String tooltipText ("Step Rate: Sets the LFO speed of each step");

// Property names count from 1 while the code counts from 0: step 0 gives "rate_mode1_step1" and
// step 15 "rate_mode1_step16". Trees are read back by these names, so renaming them would lose the
// stored values.
juce::Identifier menuName (int step) { return "rate_mode1_step" + juce::String (step + 1); }
juce::Identifier knobName (int step) { return "rate_mode2_step" + juce::String (step + 1); }
} // namespace

const juce::StringArray& QmStepLfo_StepRatePanel::itemTexts()
{
    // Built once, on the first call, and then shared by the 16 menus. The header's numItems (26)
    // is a separate constant that limits loaded IDs, so the table has to supply 25 rates beside
    // "Slave"; a new rate means changing both.
    static const juce::StringArray texts = [] {
        juce::StringArray t { "Slave" };

        for (const auto& rate : ModRateTables::stepLfoStepRates())
            t.add (rate.name);

        return t;
    }();

    return texts;
}

QmStepLfo_StepRatePanel::QmStepLfo_StepRatePanel()
{
    initializeVtState();

    for (auto& menu : menus)
    {
        addAndMakeVisible (menu);
        menu.setName ("Step Rate Menu");
        menu.setLookAndFeel (&menuStyle.get());
        menu.setEditableText (false);
        menu.setJustificationType (juce::Justification::centredLeft);
        menu.setScrollWheelEnabled (true);
        menu.setTooltip (tooltipText);
        // Items before any attachment: the attachment maps values through the item count.
        menu.addItemList (itemTexts(), 1);
        // IDs start at 1 because a ComboBox uses 0 for "nothing selected".
        menu.setSelectedId (1, juce::dontSendNotification);
    }

    for (auto& knob : knobs)
    {
        addAndMakeVisible (knob);
        knob.setName ("stepratemode2");
        knob.setLookAndFeel (&knobStyle.get());
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The angles run clockwise from the top, from 234 to 486 degrees, a sweep of 252. The
        // middle value 0.5 falls on 360 degrees, straight up.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
        QmHoverCursor::set (knob, juce::MouseCursor::UpDownLeftRightResizeCursor);
        knob.setVelocityBasedMode (true);
        // Drags follow the speed of the mouse; holding Ctrl, Alt or Command switches to plain
        // distance-based dragging.
        knob.setVelocityModeParameters (1.0, 1, 0.015, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        knob.setRange (0.0, 1.0);
        // The same 0.5 is the default in initializeVtState and the fallback in setValueTreeState;
        // keep the three equal.
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setTooltip (tooltipText);
    }

    updateCompColor();
    // addAndMakeVisible has shown both sets, so this hides the knobs for the starting mode 0.
    updateStepRateMode();
    setTooltip (tooltipText);
}

QmStepLfo_StepRatePanel::~QmStepLfo_StepRatePanel()
{
    // The controls do not own their styles, so they let go of them before the shared pointers can
    // release them.
    for (auto& menu : menus)
        menu.setLookAndFeel (nullptr);

    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
}

void QmStepLfo_StepRatePanel::setAttachment (juce::AudioProcessorValueTreeState& apvts,
                                              const juce::String& mode1IdPrefix, const juce::String& mode2IdPrefix)
{
    // Old attachments go first; otherwise a second call would leave each control driving its
    // former parameter as well as the new one.
    menuAttachments.clear();
    knobAttachments.clear();

    for (int k = 0; k < numSteps; ++k)
    {
        const juce::String n (k + 1);
        QmParamAttach::add (menuAttachments, apvts, mode1IdPrefix + n, menus[(size_t) k]);
        menus[(size_t) k].setComponentID (mode1IdPrefix + n);
        QmParamAttach::add (knobAttachments, apvts, mode2IdPrefix + n, knobs[(size_t) k]);
        knobs[(size_t) k].setComponentID (mode2IdPrefix + n);
    }
}

void QmStepLfo_StepRatePanel::updateStepRateMode()
{
    for (int k = 0; k < numSteps; ++k)
    {
        menus[(size_t) k].setVisible (activeRateMode == 0);
        knobs[(size_t) k].setVisible (activeRateMode == 1);
    }
}

void QmStepLfo_StepRatePanel::setActiveRateMode (int mode)
{
    if (mode == activeRateMode)
        return;

    activeRateMode = mode;
    updateStepRateMode();
}

void QmStepLfo_StepRatePanel::shiftStepVal (int direction, int start, int size)
{
    // Knob value and menu ID travel as one pair, so a step keeps both of its rates when it moves,
    // whichever mode is showing.
    QmStepLfo_Window (start, size).rotate (
        direction,
        [this] (int k) { return std::pair (knobs[(size_t) k].getValue(), menus[(size_t) k].getSelectedId()); },
        [this] (int k, std::pair<double, int> content) {
            knobs[(size_t) k].setValue (content.first, juce::sendNotificationSync);
            menus[(size_t) k].setSelectedId (content.second, juce::sendNotificationSync);
        });
}

//==============================================================================
void QmStepLfo_StepRatePanel::initializeVtState()
{
    vtState = juce::ValueTree ("steprate");

    for (int k = 0; k < numSteps; ++k)
    {
        vtState.setProperty (menuName (k), 1.0, nullptr);
        vtState.setProperty (knobName (k), 0.5, nullptr);
    }
}

void QmStepLfo_StepRatePanel::updateValueTreeState()
{
    // setValueTreeState may have stored an invalid tree, which cannot hold properties, so a fresh
    // one is made here.
    if (! vtState.isValid())
        initializeVtState();

    for (int k = 0; k < numSteps; ++k)
    {
        vtState.setProperty (menuName (k), menus[(size_t) k].getSelectedId(), nullptr);
        vtState.setProperty (knobName (k), knobs[(size_t) k].getValue(), nullptr);
    }
}

void QmStepLfo_StepRatePanel::setValueTreeState (juce::ValueTree tree)
{
    // A ValueTree is a reference to shared data, so later updates write into the caller's tree
    // too. An invalid tree is also stored, but the controls then keep their values.
    vtState = tree;

    if (! vtState.isValid())
        return;

    for (int k = 0; k < numSteps; ++k)
    {
        menus[(size_t) k].setSelectedId (QmStepLfo_TreeValue::whole (vtState, menuName (k), 1, 1, numItems),
                                         juce::sendNotificationSync);
        knobs[(size_t) k].setValue (QmStepLfo_TreeValue::number (vtState, knobName (k), 0.5, 0.0, 1.0),
                                    juce::sendNotificationSync);
    }
}

//==============================================================================
void QmStepLfo_StepRatePanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmStepLfo_StepRatePanel::resized()
{
    QmStepLfo_EditorHooks::alignCells (*this, cellRects);

    // With fewer rectangles than steps, say 10, steps 0 to 9 are placed and the rest keep their
    // old bounds.
    for (int k = 0; k < juce::jmin (numSteps, cellRects.getNumRectangles()); ++k)
    {
        menus[(size_t) k].setBounds (cellRects.getRectangle (k));
        knobs[(size_t) k].setBounds (cellRects.getRectangle (k));
    }
}

void QmStepLfo_StepRatePanel::updateCompColor()
{
    // setColour stores a copy, so this has to run again whenever the theme or baseColor changes.
    const auto dark = theme->modPanelBg;

    for (auto& menu : menus)
    {
        menu.setColour (juce::ComboBox::backgroundColourId, dark);
        menu.setColour (juce::ComboBox::textColourId, dark);
        menu.setColour (juce::ComboBox::outlineColourId, baseColor);
    }

    for (auto& knob : knobs)
    {
        knob.setColour (juce::Slider::backgroundColourId, dark);
        knob.setColour (juce::Slider::textBoxOutlineColourId, baseColor.withAlpha (0.35f));
        knob.setColour (juce::Slider::textBoxTextColourId, baseColor);
    }
}
