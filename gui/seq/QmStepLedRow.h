#pragma once

#include "gui/seq/QmStepRowBase.h"

#include <vector>

// What the three step light rows share: the numbers 1..16 over the columns of a grid editor, a
// frame around steps 1, 5, 9 and 13, and a lit cell on the step that plays (the shared current-
// step value: 0..15, -1 for none; text that is no number reads 0, values above 15 light step
// 16). While the row or an editor above it is hidden it ignores the value; its editor calls showCurrentStep when
// it is shown again, so a step that stopped meanwhile is not left lit.
//
// Message thread only.
class QmStepLedRow : public QmStepRowBase
{
public:
    ~QmStepLedRow() override;

    void calcGuiBaseStuff();
    // Gives the back drawing its colour and the frames and numbers; nothing while there are none.
    void updatePath();
    // Lights the cell of the current value now (when shown).
    void showCurrentStep();
    // Neither the row nor a panel above it is hidden (the window may be off the screen).
    bool isShownInItsWindow() const;

    void resized() override;
    void valueChanged (juce::Value&) override;
    void visibilityChanged() override;
    void colorMapping() override;

    // The light of the "Brown" mode, whose ground is too light for the theme's light role.
    static constexpr juce::uint32 lightColourBrown = 0xff5a4027;

    // The cell the value lights: -1 none, otherwise 0..15.
    static int litCellFor (const juce::var& value);

    const std::vector<juce::Rectangle<float>>& getCells() const noexcept { return cells; }
    const juce::DrawablePath& getLight() const noexcept { return light; }
    const juce::DrawablePath& getBack() const noexcept { return back; }
    juce::Colour getLightColour() const noexcept { return lightColour; }

protected:
    // fillsBackground: whether the row paints its own ground (M5816, Step16) or lets its
    // editor's, of the same colour, show through (Acid).
    QmStepLedRow (const juce::Value& currentStep, bool fillsBackground);

    void paint (juce::Graphics& g) override;

private:
    const bool fillsBackground;
    juce::Value stepValue;
    std::vector<juce::Rectangle<float>> cells;
    juce::Path frameAndNumbers;
    juce::DrawablePath back, light;
    juce::Colour lightColour { 0xff202020 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLedRow)
};
