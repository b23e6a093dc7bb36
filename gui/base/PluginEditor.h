#pragma once

#include "gui/base/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QmMessageWindow;

// The editor window at its design size. Still a placeholder for the panels; it already joins
// the colour theme and keeps the base look-and-feel the default while it is open.
class Qmpelorin2AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1140;
    static constexpr int designHeight = 650;

    explicit Qmpelorin2AudioProcessorEditor (juce::AudioProcessor& owner);
    ~Qmpelorin2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    // Shows a message over the whole editor in front of everything, replacing the previous
    // one (the About window).
    void showMessageWndw (const juce::String& text);
    // Hides the message window; it stays owned until the next one replaces it.
    void closeMessageWndw();
    QmMessageWindow* getMessageWndw() const noexcept { return messageWindow.get(); }

private:
    // Declared before every child component, so the children let go of them first.
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    QmDefaultLookAndFeelHolder baseLookAndFeel;

    std::unique_ptr<QmMessageWindow> messageWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessorEditor)
};
