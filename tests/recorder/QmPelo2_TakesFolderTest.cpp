#include "recorder/QmPelo2_TakesFolder.h"

#include "FailingFileSystem.h"
#include "OtherWriters.h"
#include "TakesPlaces.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <sys/stat.h>
#include <vector>

namespace
{
using qmtest::TakesPlaces;
using Failure = QmSafeFileWriter::Failure;
using Place = TakesPlaces::Place;

const juce::MemoryBlock aTake ("MThd, a take", 12);

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

// What lies at a name, as far as the plug-in could have changed it.
struct Look
{
    unsigned type = 0, owner = 0, permissions = 0;
    int entries = 0;

    static Look of (const juce::File& f)
    {
        struct stat info {};
        Look look;

        if (::lstat (f.getFullPathName().toRawUTF8(), &info) == 0)
        {
            look.type = info.st_mode & S_IFMT;
            look.owner = info.st_uid;
            look.permissions = info.st_mode & 07777;
        }

        if (S_ISDIR (info.st_mode))
            look.entries = f.getNumberOfChildFiles (juce::File::findFilesAndDirectories);

        return look;
    }

    bool operator== (const Look& o) const
    {
        return type == o.type && owner == o.owner && permissions == o.permissions && entries == o.entries;
    }
};

// Something at a takes folder's name that the plug-in did not make for this user alone.
struct Squat
{
    const char* what;
    bool needsAnotherUser;
    std::function<void (const juce::File& at, const juce::File& scratch)> make;
    Failure reason;
};

void makeFolderWith (const juce::File& f, mode_t permissions)
{
    f.createDirectory();
    ::chmod (f.getFullPathName().toRawUTF8(), permissions);
}

const std::vector<Squat>& squats()
{
    static const std::vector<Squat> all {
        { "another user's folder open to all", true,
          [] (const juce::File& at, const juce::File&)
          {
              makeFolderWith (at, 0777);
              qmtest::giveToAnotherUser (at);
          },
          Failure::otherUsersFolder },
        { "a file", false, [] (const juce::File& at, const juce::File&) { at.replaceWithText ("not a folder"); },
          Failure::fileInPlaceOfFolder },
        { "a link to a folder of the user's", false,
          [] (const juce::File& at, const juce::File& scratch)
          {
              makeFolderWith (scratch, 0700);
              scratch.createSymbolicLink (at, true);
          },
          Failure::linkAtTarget },
        { "the user's own folder open to all", false,
          [] (const juce::File& at, const juce::File&) { makeFolderWith (at, 0777); },
          Failure::openToOthers },
        { "the user's own folder its group may open", false,
          [] (const juce::File& at, const juce::File&) { makeFolderWith (at, 0750); }, Failure::openToOthers },
    };
    return all;
}

// Cases that need a file of another user's run only where the test may make one (as root);
// a test that had to leave any out ends as skipped and names them.
class AnotherUsersCases
{
public:
    bool mayRun (const char* what)
    {
        if (! mayChown)
            notTried.add (what);

        return mayChown;
    }

    void skipIfAnyWasLeftOut() const
    {
        if (! notTried.isEmpty())
            GTEST_SKIP() << "Not root, so nothing can be given to another user; not tried: "
                         << notTried.joinIntoString ("; ");
    }

private:
    static bool probe()
    {
        const qmtest::TempFolder folder { "qm-chown" };
        return qmtest::giveToAnotherUser (folder.dir());
    }

    const bool mayChown = probe();
    juce::StringArray notTried;
};

// Runs each case on fresh places arranged as the case says.
template <typename Case, typename Check>
void runOnFreshPlaces (const std::vector<Case>& cases, Check check)
{
    AnotherUsersCases anotherUser;

    for (const auto& c : cases)
    {
        if (c.needsAnotherUser && ! anotherUser.mayRun (c.what))
            continue;

        TakesPlaces places;
        c.arrange (places);
        check (c, places);
    }

    anotherUser.skipIfAnyWasLeftOut();
}

// Makes only opens of files under one folder meet a full disk.
juce::String& fullFolder()
{
    static juce::String path;
    return path;
}

QmSafeFileWriter::SystemCalls callsWithAFullFolder()
{
    auto calls = QmSafeFileWriter::realSystemCalls();
    calls.openFile = [] (int folder, const char* name, int flags, mode_t mode)
    {
        // The folder a descriptor holds, as /proc names it.
        char held[4096] {};
        const auto link = "/proc/self/fd/" + std::to_string (folder);
        const auto length = folder == AT_FDCWD ? -1 : ::readlink (link.c_str(), held, sizeof (held) - 1);
        const auto path = (length > 0 ? juce::String::fromUTF8 (held, (int) length) + "/" : juce::String()) + juce::String::fromUTF8 (name);

        if (path.startsWith (fullFolder()))
        {
            errno = ENOSPC;
            return -1;
        }

        return QmSafeFileWriter::realSystemCalls().openFile (folder, name, flags, mode);
    };
    return calls;
}
} // namespace

