#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_SeqDirButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// A stepped parameter shown as a group of lit-one-of-N buttons. The parameter lives in a hidden
// slider bound by an attachment; a click writes the choice number into it, and any change of
// the slider (click, host, preset, undo, MIDI) lights the matching choice on the next poll of
// timer 0, 100 ms after the latest change. A right click on any choice offers MIDI learn for the
// whole parameter.
//
// The four members (direction, Dark row direction or octave, global/step, clock type) differ in
// texts, arrangement and what they report; they place their choices in resize_guiBounds.
//
// Message thread only.
class ParamChoiceButton : public QmPelorin2_GuiBase
{
public:
    ~ParamChoiceButton() override;

    // Binds the hidden slider to the parameter id (the owner calls it once, from its own
    // setAttachments) and lights the stored choice without writing anything.
    virtual void setAttachment (juce::AudioProcessorValueTreeState& state, juce::String id);

    void timerCallback (int timerId) override;
    void sliderValueChanged (juce::Slider*) override;
    // A choice that is on becomes the parameter's value; the lit choice writes nothing.
    void buttonClicked (juce::Button* choice) override;
    void colorMapping() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int getCurrentIndex() const noexcept { return currentIndex; }
    int getNumChoices() const noexcept { return choices.size(); }
    MappableButton& getChoice (int index) { return *choices.getUnchecked (index); }
    const juce::StringArray& getTexts() const noexcept { return texts; }
    juce::Slider& getHiddenSlider() noexcept { return hiddenSlider; }

    static constexpr int pollTimer = 0;
    static constexpr int pollIntervalMs = 100;
    static constexpr int radioGroup = 1000;

protected:
    // columns > 0 joins the choices as a grid of that many columns (only the group's outer
    // corners are rounded); columns 0 stacks them in one column.
    ParamChoiceButton (const juce::StringArray& choiceTexts, const juce::String& sliderName, int columns);

    // Gives the choices new texts (same count) and one tooltip each (or one for all).
    void setTexts (const juce::StringArray& newTexts, const juce::StringArray& tooltips);
    // The parameter the member really binds (the clock type always binds its own).
    virtual juce::String idToBind (const juce::String& id) const { return id; }
    virtual void beforeBinding (const juce::String&) {}
    virtual void afterBinding (juce::AudioProcessorValueTreeState&, const juce::String&) {}
    // Whether a new binding replaces the earlier one instead of adding to the list.
    virtual bool replacesBinding() const { return false; }

    // The area inside the 1-unit margin.
    juce::Rectangle<int> innerArea() const;
    // Places choice i at cellBounds[i]; filled by resize_guiBounds.
    std::vector<juce::Rectangle<int>> cellBounds;

    juce::SharedResourcePointer<QmCLAF_SeqDirButton> style;
    int currentIndex = 0;
    QmSlider hiddenSlider;
    juce::OwnedArray<MappableButton> choices;
    juce::StringArray texts;
    juce::OwnedArray<QmChoiceAttachment> attachments;

private:
    void lightChoice (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamChoiceButton)
};
