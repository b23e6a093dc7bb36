#pragma once

#include "files/QmFolderWriters.h"

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace qmtest
{
// A user id no account has: what an ACL grants it, it grants someone else.
constexpr uid_t otherUser = 54321;

// The account database the folder rule reads, made up, so a group can be shown shared or
// private without making accounts: the user and a bandmate, and the group of the test's
// folders either the user's alone or shared with the bandmate.
class MadeUpAccounts : public QmFolderWriters::Accounts
{
public:
    enum class Group
    {
        usersAlone,        // the user's primary group, its member list naming the user
        primaryOfAnother,  // the bandmate's primary group too
        namesAnother,      // its member list names the bandmate
        unreadable         // the database cannot be read
    };

    MadeUpAccounts (gid_t group, Group how) : readable (how != Group::unreadable)
    {
        accounts.push_back ({ "me", ::getuid(), group });
        accounts.push_back ({ "bandmate", otherUser, how == Group::primaryOfAnother ? group : group + 1 });
        members[group] = how == Group::namesAnother ? juce::StringArray ("me", "bandmate") : juce::StringArray ("me");
    }

    bool listAccounts (std::vector<QmFolderWriters::Account>& out) const override
    {
        out = accounts;
        return readable;
    }

    bool listMembers (gid_t group, juce::StringArray& names, bool& held) const override
    {
        const auto found = members.find (group);
        held = found != members.end();
        names = held ? found->second : juce::StringArray();
        return readable;
    }

    juce::String groupName (gid_t group) const override
    {
        return members.find (group) != members.end() ? juce::String ("band") : juce::String();
    }

    std::vector<QmFolderWriters::Account> accounts;
    std::map<gid_t, juce::StringArray> members;
    bool readable = true;
};

inline gid_t groupOf (const juce::File& f)
{
    struct stat info {};
    return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_gid : (gid_t) -1;
}

// Gives the folder the access ACL written in full ("u::rwx,u:54321:rwx,g::r-x,m::rwx,o::r-x").
// False with errno where it could not: ENOTSUP where the file system keeps no ACLs.
inline bool setAcl (const juce::File& folder, const juce::String& text)
{
    auto* acl = ::acl_from_text (text.toRawUTF8());

    if (acl == nullptr)
        return false;

    const bool set = ::acl_set_file (folder.getFullPathName().toRawUTF8(), ACL_TYPE_ACCESS, acl) == 0;
    const int error = errno;
    ::acl_free (acl);
    errno = error;
    return set;
}

// An ACL that lets another user write into a folder, as a shared project folder has.
inline juce::String aclLettingAnotherUserWrite()
{
    return "u::rwx,u:" + juce::String ((int) otherUser) + ":rwx,g::r-x,m::rwx,o::r-x";
}

inline bool hasNoAcls (int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}
} // namespace qmtest
