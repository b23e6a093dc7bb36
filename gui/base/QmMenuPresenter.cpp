#include "gui/base/QmMenuPresenter.h"

QmMenuPresenter*& QmMenuPresenter::installed()
{
    static QmMenuPresenter* presenter = nullptr;
    return presenter;
}

QmMenuPresenter::QmMenuPresenter()
    : previous (installed())
{
    installed() = this;
}

QmMenuPresenter::~QmMenuPresenter()
{
    installed() = previous;
}

void QmMenuPresenter::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback onResult)
{
    if (auto* standIn = installed())
        standIn->present (menu, options, std::move (onResult));
    else
        juce::PopupMenu (menu).showMenuAsync (options, std::move (onResult));
}

int QmMenuPresenter::sizeForTarget (int editorPixels, const juce::Component& target, const juce::Component& editor)
{
    const auto editorScale = juce::Component::getApproximateScaleFactorForComponent (&editor);
    const auto targetScale = juce::Component::getApproximateScaleFactorForComponent (&target);

    if (! (editorScale > 0.0f) || ! (targetScale > 0.0f))
        return editorPixels;

    return juce::jmax (1, juce::roundToInt ((float) editorPixels * editorScale / targetScale));
}

juce::PopupMenu::Options QmMenuPresenter::atMouse (juce::Component& target)
{
    const auto mouse = juce::Desktop::getMousePosition();

    return juce::PopupMenu::Options()
        .withTargetComponent (&target)
        .withTargetScreenArea (juce::Rectangle<int> (mouse.x, mouse.y, 0, 0));
}

juce::PopupMenu::Options QmMenuPresenter::atMouseSized (juce::Component& target, const juce::Component& editor,
                                                       int minWidthPixels, int itemHeightPixels)
{
    return atMouse (target)
        .withMinimumWidth (sizeForTarget (minWidthPixels, target, editor))
        .withStandardItemHeight (sizeForTarget (itemHeightPixels, target, editor))
        .withMaximumNumColumns (16);
}
