#pragma once

#include "gui/base/QmMenuPresenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace qmtest
{
// A stand-in for showing menus: while it exists, the editor's menus are recorded instead of
// shown, and the test answers the last one with choose() (0 dismisses it).
//
//   qmtest::MenuRecorder menus;
//   knob.mouseDown (rightClick);
//   auto items = menus.items();          // id, text, enabled, ticked of the last menu
//   menus.choose (1);
class MenuRecorder : public QmMenuPresenter
{
public:
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, separator;
    };

    int count() const { return (int) shown.size(); }
    const juce::PopupMenu& lastMenu() const { return shown.back().menu; }
    const juce::PopupMenu::Options& lastOptions() const { return shown.back().options; }

    // The items of the last menu, sub-menus flattened, separators included.
    std::vector<Item> items() const
    {
        std::vector<Item> result;

        for (juce::PopupMenu::MenuItemIterator it (lastMenu(), true); it.next();)
        {
            const auto& i = it.getItem();
            result.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSeparator });
        }

        return result;
    }

    // Answers the last menu (each menu once).
    void choose (int itemId)
    {
        ASSERT_FALSE (shown.empty());
        auto callback = std::move (shown.back().callback);
        ASSERT_TRUE (callback != nullptr) << "menu already answered";
        shown.back().callback = nullptr;
        callback (itemId);
    }

protected:
    void present (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback onResult) override
    {
        shown.push_back ({ menu, options, std::move (onResult) });
    }

private:
    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        Callback callback;
    };

    std::vector<Shown> shown;
};
} // namespace qmtest
