/*
 * Maps panel names to functions that find the panel in an open editor, and for the rack also to
 * one that draws it apart from the window. A lookup walks from the editor's main panel down to the
 * component and, for most entries, gives null when it or a parent is hidden. Some lookups act on
 * the editor as well, by scrolling the rack or opening a window, so they have to run before the
 * area is measured or the picture drawn.
 */
#include "tools/picture/PicturePanels.h"

#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/midifx/QmMidiFX_Oct.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

namespace
{
// The panel when it and every parent below the editor are visible, else null (the editor
// itself is off-screen, so the framework's own test for showing never holds).
juce::Component* ifShowing (juce::Component& c, juce::Component& editor)
{
    // The walk stops short of the editor, whose own visibility is thus not asked. A panel whose
    // own flag is set still gives null when the page holding it is hidden.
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

    // Tested before the scroll, so that asking for a hidden effect leaves the rack's view where it
    // was.
    if (ifShowing (panel, e) == nullptr)
        return nullptr;

    // Leaves 4 pixels of the rack to the left of the panel, but does not scroll past the start: a
    // panel at x = 300 puts the view at 296, one at x = 2 puts it at 0. The scroll stays in place
    // after the lookup, and the picture depends on it.
    rack.getView().setViewPosition (juce::jmax (0, panel.getX() - 4), 0);
    return &panel;
}

// Every effect in the rack, where the view shows about four at a time: the rack's strip drawn
// whole and cut at insert slots into rows about as wide as the editor, each effect and slot
// drawn once, as the rack draws them. Shorter rows are filled out with the strip's ground.
juce::Image rackInRows (Qmpelorin2AudioProcessorEditor& e, juce::Component& found)
{
    // The cast throws std::bad_cast for any other component, so this function belongs only with an
    // entry whose lookup returns the rack's content, as "rackrows" does.
    auto& rack = dynamic_cast<QmMidiFX_RackContentPanel&> (found);
    const auto whole = rack.getLocalBounds();
    // Rounds up, with at least one row. Were the design width 1000, a strip 2500 wide would give
    // (2500 + 999) / 1000 = 3 rows, with cuts wanted at 833 and 1666.
    const int numRows = juce::jmax (1, (whole.getWidth() + Qmpelorin2AudioProcessorEditor::designWidth - 1)
                                           / Qmpelorin2AudioProcessorEditor::designWidth);

    // Each cut at the slot nearest an even share of the strip (the first slot never).
    std::vector<int> cuts { 0 };

    for (int k = 1; k < numRows; ++k)
    {
        const int wanted = whole.getWidth() * k / numRows;
        int best = -1;

        for (int i = 1; i < rack.getNumInsertSlots(); ++i)
        {
            const int x = rack.getInsertSlot (i)->getX();

            // Only slots right of the last cut qualify, which keeps the cuts rising and every row
            // wider than nothing. Of two slots equally near, the first one met stays.
            if (x > cuts.back() && (best < 0 || std::abs (x - wanted) < std::abs (best - wanted)))
                best = x;
        }

        // When no slot is left to the right, best is still -1 and the cut is dropped: the picture
        // then has fewer, wider rows, and no effect is cut through.
        if (best > 0)
            cuts.push_back (best);
    }

    // The right edge closes the last row, so the list holds one entry more than there are rows,
    // and row r runs from cuts[r] to cuts[r + 1].
    cuts.push_back (whole.getRight());
    std::vector<juce::Image> rows;
    int width = 0, height = 0;

    for (size_t r = 0; r + 1 < cuts.size(); ++r)
    {
        rows.push_back (rack.createComponentSnapshot (whole.withLeft (cuts[r]).withRight (cuts[r + 1]), true, e.getDesignScale()));
        // Sizes come from the images, not from the cuts, because the snapshots are already scaled
        // by the design scale.
        width = juce::jmax (width, rows.back().getWidth());
        height += rows.back().getHeight();
    }

    juce::Image picture (juce::Image::ARGB, width, height, true);
    juce::Graphics g (picture);
    // The ground at the strip's top edge, right of its last slot.
    g.fillAll (rows.back().getPixelAt (rows.back().getWidth() - 1, 0));
    int y = 0;

    for (const auto& row : rows)
    {
        g.drawImageAt (row, 0, y);
        y += row.getHeight();
    }

    return picture;
}
} // namespace

const std::vector<PicturePanel>& picturePanels()
{
    // Built on the first call and kept until the program ends, so pointers from findPicturePanel
    // stay valid. The lookups differ in what they do: "mapwindow" opens its window, while
    // "modwindow" gives null unless its window is already shown. The entries using effectPanel
    // scroll the rack, whereas "octave", "scale", "scale2" and "velocity" are taken where they
    // lie. "rackrows" tests the rack's frame but returns the content inside it, which is what
    // rackInRows expects.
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
        { "rackrows", [] (Qmpelorin2AudioProcessorEditor& e) -> juce::Component*
          {
              auto& frameOfRack = e.getMainPanel()->getFxMainPanel();
              return ifShowing (frameOfRack, e) != nullptr ? &frameOfRack.getRackContent() : nullptr;
          },
          rackInRows },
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
    // Case does not matter, so "Rack" finds "rack", but the whole name must match. An unknown name
    // gives null, which leaves PictureEditor without a panel: its area is then empty and its image
    // invalid.
    for (const auto& p : picturePanels())
        if (p.name.equalsIgnoreCase (name))
            return &p;

    return nullptr;
}
