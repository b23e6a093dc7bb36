/*
 * Supplies the behaviour panels share: empty hooks to override, pitch and note text, knob and
 * button set-up, and pop-ups. The pitch helpers and pop-ups search the component tree at the
 * moment of the call, so their result depends on where the panel is attached: without a
 * QmPitchMapper above it pitches stay unmapped, and without a QmEditorHost no pop-up opens. Both
 * pop-ups end in launchCallOutBox, which hands their content over to the box.
 */
#include "gui/base/QmPelorin2_GuiBase.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmHostType.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/base/QmPitchMapper.h"
#include "gui/logic/QmNoteNames.h"

#include <algorithm>
#include <cmath>

QmPelorin2_GuiBase::QmPelorin2_GuiBase() = default;

QmPelorin2_GuiBase::~QmPelorin2_GuiBase() = default;

void QmPelorin2_GuiBase::timerCallback (int) {}
void QmPelorin2_GuiBase::sliderValueChanged (juce::Slider*) {}
void QmPelorin2_GuiBase::buttonClicked (juce::Button*) {}
void QmPelorin2_GuiBase::comboBoxChanged (juce::ComboBox*) {}
void QmPelorin2_GuiBase::valueChanged (juce::Value&) {}

void QmPelorin2_GuiBase::setBaseColor (juce::Colour& newColour)
{
    // Stored before the hook runs, so an updateCompColor override already reads the new colour.
    baseColor = newColour;
    updateCompColor();
}

void QmPelorin2_GuiBase::tryToGetDispSrcValue() {}
void QmPelorin2_GuiBase::calloutBoxButtonIsClicked (int) {}
void QmPelorin2_GuiBase::colorMapping() {}
void QmPelorin2_GuiBase::updateCompColor() {}
void QmPelorin2_GuiBase::resize_guiBounds() {}
void QmPelorin2_GuiBase::handleAsyncUpdate() {}

void QmPelorin2_GuiBase::makePanelKnob (juce::Slider& slider, juce::LookAndFeel_V4& style, juce::String name,
                                        juce::String tooltip, bool, juce::Component*)
{
    addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    // The slider keeps only a pointer to the style, so the style must outlive the slider or be
    // detached from it first.
    slider.setLookAndFeel (&style);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top, so the middle value 0.5 lands at 2 pi, straight up; the
    // last argument stops the knob at its ends instead of letting it wrap.
    slider.setRotaryParameters (3.7699115f, 8.796459f, true);
    slider.setRange (0.0, 1.0);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffafafaf));
}

juce::String QmPelorin2_GuiBase::getNoteStr (int note) const
{
    // The name group comes from the current host, so the same note can read differently in another
    // host.
    return QmNoteNames::noteName (note, QmNoteNames::groupOf (QmHostType::current()));
}

juce::String QmPelorin2_GuiBase::getPitchDisp (double value) const
{
    // A value too large for an int, or not a number, is no key.
    if (! std::isfinite (value) || std::abs (value) > 1.0e6)
        return "--";

    const auto* mapper = findParentComponentOfClass<QmPitchMapper>();
    // The cast drops the fraction towards zero, so 4.9 is looked up as key 4.
    const int d = mapper != nullptr ? mapper->getScaledPitchVal ((int) value) : (int) value;

    if (d < 0)
        return "--";

    // The cap matters when no mapper is found: the value is then a plain number, and 60 is passed
    // on as 12.
    return QmNoteNames::pitchClassName (std::min (d, 12));
}

int QmPelorin2_GuiBase::getScaledPitch (int note) const
{
    if (const auto* mapper = findParentComponentOfClass<QmPitchMapper>())
        note = mapper->getScaledPitchVal2 (note);

    // The mapper's -1 for a key without a note becomes 0 here, so callers cannot tell such a key
    // from note 0.
    return juce::jlimit (0, 127, note);
}

