#pragma once

#include "CallOuts.h"
#include "EditorRig.h"
#include "ShownMenus.h"

#include "BareXServer.h"
#include "MessagePump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace qmtest
{
struct EditorLook
{
    int percent, colour;
};

inline std::string lookName (const ::testing::TestParamInfo<EditorLook>& info)
{
    return "percent" + std::to_string (info.param.percent) + "_colour" + std::to_string (info.param.colour);
}

// The real editor on the X screen at a size and colour, with a preset folder of its own,
// driven with the real pointer. A test fills the folder and the processor's preset state in
// preparePresets(); the editor opens after it.
class PresetFolderOnScreen : public ::testing::TestWithParam<EditorLook>
{
protected:
    EditorRig rig;
    TempFolder presets { "qm-presets" };
    int pointerX = 0, pointerY = 0;

    virtual void preparePresets() = 0;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "menus and choosers go on the desktop";

        BareXServer::pointerPosition (pointerX, pointerY);

        preparePresets();
        if (HasFatalFailure())
            return;

        rig.processor.presetLocationValue = presets.dir().getFullPathName();
        rig.processor.colorModeIndex = GetParam().colour;
        rig.processor.setScaleFactor ((float) GetParam().percent / 100.0f);

        auto& editor = rig.open();
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (0);
        editor.setVisible (true);
        pumpMessages (100);
        editor.toFront (true);
        pumpMessages (200);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (rig.opened != nullptr)
            if (auto* b = openCallOut (rig.editor()))
                b->dismiss();
        pumpMessages (100);
        BareXServer::movePointer (pointerX, pointerY);
    }

    juce::String tag() const { return juce::String (GetParam().percent) + "-colour" + juce::String (GetParam().colour); }

    void clickOn (juce::Component& c)
    {
        const auto centre = c.localPointToGlobal (c.getLocalBounds().getCentre());
        BareXServer::click (centre.x, centre.y);
    }

    // The framework's file chooser that a menu-bar button opened (on the desktop or inside the
    // editor), once it shows; null when none came.
    juce::FileChooserDialogBox* waitForChooser()
    {
        juce::FileChooserDialogBox* dialog = nullptr;
        pumpMessagesUntil (
            [&]
            {
                auto& desktop = juce::Desktop::getInstance();
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                        dialog = box;
                for (auto* child : rig.editor().getChildren())
                    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (child))
                        dialog = box;
                return dialog != nullptr;
            });
        pumpMessages (200);
        return dialog;
    }

    // The last component of the type under root that matches.
    template <typename Type>
    static Type* findInside (juce::Component& root, const std::function<bool (Type&)>& matches)
    {
        Type* found = nullptr;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* t = dynamic_cast<Type*> (child); t != nullptr && matches (*t))
                    found = t;
                walk (*child);
            }
        };
        walk (root);
        return found;
    }

    static juce::Button* cancelButtonOf (juce::Component& dialog)
    {
        return findInside<juce::Button> (dialog, [] (juce::Button& b) { return b.getButtonText() == TRANS ("Cancel"); });
    }
};
} // namespace qmtest
