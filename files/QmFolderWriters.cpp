/*
 * Judges from a folder's owner, its access ACL and its permission bits whether anyone but the user
 * and root may write into it, and names the first such writer found. findOtherWriters drives this:
 * findWriters gathers the candidates from the ACL or the mode, and othersInGroup then looks each
 * candidate group up in the account database. What cannot be read ends as a finding, so doubt
 * counts as open to others. Lookups go through one atomic pointer to an Accounts object, which
 * ScopedAccounts swaps and puts back. Finding turns the result into phrases for messages.
 */
#include "files/QmFolderWriters.h"

#include "files/QmAccessAcl.h"
#include "files/QmQuotedText.h"

#include <acl/libacl.h>
#include <sys/acl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace
{
class SystemAccounts final : public QmFolderWriters::Accounts
{
public:
    // Walks the database from its start and returns true only when the walk reached its end. On
    // false the list may still hold the accounts read so far, which userName makes use of.
    bool listAccounts (std::vector<QmFolderWriters::Account>& accounts) const override
    {
        // The walk's position is shared by the whole process.
        static std::mutex walking;
        const std::scoped_lock held (walking);

        accounts.clear();
        std::vector<char> buffer (16384);
        passwd entry {};
        passwd* found = nullptr;
        bool complete = false;

        ::setpwent();

        for (;;)
        {
            const int error = ::getpwent_r (&entry, buffer.data(), buffer.size(), &found);

            // ERANGE means the entry did not fit: the buffer doubles from 16 KiB and the call is
            // made again, up to 1 MiB. At that size ERANGE falls through to the check below and
            // ends the walk as incomplete.
            if (error == ERANGE && buffer.size() < (1u << 20))
            {
                buffer.resize (buffer.size() * 2);
                continue;
            }

            if (error != 0 || found == nullptr)
            {
                // getpwent_r gives ENOENT after the last entry; any other error leaves accounts
                // unseen, so the list must not pass for whole.
                complete = error == ENOENT;
                break;
            }

            accounts.push_back ({ juce::String (juce::CharPointer_UTF8 { found->pw_name }), found->pw_uid, found->pw_gid });
        }

        ::endpwent();
        return complete;
    }

    // A lookup that works but finds no such group returns true with held false: an unknown group
    // is an answer, a failed read is not, and othersInGroup treats the two differently.
    bool listMembers (gid_t group, juce::StringArray& names, bool& held) const override
    {
        names.clear();
        held = false;
        std::vector<char> buffer (16384);
        struct group entry {};
        struct group* found = nullptr;

        for (;;)
        {
            const int error = ::getgrgid_r (group, &entry, buffer.data(), buffer.size(), &found);

            // The member names share this buffer with the entry, so the limit is higher here: ten
            // doublings take 16 KiB to 16 MiB.
            if (error == ERANGE && buffer.size() < (1u << 24))
            {
                buffer.resize (buffer.size() * 2);
                continue;
            }

            if (error != 0)
                return false;

            break;
        }

        held = found != nullptr;

        // The list ends with a null pointer. Accounts that have the group as their primary group
        // need not be in it; othersInGroup finds those through listAccounts.
        if (found != nullptr)
            for (auto** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
                names.add (juce::String (juce::CharPointer_UTF8 { *member }));

        return true;
    }

    juce::String groupName (gid_t group) const override
    {
        std::vector<char> buffer (16384);
        struct group entry {};
        struct group* found = nullptr;

        while (::getgrgid_r (group, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 24))
            buffer.resize (buffer.size() * 2);

        return found != nullptr && found->gr_name != nullptr ? juce::String (juce::CharPointer_UTF8 { found->gr_name }) : juce::String();
    }
};

const SystemAccounts systemDatabase;
// Holds no ownership: the object pointed at must outlive every lookup that loaded it.
std::atomic<const QmFolderWriters::Accounts*> installedAccounts { &systemDatabase };

// Who besides the owner may write into a folder, as its ACL or permission bits say.
struct Writers
{
    bool everyone = false;
    std::vector<uid_t> users;
    struct Group
    {
        gid_t id;
        bool throughAcl;
    };
    std::vector<Group> groups;
};

// False where the ACL could not be read.
bool writersFromAcl (acl_t acl, const struct stat& info, Writers& writers)
{
    struct Entry
    {
        acl_tag_t tag;
        id_t id;
        bool writes;
    };

    // Gathered first and judged after the loop, since the mask also limits entries read before it.
    std::vector<Entry> entries;
    // Starts true because an ACL without a mask entry limits nothing.
    bool maskWrites = true;
    acl_entry_t entry {};

    for (int which = ACL_FIRST_ENTRY;; which = ACL_NEXT_ENTRY)
    {
        const int got = ::acl_get_entry (acl, which, &entry);

        if (got == 0)
            break;

        acl_tag_t tag {};
        acl_permset_t permissions {};

        if (got < 0 || ::acl_get_tag_type (entry, &tag) != 0 || ::acl_get_permset (entry, &permissions) != 0)
            return false;

        const int writes = ::acl_get_perm (permissions, ACL_WRITE);

        if (writes < 0)
            return false;

        id_t id = 0;

        if (tag == ACL_USER || tag == ACL_GROUP)
        {
            // acl_get_qualifier hands out an allocated copy, to be freed once the id is taken. The
            // id is a user's or a group's, as the tag tells.
            auto* qualifier = static_cast<id_t*> (::acl_get_qualifier (entry));

            if (qualifier == nullptr)
                return false;

            id = *qualifier;
            ::acl_free (qualifier);
        }
        else if (tag == ACL_GROUP_OBJ)
        {
            // The owning group's entry carries no id of its own; it stands for the folder's group.
            id = info.st_gid;
        }

        if (tag == ACL_MASK)
            maskWrites = writes == 1;
        else
            entries.push_back ({ tag, id, writes == 1 });
    }

    for (const auto& e : entries)
    {
        if (! e.writes)
            continue;

        // The mask limits every entry but the owner's and the others'.
        switch (e.tag)
        {
            // With a mask of r-x, an entry that gives group 1005 rwx adds no writer; with a mask
            // of rwx it adds that group. The owner's entry lands in default, because
            // findOtherWriters judges the owner by itself.
            case ACL_OTHER:     writers.everyone = true; break;
            case ACL_USER:      if (maskWrites) writers.users.push_back ((uid_t) e.id); break;
            case ACL_GROUP_OBJ: if (maskWrites) writers.groups.push_back ({ (gid_t) e.id, false }); break;
            case ACL_GROUP:     if (maskWrites) writers.groups.push_back ({ (gid_t) e.id, true }); break;
            default:            break;
        }
    }

    return true;
}

// False where it cannot be told.
bool findWriters (int folderFd, const struct stat& info, Writers& writers)
{
    if (auto* acl = QmAccessAcl::read (folderFd))
    {
        const bool read = writersFromAcl (acl, info, writers);
        ::acl_free (acl);
        return read;
    }

    // This is the errno the read above left, so no other call may come between. Only an error that
    // means there are no ACLs lets the mode bits decide.
    if (! QmAccessAcl::meansNoAcls (errno))
        return false;

    // Mode 0775 gives the folder's own group and not everyone; 0757 gives everyone and no group.
    writers.everyone = (info.st_mode & S_IWOTH) != 0;

    if ((info.st_mode & S_IWGRP) != 0)
        writers.groups.push_back ({ info.st_gid, false });

    return true;
}

juce::String quoted (const juce::String& name)
{
    return "\"" + QmQuotedText::name (name) + "\"";
}

} // namespace

// The first hit is returned, so further writers go unmentioned. Only groups need the account
// database to be decided; the earlier steps ask it for names alone.
QmFolderWriters::Finding QmFolderWriters::findOtherWriters (int folderFd, const struct stat& info)
{
    using Kind = Finding::Kind;
    const auto user = ::getuid();
    Finding found;

    // An owner can change the mode and the ACL at will, so a foreign owner settles the matter
    // whatever they say now.
    if (info.st_uid != user && info.st_uid != 0)
    {
        found.kind = Kind::owner;
        found.name = userName (info.st_uid);
        return found;
    }

    Writers writers;

    if (! findWriters (folderFd, info, writers))
    {
        found.kind = Kind::unreadableAcl;
        return found;
    }

    if (writers.everyone)
    {
        found.kind = Kind::everyone;
        return found;
    }

    // The ACL may name the user or root too, and those entries let in no one else. Named users
    // come only from an ACL, hence throughAcl without a check.
    for (const auto u : writers.users)
        if (u != user && u != 0)
        {
            found.kind = Kind::user;
            found.throughAcl = true;
            found.name = userName (u);
            return found;
        }

    for (const auto& g : writers.groups)
        if (auto others = othersInGroup (g.id, user); others.isNotEmpty())
        {
            found.kind = Kind::group;
            found.throughAcl = g.throughAcl;
            found.name = groupName (g.id);
            found.sharedWith = others;
            return found;
        }

    return found;
}

bool QmFolderWriters::othersMayWriteInto (int folderFd, const struct stat& info)
{
    return (bool) findOtherWriters (folderFd, info);
}

// A folder whose fstat fails counts as open to others.
bool QmFolderWriters::othersMayWriteInto (int folderFd)
{
    struct stat info {};
    return ::fstat (folderFd, &info) != 0 || othersMayWriteInto (folderFd, info);
}

bool QmFolderWriters::isPrivateGroup (gid_t group, uid_t user)
{
    return othersInGroup (group, user).isEmpty();
}

// Callers take an empty result to mean private, so every doubtful case has to return some text.
juce::String QmFolderWriters::othersInGroup (gid_t group, uid_t user)
{
    // Loaded once, so that both lists come from the same database.
    const auto& database = *installedAccounts.load();
    std::vector<Account> accounts;
    juce::StringArray members;
    bool held = false;

    if (! database.listAccounts (accounts) || ! database.listMembers (group, members, held))
        return "who is in it could not be read";

    // Another account name with the user's own id is still the user. A listed name that has no
    // account matches nothing and counts as someone else.
    const auto isTheUser = [&accounts, user] (const juce::String& name)
    {
        return std::any_of (accounts.begin(), accounts.end(),
                            [&name, user] (const Account& a) { return a.name == name && a.uid == user; });
    };

    // For user 1000 and group 1000, an account with id 1001 and primary group 1000 makes the group
    // shared even if the member list is empty.
    for (const auto& a : accounts)
        if (a.primaryGroup == group && a.uid != user)
            return quoted (a.name) + " is in it";

    for (const auto& name : members)
        if (! isTheUser (name))
            return quoted (name) + " is in it";

    const bool usersPrimary = std::any_of (accounts.begin(), accounts.end(),
                                           [group, user] (const Account& a) { return a.primaryGroup == group && a.uid == user; });

    // Without a group entry the empty member list proves nothing; only the group being the user's
    // primary one, and by the loop above no one else's, makes it private.
    if (! held && ! usersPrimary)
        return "the system does not know who is in it";

    return {};
}

// Where several accounts share the id, the first one listed gives the name.
juce::String QmFolderWriters::userName (uid_t user)
{
    std::vector<Account> accounts;
    installedAccounts.load()->listAccounts (accounts);

    for (const auto& a : accounts)
        if (a.uid == user)
            return a.name;

    return juce::String ((juce::int64) user);
}

juce::String QmFolderWriters::groupName (gid_t group)
{
    const auto name = installedAccounts.load()->groupName (group);
    return name.isNotEmpty() ? name : juce::String ((juce::int64) group);
}

juce::String QmFolderWriters::Finding::describe() const
{
    switch (kind)
    {
        case Kind::nobody:        return {};
        case Kind::owner:         return "it belongs to " + quoted (name);
        case Kind::everyone:      return "every user may write into it";
        case Kind::user:          return "its ACL lets " + quoted (name) + " write into it";
        case Kind::unreadableAcl: return "its ACL could not be read";
        case Kind::group:         break;
    }

    // Only a group gets here. sharedWith ends the sentence, so it must be a clause that can follow
    // "and".
    return (throughAcl ? "its ACL lets group " + quoted (name) + " write into it"
                       : "its group " + quoted (name) + " may write into it")
           + ", and " + sharedWith;
}

juce::String QmFolderWriters::Finding::remedy() const
{
    switch (kind)
    {
        case Kind::nobody:        return {};
        case Kind::everyone:      return "removing write for others from that folder (chmod o-w)";
        case Kind::user:          return "removing that ACL entry (setfacl -x u:" + QmQuotedText::name (name) + ")";
        case Kind::group:         return throughAcl ? "removing that ACL entry (setfacl -x g:" + QmQuotedText::name (name) + ")"
                                                    : juce::String ("removing group write from that folder (chmod g-w)");
        case Kind::owner:
        case Kind::unreadableAcl: break;
    }

    return "using a folder of your own instead";
}

const QmFolderWriters::Accounts& QmFolderWriters::systemAccounts()
{
    return systemDatabase;
}

// Objects that overlap must end in the reverse order of their making, or a pointer to one already
// gone is put back.
QmFolderWriters::ScopedAccounts::ScopedAccounts (const Accounts& accounts)
    : previous (installedAccounts.exchange (&accounts))
{
}

QmFolderWriters::ScopedAccounts::~ScopedAccounts()
{
    installedAccounts.store (previous);
}