TEST (QmPelo2_TakesFolder, takesGoToTheFirstPlaceThatIsTheUsersOwn)
{
    struct Case
    {
        const char* what;
        bool needsAnotherUser;
        std::function<void (TakesPlaces&)> arrange;
        Place expected;
    };

    const auto runtimeBecomesAFile = [] (TakesPlaces& p)
    {
        p.base (Place::runtimePlace).deleteRecursively();
        p.base (Place::runtimePlace).replaceWithText ("x");
    };

    const std::vector<Case> cases {
        { "a runtime folder of the user's", false, [] (TakesPlaces&) {}, Place::runtimePlace },
        { "no XDG_RUNTIME_DIR", false, [] (TakesPlaces& p) { p.runtime.set (nullptr); }, Place::cachePlace },
        { "a relative XDG_RUNTIME_DIR", false, [] (TakesPlaces& p) { p.runtime.set ("run"); }, Place::cachePlace },
        { "an XDG_RUNTIME_DIR that names nothing", false,
          [] (TakesPlaces& p) { p.base (Place::runtimePlace).deleteRecursively(); }, Place::cachePlace },
        { "an XDG_RUNTIME_DIR that names a file", false, runtimeBecomesAFile, Place::cachePlace },
        { "a runtime folder every user may write into", false,
          [] (TakesPlaces& p) { ::chmod (p.base (Place::runtimePlace).getFullPathName().toRawUTF8(), 0777); },
          Place::cachePlace },
        { "a runtime folder of another user's", true,
          [] (TakesPlaces& p) { qmtest::giveToAnotherUser (p.base (Place::runtimePlace)); }, Place::cachePlace },
        { "no runtime folder and a cache folder that is a file", false,
          [] (TakesPlaces& p)
          {
              p.runtime.set (nullptr);
              p.base (Place::cachePlace).deleteRecursively();
              p.base (Place::cachePlace).replaceWithText ("x");
          },
          Place::tempPlace },
        { "no runtime folder and a cache folder of another user's", true,
          [] (TakesPlaces& p)
          {
              p.runtime.set (nullptr);
              qmtest::giveToAnotherUser (p.base (Place::cachePlace));
          },
          Place::tempPlace },
    };

    runOnFreshPlaces (cases, [] (const Case& c, const TakesPlaces& places)
    {
        const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
        ASSERT_TRUE (written.wasOk()) << c.what << ": " << written.describe();
        EXPECT_EQ (written.target, places.takeFile (c.expected, "instance")) << c.what;
        EXPECT_EQ (bytesOf (written.target), aTake) << c.what;
        EXPECT_EQ (qmtest::permissionsOf (places.takesFolder (c.expected)), 0700u)
            << c.what << ": only the user may open it";
        EXPECT_EQ (qmtest::permissionsOf (written.target.getParentDirectory()), 0700u) << c.what;
        EXPECT_EQ (QmPelo2_TakesFolder::find().target, places.takesFolder (c.expected)) << c.what;

        for (int p = 0; p < c.expected; ++p)
            EXPECT_FALSE (places.takesFolder ((Place) p).exists()) << c.what << ": nothing is made in a place passed over";
    });
}

TEST (QmPelo2_TakesFolder, withoutAnAbsoluteXdgCacheHomeTheCacheIsTheHomesOwn)
{
    for (const char* variable : { (const char*) nullptr, "relative/cache" })
    {
        const qmtest::TempHome home;
        TakesPlaces places;
        places.runtime.set (nullptr);
        places.cache.set (variable);

        const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
        ASSERT_TRUE (written.wasOk()) << written.describe();
        EXPECT_EQ (written.target, home.dir().getChildFile (".cache/QM-Pelorin2-takes/instance/file.mid"));
        EXPECT_EQ (qmtest::permissionsOf (home.dir().getChildFile (".cache")), 0700u) << "a missing cache folder is made";
    }
}

