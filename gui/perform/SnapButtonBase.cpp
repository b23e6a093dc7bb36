/*
 * Lets one snapshot be copied onto another by dragging between buttons. The drag carries a text
 * name, which the target looks up in snapNames to get the source index. A drop does not copy yet:
 * it opens a confirm window, whose OK button calls back into the target button, and that reaches
 * the processor through its place in the editor. The window holds the button by a safe pointer and
 * the button holds the box the same way, so either may go first.
 */
#include "gui/perform/SnapButtonBase.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "plugin/PluginProcessor.h"

namespace
{
const juce::Colour windowColour (0xffd35c37);
const juce::Colour windowText (0xffdddddd);
} // namespace

SnapButtonBase::SnapButtonBase (int index) : snapIndex (index)
{
    // A name's position in this list is its snapshot index, which the drop handlers rely on.
    for (int k = 0; k < 12; ++k)
        snapNames.add (descriptionFor (k));
}

// Builds a fresh button for the same index; the parameter ID, the button text and an open box are
// not carried over.
SnapButtonBase::SnapButtonBase (const SnapButtonBase& other) : SnapButtonBase (other.snapIndex)
{
}

SnapButtonBase::~SnapButtonBase()
{
    if (auto* box = openBox.getComponent())
        box->dismiss();
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // A right click taken by the menu must not also press the button.
    if (! QmMidiLearnMenu::handleRightClick (*this, e, paramId))
        juce::TextButton::mouseDown (e);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // A short slip while clicking is no drag; the button's own handling never sees drags.
    if (e.getLengthOfMousePress() <= dragDelayMs)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // The parent search does not consider the button itself, so with no container above it the
    // button serves as its own.
    if (container == nullptr)
        container = this;

    // Drag events keep coming while the mouse moves; once a drag runs, they must not start another
    // one.
    if (container->isDragAndDropActive())
        return;

    // Fading needs an alpha channel, which the snapshot of an opaque component lacks, hence the
    // conversion.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.9f);
    container->startDragging (descriptionFor (snapIndex), this, juce::ScaledImage (image, 1.0), true);
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    // An unknown description gives -1 and is refused. "snap3" gives 2, which each button but the
    // one with index 2 accepts while enabled.
    const int i = snapNames.indexOf (details.description.toString());
    return i >= 0 && i != snapIndex && isEnabled();
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (snapNames.contains (details.description.toString()))
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails& details)
{
    if (snapNames.contains (details.description.toString()))
        setState (juce::Button::buttonNormal);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    const int src = snapNames.indexOf (details.description.toString());
    // itemDragExit may not follow a drop, so the highlight is cleared here, before the early
    // return below.
    setState (juce::Button::buttonNormal);

    auto* editor = QmMidiLearnMenu::findEditor (*this);

    if (src < 0 || editor == nullptr)
        return;

    // Indices count from 0 and the text from 1: source 0 dropped on button 4 asks "Copy Snapshot
    // from 1 into 5 ?".
    const auto message = "Copy Snapshot from " + juce::String (src + 1) + " into " + juce::String (snapIndex + 1) + " ?";
    auto window = std::make_unique<QmConfirmWndw> (src, snapIndex, *this, message, windowColour, windowText,
                                                   windowColour.darker (0.5f), windowColour.brighter (0.3f), windowText,
                                                   windowText);
    // The box lives in the editor, which is not scaled: the editor's width is in pixels.
    const int w = editor->getEditorComponent().getWidth();
    window->setSize ((int) (0.23 * w), (int) (0.11 * w));

    // A second drop replaces a question still open, so openBox refers to the latest one.
    if (auto* box = openBox.getComponent())
        box->dismiss();

    auto& box = QmPelorin2_GuiBase::launchCallOutBox (std::move (window), *this, editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, windowColour);
    box.setColour (juce::BubbleComponent::outlineColourId, windowColour.brighter (1.5f));
    openBox = &box;
}

void SnapButtonBase::processCopyAndPasteSnapshot (int src, int dst)
{
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->processCopyAndPasteSnapshot (src, dst);
}

//==============================================================================
SnapButtonBase::QmConfirmWndw::QmConfirmWndw (int src, int dst, SnapButtonBase& owner, const juce::String& text,
                                              juce::Colour bg, juce::Colour textCol, juce::Colour button,
                                              juce::Colour buttonOn, juce::Colour buttonText, juce::Colour buttonTextOn)
    : message (text), bgColour (bg), textColour (textCol), srcIndex (src), dstIndex (dst), ownerButton (&owner)
{
    for (auto* b : { &okButton, &cancelButton })
    {
        addAndMakeVisible (b);
        b->setLookAndFeel (&buttonStyle.get());
        QmPelorin2_GuiBase::setButtonColours (*b, button, buttonOn, buttonText, buttonTextOn);
    }

    okButton.onClick = [this] { exitWndw (&okButton); };
    cancelButton.onClick = [this] { exitWndw (nullptr); };
}

SnapButtonBase::QmConfirmWndw::~QmConfirmWndw()
{
    // buttonStyle is declared after the buttons and so is destroyed before them; they must let go
    // of the style first.
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SnapButtonBase::QmConfirmWndw::exitWndw (juce::Button* button)
{
    // Cancel passes null and skips the copy. The copy runs before the box is dismissed, while this
    // window still exists.
    if (button != nullptr && srcIndex != dstIndex)
        if (auto* owner = ownerButton.getComponent())
            owner->processCopyAndPasteSnapshot (srcIndex, dstIndex);

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void SnapButtonBase::QmConfirmWndw::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
    g.setColour (textColour);
    QmButtonFaces::fittedText (g, message, QmButtonFaces::font ("SemiBold", 0.91f * (float) textArea.getHeight()),
                               textArea, 0.1f);
}

void SnapButtonBase::QmConfirmWndw::resized()
{
    calcGuiBaseStuff();
    okButton.setBounds (buttonAreas.getRectangle (0));
    cancelButton.setBounds (buttonAreas.getRectangle (1));
}

void SnapButtonBase::QmConfirmWndw::calcGuiBaseStuff()
{
    // Lays out one text line above two buttons, each size cut to whole pixels. For 200 by 100 the
    // text area is 15, 21, 170, 15; below it top is 37, R is 62, q is 16, R2 is 30 and g is 3. The
    // buttons then sit at x 20 and 111, y 56, each 69 by 27. The second is placed from the right
    // margin, so rounding loss falls into the gap between them.
    const int W = getWidth(), H = getHeight();
    const int mx = (int) (0.15 * H);
    textArea = { mx, (int) (0.21 * H), juce::jmax (0, W - 2 * mx), juce::jmax (0, (int) (0.155 * H)) };

    const int top = juce::jmin ((int) (0.21 * H) + (int) (0.155 * H) + 1, H - 1);
    const int R = juce::jmax (0, H - 1 - top);
    const int q = (int) (0.26 * R);
    const int R2 = juce::jmax (0, R - 2 * q);
    const int g = juce::jmin ((int) (0.1 * R2), R2);
    const int bx = (int) (0.1 * W);
    const int BW = juce::jmax (0, W - 2 * bx);
    const int bw = juce::jmax (0, (int) (0.435 * BW));

    // resized reads these by position, OK first and Cancel second. Without the clear, a second
    // layout would append behind the old rectangles and have no effect.
    buttonAreas.clear();
    buttonAreas.addWithoutMerging ({ bx, top + q + g, bw, R2 - g });
    buttonAreas.addWithoutMerging ({ bx + BW - bw, top + q + g, bw, R2 - g });
}
