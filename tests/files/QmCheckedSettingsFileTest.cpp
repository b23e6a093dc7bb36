#include <gtest/gtest.h>

#include "ChildProcesses.h"
#include "FailingFileSystem.h"
#include "OtherWriters.h"
#include "TempHome.h"
#include "params/PluginSettingState.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

// The settings file as users keep it and as hosts start the plug-in: kept as a link into a
// folder of dotfiles, damaged while processes start together, on a full disk, or with a
// process killed between moving a bad file aside and writing the new one.
namespace
{
juce::File settingsIn (const juce::File& home)
{
    return home.getChildFile ("QM-Plugins/QM-Pelorin2.ini");
}

juce::File settingsFile (const qmtest::TempHome& home)
{
    return settingsIn (home.dir());
}

juce::String storedValue (const juce::File& file, const juce::String& key)
{
    PluginSettingState::waitForWrites();

    if (auto xml = juce::parseXML (file))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");

    return "<missing>";
}

void writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
}

const juce::String damagedText = "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/>";

int modeOf (const juce::File& f)
{
    struct stat info {};
    return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

juce::Array<juce::File> copiesBeside (const juce::File& file)
{
    auto copies = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*");
    copies.sort();
    return copies;
}

juce::String linkTarget (const juce::File& link)
{
    return link.getNativeLinkedTarget();
}

// What one editor would say, from a new instance.
juce::String noticeOfANewInstance()
{
    PluginSettingState s;
    s.getSettingFile();
    return s.takeSettingsFileNotice();
}

// Processes of their own, as hosts start them: each reads the settings (moving a bad file
// aside and writing the new one) and ends. "settings-start-full" meets a full disk; "settings-
// start-killed" is killed as it begins the new file; "settings-notice" writes what its editor
// would say into $QM_NOTICE_OUT.
int startAndEnd()
{
    PluginSettingState s;
    s.getSettingFile();
    return 0;
}

const qmtest::ChildEntry startEntry ("settings-start", startAndEnd);

const qmtest::ChildEntry fullDiskEntry ("settings-start-full", []
{
    const qmtest::FailingFileSystem full (qmtest::FailingFileSystem::Fault::noRoom);
    return startAndEnd();
});

const qmtest::ChildEntry killedEntry ("settings-start-killed", []
{
    auto calls = QmSafeFileWriter::realSystemCalls();
    calls.openFile = [] (int, const char*, int, mode_t) -> int { ::kill (::getpid(), SIGKILL); return -1; };
    const QmSafeFileWriter::ScopedSystemCalls killedAtTheNewFile (calls);
    return startAndEnd();
});

const qmtest::ChildEntry noticeEntry ("settings-notice", []
{
    const auto notice = noticeOfANewInstance();
    return juce::File (juce::SystemStats::getEnvironmentVariable ("QM_NOTICE_OUT", {})).replaceWithText (notice) ? 0 : 1;
});

// What an editor in a process of its own would say.
juce::String noticeOfANewProcess (const qmtest::TempHome& home)
{
    const auto out = home.dir().getChildFile ("notice.txt");
    const auto children = qmtest::startChildren ("settings-notice", 1, { { "QM_NOTICE_OUT", out.getFullPathName().toStdString() } });
    EXPECT_EQ (children.size(), 1u);

    for (auto child : children)
        EXPECT_EQ (qmtest::waitForChild (child), 0);

    return out.loadFileAsString();
}

void expectSaidOnceByTheNextEditor (const qmtest::TempHome& home, const juce::File& kept)
{
    EXPECT_EQ (modeOf (kept), 0600) << "not said yet";

    const auto notice = noticeOfANewProcess (home);
    EXPECT_TRUE (notice.contains ("could not be read: it is cut short")) << notice;
    EXPECT_TRUE (notice.contains (kept.getFileName())) << notice;
    EXPECT_EQ (modeOf (kept), 0400) << "marked as said";

    EXPECT_FALSE (noticeOfANewProcess (home).contains ("could not be read")) << "said once";
    EXPECT_FALSE (noticeOfANewInstance().contains ("could not be read")) << "said once";
}
} // namespace

