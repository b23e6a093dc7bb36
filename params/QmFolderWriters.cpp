/*
 * Decides whether anyone but the current user and root may write into a folder that is held open
 * as a descriptor. findWriters turns the folder's access ACL, or its permission bits where the
 * file system has no ACLs, into a Writers list; othersMayWriteInto then holds the owner, the
 * listed users and the listed groups against the user. A group passes only when isPrivateGroup can
 * show, from the account database installed at that moment, that it is the user's alone. Whatever
 * cannot be read or shown is answered as if others may write.
 */
#include "params/QmFolderWriters.h"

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

            if (error == ERANGE && buffer.size() < (1u << 20))
            {
                // ERANGE means the entry did not fit. The buffer doubles from 16 KiB up to 1 MiB;
                // an entry too big even for that ends the walk as incomplete.
                buffer.resize (buffer.size() * 2);
                continue;
            }

            if (error != 0 || found == nullptr)
            {
                // glibc reports the end of the list as ENOENT. After another error the list is
                // partial and must not pass as whole, since an account missing from it might be
                // the one that shares the group.
                complete = error == ENOENT;
                break;
            }

            accounts.push_back ({ juce::String (juce::CharPointer_UTF8 { found->pw_name }), found->pw_uid, found->pw_gid });
        }

        ::endpwent();
        return complete;
    }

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

            if (error == ERANGE && buffer.size() < (1u << 24))
            {
                buffer.resize (buffer.size() * 2);
                continue;
            }

            if (error != 0)
                return false;

            break;
        }

        // A group the database does not know is no error: the call succeeds with held false and no
        // names, which isPrivateGroup tells apart from a known group with an empty member list.
        held = found != nullptr;

        if (found != nullptr)
            for (auto** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
                names.add (juce::String (juce::CharPointer_UTF8 { *member }));

        return true;
    }
};

const SystemAccounts systemDatabase;
// Holds a plain pointer, so an installed database must outlive its ScopedAccounts.
std::atomic<const QmFolderWriters::Accounts*> installedAccounts { &systemDatabase };

// Who besides the owner may write into a folder, as its ACL or permission bits say.
struct Writers
{
    bool everyone = false;
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
};

// The folder's access ACL. An O_PATH descriptor has no ACL calls of its own: its entry in
// /proc names the very folder it holds, wherever that has moved since.
acl_t readAccessAcl (int folderFd)
{
    const int flags = ::fcntl (folderFd, F_GETFL);

    if (flags < 0)
        return nullptr;

    if ((flags & O_PATH) == 0)
        return ::acl_get_fd (folderFd);

    const auto held = "/proc/self/fd/" + std::to_string (folderFd);

    if (auto* acl = ::acl_get_file (held.c_str(), ACL_TYPE_ACCESS))
        return acl;

    // The callers read errno after a null result, so each way out must leave the error that
    // stopped the reading. The caller frees a non-null result with acl_free.
    if (errno != ENOENT)
        return nullptr;

    // No /proc: the folder itself, opened through the descriptor, where it may be read.
    const int readable = ::openat (folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (readable < 0)
        return nullptr;

    auto* acl = ::acl_get_fd (readable);
    // close may overwrite errno, and findWriters needs the one from acl_get_fd to tell "no ACLs
    // here" from a failed read.
    const int error = errno;
    ::close (readable);
    errno = error;
    return acl;
}

bool hasNoAcls (int error)
{
#if EOPNOTSUPP != ENOTSUP
    if (error == EOPNOTSUPP)
        return true;
#endif
    return error == ENOTSUP;
}

// False where the ACL could not be read.
bool writersFromAcl (acl_t acl, const struct stat& info, Writers& writers)
{
    struct Entry
    {
        acl_tag_t tag;
        id_t id;
        bool writes;
    };

    // Entries are collected first and judged after the walk, because the mask that limits them may
    // come later. With user 1001 as rwx and a mask of r-x, that user is not a writer. Without a
    // mask entry the permissions count as they stand.
    std::vector<Entry> entries;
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
            auto* qualifier = static_cast<id_t*> (::acl_get_qualifier (entry));

            if (qualifier == nullptr)
                return false;

            id = *qualifier;
            ::acl_free (qualifier);
        }
        else if (tag == ACL_GROUP_OBJ)
        {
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
            case ACL_OTHER:     writers.everyone = true; break;
            case ACL_USER:      if (maskWrites) writers.users.push_back ((uid_t) e.id); break;
            case ACL_GROUP_OBJ:
            case ACL_GROUP:     if (maskWrites) writers.groups.push_back ((gid_t) e.id); break;
            // The owner's entry lands here: othersMayWriteInto judges the owner by st_uid instead.
            default:            break;
        }
    }

    return true;
}

