#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmMod2_CLAF_PresetButton.h"

// The envelope editor's preset bar: a previous arrow, the name of the current preset (a
// button that opens the preset menu) and a next arrow. The envelope editor listens to the
// arrows; the bar follows the preset-name value (an empty name leaves the shown one).
//
// Message thread only.
class QmMPE_PresetPanel : public QmPelorin2_GuiBase
{
public:
    QmMPE_PresetPanel();
    ~QmMPE_PresetPanel() override;

    // Listens to every button of the bar.
    void addButtonListener (juce::Button::Listener* listener);
    // The bar shows this name value from now on.
    void setNameSource (juce::Value& source);

    juce::TextButton& getPreviousButton() noexcept { return previousButton; }
    juce::TextButton& getNextButton() noexcept { return nextButton; }
    juce::TextButton& getNameButton() noexcept { return nameButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;
    void updateCompColor() override;
    void resize_guiBounds() override;

private:
    juce::SharedResourcePointer<QmMod2_CLAF_PresetButton> buttonStyle;
    juce::TextButton previousButton { "<" }, nextButton { ">" }, nameButton { "Preset" };
    juce::Rectangle<int> previousRect, nextRect, nameRect;
    juce::Value nameValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMPE_PresetPanel)
};
