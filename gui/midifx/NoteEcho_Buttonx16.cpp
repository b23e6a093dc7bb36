/*
 * Lets one mouse gesture switch several step cells. The cells ignore the mouse, so the row
 * receives the events, finds the cell by its bounds and sets its state itself. Those changes are
 * sent synchronously, which lets the attachments pass them to the parameters. The cell last
 * touched is kept in current, shared by hovering and dragging.
 */
#include "gui/midifx/NoteEcho_Buttonx16.h"

#include "gui/base/QmParamAttach.h"
#include "gui/midifx/NoteEcho_Columns.h"

NoteEcho_Buttonx16::NoteEcho_Buttonx16()
{
    for (int k = 0; k < 8; ++k)
    {
        auto& c = cells[(size_t) k];
        addAndMakeVisible (c);
        c.setButtonText (juce::String (k + 1));
        c.setLookAndFeel (cellStyle);
        c.setClickingTogglesState (true);
        c.setInterceptsMouseClicks (false, false);
        c.setTooltip ("Step On/Off: ");
    }
}

NoteEcho_Buttonx16::~NoteEcho_Buttonx16()
{
    // The attachments listen to the cells and go first. The style is detached here because
    // cellStyle is declared after cells and is therefore destroyed before them.
    attachments.clear();

    for (auto& c : cells)
        c.setLookAndFeel (nullptr);
}

void NoteEcho_Buttonx16::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // Old attachments are removed before new ones are made, so a repeated call never binds a cell
    // twice.
    attachments.clear();

    for (int k = 0; k < 8; ++k)
        QmParamAttach::add (attachments, state, "fx_necho_steponoff" + juce::String (k + 1), cells[(size_t) k]);
}

void NoteEcho_Buttonx16::initialize()
{
    for (auto& c : cells)
        c.setToggleState (true, juce::sendNotificationSync);
}

void NoteEcho_Buttonx16::setStepSize (int n)
{
    NoteEcho_Columns::enableFirst (cells, n);
}

void NoteEcho_Buttonx16::setBaseBoundsList (const juce::RectangleList<int>& list)
{
    columns = list;
    calcGuiBaseStuff();
}

juce::TextButton* NoteEcho_Buttonx16::getButtonAtLocation (juce::Point<int> position)
{
    for (auto& c : cells)
        if (c.getBounds().contains (position))
            return &c;

    return nullptr;
}

void NoteEcho_Buttonx16::setCurrent (juce::TextButton* cell)
{
    // The old cell is reset before the new one is lit, so at most one cell is highlighted by this
    // method; null just clears.
    if (current != nullptr)
        current->setState (juce::Button::buttonNormal);

    current = cell;

    if (current != nullptr)
        current->setState (juce::Button::buttonOver);
}

void NoteEcho_Buttonx16::mouseEnter (const juce::MouseEvent& e)
{
    setCurrent (getButtonAtLocation (e.getPosition()));
}

void NoteEcho_Buttonx16::mouseMove (const juce::MouseEvent& e)
{
    setCurrent (getButtonAtLocation (e.getPosition()));
}

void NoteEcho_Buttonx16::mouseDown (const juce::MouseEvent& e)
{
    current = getButtonAtLocation (e.getPosition());

    if (current == nullptr)
        return;

    current->setToggleState (! current->getToggleState(), juce::sendNotificationSync);
    // Read after the toggle: pressing cell 3 while it is on turns it off, and dragging on over 4
    // and 5 turns those off too.
    paintState = current->getToggleState();
}

void NoteEcho_Buttonx16::mouseDrag (const juce::MouseEvent& e)
{
    // Found by x alone, at the row's top: the pointer may stray above or below the row.
    auto* found = getButtonAtLocation ({ e.x, 0 });

    if (current != nullptr)
        current->setState (juce::Button::buttonNormal);

    if (found == nullptr)
    {
        current = nullptr;
        return;
    }

    // Movement within one cell stops here, so a cell is set once on entry and not on every drag
    // event.
    if (found == current)
        return;

    found->setToggleState (paintState, juce::sendNotificationSync);
    current = found;
}

void NoteEcho_Buttonx16::mouseUp (const juce::MouseEvent&)
{
    current = nullptr;
}

void NoteEcho_Buttonx16::mouseExit (const juce::MouseEvent&)
{
    setCurrent (nullptr);
}

void NoteEcho_Buttonx16::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxSliderBg[colorIndex]);
}

void NoteEcho_Buttonx16::resized()
{
    calcGuiBaseStuff();
}

void NoteEcho_Buttonx16::calcGuiBaseStuff()
{
    NoteEcho_Columns::place (cells, columns, getHeight());
}

void NoteEcho_Buttonx16::colorMapping()
{
    const auto accent = theme->fxStepButton[colorIndex];

    for (auto& c : cells)
        setButtonColours (c, theme->fxStepButtonText[colorIndex], accent, accent.darker (0.3f), accent);

    repaint();
}