// False where it cannot be told.
bool findWriters (int folderFd, const struct stat& info, Writers& writers)
{
    if (auto* acl = readAccessAcl (folderFd))
    {
        const bool read = writersFromAcl (acl, info, writers);
        ::acl_free (acl);
        return read;
    }

    // The permission bits stand in only where ACLs are unsupported. After another error an ACL may
    // exist that grants more than the bits show.
    if (! hasNoAcls (errno))
        return false;

    writers.everyone = (info.st_mode & S_IWOTH) != 0;

    if ((info.st_mode & S_IWGRP) != 0)
        writers.groups.push_back (info.st_gid);

    return true;
}
} // namespace

bool QmFolderWriters::othersMayWriteInto (int folderFd, const struct stat& info)
{
    const auto user = ::getuid();

    // An owner can change the permissions at will, so a foreign owner settles the answer whatever
    // they say now.
    if (info.st_uid != user && info.st_uid != 0)
        return true;

    Writers writers;

    if (! findWriters (folderFd, info, writers) || writers.everyone)
        return true;

    if (std::any_of (writers.users.begin(), writers.users.end(), [user] (uid_t u) { return u != user && u != 0; }))
        return true;

    // Root is excused as a user, but group 0 gets no such pass: it has to be the user's private
    // group like the rest.
    return std::any_of (writers.groups.begin(), writers.groups.end(), [user] (gid_t g) { return ! isPrivateGroup (g, user); });
}

bool QmFolderWriters::othersMayWriteInto (int folderFd)
{
    struct stat info {};
    return ::fstat (folderFd, &info) != 0 || othersMayWriteInto (folderFd, info);
}

bool QmFolderWriters::isPrivateGroup (gid_t group, uid_t user)
{
    const auto& database = *installedAccounts.load();
    std::vector<Account> accounts;
    juce::StringArray members;
    bool held = false;

    if (! database.listAccounts (accounts) || ! database.listMembers (group, members, held))
        return false;

    const auto isTheUser = [&accounts, user] (const juce::String& name)
    {
        return std::any_of (accounts.begin(), accounts.end(),
                            [&name, user] (const Account& a) { return a.name == name && a.uid == user; });
    };

    const auto hasItAsPrimary = [&accounts, group] (auto who)
    {
        return std::any_of (accounts.begin(), accounts.end(), [group, &who] (const Account& a) { return a.primaryGroup == group && who (a.uid); });
    };

    // Three things must hold: no other uid has the group as its primary one, the group is known or
    // is the user's own primary group, and each listed member name belongs to the user's uid. An
    // empty member list meets the last one.
    return ! hasItAsPrimary ([user] (uid_t u) { return u != user; })
           && (held || hasItAsPrimary ([user] (uid_t u) { return u == user; }))
           && std::all_of (members.begin(), members.end(), isTheUser);
}

const QmFolderWriters::Accounts& QmFolderWriters::systemAccounts()
{
    return systemDatabase;
}

// Scopes that overlap must end in reverse order, as each puts back the database it found.
QmFolderWriters::ScopedAccounts::ScopedAccounts (const Accounts& accounts)
    : previous (installedAccounts.exchange (&accounts))
{
}

QmFolderWriters::ScopedAccounts::~ScopedAccounts()
{
    installedAccounts.store (previous);
}
