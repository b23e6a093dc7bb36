#include "tools/picture/PicturePanels.h"

#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/midifx/QmMidiFX_Oct.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

namespace
{
// The panel when it and every parent below the editor are visible, else null (the editor
// itself is off-screen, so the framework's own test for showing never holds).
juce::Component* ifShowing (juce::Component& c, juce::Component& editor)
{
    for (auto* p = &c; p != nullptr && p != &editor; p = p->getParentComponent())
        if (! p->isVisible())
            return nullptr;

    return &c;
}

QmPelo2_SeqModeMainPanel& frame (Qmpelorin2AudioProcessorEditor& e)
{
    return *e.getMainPanel()->getSeqModeMainPanel();
}

juce::Component& rackPanel (Qmpelorin2AudioProcessorEditor& e, int type)
{
    return e.getMainPanel()->getFxMainPanel().getRackContent().getPanel (type);
}

// An effect panel in the rack, scrolled into the rack's view.
juce::Component* effectPanel (Qmpelorin2AudioProcessorEditor& e, int type)
{
    auto& rack = e.getMainPanel()->getFxMainPanel();
    auto& panel = rackPanel (e, type);

    if (ifShowing (panel, e) == nullptr)
        return nullptr;

    rack.getView().setViewPosition (juce::jmax (0, panel.getX() - 4), 0);
    return &panel;
}
} // namespace

const std::vector<PicturePanel>& picturePanels()
{
    static const std::vector<PicturePanel> panels {
        { "editor", [] (Qmpelorin2AudioProcessorEditor& e) -> juce::Component* { return &e; } },
        { "menubar", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getMenuPanel(), e); } },
        { "bottom", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getBottomPanel(), e); } },
        { "trigpage", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getMidiTrigMainPanel(), e); } },
        { "mappage", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getMidiMapMainPanel(), e); } },
        { "mapwindow", [] (Qmpelorin2AudioProcessorEditor& e) -> juce::Component*
          {
              e.openMidiMapWndw();
              return &e.getMidiMapWindow();
          } },
        { "rack", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getFxMainPanel(), e); } },
        { "octave", [] (Qmpelorin2AudioProcessorEditor& e)
          { return ifShowing (e.getMainPanel()->getFxMainPanel().getRackContent().getOctPanel(), e); } },
        { "scale", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (rackPanel (e, 3), e); } },
        { "scale2", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (rackPanel (e, 9), e); } },
        { "velocity", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (rackPanel (e, 4), e); } },
        { "transpose", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 1); } },
        { "harmonizer", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 2); } },
        { "chance", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 5); } },
        { "echo", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 6); } },
        { "midictrl", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 7); } },
        { "cc", [] (Qmpelorin2AudioProcessorEditor& e) { return effectPanel (e, 8); } },
        { "frame", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (frame (e), e); } },
        { "ctrl", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (frame (e).getCtrlPanel(), e); } },
        { "clock", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (frame (e).getClockPanel(), e); } },
        { "modeselector", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (frame (e).getModeButton(), e); } },
        { "pageselector", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (frame (e).getPageSelector(), e); } },
        { "modstrip", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getModMainPanel(), e); } },
        { "acid", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getAcidPanel(), e); } },
        { "m5816", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getM5816Panel(), e); } },
        { "step16", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getStep16Panel(), e); } },
        { "recorder", [] (Qmpelorin2AudioProcessorEditor& e)
          { return ifShowing (e.getMainPanel()->getFxMainPanel().getRecorderPanel(), e); } },
        { "steprec", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getStepRecPanel(), e); } },
        { "snap", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getSnapMainPanel(), e); } },
        { "dark", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getDarkPanel(), e); } },
        { "hexa", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getHexaPanel(), e); } },
        { "euclid", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (*frame (e).getEuclidPanel(), e); } },
        { "modwindow", [] (Qmpelorin2AudioProcessorEditor& e) -> juce::Component*
          { return frame (e).isModFloatWndwShown() ? &frame (e).getModFloatWindow() : nullptr; } },
    };

    return panels;
}

const PicturePanel* findPicturePanel (const juce::String& name)
{
    for (const auto& p : picturePanels())
        if (p.name.equalsIgnoreCase (name))
            return &p;

    return nullptr;
}