TEST (SettingsFileKeptAsALink, isReadAndWrittenWhereTheLinkLeadsAndStaysALink)
{
    qmtest::TempHome home;
    const auto dotfile = home.dir().getChildFile ("dotfiles/plugins/QM-Pelorin2.ini");
    writeFile (dotfile, "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/></PROPERTIES>");
    settingsFile (home).getParentDirectory().createDirectory();
    ASSERT_EQ (::symlink ("../dotfiles/plugins/QM-Pelorin2.ini", settingsFile (home).getFullPathName().toRawUTF8()), 0);

    {
        PluginSettingState s;
        s.getSettingFile();
        EXPECT_EQ (s.colorModeIndex, 5);

        s.colorModeIndex = 7;
        s.setScaleFactor (2.0f);
        EXPECT_EQ (storedValue (dotfile, "colormode"), "7");
        EXPECT_EQ (s.takeSettingsFileNotice(), "");
    }

    EXPECT_TRUE (settingsFile (home).isSymbolicLink());
    EXPECT_EQ (linkTarget (settingsFile (home)), "../dotfiles/plugins/QM-Pelorin2.ini");
    EXPECT_DOUBLE_EQ (storedValue (dotfile, "window_scalefactor").getDoubleValue(), 2.0);
    EXPECT_EQ (settingsFile (home).getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (dotfile.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1)
        << "nothing left beside the file";

    // Damaged where it lies: the copy and the new file stay in that folder, the link a link.
    writeFile (dotfile, damagedText);
    {
        PluginSettingState s;
        s.getSettingFile();
        EXPECT_EQ (s.colorModeIndex, 1);
        PluginSettingState::waitForWrites();
    }

    const auto copies = copiesBeside (dotfile);
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0].loadFileAsString(), damagedText);
    EXPECT_EQ (storedValue (dotfile, "colormode"), "1");
    EXPECT_EQ (linkTarget (settingsFile (home)), "../dotfiles/plugins/QM-Pelorin2.ini");

    const auto notice = noticeOfANewInstance();
    EXPECT_TRUE (notice.contains (copies[0].getFileName())) << notice;
    EXPECT_TRUE (notice.contains (dotfile.getParentDirectory().getFullPathName())) << notice;
}

