/*
 * Builds a modulation page where numbered buttons pick which of four unit editors the barless tab
 * control shows. The choice is kept in the toggle states of the buttons: a click changes them,
 * then updateTabDisp reads them back and selects the tab. Editor, tab, button and handle of a unit
 * share one index, so they have to be added in the same order.
 */
#include "dormant/gui/modulation/QmModMainPanel.h"

QmModMainPanel::QmModMainPanel (const EditorFactory& makeEditor)
{
    const auto panel = theme->panelBg[colorIndex];
    const auto outline = theme->stepModOutline[colorIndex];

    tabs.setOutline (0);
    tabs.setTabBarDepth (0);
    addAndMakeVisible (tabs);

    for (int i = 0; i < numUnits; ++i)
    {
        // Without a factory a null entry is still added, which keeps editor and tab indices
        // aligned; loops over the editors therefore test for null.
        auto* editor = editors.add (makeEditor != nullptr ? makeEditor (i).release() : nullptr);
        // The panel deletes the editors itself, before the tab control goes.
        tabs.addTab (juce::String (i + 1), panel, editor, false);

        auto& b = buttons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        // JUCE applies a radio group among children of one parent. A click on the lit button
        // leaves it lit, so the choice cannot be clicked away.
        b.setRadioGroupId (1234);
        b.setTooltip ("Mode  :  ");
        b.setConnectedEdges (juce::Button::ConnectedOnRight);
        // White on white would hide the number of the lit button: it takes the panel colour.
        setButtonColours (b, panel, juce::Colours::white, outline, panel);
        b.onClick = [this] {
            updateTabDisp();
            repaint();
        };
        addAndMakeVisible (b);

        handles[(size_t) i] = std::make_unique<DraggableItemBase> ("mod", juce::Colours::white);
        addAndMakeVisible (*handles[(size_t) i]);
    }

    buttons[0].setToggleState (true, juce::dontSendNotification);
    updateTabDisp();
}

QmModMainPanel::~QmModMainPanel()
{
    editors.clear();
    tabs.clearTabs();
}

void QmModMainPanel::setAttachments (juce::AudioProcessorValueTreeState& apvts)
{
    for (auto* editor : editors)
        if (editor != nullptr)
            editor->setAttachments (apvts);
}

void QmModMainPanel::updateTabDisp()
{
    int shown = 0;
    for (int i = 0; i < numUnits; ++i)
        if (buttons[(size_t) i].getToggleState())
        {
            shown = i;
            break;
        }
    tabs.setCurrentTabIndex (shown, true);
}

void QmModMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modUnitColour[0]);
}

void QmModMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    const int m = juce::jmax (2, (int) (0.015 * H));
    const int innerWidth = juce::jmax (0, W - 2 * m);
    const int innerHeight = juce::jmax (0, H - 2 * m);

    const int strip = juce::jmin ((int) (0.11 * innerWidth), innerWidth);
    const juce::Rectangle<int> content (m + strip, m, innerWidth - strip, innerHeight);
    tabs.setBounds (content.getX() + 1, content.getY() + 1, juce::jmax (0, content.getWidth() - 2),
                    juce::jmax (0, content.getHeight() - 2));

    const int c = juce::jmax (2, (int) (0.015 * W));
    const int usable = juce::jmax (0, content.getX() - 2 * c);
    const int columnX = juce::jmin (c, content.getX() - c);
    const int b = juce::jmax (0, (int) (0.12 * innerHeight));
    const int gap = (int) (0.88 * b);
    // Centres four buttons and three gaps. With W = 1010 and H = 420, b is 48 and gap 42, so the
    // column is 318 high and starts at 51.
    const int y0 = (int) ((H - 4 * b - 3 * gap) * 0.5);

    const int reserve = juce::jmin ((int) (0.43 * usable), usable);
    // The inner jmin keeps the lower limit from exceeding the upper one when reserve is 0. For
    // usable = 85, reserve is 36 and handleGap 7, giving a button 49 wide and a handle 29 wide.
    const int handleGap = juce::jlimit (juce::jmin (1, reserve), reserve, (int) (0.2 * reserve));

    for (int k = 0; k < numUnits; ++k)
    {
        const int top = y0 + k * (b + gap);
        buttons[(size_t) k].setBounds (columnX, top, usable - reserve, b);
        handles[(size_t) k]->setBounds (columnX + usable - reserve + handleGap, top, reserve - handleGap, b);
    }
}
