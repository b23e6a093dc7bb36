/*
 * Checks the MIDI map page in a live editor and, in the last test, as a page built alone. The
 * tests change the map tree, a parameter or the page's size, run the pending update by hand where
 * one is due, and then compare the three title and value pairs or the picture's pixels and bounds.
 * The page belongs to the editor's frame, so a rig must be open before its page is fetched and
 * must outlive the reference.
 */
#include "gui/base/QmHostType.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "../base/EditorRig.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Texts = std::array<std::pair<const char*, const char*>, 3>;

void expectTexts (const QmPelo2_MidiMapMainPanel& page, const Texts& expected)
{
    // Title and value are checked separately with EXPECT, so one wrong column does not hide the
    // others.
    for (size_t c = 0; c < 3; ++c)
    {
        EXPECT_EQ (page.getColumnTexts()[c].title, expected[c].first);
        EXPECT_EQ (page.getColumnTexts()[c].value, expected[c].second);
    }
}

// The page shown, as the user sees it.
QmPelo2_MidiMapMainPanel& mapPage (qmtest::EditorRig& rig)
{
    // The page pointer is dereferenced unchecked, which is why the tests open the rig before they
    // call this.
    rig.frame().bottomPanelSelStateIsChanged (3);
    return *rig.frame().getMidiMapMainPanel();
}
} // namespace

TEST (QmPelo2_MidiMapMainPanel, summarisesTheNoteMapAndFollowsItsChanges)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& page = mapPage (rig);
    // Octaves are counted as note / 12 - 2, so key 48 reads C2 and 60 reads C3.
    expectTexts (page, { { { "Midi Transpose", "C3 to C5" }, { "Midi Snapshot", "C1 to B1" }, { "Midi Trigger", "C2" } } });

    // Ranges that end past the last note name their ends by the same rule.
    rig.processor.midiMapTree.setProperty ("midimap_tp", 120, nullptr);
    // 128 is one past the highest MIDI note, 127, and stands for "no key". The removed property
    // below has to read the same way.
    rig.processor.midiMapTree.setProperty ("midimap_snap", 128, nullptr);
    rig.processor.midiMapTree.removeProperty ("midimap_trig", nullptr);
    EXPECT_TRUE (page.isUpdatePending()) << "one rebuild for the burst, later";
    page.handleUpdateNowIfNeeded();
    // 120 / 12 - 2 gives C8. The range ends 24 keys up at 144, which is named C10 although no such
    // note exists.
    expectTexts (page, { { { "Midi Transpose", "C8 to C10" }, { "Midi Snapshot", "--------" },
                           { "Midi Trigger", "--------" } } });
}

TEST (QmPelo2_MidiMapMainPanel, theLocalTriggerNoteShowsOnceTheMapWindowCloses)
{
    qmtest::EditorRig rig;
    auto& editor = rig.open();
    auto& page = mapPage (rig);
    editor.openMidiMapWndw();
    // triggerClick posts its click, so messages have to run before the mode has changed. The
    // column still shows the global key while the window is open.
    editor.getMidiMapPanel().trigModeButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (page.getColumnTexts()[2].value, "C2");

    editor.getMidiMapWindow().closeButtonPressed();
    page.handleUpdateNowIfNeeded();
    // The local note is 63: 63 / 12 is 5 with 3 left over, hence D# in octave 5 - 2 = 3.
    EXPECT_EQ (page.getColumnTexts()[2].value, "D#3");

    // The Map Editor button opens the window again.
    // A page taken out while another shows catches up when it is back.
    rig.frame().bottomPanelSelStateIsChanged (0);
    // setValueNotifyingHost takes a normalised value, so 0.0 selects note 0, whose name is "-C2".
    rig.processor.getValueTreeState().getParameter ("miditrig_localnote")->setValueNotifyingHost (0.0f);
    page.updateDispImg();
    page.handleUpdateNowIfNeeded();
    rig.frame().bottomPanelSelStateIsChanged (3);
    page.handleUpdateNowIfNeeded();
    EXPECT_EQ (page.getColumnTexts()[2].value, "-C2");

    page.mapEditorButton.triggerClick();
    qmtest::pumpMessagesUntil ([&] { return editor.getMidiMapWindow().getParentComponent() == &editor; });
    EXPECT_EQ (editor.getMidiMapWindow().getParentComponent(), &editor);
}

TEST (QmPelo2_MidiMapMainPanel, thePlateIsGreyInColourModeTwoAndLightBlueElsewhere)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& page = mapPage (rig);

    const auto plateAt = [&] (int mode)
    {
        page.colorIndex = mode;
        page.colorMapping();
        // Read after colorMapping, so the sampled pixel comes from the picture in the new mode.
        const auto& picture = page.getPicture();
        return picture.getPixelAt (picture.getWidth() / 2, 2);
    };

    const auto expected = [&] (int mode, juce::Colour plate)
    {
        return page.theme->panelBg[mode].overlaidWith (plate.withAlpha (0.115f));
    };

    for (const auto& [mode, plate] : { std::pair (2, juce::Colour (0xff9e9e9e)), std::pair (0, juce::Colour (0xffcae3f5)),
                                       std::pair (7, juce::Colour (0xffcae3f5)) })
    {
        const auto got = plateAt (mode), want = expected (mode, plate);
        // A tolerance of two steps per channel absorbs rounding in the 8-bit blend.
        EXPECT_NEAR (got.getRed(), want.getRed(), 2) << mode;
        EXPECT_NEAR (got.getGreen(), want.getGreen(), 2) << mode;
        EXPECT_NEAR (got.getBlue(), want.getBlue(), 2) << mode;
    }
}

TEST (QmPelo2_MidiMapMainPanel, layoutAndPictureFollowTheSizeAtOnce)
{
    QmPelo2_MidiMapMainPanel page (juce::ValueTree ("MidiMapState"));
    page.setSize (1000, 160);
    // The picture ends at 355 + 410 = 765, exactly where the table starts. The height is 160 less
    // 4 above and 4 below.
    EXPECT_EQ (page.getPictureArea(), juce::Rectangle<int> (355, 4, 410, 152));
    EXPECT_EQ (page.ccTablePanel.getBounds(), juce::Rectangle<int> (765, 4, 234, 152));
    EXPECT_EQ (page.getPicture().getWidth(), 410);
    // Columns are in the picture's own coordinates: 410 / 3 rounds down to 136, and 7 + 138 leaves
    // 7 of the 152 free below.
    EXPECT_EQ (page.getPictureRows()[0], juce::Rectangle<int> (0, 7, 136, 138));

    page.setSize (500, 80);
    EXPECT_EQ (page.getPicture().getWidth(), page.getPictureArea().getWidth());

    // Outside an editor the trigger column reads the global key; missing keys read as none.
    expectTexts (page, { { { "Midi Transpose", "--------" }, { "Midi Snapshot", "--------" }, { "Midi Trigger", "--------" } } });

    // Sizes too small for any layout must still give a picture at least one pixel wide, since a
    // juce::Image cannot have zero width.
    for (const auto& [w, h] : { std::pair (0, 0), std::pair (3, 1) })
    {
        page.setSize (w, h);
        EXPECT_GE (page.getPicture().getWidth(), 1);
    }
}
