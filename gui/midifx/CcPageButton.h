#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_PageButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The CC panel's page switch: buttons "1" and "2" as one bar, bound through a hidden slider
// to the page parameter. The shown page follows the parameter whatever changes it (a click,
// undo, automation, a restored state): every change reaches onShowPage.
//
// Message thread only.
class CcPageButton : public QmPelorin2_GuiBase
{
public:
    CcPageButton();
    ~CcPageButton() override;

    // Binds the hidden slider to id, lights the stored page's button and shows that page.
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void resize_guiBounds() override;
    void colorMapping() override;

    int getCurrentPage() const noexcept { return currentPage; }

    // Asked to show page 0 or 1.
    std::function<void (int)> onShowPage;

    juce::TextButton page1 { "1" }, page2 { "2" };
    QmSlider pageSlider;

private:
    void showPage (int page);

    juce::SharedResourcePointer<QmCLAF_PageButton> pageStyle;
    std::unique_ptr<QmChoiceAttachment> attachment;
    int currentPage = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageButton)
};
