#include "files/QmAccessAcl.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

acl_t QmAccessAcl::read (int fd)
{
    const int flags = ::fcntl (fd, F_GETFL);

    if (flags < 0)
        return nullptr;

    if ((flags & O_PATH) == 0)
        return ::acl_get_fd (fd);

    const auto held = "/proc/self/fd/" + std::to_string (fd);

    if (auto* acl = ::acl_get_file (held.c_str(), ACL_TYPE_ACCESS))
        return acl;

    if (errno != ENOENT)
        return nullptr;

    // No /proc: a folder, opened through the descriptor, where it may be read.
    const int folder = ::openat (fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folder < 0)
        return nullptr;

    auto* acl = ::acl_get_fd (folder);
    const int error = errno;
    ::close (folder);
    errno = error;
    return acl;
}

bool QmAccessAcl::copy (int fromFd, int toFd)
{
    auto* acl = read (fromFd);

    if (acl == nullptr)
        return meansNoAcls (errno);

    const bool set = ::acl_set_fd (toFd, acl) == 0 || meansNoAcls (errno);
    ::acl_free (acl);
    return set;
}

bool QmAccessAcl::meansNoAcls (int error) noexcept
{
#if EOPNOTSUPP != ENOTSUP
    if (error == EOPNOTSUPP)
        return true;
#endif
    return error == ENOTSUP;
}
