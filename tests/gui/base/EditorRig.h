#pragma once

#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"

#include "MessagePump.h"
#include "TempHome.h"

#include <memory>

namespace qmtest
{
// A processor in a private home whose editor the test opens (as a host does, so the
// processor knows it as its active editor), closes and reopens.
//
//   EditorRig rig;
//   rig.processor.setScaleFactor (2.0f);    // settings and state before opening
//   auto& editor = rig.open();
struct EditorRig
{
    TempHome home;
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> opened;

    ~EditorRig() { close(); }

    Qmpelorin2AudioProcessorEditor& open()
    {
        close();
        opened.reset (processor.createEditorIfNeeded());
        return editor();
    }

    // As a host closes it: the processor hears first.
    void close()
    {
        if (opened != nullptr)
            processor.editorBeingDeleted (opened.get());

        opened.reset();
    }

    // Opens the editor as a window of its own on the X screen, its top left at a screen
    // point, in front and painted.
    Qmpelorin2AudioProcessorEditor& openOnScreen (juce::Point<int> topLeft = { 40, 40 })
    {
        auto& e = open();
        e.setTopLeftPosition (topLeft);
        e.addToDesktop (0);
        e.setVisible (true);
        pumpMessages (150);
        e.toFront (true);
        pumpMessages (150);
        return e;
    }

    Qmpelorin2AudioProcessorEditor& editor() { return dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*opened); }
    QmPelorin2_MainPanel& mainPanel() { return *editor().getMainPanel(); }
    QmPelorin2_MenuPanel& menuBar() { return mainPanel().getMenuPanel(); }
    QmPelo2_SeqModeMainPanel& frame() { return *mainPanel().getSeqModeMainPanel(); }

    // Brings the bottom tab that holds page to the front.
    void showBottomPage (juce::Component* page)
    {
        auto& tabs = frame().getBottomTabs();

        for (int i = 0; i < tabs.getNumTabs(); ++i)
            if (tabs.getTabContentComponent (i) == page)
                tabs.setCurrentTabIndex (i, true);
    }

    void setBottomShown (bool shown) { processor.uiStateTree.setProperty ("bottompanel", shown ? 1 : 0, nullptr); }
};
} // namespace qmtest