// A link the writer will not follow is left as it is and never read: the settings live in
// memory and the editor says why they are not kept.
TEST (SettingsFileKeptAsALink, oneThatCannotBeFollowedIsLeftAndSaidWithItsOwnReason)
{
    struct Case
    {
        const char* what;
        const char* destination;
        const char* reason;
    };

    const Case cases[] = {
        { "a link that leads nowhere", "../dotfiles/missing.ini", "a link that leads nowhere has its name" },
        { "a link in a circle", "QM-Pelorin2.ini", "a link that leads in a circle has its name" },
        { "a link to a folder", "../dotfiles", "a link to a folder has its name" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PluginSettingState::forgetUnkeptNoticeShown();
        qmtest::TempHome home;
        home.dir().getChildFile ("dotfiles").createDirectory();
        settingsFile (home).getParentDirectory().createDirectory();
        ASSERT_EQ (::symlink (c.destination, settingsFile (home).getFullPathName().toRawUTF8()), 0);

        PluginSettingState s;
        s.getSettingFile();
        s.colorModeIndex = 6;
        s.updateAndSaveSettingFile();
        PluginSettingState::waitForWrites();

        EXPECT_EQ (s.colorModeIndex, 6);
        EXPECT_EQ (linkTarget (settingsFile (home)), c.destination);
        EXPECT_TRUE (copiesBeside (settingsFile (home)).isEmpty()) << "nothing moved aside";

        const auto notice = noticeOfANewInstance();
        EXPECT_TRUE (notice.startsWith ("The stored settings are not in use: default settings are")) << notice;
        EXPECT_TRUE (notice.contains (c.reason)) << notice;
    }
}

namespace
{
struct FileLook
{
    juce::String text;
    int mode = -1;
    nlink_t links = 0;
    ino_t inode = 0;

    static FileLook of (const juce::File& f)
    {
        struct stat info {};
        FileLook look;
        look.text = f.loadFileAsString();

        if (::lstat (f.getFullPathName().toRawUTF8(), &info) == 0)
        {
            look.mode = (int) (info.st_mode & 07777);
            look.links = info.st_nlink;
            look.inode = info.st_ino;
        }

        return look;
    }

    bool operator== (const FileLook&) const = default;
};

std::ostream& operator<< (std::ostream& os, const FileLook& l)
{
    return os << "mode " << std::oct << l.mode << std::dec << ", " << l.links << " names, inode " << l.inode << ": " << l.text;
}
} // namespace

// Someone who may write into the settings folder links a file of the user's there under the
// settings file's name (a hard link): whatever it holds, the plug-in neither reads it nor
// moves it aside, changes its permissions or writes it. The settings start from their
// defaults, and the editor says why, who may have put the link there (who else may write into
// the folder: no one, or those the folder rule finds) and what would let the stored settings be
// used. A copy's name linked to such a file is neither named nor marked as said.
TEST (SettingsFileWithAnotherName, isNeverChangedAndTheDefaultsAreUsed)
{
    using Group = qmtest::MadeUpAccounts::Group;

    const std::pair<const char*, juce::String> contents[] = {
        { "damaged", damagedText },
        { "readable", "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/></PROPERTIES>" },
    };

    struct Folder
    {
        const char* what;
        mode_t mode;
        Group group;
        const char* said;   // how the notice goes on after the file's name
    };

    const Folder folders[] = {
        { "a settings folder of the user's alone", 0700, Group::usersAlone,
          "The settings file has another name as well (a hard link),\n"
          "so it may be another file of yours; it is neither read nor changed:\n%s\n"
          "No one else may write into its folder.\n" },
        { "a settings folder a shared group may write into", 0775, Group::namesAnother,
          "The settings file has another name as well (a hard link), which\n"
          "someone else may have put there; it is neither read nor changed:\n%s\n"
          "Others may write into its folder: its group \"band\" may write into it, and \"bandmate\" is in it.\n" },
    };

    for (const auto& f : folders)
        for (const auto& [what, content] : contents)
        {
            SCOPED_TRACE (juce::String (f.what) + ", " + what);
            PluginSettingState::forgetUnkeptNoticeShown();
            qmtest::TempHome home;
            const auto notes = home.dir().getChildFile ("Documents/notes.txt");
            writeFile (notes, content);
            ASSERT_EQ (::chmod (notes.getFullPathName().toRawUTF8(), 0640), 0);
            const auto folder = settingsFile (home).getParentDirectory();
            folder.createDirectory();
            ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), f.mode), 0);
            ASSERT_EQ (::link (notes.getFullPathName().toRawUTF8(), settingsFile (home).getFullPathName().toRawUTF8()), 0);
            const qmtest::MadeUpAccounts accounts (qmtest::groupOf (folder), f.group);
            const QmFolderWriters::ScopedAccounts installed (accounts);

            // A copy of a damaged file as the plug-in leaves it, but another name of another file.
            const auto copy = settingsFile (home).getSiblingFile ("QM-Pelorin2.ini.unreadable-2026-01-20_08-00-00");
            const auto draft = home.dir().getChildFile ("Documents/draft.txt");
            writeFile (draft, "a draft");
            ASSERT_EQ (::chmod (draft.getFullPathName().toRawUTF8(), 0600), 0);
            ASSERT_EQ (::link (draft.getFullPathName().toRawUTF8(), copy.getFullPathName().toRawUTF8()), 0);

            const auto before = FileLook::of (notes);
            const auto draftBefore = FileLook::of (draft);

            {
                PluginSettingState s;
                s.getSettingFile();
                EXPECT_EQ (s.colorModeIndex, PluginSettingState::defaultColorMode) << "never read";
                EXPECT_EQ (s.appProperties.getRefusal().getReason(), "the file has another name as well (a hard link)");

                s.colorModeIndex = 7;
                s.setScaleFactor (2.0f);
                PluginSettingState::waitForWrites();
                EXPECT_EQ (s.colorModeIndex, 7) << "kept for the session";

                auto notice = s.claimSettingsFileNotice();
                EXPECT_EQ (notice.getText(),
                           "The stored settings are not in use: default settings are,\n"
                           "and changes last until the plug-in closes.\n"
                           + juce::String (f.said).replace ("%s", settingsFile (home).getFullPathName())
                           + "A copy of its own in its place lets them be used.");
                notice.markShown();
            }

            EXPECT_EQ (FileLook::of (notes), before) << "neither moved, nor changed in its permissions or its content";
            EXPECT_EQ (FileLook::of (settingsFile (home)), before) << "the settings file's name still names it";
            EXPECT_EQ (FileLook::of (draft), draftBefore) << "a copy's name linked to another file is never marked";
            EXPECT_EQ (copiesBeside (settingsFile (home)), juce::Array<juce::File> (copy)) << "nothing moved aside";
            EXPECT_EQ (QmCheckedSettingsFile::moveAside (settingsFile (home), juce::Time::getCurrentTime()), juce::File());
            EXPECT_EQ (FileLook::of (notes), before) << "moved aside by no one";
        }
}