void QmPelorin2_GuiBase::rotate (float* first, float* last, int n)
{
    const auto count = (int) (last - first);

    if (first == nullptr || count <= 0)
        return;

    // The second modulo brings a negative n into 0..count-1: with n = -1 and count = 4, k = (-1 +
    // 4) % 4 = 3.
    const int k = ((n % count) + count) % count;
    // Three reversals rotate without a buffer: with k = 3, a b c d becomes d c b a, then b c d a,
    // and the last reversal covers a single element.
    std::reverse (first, last);
    std::reverse (first, first + k);
    std::reverse (first + k, last);
}

void QmPelorin2_GuiBase::setButtonColours (juce::Button& button, juce::Colour body, juce::Colour on, juce::Colour text,
                                           juce::Colour textOn)
{
    button.setColour (juce::TextButton::buttonColourId, body);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

bool QmPelorin2_GuiBase::storeLocalBounds()
{
    const auto bounds = getLocalBounds();

    // Bounds that start out equal to the empty default also count as unchanged, so a panel without
    // a size reports false on its first call.
    if (bounds == guiBounds)
        return false;

    guiBounds = bounds;
    guiBoundsD = bounds.toDouble();
    return true;
}

juce::Component* QmPelorin2_GuiBase::findEditor() const
{
    auto* host = QmEditorHost::find (*this);
    return host != nullptr ? &host->getEditorComponent() : nullptr;
}

juce::CallOutBox& QmPelorin2_GuiBase::launchCallOutBox (std::unique_ptr<juce::Component> content,
                                                        juce::Component& anchor, juce::Component& editor)
{
    // The box becomes a child of the editor, so the anchor's area has to be in the editor's
    // coordinates, not the anchor's own.
    const auto area = editor.getLocalArea (&anchor, anchor.getLocalBounds());
    return juce::CallOutBox::launchAsynchronously (std::move (content), area, &editor);
}

void QmPelorin2_GuiBase::openPresetFolderNotFoundWndw (juce::Component& anchor)
{
    openMessageWndw ("Preset folder not found", anchor);
}

void QmPelorin2_GuiBase::openMessageWndw (const juce::String& text, juce::Component& anchor)
{
    auto window = std::make_unique<QmMessageWindow> (text, theme->messageBg, theme->messageText,
                                                     juce::Colours::black, juce::Colours::black,
                                                     juce::Colours::black, juce::Colours::black);
    auto* editor = findEditor();

    if (editor == nullptr)
        return;

    // The size must be set before the launch, since the box shapes itself around its content.
    const auto size = QmMessageWindow::calloutSize (text, editor->getWidth(), editor->getHeight());
    window->setSize (size.x, size.y);
    launchCallOutBox (std::move (window), anchor, *editor);
}

void QmPelorin2_GuiBase::openOverWritePresetWndw (juce::Component& anchor, bool okOrCancel)
{
    const juce::Colour windowColour (overwriteWindowColour);
    const juce::Colour textColour (overwriteTextColour);
    auto* host = QmEditorHost::find (*this);

    if (host == nullptr)
        return;

    auto window = host->createOverwriteQuestion (*this, "Overwrite existing file?", windowColour, textColour,
                                                 windowColour.darker (0.5f), windowColour.brighter (0.3f), textColour,
                                                 textColour, okOrCancel);
    auto* editor = &host->getEditorComponent();
    // Both sides follow the editor's width, which keeps the shape at about 1.9 to 1: a width of
    // 1000 gives about 190 by 100.
    const int w = editor->getWidth();
    window->setSize ((int) (0.19 * w), (int) (0.1 * w));

    auto& box = launchCallOutBox (std::move (window), anchor, *editor);
    // The box exists only after the launch, so its own background and outline are coloured here to
    // match the window inside.
    box.setColour (juce::BubbleComponent::backgroundColourId, windowColour);
    box.setColour (juce::BubbleComponent::outlineColourId, textColour);
}

double QmPelorin2_GuiBase::SnapSlider_Center::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    // Both limits are exclusive: 0.48 becomes 0.5, while 0.47 and 0.53 stay as they are.
    return attemptedValue > 0.47 && attemptedValue < 0.53 ? 0.5 : attemptedValue;
}
