// A settings file that cannot be read, as the processor and its editor meet it.
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include "ContactSheet.h"
#include "TempHome.h"

#include <gtest/gtest.h>

TEST (PluginEditorSettingsNotice, theFirstEditorSaysWhereTheUnreadableSettingsFileWent)
{
    qmtest::TempHome home;
    const auto settings = home.dir().getChildFile ("QM-Plugins/QM-Pelorin2.ini");
    settings.getParentDirectory().createDirectory();

    std::string deep = "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    ASSERT_TRUE (settings.replaceWithText (deep));

    Qmpelorin2AudioProcessor processor;
    EXPECT_EQ (processor.colorModeIndex, 1);
    EXPECT_EQ (processor.scaleFactor, 1.0f);

    const auto kept = settings.getParentDirectory().findChildFiles (juce::File::findFiles, false, "QM-Pelorin2.ini.unreadable-*");
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].loadFileAsString().toStdString(), deep);

    {
        Qmpelorin2AudioProcessorEditor editor (processor);
        auto* message = editor.getMessageWndw();
        ASSERT_NE (message, nullptr);
        EXPECT_TRUE (message->isVisible());
        EXPECT_EQ (message->getBounds(), editor.getLocalBounds());
        EXPECT_TRUE (message->getMessage().contains ("could not be read"));
        EXPECT_TRUE (message->getMessage().contains (kept[0].getFileName()));

        QmDefaultLookAndFeelHolder defaultLook;
        qmtest::ContactSheet sheet ("settings-notice");
        sheet.section ("The first editor after an unreadable settings file");
        sheet.add ("at the design size", *message);
        QmMessageWindow longest ("The settings file could not be read: it holds too many character references.\n"
                                 "Default settings are used. The old file is kept as\n"
                                 "QM-Pelorin2.ini.unreadable-2026-12-15_08-02-32-2\n"
                                 "in /home/a.rather.long.user.name/QM-Plugins",
                                 juce::Colour (0xff202020), juce::Colour (0xffdddddd), {}, {}, {}, {});
        longest.setSize (456, 260);
        sheet.add ("the longest lines at the smallest size", longest);
        EXPECT_TRUE (sheet.write().existsAsFile());

        editor.setSize (editor.getWidth() * 2, editor.getHeight() * 2);
        EXPECT_EQ (message->getBounds(), editor.getLocalBounds()) << "it covers the editor at every size";
        processor.editorBeingDeleted (&editor);
    }

    Qmpelorin2AudioProcessorEditor second (processor);
    EXPECT_EQ (second.getMessageWndw(), nullptr) << "said once";
    processor.editorBeingDeleted (&second);
}
