#include "tools/picture/PicturePanels.h"

#include "gui/base/PluginEditor.h"
#include "gui/base/QmPelorin2_MainPanel.h"

namespace
{
// A panel that shows, or null.
juce::Component* ifShowing (juce::Component& c)
{
    return c.isShowing() ? &c : nullptr;
}
} // namespace

const std::vector<PicturePanel>& picturePanels()
{
    static const std::vector<PicturePanel> panels {
        { "editor", [] (Qmpelorin2AudioProcessorEditor& e) -> juce::Component* { return &e; } },
        { "menubar", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getMenuPanel()); } },
        { "bottom", [] (Qmpelorin2AudioProcessorEditor& e) { return ifShowing (e.getMainPanel()->getBottomPanel()); } },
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