// Another user may make the takes folder's name first (the temporary folder is everyone's),
// or a folder of the user's may be open to others: the next place takes the take, and what
// stood there stays exactly as it was. Its check says why it was passed over.
TEST (QmPelo2_TakesFolder, aTakesFolderThatIsNotTheUsersAloneIsPassedOverAndLeftAsItIs)
{
    AnotherUsersCases anotherUser;

    for (const auto& squat : squats())
    {
        if (squat.needsAnotherUser && ! anotherUser.mayRun (squat.what))
            continue;

        for (const auto place : { Place::runtimePlace, Place::cachePlace, Place::tempPlace })
        {
            TakesPlaces places;

            if (place != Place::runtimePlace)
                places.runtime.set (nullptr);

            const auto at = places.takesFolder (place);
            const auto scratch = places.root["elsewhere"];
            squat.make (at, scratch);
            const auto before = Look::of (at);
            const auto trace = juce::String (squat.what) + " in place " + juce::String ((int) place);

            const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
            ASSERT_TRUE (written.wasOk()) << trace << ": " << written.describe();
            const auto next = place == Place::cachePlace ? Place::tempPlace : Place::cachePlace;
            EXPECT_EQ (written.target, places.takeFile (next, "instance")) << trace;

            const auto placeChecked = place == Place::tempPlace ? QmPelo2_TakesFolder::places().back()
                                                                : QmPelo2_TakesFolder::places().front();
            ASSERT_EQ (placeChecked.folder, at);
            const auto refused = QmPelo2_TakesFolder::check (placeChecked, true);
            EXPECT_EQ (refused.failure, squat.reason) << trace;
            EXPECT_EQ (refused.target, at) << trace;

            EXPECT_TRUE (Look::of (at) == before) << trace << ": never changed or taken over";
            EXPECT_EQ (scratch.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << trace;
        }
    }

    anotherUser.skipIfAnyWasLeftOut();
}

// Where every user may write into the temporary folder, only its sticky bit keeps them from
// moving the user's takes folder away and putting one of their own in its place.
TEST (QmPelo2_TakesFolder, aTemporaryFolderEveryUserMayEmptyIsNotUsed)
{
    TakesPlaces places;
    const auto temp = places.base (Place::tempPlace);

    for (const auto& [permissions, usable] : { std::pair (0777, false), std::pair (01777, true), std::pair (0755, true) })
    {
        ::chmod (temp.getFullPathName().toRawUTF8(), (mode_t) permissions);
        const auto checked = QmPelo2_TakesFolder::check (QmPelo2_TakesFolder::places().back(), true);
        EXPECT_EQ (checked.failure, usable ? Failure::none : Failure::othersMayWrite) << std::oct << permissions;
        EXPECT_EQ (checked.target, usable ? places.takesFolder (Place::tempPlace) : temp) << std::oct << permissions;
        EXPECT_EQ (places.takesFolder (Place::tempPlace).isDirectory(), usable) << std::oct << permissions;
    }
}

// A place is judged as the leftover sweep judges a folder: its whole way from the root. A
// runtime folder, a cache folder or a temporary folder without the sticky bit counts only where
// no one else may write into it, and every folder on its way too: through its ACL or a group
// another account shares as well as through its permission bits. The user's private group may
// write. A place passed over names the folder and what was found there.
TEST (QmPelo2_TakesFolder, aPlaceWhoseWayOthersMayWriteIntoIsPassedOverWithWhatWasFound)
{
    using Group = qmtest::MadeUpAccounts::Group;

    struct Case
    {
        const char* what;
        Place place;
        bool onTheWay;          // the folder that holds the place's folder, rather than the folder itself
        Group group;
        mode_t permissions;
        bool aclLetsAnotherUserWrite;
        const char* found;      // what the refusal says was found; none where the place is usable
    };

    const Case cases[] {
        { "a runtime folder of the user's private group", Place::runtimePlace, false, Group::usersAlone, 0775, false, nullptr },
        { "a runtime folder of a group another account has as its own", Place::runtimePlace, false, Group::primaryOfAnother, 0775, false,
          "its group \"band\" may write into it, and \"bandmate\" is in it" },
        { "a runtime folder of a group that lists another member", Place::runtimePlace, false, Group::namesAnother, 0775, false,
          "its group \"band\" may write into it, and \"bandmate\" is in it" },
        { "a runtime folder another user may write into through its ACL", Place::runtimePlace, false, Group::usersAlone, 0755, true,
          "its ACL lets \"bandmate\" write into it" },
        { "a cache folder another user may write into through its ACL", Place::cachePlace, false, Group::usersAlone, 0755, true,
          "its ACL lets \"bandmate\" write into it" },
        { "a temporary folder of a shared group without the sticky bit", Place::tempPlace, false, Group::primaryOfAnother, 0775, false,
          "its group \"band\" may write into it, and \"bandmate\" is in it" },
        { "a temporary folder of a shared group with the sticky bit", Place::tempPlace, false, Group::primaryOfAnother, 01775, false, nullptr },
        { "a cache folder in a folder every user may write into", Place::cachePlace, true, Group::usersAlone, 0777, false,
          "every user may write into it" },
        { "a cache folder in a folder of a shared group", Place::cachePlace, true, Group::namesAnother, 0775, false,
          "its group \"band\" may write into it, and \"bandmate\" is in it" },
        { "a runtime folder in a folder another user may write into through its ACL", Place::runtimePlace, true, Group::usersAlone, 0755, true,
          "its ACL lets \"bandmate\" write into it" },
        { "a temporary folder in a sticky folder every user may write into", Place::tempPlace, true, Group::usersAlone, 01777, false, nullptr },
        { "a cache folder in a folder of the user's private group", Place::cachePlace, true, Group::usersAlone, 0775, false, nullptr },
    };

    juce::StringArray notTried;

    for (const auto& c : cases)
    {
        TakesPlaces places;
        const auto open = c.onTheWay ? places.root.dir() : places.base (c.place);
        const qmtest::MadeUpAccounts accounts (qmtest::groupOf (open), c.group);
        const QmFolderWriters::ScopedAccounts installed (accounts);
        ::chmod (open.getFullPathName().toRawUTF8(), c.permissions);

        if (c.aclLetsAnotherUserWrite && ! qmtest::setAcl (open, qmtest::aclLettingAnotherUserWrite()))
        {
            ASSERT_TRUE (qmtest::hasNoAcls (errno)) << c.what << ": " << std::strerror (errno);
            notTried.add (c.what);
            continue;
        }

        const auto offered = QmPelo2_TakesFolder::places();
        ASSERT_EQ (offered.size(), 3u) << c.what;
        const auto checked = QmPelo2_TakesFolder::check (offered[(size_t) c.place], true);
        const bool usable = c.found == nullptr;
        EXPECT_EQ (checked.failure, usable ? Failure::none : Failure::othersMayWrite) << c.what << ": " << checked.describe();
        EXPECT_EQ (places.takesFolder (c.place).isDirectory(), usable) << c.what << ": a takes folder is made only where it is safe";

        if (! usable)
        {
            EXPECT_EQ (checked.target, open) << c.what << ": the folder others may write into is named";
            EXPECT_EQ (checked.describe(), "others may write into the folder:\n" + open.getFullPathName() + "\n" + c.found) << c.what;
        }
    }

    if (! notTried.isEmpty())
        GTEST_SKIP() << "This file system keeps no ACLs; not tried: " << notTried.joinIntoString ("; ");
}

// With no place left the outcome names the first place that failed, and why; nothing is
// made anywhere.
TEST (QmPelo2_TakesFolder, whenNoPlaceWorksTheFirstFolderThatFailedIsNamedWithTheReason)
{
    struct Case
    {
        const char* what;
        bool needsAnotherUser;
        std::function<void (TakesPlaces&)> arrange;
        Place named;
        bool namesTheBase;
        Failure reason;
    };

    const auto cacheAndTempRefuse = [] (TakesPlaces& p)
    {
        ::chmod (p.base (Place::cachePlace).getFullPathName().toRawUTF8(), 0777);
        p.takesFolder (Place::tempPlace).replaceWithText ("not a folder");
    };

    const std::vector<Case> cases {
        { "a runtime folder of another user's", true,
          [&] (TakesPlaces& p)
          {
              qmtest::giveToAnotherUser (p.base (Place::runtimePlace));
              cacheAndTempRefuse (p);
          },
          Place::runtimePlace, true, Failure::otherUsersFolder },
        { "a takes folder in the runtime folder open to all", false,
          [&] (TakesPlaces& p)
          {
              makeFolderWith (p.takesFolder (Place::runtimePlace), 0777);
              cacheAndTempRefuse (p);
          },
          Place::runtimePlace, false, Failure::openToOthers },
        { "no runtime folder and a cache folder open to all", false,
          [&] (TakesPlaces& p)
          {
              p.runtime.set (nullptr);
              cacheAndTempRefuse (p);
          },
          Place::cachePlace, true, Failure::othersMayWrite },
        { "no runtime folder and a cache folder that is a link leading nowhere", false,
          [&] (TakesPlaces& p)
          {
              p.runtime.set (nullptr);
              p.base (Place::cachePlace).deleteRecursively();
              ASSERT_TRUE (p.root["unplugged/cache"].createSymbolicLink (p.base (Place::cachePlace), true));
              p.takesFolder (Place::tempPlace).replaceWithText ("not a folder");
          },
          Place::cachePlace, true, Failure::linkLeadsNowhere },
    };

    runOnFreshPlaces (cases, [] (const Case& c, const TakesPlaces& places)
    {
        const auto before = places.root.entries();

        const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
        EXPECT_EQ (written.failure, c.reason) << c.what;
        EXPECT_EQ (written.target, c.namesTheBase ? places.base (c.named) : places.takesFolder (c.named)) << c.what;
        EXPECT_EQ (places.root.entries(), before) << c.what;
        EXPECT_EQ (QmPelo2_TakesFolder::find().failure, c.reason) << c.what;
    });
}

// A take that no place took names every place tried, in order: why it failed and where, who
// else may write into a folder the rule refused (through what), and what would make the place
// usable where the plug-in can tell.
TEST (QmPelo2_TakesFolder, whenNoPlaceWorksEveryPlaceTriedIsNamedWithWhoMayWriteAndWhatWouldMakeItUsable)
{
    using Group = qmtest::MadeUpAccounts::Group;

    {
        SCOPED_TRACE ("each place refused for a reason of its own");
        TakesPlaces places;
        makeFolderWith (places.takesFolder (Place::runtimePlace), 0777);
        ::chmod (places.base (Place::cachePlace).getFullPathName().toRawUTF8(), 0775);
        places.takesFolder (Place::tempPlace).replaceWithText ("not a folder");
        const qmtest::MadeUpAccounts accounts (qmtest::groupOf (places.base (Place::cachePlace)), Group::namesAnother);
        const QmFolderWriters::ScopedAccounts installed (accounts);

        const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
        EXPECT_EQ (written.failure, Failure::openToOthers) << "the first place's failure, as before";
        ASSERT_EQ (written.tried.size(), 3u);
        EXPECT_EQ (written.describePlaces(),
                   "other users may open the folder:\n" + places.takesFolder (Place::runtimePlace).getFullPathName()
                       + "\nevery user may open it (its permissions are 777)\n"
                         "removing its group's and others' access to that folder (chmod go=) would make it usable\n \n"
                         "others may write into the folder:\n" + places.base (Place::cachePlace).getFullPathName()
                       + "\nits group \"band\" may write into it, and \"bandmate\" is in it\n"
                         "removing group write from that folder (chmod g-w) would make it usable\n \n"
                         "a file stands where a folder should be:\n" + places.takesFolder (Place::tempPlace).getFullPathName());
    }

    {
        SCOPED_TRACE ("a full disk in every place");
        TakesPlaces places;
        const qmtest::FailingFileSystem diskFull (qmtest::FailingFileSystem::Fault::noRoom);

        const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
        EXPECT_EQ (written.failure, Failure::noRoom);
        juce::StringArray expected;

        for (const auto p : { Place::runtimePlace, Place::cachePlace, Place::tempPlace })
            expected.add ("there is no room left on the disk:\n" + places.takesFolder (p).getFullPathName()
                          + "\nroom on that disk would make it usable");

        EXPECT_EQ (written.describePlaces(), expected.joinIntoString ("\n \n"));
    }
}

// A place whose disk refuses the take passes it to the next; a folder made for a take that
// was not written goes at once, and an earlier take stays as it was.
TEST (QmPelo2_TakesFolder, aFullPlacePassesTheTakeOnAndLeavesNoEmptyInstanceFolder)
{
    TakesPlaces places;
    const auto earlier = QmPelo2_TakesFolder::write (aTake, "earlier");
    ASSERT_EQ (earlier.target, places.takeFile (Place::runtimePlace, "earlier"));

    fullFolder() = places.base (Place::runtimePlace).getFullPathName() + "/";

    {
        const auto calls = callsWithAFullFolder();
        const QmSafeFileWriter::ScopedSystemCalls fullRuntime (calls);
        const juce::MemoryBlock next ("next take", 9);

        for (const auto* instance : { "fresh", "earlier" })
        {
            const auto written = QmPelo2_TakesFolder::write (next, instance);
            ASSERT_TRUE (written.wasOk()) << written.describe();
            EXPECT_EQ (written.target, places.takeFile (Place::cachePlace, instance));
        }
    }

    EXPECT_EQ (places.takesFolder (Place::runtimePlace).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "no folder is left for the fresh instance";
    EXPECT_EQ (bytesOf (earlier.target), aTake);

    // No room for the take, or none for its instance folder.
    for (const auto fault : { qmtest::FailingFileSystem::Fault::noRoom, qmtest::FailingFileSystem::Fault::noRoomForFolder })
    {
        const qmtest::FailingFileSystem diskFull (fault);
        const auto written = QmPelo2_TakesFolder::write (aTake, "lost");
        EXPECT_EQ (written.failure, Failure::noRoom);
        EXPECT_EQ (written.target, places.takesFolder (Place::runtimePlace)) << "the folder, not the instance's own name";
    }

    for (const auto place : { Place::runtimePlace, Place::cachePlace, Place::tempPlace })
        EXPECT_FALSE (places.takesFolder (place).getChildFile ("lost").exists()) << place;
}

TEST (QmPelo2_TakesFolder, eachDragReplacesTheOneFileOfItsInstanceFolder)
{
    TakesPlaces places;
    const auto first = QmPelo2_TakesFolder::write (aTake, "instance");
    ASSERT_TRUE (first.wasOk()) << first.describe();

    const juce::MemoryBlock second ("second", 6);
    EXPECT_EQ (QmPelo2_TakesFolder::write (second, "instance").target, first.target);
    EXPECT_EQ (bytesOf (first.target), second);
    EXPECT_EQ (first.target.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1)
        << "no new file is left beside it";

    QmPelo2_TakesFolder::remove (first.target);
    EXPECT_FALSE (first.target.getParentDirectory().exists()) << "an instance folder without its take goes with it";
}

// At a start: in the takes folders of every place, instance folders untouched for a day go,
// and so do those without a take once no write can still be filling them.
TEST (QmPelo2_TakesFolder, aStartClearsStaleInstanceFoldersAndThoseWithoutATakeInEveryPlace)
{
    TakesPlaces places;
    const auto now = juce::Time::getCurrentTime();

    struct Folder
    {
        Place place;
        const char* name;
        const char* content;   // a take, a write's hidden new file cut off, or nothing
        juce::RelativeTime age;
        bool stays;
    };

    using juce::RelativeTime;
    const std::vector<Folder> folders {
        { Place::runtimePlace, "stale", "file.mid", RelativeTime::hours (25), false },
        { Place::runtimePlace, "fresh", "file.mid", RelativeTime::hours (23), true },
        { Place::cachePlace, "empty", nullptr, RelativeTime::minutes (2), false },
        { Place::cachePlace, "being-made", nullptr, RelativeTime::seconds (5), true },
        { Place::tempPlace, "cut-off", ".file.mid.qmp2-1-2-3.part", RelativeTime::minutes (2), false },
        { Place::tempPlace, "fresh", "file.mid", RelativeTime::minutes (2), true },
    };

    for (const auto& f : folders)
    {
        const auto folder = places.takesFolder (f.place).getChildFile (f.name);
        ASSERT_TRUE (QmSafeFileWriter::makeFolder (folder, 0700).wasOk());

        if (f.content != nullptr)
            ASSERT_TRUE (folder.getChildFile (f.content).replaceWithText ("take"));

        ASSERT_TRUE (folder.setLastModificationTime (now - f.age));
    }

    EXPECT_EQ (QmPelo2_TakesFolder::removeStaleInstanceFolders(), 3);

    for (const auto& f : folders)
        EXPECT_EQ (places.takesFolder (f.place).getChildFile (f.name).isDirectory(), f.stays) << f.name;
}

// Takes folders of the old naming lay straight in the temporary folder: those of the user's
// that no drag touched for a day go; other users' folders and links stay, and a link is never
// followed.
TEST (QmPelo2_TakesFolder, oldStyleFoldersOfTheUsersOwnGoButNeverOthersOrLinks)
{
    TakesPlaces places;
    const auto temp = places.base (Place::tempPlace);
    const auto twoDaysAgo = juce::Time::getCurrentTime() - juce::RelativeTime::days (2);
    AnotherUsersCases anotherUser;

    const auto oldFolder = [&] (const juce::File& f)
    {
        f.createDirectory();
        f.getChildFile ("file.mid").replaceWithText ("take");
        f.setLastModificationTime (twoDaysAgo);
    };

    oldFolder (temp.getChildFile ("QM-Pelorin2-take-old"));
    oldFolder (temp.getChildFile ("QM-Pelorin2-take-recent"));
    temp.getChildFile ("QM-Pelorin2-take-recent").setLastModificationTime (juce::Time::getCurrentTime());
    oldFolder (temp.getChildFile ("unrelated-old"));
    oldFolder (places.root["linked"]);
    places.root["linked"].createSymbolicLink (temp.getChildFile ("QM-Pelorin2-take-link"), true);

    const bool foreignMade = anotherUser.mayRun ("another user's folder of the old naming");

    if (foreignMade)
    {
        oldFolder (temp.getChildFile ("QM-Pelorin2-take-foreign"));
        qmtest::giveToAnotherUser (temp.getChildFile ("QM-Pelorin2-take-foreign"));
    }

    EXPECT_EQ (QmPelo2_TakesFolder::removeOldStyleFolders (temp), 1);
    EXPECT_FALSE (temp.getChildFile ("QM-Pelorin2-take-old").exists());
    EXPECT_TRUE (temp.getChildFile ("QM-Pelorin2-take-recent").isDirectory());
    EXPECT_TRUE (temp.getChildFile ("unrelated-old").isDirectory());
    EXPECT_TRUE (temp.getChildFile ("QM-Pelorin2-take-link").isSymbolicLink());
    EXPECT_TRUE (places.root["linked/file.mid"].existsAsFile()) << "never followed";

    if (foreignMade)
        EXPECT_TRUE (temp.getChildFile ("QM-Pelorin2-take-foreign/file.mid").existsAsFile());

    anotherUser.skipIfAnyWasLeftOut();
}

namespace
{
// Sets the time of a folder of an old take, as a day-old or month-old one has it.
void makeOld (const juce::File& f, juce::RelativeTime age)
{
    ASSERT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() - age)) << f.getFullPathName();
}

// A folder of the user's music laid out as a takes folder would be, a month old.
void layOutLikeTakes (const juce::File& folder)
{
    ASSERT_TRUE (folder.getChildFile ("album-2019").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("album-2019/file.mid").replaceWithText ("the user's own"));
    makeOld (folder.getChildFile ("album-2019"), juce::RelativeTime::days (30));
}

// Every entry below the folder, with what each file holds, a line each.
juce::String contentsOf (const juce::File& folder)
{
    juce::StringArray found;

    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, true))
        found.add (f.getRelativePathFrom (folder) + (f.existsAsFile() ? ": " + f.loadFileAsString() : juce::String()));

    found.sort (false);
    return found.joinIntoString ("\n");
}
} // namespace

