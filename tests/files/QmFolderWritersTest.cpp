#include "files/QmFolderWriters.h"

#include "OtherWriters.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Group = qmtest::MadeUpAccounts::Group;

struct Descriptor
{
    explicit Descriptor (const juce::File& f, int flags) : fd (::open (f.getFullPathName().toRawUTF8(), flags | O_DIRECTORY | O_CLOEXEC)) {}
    ~Descriptor() { if (fd >= 0) ::close (fd); }
    const int fd;
};
} // namespace

// Whether someone else may write into a folder, from its permission bits, its ACL (whose mask
// the group bits then show) and whether its groups are the user's alone; the same answer
// through a descriptor that may only pass the folder (as the sweep holds folders on its way)
// and one that may read it. What was found is said, and what would make the folder the user's.
TEST (QmFolderWriters, aFolderIsTheUsersAloneOnlyWhenNoOneElseMayWriteIntoIt)
{
    struct Case
    {
        const char* what;
        mode_t mode;
        const char* acl;   // the ACL's entries for others than the owner; none for bits alone
        Group group;       // the folder's group, as the account database tells of it
        const char* found; // what lets someone else write, as said; none where no one may
        const char* remedy;
    };

    const char* const groupWrites = "its group \"band\" may write into it, and \"bandmate\" is in it";
    const char* const chmodGroup = "removing group write from that folder (chmod g-w)";
    const char* const aclEntry = "removing that ACL entry (setfacl -x u:bandmate)";

    const Case cases[] = {
        { "0755", 0755, nullptr, Group::primaryOfAnother, nullptr, nullptr },
        { "0777", 0777, nullptr, Group::usersAlone, "every user may write into it", "removing write for others from that folder (chmod o-w)" },
        { "0775 of the user's private group", 0775, nullptr, Group::usersAlone, nullptr, nullptr },
        { "0775 of a group another account has as its primary group", 0775, nullptr, Group::primaryOfAnother, groupWrites, chmodGroup },
        { "0775 of a group whose member list names another account", 0775, nullptr, Group::namesAnother, groupWrites, chmodGroup },
        { "0775 of a group the database cannot tell about", 0775, nullptr, Group::unreadable,
          "its group \"band\" may write into it, and who is in it could not be read", chmodGroup },
        { "an ACL letting another user write", 0, "u:#:rwx,g::r-x,m::rwx", Group::usersAlone, "its ACL lets \"bandmate\" write into it", aclEntry },
        { "an ACL letting another user read", 0, "u:#:r-x,g::r-x,m::r-x", Group::usersAlone, nullptr, nullptr },
        { "an ACL whose mask takes another user's write away", 0, "u:#:rwx,g::r-x,m::r-x", Group::usersAlone, nullptr, nullptr },
        { "an ACL letting the system write", 0, "u:0:rwx,g::r-x,m::rwx", Group::usersAlone, nullptr, nullptr },
        { "an ACL letting the user's private group write", 0, "g:@:rwx,g::r-x,m::rwx", Group::usersAlone, nullptr, nullptr },
        { "an ACL letting a shared group write", 0, "g:@:rwx,g::r-x,m::rwx", Group::namesAnother,
          "its ACL lets group \"band\" write into it, and \"bandmate\" is in it", "removing that ACL entry (setfacl -x g:band)" },
        { "an ACL letting the shared owning group write", 0, "u:#:r-x,g::rwx,m::rwx", Group::primaryOfAnother, groupWrites, chmodGroup },
        { "an ACL whose mask shows write that no entry has, the group shared", 0, "u:#:r-x,g::r-x,m::rwx", Group::primaryOfAnother, nullptr, nullptr },
    };

    qmtest::TempFolder temp { "qm-folder-writers" };
    const auto group = qmtest::groupOf (temp.dir());
    int made = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = temp.dir().getChildFile (juce::String (made++));
        ASSERT_TRUE (folder.createDirectory());

        if (c.acl != nullptr)
        {
            const auto entries = juce::String (c.acl).replace ("#", juce::String ((int) qmtest::otherUser))
                                                     .replace ("@", juce::String ((int) group));

            if (! qmtest::setAcl (folder, "u::rwx," + entries + ",o::r-x"))
            {
                ASSERT_TRUE (qmtest::hasNoAcls (errno)) << std::strerror (errno);
                GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
            }
        }
        else
        {
            ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), c.mode), 0);
        }

        const qmtest::MadeUpAccounts accounts (group, c.group);
        const QmFolderWriters::ScopedAccounts installed (accounts);

        for (const int flags : { O_PATH, O_RDONLY })
        {
            const Descriptor held (folder, flags);
            ASSERT_GE (held.fd, 0);
            const auto how = flags == O_PATH ? "O_PATH" : "O_RDONLY";
            EXPECT_EQ (QmFolderWriters::othersMayWriteInto (held.fd), c.found != nullptr) << how;

            struct stat info {};
            ASSERT_EQ (::fstat (held.fd, &info), 0);
            const auto found = QmFolderWriters::findOtherWriters (held.fd, info);
            EXPECT_EQ (found.describe(), juce::String (c.found != nullptr ? c.found : "")) << how;
            EXPECT_EQ (found.remedy(), juce::String (c.remedy != nullptr ? c.remedy : "")) << how;
        }
    }
}

