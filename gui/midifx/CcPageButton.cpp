/*
 * Keeps two radio buttons, a slider that is never made visible and the page parameter in step. A
 * click goes from buttonClicked through the attachment to the parameter, while a change from
 * elsewhere arrives at the slider and is handled later in handleAsyncUpdate. Both paths meet in
 * showPage, with currentPage as the shared record of the lit page. onShowPage may be called again
 * for a page already shown, so its receiver must accept repeats.
 */
#include "gui/midifx/CcPageButton.h"

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmParamAttach.h"

namespace
{
// JUCE applies a radio group among the children of one parent, so several page switches can use
// the same id without affecting each other.
constexpr int radioGroup = 1000;
} // namespace

CcPageButton::CcPageButton()
{
    for (auto* b : { &page1, &page2 })
    {
        addAndMakeVisible (*b);
        b->setRadioGroupId (radioGroup);
        b->setLookAndFeel (pageStyle);
        b->setClickingTogglesState (true);
        b->setTooltip ("Page Button: Changes window panel page");
        b->onClick = [this, b] { buttonClicked (b); };
    }

    page1.setConnectedEdges (juce::Button::ConnectedOnRight);
    page2.setConnectedEdges (juce::Button::ConnectedOnLeft);
    page1.setToggleState (true, juce::dontSendNotification);

    pageSlider.setName ("CC Page");
    pageSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    pageSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    pageSlider.addListener (this);
}

CcPageButton::~CcPageButton()
{
    // A queued update must not run on a half-destroyed object, and the attachment must release the
    // slider while it still exists.
    cancelPendingUpdate();
    attachment.reset();
    pageSlider.removeListener (this);
    page1.setLookAndFeel (nullptr);
    page2.setLookAndFeel (nullptr);
}

void CcPageButton::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    attachment.reset();
    attachment = QmParamAttach::make<QmChoiceAttachment> (state, id, pageSlider);
    // Attaching may already have moved the slider and queued an update. The page is set directly
    // below, so that update is dropped.
    cancelPendingUpdate();
    currentPage = juce::jlimit (0, 1, (int) pageSlider.getValue());
    (currentPage == 0 ? page1 : page2).setToggleState (true, juce::dontSendNotification);
    showPage (currentPage);
}

void CcPageButton::buttonClicked (juce::Button* b)
{
    // The button the radio group switched off arrives here too.
    if (b == nullptr || ! b->getToggleState())
        return;

    const int page = b == &page2 ? 1 : 0;

    if (page != currentPage)
    {
        // Set before the parameter is written, so that the slider change coming back finds the
        // page already current and leaves the buttons alone.
        currentPage = page;
        QmChoiceAttachment::choose (attachment.get(), pageSlider, page);
    }

    showPage (page);
}

void CcPageButton::sliderValueChanged (juce::Slider*)
{
    // Several changes in a row end in one update, which reads the slider's value at that time.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void CcPageButton::handleAsyncUpdate()
{
    const int page = (int) pageSlider.getValue();

    // A negative value is ignored, while one above 1 counts as page 1.
    if (page < 0)
        return;

    if (page != currentPage)
    {
        currentPage = juce::jmin (page, 1);
        (currentPage == 0 ? page1 : page2).setToggleState (true, juce::dontSendNotification);
    }

    // Undo, automation and state loads move the page as a click does.
    showPage (currentPage);
}

void CcPageButton::showPage (int page)
{
    if (onShowPage)
        onShowPage (page);
}

void CcPageButton::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxAccent[colorIndex]);
}

void CcPageButton::resized()
{
    resize_guiBounds();
}

void CcPageButton::resize_guiBounds()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (0, W - 2);
    const int h = juce::jmax (0, H - 2);
    // With W = 200, m is 198 and each button 97 wide; the 4 pixels left over are split, so page1
    // covers 3 to 100 and page2 100 to 197.
    const int bw = (int) (0.49 * m);
    const int x = 1 + (int) ((m - 2 * bw) / 2);
    page1.setBounds (x, 1, bw, h);
    page2.setBounds (x + bw, 1, bw, h);
}

void CcPageButton::colorMapping()
{
    const auto body = theme->fxAccent[colorIndex];
    const auto accent = theme->fxStepButton[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);

    for (auto* b : { &page1, &page2 })
        setButtonColours (*b, body, dark ? darkText : accent, accent.darker (0.2f),
                          theme->fxStepButtonText[colorIndex]);

    repaint();
}