// A settings link in a folder others may write to is neither read nor written: the editor says
// at the start that the stored settings are not in use and the defaults are, which folder, who
// may write into it and through what, and what would make it work; a write later on says the
// same, not something else.
TEST (SettingsFileKeptAsALink, oneInAFolderOthersMayWriteToSaysWhoAndWhatWouldMakeItWork)
{
    using Group = qmtest::MadeUpAccounts::Group;

    struct Case
    {
        const char* what;
        mode_t mode;
        bool acl;
        Group group;
        const char* found;
        const char* remedy;
    };

    const Case cases[] = {
        { "a folder of a group another account has as its own", 0775, false, Group::primaryOfAnother,
          "Its group \"band\" may write into it, and \"bandmate\" is in it.",
          "Removing group write from that folder (chmod g-w) lets them be used." },
        { "a folder every user may write into", 0777, false, Group::usersAlone,
          "Every user may write into it.", "Removing write for others from that folder (chmod o-w) lets them be used." },
        { "a folder another user may write into through its ACL", 0755, true, Group::usersAlone,
          "Its ACL lets \"bandmate\" write into it.", "Removing that ACL entry (setfacl -x u:bandmate) lets them be used." },
    };

    juce::StringArray notTried;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PluginSettingState::forgetUnkeptNoticeShown();
        qmtest::TempHome home;
        const auto dotfile = home.dir().getChildFile ("dotfiles/QM-Pelorin2.ini");
        writeFile (dotfile, "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/></PROPERTIES>");
        const auto folder = settingsFile (home).getParentDirectory();
        folder.createDirectory();
        ASSERT_EQ (::symlink ("../dotfiles/QM-Pelorin2.ini", settingsFile (home).getFullPathName().toRawUTF8()), 0);
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), c.mode), 0);

        if (c.acl && ! qmtest::setAcl (folder, qmtest::aclLettingAnotherUserWrite()))
        {
            ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
            notTried.add (c.what);
            continue;
        }

        const qmtest::MadeUpAccounts accounts (qmtest::groupOf (folder), c.group);
        const QmFolderWriters::ScopedAccounts installed (accounts);
        const auto before = FileLook::of (dotfile);
        const auto expected = juce::String ("The stored settings are not in use: default settings are,\n"
                                            "and changes last until the plug-in closes.\n"
                                            "The settings file is a link in a folder others may write to,\n"
                                            "so it is neither read nor written:\n")
                              + folder.getFullPathName() + "\n" + c.found + "\n" + c.remedy;

        PluginSettingState s, other;
        s.getSettingFile();
        other.getSettingFile();
        EXPECT_EQ (s.colorModeIndex, PluginSettingState::defaultColorMode) << "never read";

        // Said as it starts, with nothing written yet; a write that fails says the same.
        s.colorModeIndex = 7;
        s.updateAndSaveSettingFile();
        PluginSettingState::waitForWrites();
        EXPECT_EQ (other.takeSettingsFileNotice(), expected);
        EXPECT_EQ (s.takeSettingsFileNotice(), "") << "once per process";
        EXPECT_EQ (FileLook::of (dotfile), before);
    }

    if (! notTried.isEmpty())
        GTEST_SKIP() << "This file system keeps no ACLs; not tried: " << notTried.joinIntoString ("; ");
}

