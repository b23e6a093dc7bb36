#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// Who may write into a folder: the one rule the safe writer applies before it follows a link
// that lies in a folder, and the way to a folder (QmFolderWay) before its sweep or the takes
// folders pass through a folder or remove anything from one. Anyone else who may write there
// could swap an entry between a check and its use.
//
// A folder is the user's alone when it belongs to the user or the system and neither its
// permission bits nor its access ACL let anyone else write into it: not every user, not
// another user named in the ACL (the system aside), and no group but one private to the user.
// A group is private to the user when no other account has it as its primary group and its
// member list names no one else: systems that give each user a group of their own make it so.
// An ACL's mask limits what its named users and groups and the owning group may do, and the
// permission bits' group part then shows the mask, so the ACL decides where the folder has
// one. Where the file system keeps no ACLs the permission bits decide; a folder whose ACL
// cannot be read, or a group the account database cannot tell about, counts as open to others.
//
// Threads: any. The account database is read under a lock: walking it is process-wide state.
class QmFolderWriters
{
public:
    // What lets someone else write into a folder, as found: the first of its owner, every
    // user, a user its ACL names, a group another account shares, or an ACL that cannot be
    // read. Names are the account database's (a number where it has none).
    struct Finding
    {
        enum class Kind { nobody, owner, everyone, user, group, unreadableAcl };

        Kind kind = Kind::nobody;
        bool throughAcl = false;   // an entry of its ACL's own, not the permission bits
        juce::String name;         // the owner, the user or the group
        juce::String sharedWith;   // for a group: who else is in it, or why that is not known

        explicit operator bool() const noexcept { return kind != Kind::nobody; }

        // What was found, as a phrase about the folder ("its group "band" may write into it,
        // and "sam" is in it"); empty for nobody.
        juce::String describe() const;
        // What would make the folder the user's alone, as a phrase ("removing group write from
        // that folder (chmod g-w)").
        juce::String remedy() const;
    };

    // Who, besides the user and the system, may write into the folder open as folderFd (an
    // O_PATH descriptor will do), or whether it belongs to another user; `info` is its fstat.
    static Finding findOtherWriters (int folderFd, const struct stat& info);

    static bool othersMayWriteInto (int folderFd, const struct stat& info);
    static bool othersMayWriteInto (int folderFd);

    // Whether no account but `user` (under any of its names) has `group` as its primary group
    // and the group's member list names no one else. A group the group database does not
    // hold is private only as the user's primary group: whose it is cannot be told otherwise.
    static bool isPrivateGroup (gid_t group, uid_t user);

    // Who else the group lets in ("\"sam\" is in it"), or why that cannot be told; empty for
    // a group private to the user.
    static juce::String othersInGroup (gid_t group, uid_t user);

    // The account's or the group's name, or its number where the database has none.
    static juce::String userName (uid_t user);
    static juce::String groupName (gid_t group);

    struct Account
    {
        juce::String name;
        uid_t uid = 0;
        gid_t primaryGroup = 0;
    };

    // The password and group databases as the rule reads them, so a test can show groups
    // shared or private without making accounts.
    class Accounts
    {
    public:
        virtual ~Accounts() = default;

        // Every account; false where the database could not be read to its end.
        virtual bool listAccounts (std::vector<Account>& accounts) const = 0;
        // The names in the group's member list, and whether the database holds the group at
        // all (no names where it does not); false where it could not be read.
        virtual bool listMembers (gid_t group, juce::StringArray& names, bool& held) const = 0;
        // The group's name; empty where the database holds none.
        virtual juce::String groupName (gid_t group) const = 0;
    };

    static const Accounts& systemAccounts();

    // Installs other accounts for as long as it lives; install only while no write or sweep runs.
    class ScopedAccounts
    {
    public:
        explicit ScopedAccounts (const Accounts& accounts);
        ~ScopedAccounts();

    private:
        const Accounts* previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedAccounts)
    };
};
