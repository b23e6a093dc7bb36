#pragma once

#include <sys/acl.h>

// A file's or a folder's access ACL, read and copied through descriptors, so that it is the
// ACL of what was opened and checked, not of whatever has the name by then. An O_PATH
// descriptor has no ACL calls of its own: its entry in /proc names the very file it holds,
// wherever that has moved since.
//
// Plain functions; any thread.
class QmAccessAcl
{
public:
    // The ACL of what fd holds (a minimal one where it has none but its permission bits), to be
    // freed with acl_free; nullptr with errno where it cannot be read, ENOTSUP (or EOPNOTSUPP)
    // where the file system keeps no ACLs.
    static acl_t read (int fd);

    // Gives what toFd holds (open for writing) the access ACL of what fromFd holds, as a save
    // keeps a file's permissions: its extended entries or, where it has none, none either (a
    // default ACL of the folder would otherwise add its own). True where done or where the
    // file system keeps no ACLs.
    static bool copy (int fromFd, int toFd);

    static bool meansNoAcls (int error) noexcept;
};
