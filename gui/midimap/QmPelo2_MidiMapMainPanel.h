#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midimap/CcTablePanel.h"
#include "gui/styles/QmCLAF_MidiMapButton.h"
#include "gui/styles/QmCLAF_MultilineLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The "Midi Map" page of the sequencer frame: a short description, the "Map Editor" button
// that opens the MIDI input map window, a picture summing up the note map (transpose range,
// snapshot range, trigger key) and the CC table panel.
//
// The picture follows every change of the note map tree (one rebuild per burst), the map
// window's closing and preset changes (updateDispImg); it is drawn at the pixel scale it is
// shown at.
//
// Message thread only.
class QmPelo2_MidiMapMainPanel : public QmPelorin2_GuiBase,
                                 public juce::ValueTree::Listener
{
public:
    explicit QmPelo2_MidiMapMainPanel (juce::ValueTree midiMapTree);
    ~QmPelo2_MidiMapMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void handleAsyncUpdate() override;
    // The frame's tabs take a page out of the editor while another page shows; back in, the
    // picture catches up with what it could not read meanwhile (the local trigger note).
    void parentHierarchyChanged() override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}

    // The page binds nothing; the frame calls it like the other pages'.
    void setAttachments (juce::AudioProcessorValueTreeState&) {}
    // Asks for one rebuild of the picture, soon.
    void updateDispImg();
    void calcGuiBaseStuff();
    // Rebuilds the picture now.
    void createImg();

    // What the picture shows: per column (transpose, snapshot, trigger) its title and value.
    struct ColumnText
    {
        juce::String title, value;
    };
    const std::array<ColumnText, 3>& getColumnTexts() const noexcept { return columnTexts; }
    const juce::Image& getPicture() const noexcept { return picture; }
    juce::Rectangle<int> getPictureArea() const noexcept { return pictureArea; }
    const std::array<juce::Rectangle<int>, 3>& getPictureRows() const noexcept { return pictureRows; }

    juce::Label descLabel;
    juce::TextButton mapEditorButton { "Map Editor" };
    CcTablePanel ccTablePanel;

private:
    void buildPicture (float pixelScale);
    // The trigger key the picture names: the local note in local mode, else the global key.
    int shownTriggerKey() const;

    juce::SharedResourcePointer<QmCLAF_MultilineLabel> descStyle;
    juce::SharedResourcePointer<QmCLAF_MidiMapButton> buttonStyle;
    juce::Image picture;
    float pictureScale = 1.0f;
    juce::Rectangle<int> pictureArea;
    std::array<juce::Rectangle<int>, 3> pictureRows;
    std::array<ColumnText, 3> columnTexts;
    const std::array<juce::Identifier, 3> mapKeys { "midimap_tp", "midimap_snap", "midimap_trig" };
    juce::ValueTree midiMapTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MidiMapMainPanel)
};