// Where a file system keeps no ACLs (the process folder has none), the permission bits decide
// rather than the failure to read one.
TEST (QmFolderWriters, aFileSystemWithoutAclsIsJudgedByItsPermissionBits)
{
    const Descriptor proc (juce::File ("/proc"), O_PATH);
    ASSERT_GE (proc.fd, 0);
    ASSERT_EQ (::acl_get_file ("/proc", ACL_TYPE_ACCESS), nullptr);
    ASSERT_TRUE (qmtest::hasNoAcls (errno)) << "/proc keeps ACLs here: " << std::strerror (errno);

    EXPECT_FALSE (QmFolderWriters::othersMayWriteInto (proc.fd));
}

// A group is private to the user only when no other account has it as its primary group and
// its member list names no one else: the user under any of its names is no one else.
TEST (QmFolderWriters, aGroupIsPrivateOnlyWhenNoOtherAccountHasIt)
{
    static constexpr gid_t group = 4000;
    const auto me = ::getuid();

    struct Case
    {
        const char* what;
        Group how;
        std::function<void (qmtest::MadeUpAccounts&)> change;
        bool isPrivate;
    };

    const Case cases[] = {
        { "the user's primary group, naming the user", Group::usersAlone, nullptr, true },
        { "naming no one", Group::usersAlone, [] (auto& a) { a.members[group].clear(); }, true },
        { "the user's primary group, which the group database does not hold", Group::usersAlone, [] (auto& a) { a.members.clear(); }, true },
        { "no one's primary group, which the group database does not hold", Group::usersAlone,
          [] (auto& a) { a.members.clear(); a.accounts[0].primaryGroup = group + 2; }, false },
        { "another's primary group", Group::primaryOfAnother, nullptr, false },
        { "naming another", Group::namesAnother, nullptr, false },
        { "naming no account at all", Group::usersAlone, [] (auto& a) { a.members[group].add ("gone"); }, false },
        { "another name of the user's has it as primary group", Group::usersAlone,
          [me] (auto& a) { a.accounts.push_back ({ "me-too", me, group }); a.members[group].add ("me-too"); }, true },
        { "a database that cannot be read", Group::unreadable, nullptr, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qmtest::MadeUpAccounts accounts (group, c.how);

        if (c.change)
            c.change (accounts);

        const QmFolderWriters::ScopedAccounts installed (accounts);
        EXPECT_EQ (QmFolderWriters::isPrivateGroup (group, me), c.isPrivate);
    }
}

// The system's own database, as Debian fills it: root's group is root's alone, no one else's,
// and the group of "nobody" and the accounts without a group of their own is shared.
TEST (QmFolderWriters, theSystemsAccountsTellRootsGroupFromASharedOne)
{
    std::vector<QmFolderWriters::Account> accounts;
    ASSERT_TRUE (QmFolderWriters::systemAccounts().listAccounts (accounts));
    ASSERT_TRUE (std::any_of (accounts.begin(), accounts.end(), [] (const auto& a) { return a.name == "root" && a.uid == 0 && a.primaryGroup == 0; }));

    EXPECT_TRUE (QmFolderWriters::isPrivateGroup (0, 0));
    EXPECT_FALSE (QmFolderWriters::isPrivateGroup (0, 1));
    EXPECT_FALSE (QmFolderWriters::isPrivateGroup (65534, 0));

    // A group id the system knows nothing of, as a file unpacked from another machine keeps.
    const gid_t unknown = (gid_t) qmtest::otherUser;
    ASSERT_EQ (::getgrgid (unknown), nullptr);
    ASSERT_TRUE (std::none_of (accounts.begin(), accounts.end(), [unknown] (const auto& a) { return a.primaryGroup == unknown; }));
    EXPECT_FALSE (QmFolderWriters::isPrivateGroup (unknown, 0)) << "group " << unknown << " counts as root's own";
}

// A folder of the user's whose group the system knows nothing of (as a folder unpacked from
// another machine keeps): whoever runs with that group may write into it when the group may,
// so the permission bits' group part decides. Unless it is the user's own primary group.
TEST (QmFolderWriters, aFolderOfAGroupNoOneKnowsIsOpenWhenItsGroupMayWrite)
{
    qmtest::TempFolder temp { "qm-folder-writers" };
    const auto folder = temp["unpacked"];
    ASSERT_TRUE (folder.createDirectory());
    const auto path = folder.getFullPathName().toRawUTF8();

    // The folder's group, which the made-up group database does not hold, and the user's own
    // primary group another one.
    qmtest::MadeUpAccounts accounts (qmtest::groupOf (folder), Group::usersAlone);
    accounts.members.clear();
    accounts.accounts[0].primaryGroup = qmtest::groupOf (folder) + 2;
    const QmFolderWriters::ScopedAccounts installed (accounts);

    for (const mode_t mode : { (mode_t) 0775, (mode_t) 0755 })
    {
        ASSERT_EQ (::chmod (path, mode), 0);
        const Descriptor held (folder, O_PATH);
        EXPECT_EQ (QmFolderWriters::othersMayWriteInto (held.fd), mode == 0775) << "mode " << std::oct << mode;

        struct stat info {};
        ASSERT_EQ (::fstat (held.fd, &info), 0);
        EXPECT_EQ (QmFolderWriters::findOtherWriters (held.fd, info).describe(),
                   mode == 0775 ? "its group \"" + juce::String ((int) qmtest::groupOf (folder))
                                      + "\" may write into it, and the system does not know who is in it"
                                : juce::String());
    }

    // As the user's own primary group it is the user's.
    accounts.accounts[0].primaryGroup = qmtest::groupOf (folder);
    ASSERT_EQ (::chmod (path, 0775), 0);
    const Descriptor held (folder, O_PATH);
    EXPECT_FALSE (QmFolderWriters::othersMayWriteInto (held.fd));
}
