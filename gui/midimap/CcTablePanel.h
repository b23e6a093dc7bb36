#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/files/QmDesktopServices.h"
#include "gui/midimap/QmCcTableFile.h"
#include "gui/styles/QmCLAF_MidiMapButton.h"
#include "gui/styles/QmCLAF_SecLabel4.h"

// The "Midi CC Table" corner of the note map page: "Save" writes the processor's whole
// controller table to a ".pelo2cc" file, "Load" replaces the table with a file's (a file that
// is no table changes nothing and says so, as a failed save does). The folder of the last
// save is where both choosers start next, for as long as the processor lives.
//
// Message thread only.
class CcTablePanel : public QmPelorin2_GuiBase
{
public:
    static constexpr const char* saveTitle = "save cc table as...";
    static constexpr const char* saveFailedMessage = "CC table could not be saved";
    static constexpr const char* loadFailedMessage = "CC table could not be read";

    CcTablePanel();
    ~CcTablePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    // The buttons' click: true saves, false loads. Nothing outside an editor.
    void saveLoadCcTable (bool save);

    // Opens table files for writing; tests hand in streams that fail midway.

    juce::Label titleLabel;
    juce::TextButton saveButton { "Save" };
    juce::TextButton loadButton { "Load" };

private:
    void saveChosen (const juce::File& chosen);
    void loadChosen (const juce::File& chosen);

    juce::SharedResourcePointer<QmCLAF_SecLabel4> titleStyle;
    juce::SharedResourcePointer<QmCLAF_MidiMapButton> buttonStyle;
    juce::Path separator;
    QmCcTableFile::Table tableCopy;
    // The open chooser; a new one replaces it, and it closes with the panel unanswered.
    std::unique_ptr<QmDesktopServices::PendingChoice> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcTablePanel)
};
