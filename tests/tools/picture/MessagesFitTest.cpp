// The editor's messages as the picture tool opens them: the take that could not be written,
// every place tried, with a home 150 characters long (on a full disk, and where others may
// write into every place), the settings notice with one, three and twelve damaged copies and
// with a full disk, the notice of stored settings not in use (a link in a folder a shared group
// may write into, a file with another name as well), a preset saved onto a read-only disk, and
// a preset folder that is a link leading nowhere, at Save as, the Preset button and the Menu
// button. At half, the design and twice the size, every text of the message lies inside the
// editor and inside its coloured box, and the message shows to its last words. The pictures go
// to one sheet per size ("messages-fit-50" ...).
#include "ContactSheet.h"
#include "EditorPictureKit.h"

#include <gtest/gtest.h>

using namespace editorpictures;

TEST (MessagesFit, everyTextOfAMessageLiesInsideTheEditorAndItsBox)
{
    struct Case
    {
        const char* what;
        Values values;
        const char* lastWords;
    };

    const Case cases[] = {
        { "the take message, a long home", { { "recorder", "unwritable" }, { "home", "long" } }, "would make it usable" },
        { "the take message where others may write, a long home", { { "recorder", "open" }, { "home", "long" } },
          "would make it usable" },
        { "the notice of a settings link in a shared folder, a long home", { { "settings-file", "shared-link" }, { "home", "long" } },
          "lets them be used." },
        { "the notice of a settings file with another name, a long home", { { "settings-file", "hard-link" }, { "home", "long" } },
          "lets them be used." },
        { "the notice of one copy", { { "notice-copies", "1" } }, "QM-Plugins" },
        { "the notice of three copies", { { "notice-copies", "3" } }, "QM-Plugins" },
        { "the notice of twelve copies, a long home", { { "notice-copies", "12" }, { "home", "long" } }, "QM-Plugins" },
        { "the notice of a full disk, a long home", { { "notice-copies", "1" }, { "settings-disk", "full" }, { "home", "long" } },
          "QM-Pelorin2.ini" },
        { "a preset message, a long home", { { "preset-save", "readonly" }, { "home", "long" } }, "QM-Pelorin2" },
        { "the preset folder at Save as, a long home", { { "preset-folder", "saveas" }, { "home", "long" } },
          "QM-Pelorin2 presets" },
        { "the preset folder at Preset, a long home", { { "preset-folder", "menu" }, { "home", "long" } },
          "QM-Pelorin2 presets" },
        { "the preset folder at Menu, a right-to-left home", { { "preset-folder", "open" }, { "home", "rtl" } },
          "QM-Pelorin2 presets" },
    };

    for (const auto* size : { "50", "100", "200" })
    {
        std::vector<juce::Image> pictures;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at " + size + " %");
            const Measured m (shotOf (c.values, "Grey", size));
            auto& editor = *m.opened.editor();
            const auto* message = shownMessage (editor);
            ASSERT_NE (message, nullptr);

            // The window, its call-out box around it (if any) and its coloured box.
            const auto whole = editor.getLocalArea (message->getParentComponent(), message->getParentComponent()->getLocalBounds());
            const auto box = editor.getLocalArea (message, message->getBoxArea().toFloat());
            EXPECT_TRUE (editor.getLocalBounds().contains (whole)) << whole.toString();
            EXPECT_TRUE (editor.getLocalBounds().toFloat().contains (box)) << box.toString();

            juce::String shown;
            int lines = 0;

            for (const auto& t : m.texts)
            {
                if (t.owner != message)
                    continue;

                ++lines;
                shown << t.text << "\n";
                EXPECT_FALSE (t.isCut()) << t.describe();
                EXPECT_TRUE (box.expanded (1.0f).contains (t.bounds)) << t.describe();
                EXPECT_TRUE (editor.getLocalBounds().toFloat().contains (t.bounds)) << t.describe();
            }

            EXPECT_GE (lines, 2);
            EXPECT_TRUE (shown.trimEnd().endsWith (c.lastWords)) << shown;
            pictures.push_back (m.picture);
        }

        qmtest::ContactSheet::writePicture (stacked (pictures), juce::String ("messages-fit-") + size);
    }
}
