#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmMod2_CLAF_FlatPushButton.h"

#include <string>

// The "R" (randomise) and "C" (clear) pair of one row of the step LFO editor (row 0 values,
// 1 waves, 2 on/off, 3 rates), held by the control strip. A click asks the nearest editor
// among the pair's parents to act on its row; without one it does nothing.
class QmMod_RndRstButton : public QmPelorin2_GuiBase
{
public:
    QmMod_RndRstButton();
    ~QmMod_RndRstButton() override;

    // Gives "R" the component ID "rnd_" + name and "C" "rst_" + name, and adds the listener
    // to both.
    void addListerner (juce::Button::Listener* listener, std::string name);

    juce::TextButton& getRandomiseButton() noexcept { return rndButton; }
    juce::TextButton& getClearButton() noexcept { return rstButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

    int rowIndex = 0;

private:
    juce::SharedResourcePointer<QmMod2_CLAF_FlatPushButton> buttonStyle;
    juce::TextButton rndButton { "R" }, rstButton { "C" };
    juce::Rectangle<int> rndRect, rstRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod_RndRstButton)
};
