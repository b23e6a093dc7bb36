#include "files/QmSafeFileWriter.h"

#include "FailingFileSystem.h"
#include "OtherWriters.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Fault = qmtest::FailingFileSystem::Fault;
using Group = qmtest::MadeUpAccounts::Group;

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

// Sets the time of the entry itself, also of a link.
void makeOlder (const juce::File& f, juce::RelativeTime age)
{
    const auto seconds = (juce::Time::getCurrentTime() - age).toMilliseconds() / 1000;
    const timespec times[2] { { seconds, 0 }, { seconds, 0 } };
    ASSERT_EQ (::utimensat (AT_FDCWD, f.getFullPathName().toRawUTF8(), times, AT_SYMLINK_NOFOLLOW), 0) << f.getFullPathName();
}

// Only root may give a file away; false elsewhere.
bool giveToAnotherUser (const juce::File& f)
{
    const uid_t other = ::getuid() == 65534 ? 65533 : 65534;
    return ::lchown (f.getFullPathName().toRawUTF8(), other, other) == 0;
}

juce::MemoryBlock pattern (size_t size, int seed)
{
    juce::MemoryBlock block (size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) ((i * 131 + (size_t) seed * 7) & 0xff);
    return block;
}

// A folder held for the folder rule's questions.
struct Descriptor
{
    explicit Descriptor (const juce::File& f) : fd (::open (f.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Descriptor() { if (fd >= 0) ::close (fd); }
    const int fd;
};

class QmSafeFileWriterTest : public ::testing::Test
{
protected:
    juce::StringArray entries() const { return temp.entries(); }

    qmtest::TempFolder temp { "qm-safe-writer" };
    const juce::File& folder = temp.dir();
};
} // namespace

TEST_F (QmSafeFileWriterTest, writesNewFilesAndReplacesOldOnesLeavingNothingElse)
{
    const auto target = folder.getChildFile ("a/b/preset.zip");
    const auto first = pattern (200000, 1);

    ASSERT_TRUE (QmSafeFileWriter::write (target, first).wasOk());
    EXPECT_EQ (bytesOf (target), first);

    const auto shorter = pattern (10, 2);
    ASSERT_TRUE (QmSafeFileWriter::write (target, shorter).wasOk());
    EXPECT_EQ (bytesOf (target), shorter);

    ASSERT_TRUE (QmSafeFileWriter::writeText (target, juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")).wasOk());
    EXPECT_EQ (target.getSize(), 5);

    ASSERT_TRUE (QmSafeFileWriter::write (target, nullptr, 0).wasOk());
    EXPECT_EQ (target.getSize(), 0);

    EXPECT_EQ (entries(), juce::StringArray ({ "a", "a/b", "a/b/preset.zip" }));
}

// Every way a write can fail, each where it happens: the old file stays byte for byte, no new
// file is left beside it, the caller learns why, and the target is renamed over at most once.
TEST_F (QmSafeFileWriterTest, aWriteThatFailsKeepsTheOldFileLeavesNothingAndSaysWhy)
{
    struct Case
    {
        const char* what;
        std::optional<Fault> fault;   // injected; none for a real condition set up below
        const char* relativeTarget;
        Failure expected;
        const char* reason;
    };

    const Case cases[] = {
        { "a write cut short", Fault::shortWrite, "old.zip", Failure::noRoom, "no room" },
        { "no room left mid-way", Fault::noRoom, "old.zip", Failure::noRoom, "no room" },
        { "no room for a missing folder", Fault::noRoomForFolder, "new/sub/x.zip", Failure::noRoom, "no room" },
        { "a read-only folder", Fault::readOnly, "old.zip", Failure::readOnly, "read-only" },
        { "a folder without permission", Fault::noPermission, "old.zip", Failure::noPermission, "permission" },
        { "a failing flush", Fault::syncFails, "old.zip", Failure::otherError, "input/output" },
        { "a target that cannot be replaced", Fault::cannotReplace, "old.zip", Failure::cannotReplace, "may not be replaced" },
        { "a file where a folder should be", std::nullopt, "blocker/x.zip", Failure::fileInPlaceOfFolder, "a file stands" },
        { "a file system mounted over the target", Fault::mountedOver, "old.zip", Failure::cannotReplace, "may not be replaced" },
        { "a link that leads nowhere where a folder should be", std::nullopt, "gone/x.zip", Failure::linkLeadsNowhere, "a link that leads nowhere" },
        { "a folder at the target's name", std::nullopt, "dir.zip", Failure::folderAtTarget, "a folder" },
        { "a pipe at the target's name", std::nullopt, "pipe.zip", Failure::otherAtTarget, "other than a file" },
    };

    const auto old = pattern (5000, 3);
    ASSERT_TRUE (QmSafeFileWriter::write (folder.getChildFile ("old.zip"), old).wasOk());
    ASSERT_TRUE (folder.getChildFile ("blocker").replaceWithData (old.getData(), old.getSize()));
    ASSERT_TRUE (folder.getChildFile ("nothing").createSymbolicLink (folder.getChildFile ("gone"), true));
    ASSERT_TRUE (folder.getChildFile ("dir.zip").createDirectory());
    ASSERT_EQ (::mkfifo (folder.getChildFile ("pipe.zip").getFullPathName().toRawUTF8(), 0600), 0);
    const auto before = entries();

    const auto replacement = pattern (300000, 4);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::optional<qmtest::FailingFileSystem> failing;

        if (c.fault.has_value())
            failing.emplace (*c.fault);

        const auto outcome = QmSafeFileWriter::write (folder.getChildFile (c.relativeTarget), replacement);

        EXPECT_EQ (outcome.failure, c.expected);
        EXPECT_TRUE (outcome.getReason().contains (c.reason)) << outcome.getReason();
        EXPECT_TRUE (outcome.describe().contains (outcome.getReason()));
        EXPECT_LE (qmtest::FailingFileSystem::renames(), 1) << "nothing is retried";
        EXPECT_EQ (bytesOf (folder.getChildFile ("old.zip")), old);
        EXPECT_EQ (bytesOf (folder.getChildFile ("blocker")), old);
        EXPECT_TRUE (folder.getChildFile ("gone").isSymbolicLink());
        EXPECT_EQ (entries(), before) << "no new file or folder is left";
    }

    // The place named for a file in the way is that file.
    const auto blocked = QmSafeFileWriter::write (folder.getChildFile ("blocker/x.zip"), replacement);
    EXPECT_EQ (blocked.target, folder.getChildFile ("blocker"));

    // Once the file system works again, the same write succeeds.
    EXPECT_TRUE (QmSafeFileWriter::write (folder.getChildFile ("old.zip"), replacement).wasOk());
    EXPECT_EQ (bytesOf (folder.getChildFile ("old.zip")), replacement);
}

// Users keep settings and presets in a folder of their own (a repository of dotfiles) and link
// them in: a write replaces the file the links lead to, whole, and leaves every link a link.
// A link the writer cannot follow safely is refused with its own reason, touching nothing:
// also one in a folder another user may write to through its ACL or a group they share.
TEST_F (QmSafeFileWriterTest, followsLinksInTheUsersOwnFoldersAndRefusesTheRest)
{
    struct Case
    {
        const char* what;
        const char* link;         // written to
        const char* replaced;     // the file that must hold the new bytes; none for a refusal
        Failure expected;
        const char* reason;
        std::optional<Group> group = {};   // how the database tells of the folders' group; the system's own where none
    };

    const Case cases[] = {
        { "a link to a file in another folder", "home/settings.ini", "repo/settings.ini", Failure::none, "" },
        { "a link by a relative path", "home/relative.ini", "repo/settings.ini", Failure::none, "" },
        { "a chain of links", "home/chain.ini", "repo/settings.ini", Failure::none, "" },
        { "a link that leads nowhere", "home/dangling.ini", nullptr, Failure::linkLeadsNowhere, "leads nowhere" },
        { "a link into a folder that is not there", "home/nofolder.ini", nullptr, Failure::linkLeadsNowhere, "leads nowhere" },
        { "a link in a circle", "home/circle-a.ini", nullptr, Failure::linkInCircle, "in a circle" },
        { "a link to a folder", "home/folder.ini", nullptr, Failure::linkToFolder, "to a folder" },
        { "a link in a folder others may write to", "shared/settings.ini", nullptr, Failure::linkInSharedFolder, "others may write" },
        { "a link to a link in a folder others may write to", "home/via-shared.ini", nullptr, Failure::linkInSharedFolder, "others may write" },
        { "a link in a folder another user may write to through its ACL", "acl/settings.ini", nullptr, Failure::linkInSharedFolder, "others may write" },
        { "a link in a 0775 folder of a group another account shares", "group/settings.ini", nullptr, Failure::linkInSharedFolder, "others may write", Group::primaryOfAnother },
        { "a link in a 0775 folder of the user's private group", "group/settings.ini", "repo/settings.ini", Failure::none, "", Group::usersAlone },
    };

    const auto at = [this] (const char* relative) { return folder.getChildFile (relative); };
    const auto link = [&] (const char* name, const char* destination)
    {
        ASSERT_EQ (::symlink (destination, at (name).getFullPathName().toRawUTF8()), 0) << name;
    };

    ASSERT_TRUE (at ("home").createDirectory() && at ("repo").createDirectory() && at ("repo/sub").createDirectory());
    ASSERT_TRUE (at ("shared").createDirectory());
    ASSERT_EQ (::chmod (at ("shared").getFullPathName().toRawUTF8(), 01777), 0);
    ASSERT_TRUE (at ("acl").createDirectory() && at ("group").createDirectory());
    ASSERT_EQ (::chmod (at ("group").getFullPathName().toRawUTF8(), 0775), 0);

    if (! qmtest::setAcl (at ("acl"), qmtest::aclLettingAnotherUserWrite()))
    {
        ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    }

    const auto old = pattern (3000, 7);
    ASSERT_TRUE (at ("repo/settings.ini").replaceWithData (old.getData(), old.getSize()));
    link ("home/settings.ini", at ("repo/settings.ini").getFullPathName().toRawUTF8());
    link ("home/relative.ini", "../repo/sub/../settings.ini");
    link ("home/chain.ini", "relative.ini");
    link ("home/dangling.ini", "../repo/missing.ini");
    link ("home/nofolder.ini", "../repo/missing/settings.ini");
    link ("home/circle-a.ini", "circle-b.ini");
    link ("home/circle-b.ini", "circle-a.ini");
    link ("home/folder.ini", "../repo/sub");
    link ("shared/settings.ini", "../repo/settings.ini");
    link ("home/via-shared.ini", "../shared/settings.ini");
    link ("acl/settings.ini", "../repo/settings.ini");
    link ("group/settings.ini", "../repo/settings.ini");
    const auto before = entries();

    int round = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (at ("repo/settings.ini").replaceWithData (old.getData(), old.getSize()));
        ASSERT_EQ (::chmod (at ("repo/settings.ini").getFullPathName().toRawUTF8(), 0600), 0);
        const auto replacement = pattern (4000 + (size_t) round, ++round);
        std::optional<qmtest::MadeUpAccounts> accounts;
        std::optional<QmFolderWriters::ScopedAccounts> installed;

        if (c.group.has_value())
            installed.emplace (accounts.emplace (qmtest::groupOf (at ("group")), *c.group));

        const auto outcome = QmSafeFileWriter::write (at (c.link), replacement);

        EXPECT_EQ (outcome.failure, c.expected) << outcome.getReason();
        EXPECT_TRUE (outcome.getReason().contains (c.reason)) << outcome.getReason();
        EXPECT_EQ (bytesOf (at ("repo/settings.ini")), c.replaced != nullptr ? replacement : old);
        EXPECT_EQ (entries(), before) << "every link stays a link, and nothing is left beside a file";

        struct stat info {};
        ASSERT_EQ (::stat (at ("repo/settings.ini").getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
    }
}

TEST_F (QmSafeFileWriterTest, refusesMissingNamesAndKeepsAnOldFilesPermissions)
{
    EXPECT_EQ (QmSafeFileWriter::write (juce::File(), pattern (10, 5)).failure, Failure::noName);

    const auto target = folder.getChildFile ("private.ini");
    ASSERT_TRUE (QmSafeFileWriter::write (target, pattern (10, 5)).wasOk());
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (QmSafeFileWriter::write (target, pattern (20, 6)).wasOk());

    struct stat info {};
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
}

// Instances and processes write the same file at once: each writer has a new file of its own,
// so the target is always one whole version and nothing is left over.
TEST_F (QmSafeFileWriterTest, writersAtOnceLeaveOneWholeVersion)
{
    const auto target = folder.getChildFile ("shared.ini");
    std::vector<juce::MemoryBlock> versions;

    for (int v = 0; v < 8; ++v)
        versions.push_back (pattern (20000 + (size_t) v * 1000, v));

    std::vector<std::thread> writers;
    std::atomic<int> failures { 0 };

    for (int v = 0; v < 8; ++v)
        writers.emplace_back ([&, v]
        {
            for (int round = 0; round < 20; ++round)
                if (QmSafeFileWriter::write (target, versions[(size_t) v]).failed())
                    ++failures;
        });

    for (auto& w : writers)
        w.join();

    EXPECT_EQ (failures.load(), 0);
    EXPECT_NE (std::find (versions.begin(), versions.end(), bytesOf (target)), versions.end());
    EXPECT_EQ (entries(), juce::StringArray ("shared.ini"));
}

// The sweep at a start recognises the writer's new files by name alone: the names a write
// really makes must be recognised, and no name a user's file may have.
TEST_F (QmSafeFileWriterTest, newFilesCarryAMarkThatNoLookAlikeHas)
{
    static juce::String newFileName;
    auto calls = QmSafeFileWriter::realSystemCalls();
    calls.renameFile = [] (int folder, const char* from, const char* to)
    {
        newFileName = juce::String::fromUTF8 (from);
        return QmSafeFileWriter::realSystemCalls().renameFile (folder, from, to);
    };

    {
        const QmSafeFileWriter::ScopedSystemCalls installed (calls);
        ASSERT_TRUE (QmSafeFileWriter::write (folder.getChildFile ("bass.v2.midifxoct"), pattern (10, 1)).wasOk());
    }

    EXPECT_TRUE (newFileName.startsWith (".bass.v2.midifxoct.qmp2-")) << newFileName;
    EXPECT_TRUE (newFileName.endsWith (".part")) << newFileName;
    EXPECT_TRUE (QmSafeFileWriter::isNewFileName (newFileName)) << newFileName;

    const std::pair<const char*, bool> names[] = {
        { ".QM-Pelorin2.ini.qmp2-1f2e-0-abc.part", true },
        { ".a.qmp2-0-0-0.part", true },
        { ".bashrc.0-0-0.part", false },                  // the unmarked form of earlier versions
        { ".QM-Pelorin2.ini.1f2e-0-abc.part", false },
        { ".notes.txt.1a-2-3.part", false },
        { ".notes.part", false },
        { "bass.qmp2-1-2-3.part", false },                // not hidden
        { ".qmp2-1-2-3.part", false },                    // no target's name
        { ".bass.qmp2-1-2.part", false },
        { ".bass.qmp2-1-2-3-4.part", false },
        { ".bass.qmp2-1-2-g.part", false },
        { ".bass.qmp2-1--3.part", false },
        { ".bass.QMP2-1-2-3.part", false },
        { ".bass.qmp3-1-2-3.part", false },
        { ".bass.x-qmp2-1-2-3.part", false },
        { ".bass.qmp2-1-2-3.part.bak", false },
    };

    for (const auto& [name, isNew] : names)
        EXPECT_EQ (QmSafeFileWriter::isNewFileName (name), isNew) << name;
}

// A sweep removes the writer's marked leftovers once they are a day old, and of the unmarked
// form only those of the targets the caller names; never a folder, a link or another user's
// file of such a name, and nothing at all in a folder others may write to.
TEST_F (QmSafeFileWriterTest, aSweepRemovesOnlyTheWritersOwnLeftovers)
{
    enum class Kind { file, folder, link, othersFile };

    struct Entry
    {
        const char* name;
        Kind kind;
        double ageDays;
        bool goes;
    };

    const Entry planted[] = {
        { ".bass.midifxoct.qmp2-77-3-ff00.part", Kind::file, 3, true },
        { ".QM-Pelorin2.ini.qmp2-1-0-abc.part", Kind::file, 1.5, true },
        { ".bass.midifxoct.qmp2-78-3-ff00.part", Kind::file, 0.5, false },      // a write may be under way
        { ".settings.ini.1f2e-0-abc.part", Kind::file, 3, true },               // a named target's unmarked form
        { ".settings.ini.1f2e-0-abc.part.old", Kind::file, 3, false },
        { ".settings.ini.1f2f-0-abc.part", Kind::file, 0.5, false },
        { ".other.ini.1f2e-0-abc.part", Kind::file, 3, false },
        { ".bashrc.0-0-0.part", Kind::file, 3, false },
        { ".a.settings.ini.1-2-3.part", Kind::file, 3, false },
        { ".cc.qmp2-1-2-3.part", Kind::folder, 3, false },
        { ".dd.qmp2-1-2-3.part", Kind::link, 3, false },
        { ".ee.qmp2-1-2-3.part", Kind::othersFile, 3, false },
    };

    const auto plant = [] (const juce::File& where, const Entry& e)
    {
        const auto f = where.getChildFile (e.name);

        switch (e.kind)
        {
            case Kind::folder: ASSERT_TRUE (f.createDirectory()); break;
            case Kind::link:   ASSERT_EQ (::symlink ("../kept", f.getFullPathName().toRawUTF8()), 0); break;
            case Kind::file:
            case Kind::othersFile: ASSERT_TRUE (f.replaceWithText ("mine")); break;
        }

        makeOlder (f, juce::RelativeTime::days (e.ageDays));
    };

    const auto sweep = [] (const juce::File& where)
    {
        return QmSafeFileWriter::removeLeftoverNewFiles (where, juce::RelativeTime::days (1), juce::StringArray ("settings.ini"));
    };

    const auto own = folder.getChildFile ("own");
    const auto shared = folder.getChildFile ("shared");
    ASSERT_TRUE (own.createDirectory() && shared.createDirectory());
    ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 01777), 0);
    ASSERT_TRUE (folder.getChildFile ("kept").replaceWithText ("a link's file"));

    // Another user's file can be made only where the tests run as root.
    bool othersFileMade = true;

    for (const auto& where : { own, shared })
        for (const auto& e : planted)
        {
            plant (where, e);

            if (e.kind == Kind::othersFile)
                othersFileMade = giveToAnotherUser (where.getChildFile (e.name)) && othersFileMade;
        }

    const auto goes = [&] (const Entry& e) { return e.goes || (e.kind == Kind::othersFile && ! othersFileMade); };

    EXPECT_EQ (sweep (own), (int) std::count_if (std::begin (planted), std::end (planted), goes));
    EXPECT_EQ (sweep (shared), 0);

    for (const auto& e : planted)
    {
        EXPECT_NE (own.getChildFile (e.name).exists() || own.getChildFile (e.name).isSymbolicLink(), goes (e)) << e.name;
        EXPECT_TRUE (shared.getChildFile (e.name).exists() || shared.getChildFile (e.name).isSymbolicLink()) << e.name;
    }

    EXPECT_TRUE (folder.getChildFile ("kept").existsAsFile());
    EXPECT_EQ (sweep (folder.getChildFile ("missing")), 0);
}

// The sweep takes only what is its own: never a name of a file that has another name too (the
// user's file under that one), and nothing where another user could change the way to the
// folder between the look and the removal: a folder or a link on the way in a folder others
// may write to, by its permission bits, its ACL or a group they share. A sticky folder, as the
// temporary folder is, keeps the user's folders in it; a folder of the user's private group is
// the user's.
TEST_F (QmSafeFileWriterTest, aSweepGoesOnlyWhereNoOneElseCanChangeTheWayAndLeavesFilesWithOtherNames)
{
    struct Case
    {
        const char* what;
        const char* swept;   // the path the sweep is given
        const char* holds;   // the folder that path leads to
        bool ownGoes;
        std::optional<Group> group = {};   // how the database tells of the folders' group; the system's own where none
    };

    const Case cases[] = {
        { "a folder of the user's", "mine/presets", "mine/presets", true },
        { "a link in the user's folder", "mine/link", "mine/presets", true },
        { "a relative link up and down again", "mine/presets/sub/up", "mine/presets", true },
        { "a folder in a sticky folder others may write to", "sticky/presets", "sticky/presets", true },
        { "a link in a folder others may write to", "open/link", "mine/presets", false },
        { "a link in a sticky folder others may write to", "sticky/link", "mine/presets", false },
        { "a folder whose parent others may write to", "open/presets", "open/presets", false },
        { "a sound link to a folder whose parent others may write to", "mine/toOpen", "open/presets", false },
        { "a folder below one whose parent others may write to", "open/presets/sub", "open/presets/sub", false },
        { "links in a circle", "mine/circle", "", false },
        { "a folder another user may write into through its ACL", "acl", "acl", false },
        { "a link in a folder another user may write to through its ACL", "acl/link", "mine/presets", false },
        { "a folder whose parent another user may write to through its ACL", "acl/presets", "acl/presets", false },
        { "a 0775 folder of a group another account shares", "group", "group", false, Group::namesAnother },
        { "a link in a 0775 folder of a group another account shares", "group/link", "mine/presets", false, Group::primaryOfAnother },
        { "a link in a 0775 folder of the user's private group", "group/link", "mine/presets", true, Group::usersAlone },
        { "a 0775 folder of the user's private group", "group", "group", true, Group::usersAlone },
    };

    for (const char* f : { "mine/presets/sub", "open/presets/sub", "sticky/presets", "acl/presets", "group" })
        ASSERT_TRUE (folder.getChildFile (f).createDirectory());

    ASSERT_EQ (::chmod (folder.getChildFile ("open").getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (folder.getChildFile ("sticky").getFullPathName().toRawUTF8(), 01777), 0);
    ASSERT_EQ (::chmod (folder.getChildFile ("group").getFullPathName().toRawUTF8(), 0775), 0);

    if (! qmtest::setAcl (folder.getChildFile ("acl"), qmtest::aclLettingAnotherUserWrite()))
    {
        ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    }

    const std::pair<const char*, const char*> links[] = {
        { "mine/link", "presets" },
        { "mine/presets/sub/up", ".." },
        { "open/link", "../mine/presets" },
        { "sticky/link", "../mine/presets" },
        { "mine/toOpen", "../open/presets" },
        { "mine/circle", "circle" },
        { "acl/link", "../mine/presets" },
        { "group/link", "../mine/presets" },
    };

    for (const auto& [link, to] : links)
        ASSERT_EQ (::symlink (to, folder.getChildFile (link).getFullPathName().toRawUTF8()), 0) << link;

    // The user's file, and its second name where a killed write of it would have left one.
    const auto notes = folder.getChildFile ("mine/notes.txt");
    ASSERT_TRUE (notes.replaceWithText ("the user's notes"));
    makeOlder (notes, juce::RelativeTime::days (3));
    const char* const ownLeftover = ".bass.midifxoct.qmp2-77-3-ff00.part";
    const char* const secondName = ".notes.txt.qmp2-1-2-3.part";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto holds = folder.getChildFile (c.holds);

        if (*c.holds != 0)
        {
            const auto own = holds.getChildFile (ownLeftover);
            const auto second = holds.getChildFile (secondName);
            ASSERT_TRUE (own.existsAsFile() || own.replaceWithText ("left by a killed write"));
            makeOlder (own, juce::RelativeTime::days (3));
            ASSERT_TRUE (second.existsAsFile() || ::link (notes.getFullPathName().toRawUTF8(), second.getFullPathName().toRawUTF8()) == 0);
        }

        std::optional<qmtest::MadeUpAccounts> accounts;
        std::optional<QmFolderWriters::ScopedAccounts> installed;

        if (c.group.has_value())
            installed.emplace (accounts.emplace (qmtest::groupOf (folder.getChildFile ("group")), *c.group));

        EXPECT_EQ (QmSafeFileWriter::removeLeftoverNewFiles (folder.getChildFile (c.swept), juce::RelativeTime::days (1)),
                   c.ownGoes ? 1 : 0);

        if (*c.holds != 0)
        {
            EXPECT_NE (holds.getChildFile (ownLeftover).existsAsFile(), c.ownGoes);
            EXPECT_TRUE (holds.getChildFile (secondName).existsAsFile());
        }

        EXPECT_EQ (notes.loadFileAsString(), "the user's notes");
    }
}

namespace
{
// Sets the process's umask for as long as it lives.
struct ScopedUmask
{
    explicit ScopedUmask (mode_t mask) : previous (::umask (mask)) {}
    ~ScopedUmask() { ::umask (previous); }
    const mode_t previous;
};

unsigned modeOf (const juce::File& f)
{
    struct stat info {};
    return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (unsigned) (info.st_mode & 07777) : 0u;
}

// The access ACL as text ("user::rw-\nuser:54321:r--\n..."), or what kept it from being read.
juce::String aclOf (const juce::File& f)
{
    auto* acl = ::acl_get_file (f.getFullPathName().toRawUTF8(), ACL_TYPE_ACCESS);

    if (acl == nullptr)
        return "unreadable: " + juce::String (std::strerror (errno));

    char* text = ::acl_to_text (acl, nullptr);
    const juce::String result (text);
    ::acl_free (text);
    ::acl_free (acl);
    return result;
}

bool setDefaultAcl (const juce::File& folder, const char* text)
{
    auto* acl = ::acl_from_text (text);
    const bool set = acl != nullptr && ::acl_set_file (folder.getFullPathName().toRawUTF8(), ACL_TYPE_DEFAULT, acl) == 0;
    const int error = errno;
    ::acl_free (acl);
    errno = error;
    return set;
}
} // namespace

// Folders the writer makes are the user's alone (0700), whatever the umask or a default ACL
// of the folder they are made in would give them, and folders that exist stay as they are. A
// new file asked for without group or other write gets none under a umask of 002 or a default
// ACL either.
TEST_F (QmSafeFileWriterTest, whatItMakesIsTheUsersAloneWhateverTheUmaskOrADefaultAcl)
{
    const auto inherits = folder.getChildFile ("inherits");
    ASSERT_TRUE (inherits.createDirectory());
    const auto groupWrites = "user::rwx\nuser:" + juce::String ((int) qmtest::otherUser) + ":rwx\ngroup::rwx\nmask::rwx\nother::rwx\n";

    if (! setDefaultAcl (inherits, groupWrites.toRawUTF8()))
    {
        ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    }

    for (const mode_t mask : { (mode_t) 002, (mode_t) 0, (mode_t) 022, (mode_t) 077 })
        for (const auto& base : { folder, inherits })
        {
            SCOPED_TRACE ("umask " + juce::String::formatted ("%03o", (unsigned) mask) + " in " + base.getFileName());
            const ScopedUmask umask (mask);
            const auto made = base.getChildFile ("made-" + juce::String ((int) mask));
            const auto existing = base.getChildFile ("existing-" + juce::String ((int) mask));
            ASSERT_TRUE (existing.createDirectory());
            ASSERT_EQ (::chmod (existing.getFullPathName().toRawUTF8(), 0775), 0);

            ASSERT_TRUE (QmSafeFileWriter::makeFolder (made.getChildFile ("a/b")).wasOk());
            ASSERT_TRUE (QmSafeFileWriter::writeText (existing.getChildFile ("new/settings.ini"), "settings", 0644).wasOk());

            for (const auto& f : { made, made.getChildFile ("a"), made.getChildFile ("a/b"), existing.getChildFile ("new") })
            {
                EXPECT_EQ (juce::String::formatted ("%04o", modeOf (f)), juce::String ("0700")) << f.getFullPathName();
                const Descriptor held (f);
                EXPECT_FALSE (QmFolderWriters::othersMayWriteInto (held.fd)) << f.getFullPathName() << "\n" << aclOf (f);
            }

            EXPECT_EQ (juce::String::formatted ("%04o", modeOf (existing)), juce::String ("0775")) << "a folder that was there stays as the user made it";
            const auto file = existing.getChildFile ("new/settings.ini");
            EXPECT_EQ (modeOf (file) & 022, 0u) << std::oct << modeOf (file);
            EXPECT_FALSE (aclOf (file).contains ("mask::rw") || aclOf (file).contains ("mask::rwx")) << aclOf (file);
        }
}

// A file replaced keeps its access ACL as it keeps its permissions: its extended entries, or
// none where it had none (not those a default ACL of its folder would give a new file).
TEST_F (QmSafeFileWriterTest, aReplacedFileKeepsItsAcl)
{
    const auto own = folder.getChildFile ("own.ini");
    const auto plain = folder.getChildFile ("inherits/plain.ini");
    ASSERT_TRUE (QmSafeFileWriter::write (own, pattern (10, 1)).wasOk());
    ASSERT_TRUE (QmSafeFileWriter::write (plain, pattern (10, 1)).wasOk());
    ASSERT_EQ (::chmod (plain.getFullPathName().toRawUTF8(), 0640), 0);
    const auto shared = "u::rw-,u:" + juce::String ((int) qmtest::otherUser) + ":r--,g::---,m::r--,o::---";

    if (! qmtest::setAcl (own, shared) || ! setDefaultAcl (plain.getParentDirectory(), "u::rwx,g::rwx,o::rwx,u:54321:rwx,m::rwx"))
    {
        ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    }

    for (const auto& file : { own, plain })
    {
        const auto before = aclOf (file);
        ASSERT_TRUE (QmSafeFileWriter::write (file, pattern (20, 2)).wasOk());
        EXPECT_EQ (bytesOf (file), pattern (20, 2));
        EXPECT_EQ (aclOf (file), before) << file.getFileName();
    }

    EXPECT_TRUE (aclOf (own).contains ("user:" + juce::String ((int) qmtest::otherUser) + ":r--")) << aclOf (own);
}

// Only a file of the user's own with no other name passes on its permissions and its ACL. In a
// folder shared with a group, another member may put a file of his own at the name of the
// user's next preset, or a hard link to one (mode 0666, an ACL entry letting a third account
// write): the saved preset then gets what a new file gets there, none of his rules, and the
// file he put there stays as it was under its other name.
TEST_F (QmSafeFileWriterTest, onlyTheUsersOwnFileWithOneNamePassesOnItsPermissionsAndAcl)
{
    struct Case
    {
        const char* what;
        bool anotherOwner, anotherName, keepsItsRules;
    };

    const Case cases[] = {
        { "the user's own file", false, false, true },
        { "the user's own file with another name as well", false, true, false },
        { "another user's file", true, false, false },
        { "another user's file with another name as well", true, true, false },
    };

    const ScopedUmask umask (022);
    const auto third = "user:" + juce::String ((int) qmtest::otherUser) + ":rwx";
    const auto theirRules = "u::rw-,u:" + juce::String ((int) qmtest::otherUser) + ":rwx,g::rw-,m::rwx,o::rw-";
    const auto fresh = folder.getChildFile ("fresh.mid");
    ASSERT_TRUE (QmSafeFileWriter::write (fresh, pattern (10, 1)).wasOk());
    juce::StringArray notTried;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto target = folder.getChildFile (juce::String (c.what).replaceCharacter (' ', '-') + ".mid");
        const auto planted = c.anotherName ? folder.getChildFile ("theirs").getChildFile (target.getFileName()) : target;
        ASSERT_TRUE (planted.getParentDirectory().createDirectory());
        ASSERT_TRUE (planted.replaceWithText ("theirs"));

        if (! qmtest::setAcl (planted, theirRules))
        {
            ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
        }

        if (c.anotherOwner && ! giveToAnotherUser (planted))
        {
            notTried.add (c.what);
            continue;
        }

        if (c.anotherName)
            ASSERT_EQ (::link (planted.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()), 0) << std::strerror (errno);

        ASSERT_EQ (modeOf (target), 0676u) << "-rw-rwxrw-, as planted";
        const auto plantedAcl = aclOf (planted);
        ASSERT_TRUE (plantedAcl.contains (third)) << plantedAcl;

        ASSERT_TRUE (QmSafeFileWriter::write (target, pattern (20, 2)).wasOk());
        EXPECT_EQ (bytesOf (target), pattern (20, 2));

        if (c.keepsItsRules)
        {
            EXPECT_EQ (modeOf (target), 0676u) << "the user's own rules stay, however open";
            EXPECT_EQ (aclOf (target), plantedAcl);
        }
        else
        {
            EXPECT_EQ (juce::String::formatted ("%04o", modeOf (target)), juce::String::formatted ("%04o", modeOf (fresh)))
                << "the mode a new file gets";
            EXPECT_EQ (aclOf (target), aclOf (fresh));
            EXPECT_FALSE (aclOf (target).contains (third)) << aclOf (target);
        }

        if (c.anotherName)
        {
            EXPECT_EQ (planted.loadFileAsString(), "theirs") << "the file put there stays as it was";
            EXPECT_EQ (modeOf (planted), 0676u);
            EXPECT_EQ (aclOf (planted), plantedAcl);
        }
    }

    if (! notTried.isEmpty())
        GTEST_SKIP() << "Only root may give a file to another user; not tried: " << notTried.joinIntoString ("; ");
}
