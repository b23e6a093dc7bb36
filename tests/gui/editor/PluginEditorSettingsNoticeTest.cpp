// A settings file that cannot be read, as the processor and its editor meet it.
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include "ContactSheet.h"
#include "FailingFileSystem.h"
#include "MessagePump.h"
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
        // It names the time the file was moved aside and the temporary home: left out of the
        // comparison with the reference.
        sheet.add ("at the design size", *message, { message });
        QmMessageWindow longest ("The settings file could not be read: it holds too many character references.\n"
                                 "Default settings are used. The old file is kept as\n"
                                 "QM-Pelorin2.ini.unreadable-2026-12-15_08-02-32-2\n"
                                 "in /home/a.rather.long.user.name/QM-Plugins",
                                 juce::Colour (0xff202020), juce::Colour (0xffdddddd), {}, {}, {}, {});
        longest.setSize (456, 260);
        sheet.add ("the longest lines at the smallest size", longest);

        // Messages in call-out boxes, sized as a panel sizes them at the design size: a short
        // reason never breaks its headline, a long one never widens the box beyond its line.
        for (const auto* text : { "Preset folder not found", "Preset could not be saved:\nthere is no permission to write there",
                                  "Preset could not be saved:\nthe disk is read-only",
                                  "CC table could not be saved:\na link that leads nowhere has its name" })
        {
            QmMessageWindow callout (text, juce::Colour (0xff202020), juce::Colour (0xffdddddd), {}, {}, {}, {});
            const auto size = QmMessageWindow::calloutSize (text, 1140, 650);
            callout.setSize (size.x, size.y);
            sheet.add (juce::String (text).upToFirstOccurrenceOf ("\n", false, false), callout);
        }
        sheet.write();
        EXPECT_TRUE (sheet.matchesReference());
        EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());

        editor.setSize (editor.getWidth() * 2, editor.getHeight() * 2);
        EXPECT_EQ (message->getBounds(), editor.getLocalBounds()) << "it covers the editor at every size";
        processor.editorBeingDeleted (&editor);
    }

    Qmpelorin2AudioProcessorEditor second (processor);
    EXPECT_EQ (second.getMessageWndw(), nullptr) << "said once";
    processor.editorBeingDeleted (&second);
}

// A write that fails while the editor is open (a colour chosen on a full disk) is said at once,
// the colour stays for the session, and the process says it once: the next editor keeps quiet.
TEST (PluginEditorSettingsNotice, anOpenEditorSaysOnceThatSettingsCouldNotBeKept)
{
    PluginSettingState::forgetUnkeptNoticeShown();
    qmtest::TempHome home;
    Qmpelorin2AudioProcessor processor;

    {
        Qmpelorin2AudioProcessorEditor editor (processor);
        ASSERT_EQ (editor.getMessageWndw(), nullptr);

        {
            const qmtest::FailingFileSystem full (qmtest::FailingFileSystem::Fault::noRoom);
            editor.menuItemSelected (QmMainMenuHandler::firstColourCommand + 7);
            PluginSettingState::waitForWrites();
        }

        qmtest::pumpMessagesUntil ([&] { return editor.getMessageWndw() != nullptr; });
        auto* message = editor.getMessageWndw();
        ASSERT_NE (message, nullptr);
        EXPECT_TRUE (message->getMessage().contains ("could not be saved: there is no room left on the disk"));
        EXPECT_TRUE (message->getMessage().contains (processor.getSettingsFileLocation().getFullPathName()));
        EXPECT_EQ (processor.colorModeIndex, QmMainMenuHandler::colorIndexForCommand (QmMainMenuHandler::firstColourCommand + 7));
        processor.editorBeingDeleted (&editor);
    }

    Qmpelorin2AudioProcessorEditor second (processor);
    EXPECT_EQ (second.getMessageWndw(), nullptr) << "said once per process";
    processor.editorBeingDeleted (&second);
}
