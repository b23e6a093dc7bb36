/*
 * Runs a strip of three joined buttons whose middle one shows the current preset name. The name
 * arrives through a shared juce::Value: setNameSource points nameValue at it, and valueChanged
 * copies each non-empty text to the button. A click on the name looks up the enclosing envelope
 * panel and asks it for the menu, while the arrows reach whoever registered through
 * addButtonListener and are told apart by their component IDs.
 */
#include "gui/modulation/QmMPE_PresetPanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/modulation/QmMod2_MpePanel.h"

QmMPE_PresetPanel::QmMPE_PresetPanel()
{
    const struct
    {
        juce::TextButton& button;
        const char* id;
        const char* tooltip;
        int edges;
    } buttons[] = {
        { previousButton, "<", "Arrow: Preset change arrow left", juce::Button::ConnectedOnRight },
        { nextButton, ">", "Arrow: Preset change arrow right", juce::Button::ConnectedOnLeft },
        { nameButton, "preset", "Preset Menu:", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
    };

    for (const auto& b : buttons)
    {
        addAndMakeVisible (b.button);
        b.button.setLookAndFeel (buttonStyle);
        QmHoverCursor::set (b.button, juce::MouseCursor::PointingHandCursor);
        b.button.setComponentID (b.id);
        b.button.setTooltip (b.tooltip);
        b.button.setConnectedEdges (b.edges);
    }

    nameButton.onClick = [this]
    {
        if (auto* panel = findParentComponentOfClass<QmMod2_MpePanel>())
            panel->openPresetMenu (&nameButton);
    };

    // The listener is in place before setNameSource can be called, so referring to another value
    // updates the button at once.
    nameValue.addListener (this);
}

QmMPE_PresetPanel::~QmMPE_PresetPanel()
{
    nameValue.removeListener (this);

    // The buttons must drop the shared style before the pointer to it is released with this
    // object.
    for (auto* b : { &previousButton, &nextButton, &nameButton })
        b->setLookAndFeel (nullptr);
}

void QmMPE_PresetPanel::addButtonListener (juce::Button::Listener* listener)
{
    for (auto* b : { &previousButton, &nextButton, &nameButton })
        b->addListener (listener);
}

void QmMPE_PresetPanel::setNameSource (juce::Value& source)
{
    nameValue.referTo (source);
}

void QmMPE_PresetPanel::valueChanged (juce::Value&)
{
    const auto name = nameValue.toString();

    if (name.isNotEmpty())
        nameButton.setButtonText (name);
}

void QmMPE_PresetPanel::updateCompColor()
{
    for (auto* b : { &previousButton, &nextButton, &nameButton })
        setButtonColours (*b, theme->modPanelBg, baseColor, baseColor, theme->modPanelBg);

    repaint();
}

void QmMPE_PresetPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmMPE_PresetPanel::resize_guiBounds()
{
    // When this returns false the rectangles keep their earlier values, and resized() applies
    // those again.
    if (! storeLocalBounds())
        return;

    const int W = getWidth(), H = getHeight();
    const int trim = juce::jmax (1, (int) (0.1 * H));
    const int inset = juce::jmax (1, (int) (0.03 * W)), arrowWidth = (int) (0.12 * W);
    const int top = trim, height = juce::jmax (0, H - 2 * trim);

    // The name fills whatever the arrows leave. At 210 by 35 the inset is 6 and an arrow 25 wide,
    // so the arrows start at 6 and 179, and the name runs from 31 to 179.
    previousRect = { inset, top, arrowWidth, height };
    nextRect = { W - (inset + arrowWidth), top, arrowWidth, height };
    nameRect = { previousRect.getRight(), top, juce::jmax (0, nextRect.getX() - previousRect.getRight()), height };
}

void QmMPE_PresetPanel::resized()
{
    resize_guiBounds();
    previousButton.setBounds (previousRect);
    nextButton.setBounds (nextRect);
    nameButton.setBounds (nameRect);
}
