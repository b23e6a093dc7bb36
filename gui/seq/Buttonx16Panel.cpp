/*
 * Handles the pointer for sixteen toggles that receive no mouse events themselves. mouseDown flips
 * the toggle under the pointer and keeps the result in paintValue, which mouseDrag gives to the
 * toggles it enters later. currentButton links the handlers: it is the toggle last hovered or
 * painted, or null. State changes are sent as synchronous clicks, which reach the parameter
 * attachments and, in lock rows that report, the step grid through onClick.
 */
#include "gui/seq/Buttonx16Panel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/seq/QmStepGridPanel.h"
#include "gui/widgets/QmMidiLearnMenu.h"

Buttonx16Panel::Buttonx16Panel (int mode, const juce::String& text, const juce::String& tooltip) : modeIndex (mode)
{
    // Only "Lock" rows of modes 0, 2 and 3 get an onClick handler. Elsewhere it stays empty, which
    // is why setAttachments tests it before calling.
    const bool reportsLocks = text == "Lock" && (mode == 0 || mode == 2 || mode == 3);

    for (int j = 0; j < numSteps; ++j)
    {
        auto& b = buttons[(size_t) j];
        addAndMakeVisible (b);
        b.setButtonText (text);
        b.setLookAndFeel (&buttonStyle.get());
        // Every pointer event goes to the row, which paints across toggles.
        b.setInterceptsMouseClicks (false, false);
        b.setClickingTogglesState (true);
        b.setTooltip (tooltip);

        // The attachment sets a toggle with a click notification whenever its parameter
        // changes, so the editor's flags follow automation, loads and randomising too.
        if (reportsLocks)
            b.onClick = [this, j] { reportLock (j); };
    }

    // The row carries the tooltip too, because it, not a toggle, is the component under the
    // pointer.
    setTooltip (tooltip);
}

Buttonx16Panel::~Buttonx16Panel()
{
    attachments.clear (true);

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

bool Buttonx16Panel::isLockRow() const
{
    return buttons[0].getButtonText() == "Lock";
}

void Buttonx16Panel::reportLock (int step)
{
    // A row outside a grid, or inside one of another mode, reports nothing.
    if (auto* grid = findParentComponentOfClass<QmStepGridPanel>())
        if (grid->modeIndex == modeIndex)
            grid->setLockState (step, buttons[(size_t) step].getToggleState());
}

void Buttonx16Panel::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int i = 1; i <= numSteps; ++i)
    {
        auto& b = buttons[(size_t) i - 1];
        const auto id = prefix + juce::String (i);
        QmParamAttach::add (attachments, state, id, b);
        b.paramId = id;
    }

    // A toggle that already matches its parameter sends no click when it is bound, so the states
    // are reported once here to give the grid a full set.
    if (isLockRow())
        for (int j = 0; j < numSteps; ++j)
            if (buttons[(size_t) j].onClick)
                buttons[(size_t) j].onClick();
}

void Buttonx16Panel::stepShift (int direction)
{
    QmStepCells::shiftSteps<bool> (
        direction, [this] (int j) { return buttons[(size_t) j].getToggleState(); },
        [this] (int j, bool on) { buttons[(size_t) j].setToggleState (on, juce::sendNotificationSync); });
}

void Buttonx16Panel::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    const QmPelorin2_ColorTheme::PerMode* stepRoles[] { &theme->accentAcid, &theme->accentDark, &theme->accentM5816,
                                                        &theme->accentStep16 };
    auto offText = theme->stepButtonText[c];

    // In colour mode 11 a lock row derives its off text from baseColor, which must therefore be
    // assigned before this point.
    if (c == 11 && isLockRow())
        offText = baseColor.darker (1.0f);

    for (auto& b : buttons)
    {
        // A mode outside 0 to 3 has no entry in stepRoles, so the on colour is left as it was.
        if (modeIndex >= 0 && modeIndex < 4)
            b.setColour (juce::TextButton::buttonOnColourId, (*stepRoles[modeIndex])[c]);

        b.setColour (juce::TextButton::buttonColourId, theme->stepButton[c]);
        b.setColour (juce::TextButton::textColourOffId, offText);
        b.setColour (juce::TextButton::textColourOnId, theme->stepButtonTextOn[c]);
    }

    repaint();
}

void Buttonx16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    buttons[(size_t) step].setBounds (column);
    // Half the row height, 15 for a row of 30. mouseDrag uses it in place of the pointer's y, so
    // only the column decides which toggle is hit.
    dragLine = getHeight() / 2;
}

MappableButton* Buttonx16Panel::getButtonAtLocation (juce::Point<int> p)
{
    for (auto& b : buttons)
        if (b.getBounds().contains (p) && ! b.getBounds().isEmpty())
            return &b;

    return nullptr;
}

void Buttonx16Panel::settleCurrent()
{
    if (currentButton != nullptr)
        currentButton->setState (juce::Button::buttonNormal);
}

void Buttonx16Panel::hover (const juce::MouseEvent& e)
{
    // The old toggle must return to normal before currentButton moves on. It gets no mouse events
    // that would reset it, so it would stay drawn as hovered.
    settleCurrent();
    currentButton = getButtonAtLocation (e.getPosition());

    if (currentButton != nullptr)
        currentButton->setState (juce::Button::buttonOver);
}

void Buttonx16Panel::mouseMove (const juce::MouseEvent& e)
{
    hover (e);
}

void Buttonx16Panel::mouseEnter (const juce::MouseEvent& e)
{
    hover (e);

    if (currentButton != nullptr)
        currentButton->repaint();
}

void Buttonx16Panel::mouseExit (const juce::MouseEvent&)
{
    settleCurrent();
    currentButton = nullptr;
}

void Buttonx16Panel::mouseDown (const juce::MouseEvent& e)
{
    currentButton = getButtonAtLocation (e.getPosition());

    if (currentButton == nullptr)
        return;

    // Tested before the flip, so that opening the menu leaves the toggle's state alone. The event
    // is converted to the toggle's own coordinates.
    if (QmMidiLearnMenu::isRightClick (e))
    {
        QmMidiLearnMenu::handleRightClick (*currentButton, e.getEventRelativeTo (currentButton), currentButton->paramId);
        return;
    }

    currentButton->setToggleState (! currentButton->getToggleState(), juce::sendNotificationSync);
    // Read after the flip: a press on an off toggle stores true, and the drag then switches on the
    // toggles it enters, including ones that were on already.
    paintValue = currentButton->getToggleState();
}

void Buttonx16Panel::mouseDrag (const juce::MouseEvent& e)
{
    // A right press stores no paintValue, so a drag from it would paint the result of an earlier
    // press.
    if (QmMidiLearnMenu::isRightClick (e))
        return;

    auto* b = getButtonAtLocation ({ e.getPosition().getX(), dragLine });
    settleCurrent();

    // Nothing is painted between toggles or while the pointer stays on one. A gap clears
    // currentButton, so coming back to the same toggle sets it again, to the same value.
    if (b == nullptr || b == currentButton)
    {
        currentButton = b;
        return;
    }

    b->setToggleState (paintValue, juce::sendNotificationSync);
    currentButton = b;
}

void Buttonx16Panel::mouseUp (const juce::MouseEvent&)
{
    currentButton = nullptr;
}
