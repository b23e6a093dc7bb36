/*
 * Builds two push buttons that share one click handler and one flat style, and lays them side by
 * side. A click climbs to the nearest editor and passes it the row number and whether to randomise
 * or clear; no step value is held here. Layout goes from resized through resize_guiBounds into two
 * rectangles.
 */
#include "gui/modulation/QmMod_RndRstButton.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/modulation/QmStepLfo_EditorHooks.h"

QmMod_RndRstButton::QmMod_RndRstButton()
{
    for (auto* b : { &rndButton, &rstButton })
    {
        addAndMakeVisible (*b);
        b->setLookAndFeel (&buttonStyle.get());
        QmHoverCursor::set (*b, juce::MouseCursor::PointingHandCursor);
    }

    rndButton.setTooltip ("Randomize: Randomizes target parameter velues");
    rstButton.setTooltip ("Clear: Clears target parameter values");

    // The editor is looked up and rowIndex read at click time, so both may be settled after
    // construction. Each button's callback keeps its own copy of the lambda.
    const auto act = [this] (bool randomise) {
        if (auto* editor = QmStepLfo_EditorHooks::find (*this))
            editor->trigRdnRst (rowIndex, randomise, 1.0f);
    };
    rndButton.onClick = [act] { act (true); };
    rstButton.onClick = [act] { act (false); };

    updateCompColor();
}

QmMod_RndRstButton::~QmMod_RndRstButton()
{
    // JUCE expects no component to still refer to a look-and-feel when the shared style is
    // released.
    rndButton.setLookAndFeel (nullptr);
    rstButton.setLookAndFeel (nullptr);
}

void QmMod_RndRstButton::addListerner (juce::Button::Listener* listener, std::string name)
{
    rndButton.setComponentID ("rnd_" + juce::String (name));
    rstButton.setComponentID ("rst_" + juce::String (name));
    rndButton.addListener (listener);
    rstButton.addListener (listener);
}

void QmMod_RndRstButton::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmMod_RndRstButton::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const auto bounds = guiBounds;

    // Two buttons with a gap, centred; "C" reaches the right edge.
    const int w = bounds.getWidth();
    // At width 70 the buttons are 33 wide with a gap of 3, left is 0 and "C" starts at 36; it
    // takes the remaining 34 pixels, so rounding leaves no strip at the right.
    const int buttonWidth = juce::jmax (0, (int) (0.48 * w));
    const int gap = juce::jmax (1, (int) (0.05 * w));
    const int left = bounds.getX() + (w - (2 * buttonWidth + gap)) / 2;
    const int clearLeft = left + buttonWidth + gap;

    rndRect = { left, bounds.getY(), buttonWidth, bounds.getHeight() };
    rstRect = { clearLeft, bounds.getY(), juce::jmax (0, bounds.getRight() - clearLeft), bounds.getHeight() };
}

void QmMod_RndRstButton::resized()
{
    resize_guiBounds();
    rndButton.setBounds (rndRect);
    rstButton.setBounds (rstRect);
}

void QmMod_RndRstButton::updateCompColor()
{
    const auto dark = theme->modPanelBg;

    for (auto* b : { &rndButton, &rstButton })
        setButtonColours (*b, baseColor, dark, dark, baseColor);
}