// Between the check of a place and its use another user who may write on the way could swap a
// folder there for a link elsewhere (into the user's ~/Music, say). The sweeps, the write and
// the removal of a dragged take go on in the folders they checked, held by descriptors, so
// nothing outside the takes folders is removed or written: what was checked is what is used.
TEST (QmPelo2_TakesFolder, aFolderSwappedOnTheWayAfterTheCheckLeadsNothingElsewhere)
{
    struct Case
    {
        const char* what;
        Place place;        // the place whose base is swapped
        std::function<void (TakesPlaces&)> use;
        int removed;        // what the use removes, all of it in the checked folders
    };

    const std::vector<Case> cases {
        { "the start's sweep of instance folders", Place::cachePlace,
          [] (TakesPlaces&) { EXPECT_EQ (QmPelo2_TakesFolder::removeStaleInstanceFolders(), 1); }, 1 },
        { "the write of a take", Place::cachePlace,
          [] (TakesPlaces& p)
          {
              const auto written = QmPelo2_TakesFolder::write (aTake, "instance");
              ASSERT_TRUE (written.wasOk()) << written.describe();
              EXPECT_EQ (p.root["moved"].getChildFile (QmPelo2_TakesFolder::folderName + "/instance/file.mid").loadFileAsString(),
                         "MThd, a take") << "written where it was checked";
          }, 0 },
        { "the sweep of old-style folders", Place::tempPlace,
          [] (TakesPlaces& p) { EXPECT_EQ (QmPelo2_TakesFolder::removeOldStyleFolders (p.base (Place::tempPlace)), 1); }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TakesPlaces places;
        places.runtime.set (nullptr);
        const auto base = places.base (c.place);
        const auto music = places.root["Music"];

        // What the use would find in the checked folder, and the same in the user's music.
        const auto own = c.place == Place::tempPlace ? base.getChildFile ("QM-Pelorin2-take-old")
                                                     : places.takesFolder (c.place).getChildFile ("stale");
        ASSERT_TRUE (QmSafeFileWriter::makeFolder (own, 0700).wasOk());
        ASSERT_TRUE (own.getChildFile ("file.mid").replaceWithText ("an old take"));
        makeOld (own, juce::RelativeTime::days (30));
        layOutLikeTakes (music.getChildFile (QmPelo2_TakesFolder::folderName));
        ASSERT_TRUE (music.getChildFile ("QM-Pelorin2-take-album").createDirectory());
        ASSERT_TRUE (music.getChildFile ("QM-Pelorin2-take-album/file.mid").replaceWithText ("the user's own"));
        makeOld (music.getChildFile ("QM-Pelorin2-take-album"), juce::RelativeTime::days (30));
        const auto musicBefore = contentsOf (music);
        ASSERT_EQ (juce::StringArray::fromLines (musicBefore).size(), 5);

        int swaps = 0;
        const QmPelo2_TakesFolder::ScopedCheckEnd swap ([&] (const juce::File& checked)
        {
            if (! checked.isAChildOf (base) && checked != base)
                return;

            // The checked folder moved away, and a link to the user's music in its place.
            ASSERT_TRUE (base.moveFileTo (places.root["moved"]));
            ASSERT_TRUE (music.createSymbolicLink (base, true));
            ++swaps;
        });

        c.use (places);

        EXPECT_EQ (swaps, 1);
        EXPECT_TRUE (base.isSymbolicLink());
        EXPECT_EQ (contentsOf (music), musicBefore) << "nothing in the user's music removed or written";
        EXPECT_EQ (music.getChildFile (QmPelo2_TakesFolder::folderName + "/album-2019/file.mid").loadFileAsString(), "the user's own");
        const auto ownNow = places.root["moved"].getChildFile (own.getRelativePathFrom (base));
        EXPECT_EQ (ownNow.isDirectory(), c.removed == 0) << ownNow.getFullPathName();
    }
}

// A place whose way others may write into is passed over by the sweep as by the write: its
// takes folder is not even listed.
TEST (QmPelo2_TakesFolder, aSweepPassesOverAPlaceWhoseWayOthersMayWriteInto)
{
    TakesPlaces places;
    const auto stale = places.takesFolder (Place::cachePlace).getChildFile ("stale");
    ASSERT_TRUE (QmSafeFileWriter::makeFolder (stale, 0700).wasOk());
    makeOld (stale, juce::RelativeTime::days (30));
    ASSERT_EQ (::chmod (places.root.dir().getFullPathName().toRawUTF8(), 0777), 0);

    EXPECT_EQ (QmPelo2_TakesFolder::removeStaleInstanceFolders(), 0);
    EXPECT_TRUE (stale.isDirectory());

    ASSERT_EQ (::chmod (places.root.dir().getFullPathName().toRawUTF8(), 0755), 0);
    EXPECT_EQ (QmPelo2_TakesFolder::removeStaleInstanceFolders(), 1);
    EXPECT_FALSE (stale.isDirectory());
}