// Under a umask of 002 (or with a default ACL that lets a group in) the folders the plug-in
// makes for its settings and presets are the user's alone and the settings file has no group
// or other write; folders that were there stay as the user made them.
TEST (SettingsWrites, theFoldersAndTheFileMadeAreTheUsersAloneUnderAUmaskOf002)
{
    for (const bool settingsFolderWasThere : { false, true })
    {
        SCOPED_TRACE (settingsFolderWasThere ? "a settings folder of the user's 0775" : "nothing there");
        qmtest::TempHome home;
        const auto settingsFolder = settingsFile (home).getParentDirectory();

        if (settingsFolderWasThere)
        {
            ASSERT_TRUE (settingsFolder.createDirectory());
            ASSERT_EQ (::chmod (settingsFolder.getFullPathName().toRawUTF8(), 0775), 0);
        }

        const auto previous = ::umask (002);
        {
            PluginSettingState s;
            s.getSettingFile();
            s.colorModeIndex = 3;
            s.updateAndSaveSettingFile();
            PluginSettingState::waitForWrites();
        }
        ::umask (previous);

        const auto octal = [] (const juce::File& f) { return juce::String::formatted ("%04o", modeOf (f)); };
        ASSERT_TRUE (settingsFile (home).existsAsFile());
        EXPECT_EQ (modeOf (settingsFile (home)) & 022, 0) << "no group or other write: " << octal (settingsFile (home));
        EXPECT_EQ (octal (settingsFolder), juce::String (settingsFolderWasThere ? "0775" : "0700"));
        EXPECT_EQ (octal (home.dir().getChildFile (".config")), juce::String ("0700"));
        EXPECT_EQ (octal (home.dir().getChildFile (".config/QM-Plugins")), juce::String ("0700"));
    }
}

// The notice of a damaged file lives with the copy moved aside, so nothing that happens to the
// new file can lose it: the next editor says it once, the one after does not.
TEST (DamagedSettingsNotice, survivesAFullDisk)
{
    PluginSettingState::forgetUnkeptNoticeShown();
    qmtest::TempHome home;
    writeFile (settingsFile (home), damagedText);

    const auto children = qmtest::startChildren ("settings-start-full", 1);
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (qmtest::waitForChild (children[0]), 0);

    EXPECT_FALSE (settingsFile (home).exists()) << "the disk took no new file";
    const auto copies = copiesBeside (settingsFile (home));
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0].loadFileAsString(), damagedText);

    // The next editor, on the disk still full, says both.
    {
        const qmtest::FailingFileSystem full (qmtest::FailingFileSystem::Fault::noRoom);
        PluginSettingState s;
        s.getSettingFile();
        s.updateAndSaveSettingFile();
        PluginSettingState::waitForWrites();
        const auto notice = s.takeSettingsFileNotice();
        EXPECT_TRUE (notice.contains (copies[0].getFileName())) << notice;
        EXPECT_TRUE (notice.contains ("could not be saved: there is no room left on the disk")) << notice;
        EXPECT_EQ (modeOf (copies[0]), 0400);
        EXPECT_EQ (noticeOfANewInstance(), "") << "said once";
    }
}

TEST (DamagedSettingsNotice, survivesEightProcessesStartingTogether)
{
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE (round);
        qmtest::TempHome home;
        writeFile (settingsFile (home), damagedText);

        for (auto child : qmtest::startChildren ("settings-start", 8))
            EXPECT_EQ (qmtest::waitForChild (child), 0);

        const auto copies = copiesBeside (settingsFile (home));
        ASSERT_EQ (copies.size(), 1) << "only the damaged file is kept";
        EXPECT_EQ (copies[0].loadFileAsString(), damagedText);
        EXPECT_EQ (storedValue (settingsFile (home), "colormode"), "1");
        expectSaidOnceByTheNextEditor (home, copies[0]);
    }
}

TEST (DamagedSettingsNotice, survivesAKillBetweenTheMoveAndTheNewFile)
{
    qmtest::TempHome home;
    writeFile (settingsFile (home), damagedText);

    const auto children = qmtest::startChildren ("settings-start-killed", 1);
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (qmtest::waitForChild (children[0]), -SIGKILL);

    EXPECT_FALSE (settingsFile (home).exists());
    const auto copies = copiesBeside (settingsFile (home));
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (settingsFile (home).getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").size(), 0)
        << "no new file left half made";
    expectSaidOnceByTheNextEditor (home, copies[0]);
}

// An earlier version kept the notice in the file until an editor said it.
TEST (DamagedSettingsNotice, aNoticeKeptInTheFileByAnEarlierVersionIsSaidOnce)
{
    qmtest::TempHome home;
    writeFile (settingsFile (home), juce::String ("<PROPERTIES><VALUE name=\"notice_unreadable\" val=\"The old notice\"/>")
                                        + "<VALUE name=\"colormode\" val=\"4\"/></PROPERTIES>");

    EXPECT_EQ (noticeOfANewInstance(), "The old notice");
    EXPECT_EQ (storedValue (settingsFile (home), QmCheckedSettingsFile::noticeKey), "<missing>");
    EXPECT_EQ (storedValue (settingsFile (home), "colormode"), "4");
    EXPECT_EQ (noticeOfANewInstance(), "");
}

namespace
{
// Copies of damaged files beside the settings file that no notice has said yet, a minute
// apart, oldest first.
juce::Array<juce::File> placeUnsaidCopies (const juce::File& settings, int count)
{
    juce::Array<juce::File> copies;
    settings.getParentDirectory().createDirectory();

    for (int k = 0; k < count; ++k)
    {
        const auto when = juce::Time (2026, 0, 20, 8, 0, 0) + juce::RelativeTime::minutes (k);
        const auto copy = settings.getSiblingFile (settings.getFileName() + ".unreadable-" + when.formatted ("%Y-%m-%d_%H-%M-%S"));
        EXPECT_TRUE (copy.replaceWithText (damagedText));
        ::chmod (copy.getFullPathName().toRawUTF8(), 0600);
        copies.add (copy);
    }

    return copies;
}

juce::StringArray namesIn (const juce::String& notice, const juce::Array<juce::File>& copies)
{
    juce::StringArray named;

    for (const auto& copy : copies)
        if (notice.contains (copy.getFileName()))
            named.add (copy.getFileName());

    return named;
}

juce::StringArray namesOf (const juce::Array<juce::File>& copies, int from, int to)
{
    juce::StringArray names;

    for (int i = from; i < to; ++i)
        names.add (copies[i].getFileName());

    return names;
}
} // namespace

// However many copies wait, the notice stays a few lines long: one copy as it always was
// said, several with the newest named and the others counted.
TEST (DamagedSettingsNotice, namesTheNewestCopiesAndCountsTheRest)
{
    for (const int count : { 1, 3, 12 })
    {
        SCOPED_TRACE (count);
        qmtest::TempHome home;
        const auto copies = placeUnsaidCopies (settingsFile (home), count);
        const auto folder = settingsFile (home).getParentDirectory().getFullPathName();

        PluginSettingState s;
        s.getSettingFile();
        auto notice = s.claimSettingsFileNotice();
        const auto text = notice.getText();
        const int named = juce::jmin (count, QmCheckedSettingsFile::maxNamedCopies);

        EXPECT_EQ (namesIn (text, copies), namesOf (copies, count - named, count)) << text;
        EXPECT_LE (juce::StringArray::fromLines (text).size(), 3 + named) << text;

        if (count == 1)
            EXPECT_EQ (text, "The settings file could not be read: it is cut short.\nDefault settings were used. The old file is kept as\n"
                                 + copies[0].getFileName() + "\nin " + folder);
        else
            EXPECT_TRUE (text.endsWith (count > named ? "\nand " + juce::String (count - named) + " more in " + folder
                                                      : "\nin " + folder)) << text;
    }
}

// A copy is said only by a notice that was shown: one that names a few of them marks those,
// and the rest wait for the next editor. A copy claimed for one notice is not named by
// another opening at the same time, and a notice dropped unshown leaves its copies unsaid.
TEST (DamagedSettingsNotice, aNoticeNamingOnlySomeCopiesMarksOnlyWhatWasShown)
{
    qmtest::TempHome home;
    const auto copies = placeUnsaidCopies (settingsFile (home), 12);
    const auto modes = [&]
    {
        juce::StringArray m;
        for (const auto& copy : copies)
            m.add (juce::String::formatted ("%o", modeOf (copy)));
        return m.joinIntoString (" ");
    };

    PluginSettingState shown;
    shown.getSettingFile();
    auto first = shown.claimSettingsFileNotice();
    EXPECT_EQ (namesIn (first.getText(), copies), namesOf (copies, 9, 12));

    {
        PluginSettingState atOnce;
        atOnce.getSettingFile();
        const auto second = atOnce.claimSettingsFileNotice();
        EXPECT_EQ (namesIn (second.getText(), copies), namesOf (copies, 6, 9)) << "the claimed copies are the first notice's";
    }

    EXPECT_EQ (modes(), "600 600 600 600 600 600 600 600 600 600 600 600") << "nothing is said before it shows";
    first.markShown();
    EXPECT_EQ (modes(), "600 600 600 600 600 600 600 600 600 400 400 400");

    const auto next = noticeOfANewInstance();
    EXPECT_EQ (namesIn (next, copies), namesOf (copies, 6, 9)) << "dropped unshown, said by the next editor";
    EXPECT_TRUE (next.contains ("and 6 more in ")) << next;
    EXPECT_EQ (modes(), "600 600 600 600 600 600 400 400 400 400 400 400");
}

// A flush that the disk holds up holds up nothing else: the change returns at once, every
// instance of the process starts from it, and it reaches the disk once the flush ends.
TEST (SettingsWrites, neverWaitForTheDisk)
{
    qmtest::TempHome home;

    static std::mutex gateLock;
    static std::condition_variable gateChanged;
    static bool open = false, held = false;
    open = held = false;

    auto calls = QmSafeFileWriter::realSystemCalls();
    calls.syncFile = [] (int fd)
    {
        std::unique_lock lock (gateLock);
        held = true;
        gateChanged.notify_all();
        gateChanged.wait (lock, [] { return open; });
        return ::fsync (fd);
    };
    const QmSafeFileWriter::ScopedSystemCalls slowFlush (calls);

    PluginSettingState s;
    s.getSettingFile();
    s.setScaleFactor (2.0f);
    s.colorModeIndex = 8;
    s.updateAndSaveSettingFile();

    {
        std::unique_lock lock (gateLock);
        gateChanged.wait (lock, [] { return held; });
    }

    EXPECT_FALSE (settingsFile (home).exists()) << "nothing is on the disk while the flush waits";

    PluginSettingState other;
    other.getSettingFile();
    EXPECT_EQ (other.scaleFactor, 2.0f);
    EXPECT_EQ (other.colorModeIndex, 8);

    {
        const std::scoped_lock lock (gateLock);
        open = true;
    }
    gateChanged.notify_all();

    EXPECT_EQ (storedValue (settingsFile (home), "colormode"), "8");
    EXPECT_DOUBLE_EQ (storedValue (settingsFile (home), "window_scalefactor").getDoubleValue(), 2.0);
}

// A process killed mid-write leaves its hidden new file; the next start clears those of the
// plug-in's folders once they are a day old, and nothing else.
TEST (SettingsWrites, aStartClearsNewFilesThatKilledWritesLeft)
{
    qmtest::TempHome home;
    const auto settingsFolder = settingsFile (home).getParentDirectory();
    const auto presetFolder = home.dir().getChildFile (".config/QM-Plugins/QM-MidiFX/Octave");
    presetFolder.createDirectory();
    settingsFolder.createDirectory();

    const auto make = [] (const juce::File& f, double ageDays)
    {
        ASSERT_TRUE (f.replaceWithText ("x"));
        ASSERT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (ageDays)));
    };

    const auto oldSettingsPart = settingsFolder.getChildFile (".QM-Pelorin2.ini.1f2e-0-abc.part");
    const auto oldPresetPart = presetFolder.getChildFile (".bass.midifxoct.qmp2-77-3-ff00.part");
    const auto freshPart = settingsFolder.getChildFile (".QM-Pelorin2.ini.qmp2-1f2f-1-abd.part");
    const auto lookAlike = settingsFolder.getChildFile (".notes.part");
    const auto preset = presetFolder.getChildFile ("old.midifxoct");
    make (oldSettingsPart, 2);
    make (oldPresetPart, 3);
    make (freshPart, 0.5);
    make (lookAlike, 5);
    make (preset, 5);

    PluginSettingState s;
    s.getSettingFile();
    PluginSettingState::waitForWrites();

    EXPECT_FALSE (oldSettingsPart.exists());
    EXPECT_FALSE (oldPresetPart.exists());
    EXPECT_TRUE (freshPart.exists()) << "a write may still be under way";
    EXPECT_TRUE (lookAlike.exists());
    EXPECT_TRUE (preset.exists());
}
