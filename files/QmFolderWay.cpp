#include "files/QmFolderWay.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Failure = QmSafeFileWriter::Failure;
using Outcome = QmSafeFileWriter::Outcome;

// A path the kernel would also give up on.
constexpr int maxLinkHops = 40;
// Deeper than anything the plug-in makes: the takes' folders hold one file each.
constexpr int maxRemovalDepth = 16;

bool isUsersOrSystems (uid_t owner)
{
    return owner == ::getuid() || owner == 0;
}


juce::String readLinkAt (int folderFd, const char* name)
{
    std::vector<char> buffer (4096);

    for (;;)
    {
        const auto n = ::readlinkat (folderFd, name, buffer.data(), buffer.size());

        if (n < 0)
            return {};

        if ((size_t) n < buffer.size())
            return juce::String::fromUTF8 (buffer.data(), (int) n);

        buffer.resize (buffer.size() * 2);
    }
}

bool removeTree (int holderFd, const char* name, int depth)
{
    if (depth > maxRemovalDepth)
        return false;

    const int fd = ::openat (holderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (fd < 0)
        return false;

    auto* listing = ::fdopendir (fd);

    if (listing == nullptr)
    {
        ::close (fd);
        return false;
    }

    // Listed whole before anything goes: a listing need not hold still while its folder changes.
    std::vector<std::string> names;

    while (const auto* entry = ::readdir (listing))
        if (std::string n (entry->d_name); n != "." && n != "..")
            names.push_back (std::move (n));

    bool all = true;

    for (const auto& n : names)
    {
        struct stat info {};

        if (::fstatat (fd, n.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;

        all = (S_ISDIR (info.st_mode) ? removeTree (fd, n.c_str(), depth + 1) : ::unlinkat (fd, n.c_str(), 0) == 0) && all;
    }

    ::closedir (listing);
    return ::unlinkat (holderFd, name, AT_REMOVEDIR) == 0 && all;
}
} // namespace

QmFolderWay::Held& QmFolderWay::Held::operator= (Held&& other) noexcept
{
    if (this != &other)
    {
        close();
        fd = std::exchange (other.fd, -1);
        where = std::move (other.where);
    }

    return *this;
}

void QmFolderWay::Held::close() noexcept
{
    if (fd >= 0)
        ::close (std::exchange (fd, -1));
}

QmSafeFileWriter::Outcome QmFolderWay::refusal (const QmFolderWriters::Finding& found, const juce::File& folder)
{
    using Kind = QmFolderWriters::Finding::Kind;

    if (! found)
        return {};

    auto o = QmSafeFileWriter::failed (found.kind == Kind::owner ? Failure::otherUsersFolder : Failure::othersMayWrite, 0, folder);
    o.detail = found.describe();
    o.remedy = found.remedy();
    return o;
}

QmSafeFileWriter::Outcome QmFolderWay::judgeFolder (const Held& folder, const struct stat& info)
{
    return refusal (QmFolderWriters::findOtherWriters (folder.descriptor(), info), folder.path());
}

QmSafeFileWriter::Outcome QmFolderWay::judgeHolder (const Held& holder, const struct stat& holderInfo, uid_t entryOwner,
                                                    const juce::File& entry)
{
    const auto found = QmFolderWriters::findOtherWriters (holder.descriptor(), holderInfo);

    if (! found)
        return {};

    // The kernel lets no one else move an entry of a sticky folder that is not theirs; the
    // folder's own owner may, so it must be the user or the system.
    if ((holderInfo.st_mode & S_ISVTX) != 0 && isUsersOrSystems (holderInfo.st_uid))
    {
        if (isUsersOrSystems (entryOwner))
            return {};

        QmFolderWriters::Finding owner;
        owner.kind = QmFolderWriters::Finding::Kind::owner;
        owner.name = QmFolderWriters::userName (entryOwner);
        return refusal (owner, entry);
    }

    return refusal (found, holder.path());
}

QmSafeFileWriter::Failure QmFolderWay::Links::follow (int folderFd, const char* name, juce::String& destination, int& error,
                                                      QmFolderWriters::Finding& found)
{
    if (++hops > maxLinkHops)
    {
        error = ELOOP;
        return Failure::linkInCircle;
    }

    struct stat info {};

    if (::fstat (folderFd, &info) != 0)
    {
        error = errno;
        return Failure::otherError;
    }

    if ((found = QmFolderWriters::findOtherWriters (folderFd, info)))
        return Failure::linkInSharedFolder;

    destination = readLinkAt (folderFd, name);

    if (destination.isEmpty())
    {
        error = errno;
        return Failure::linkLeadsNowhere;
    }

    return Failure::none;
}

QmSafeFileWriter::Outcome QmFolderWay::open (const juce::File& folder, Held& opened)
{
    opened.close();

    if (folder == juce::File())
        return QmSafeFileWriter::failed (Failure::noName, 0, folder);

    // The names still to walk, the next one last.
    std::vector<std::string> names;

    const auto walkNext = [&names] (const juce::String& path)
    {
        juce::StringArray parts;
        parts.addTokens (path, "/", {});

        for (int i = parts.size(); --i >= 0;)
            if (parts[i].isNotEmpty() && parts[i] != ".")
                names.push_back (parts[i].toStdString());
    };

    constexpr int passFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    Held here (::open ("/", passFlags), juce::File ("/"));

    if (! here.isOpen())
        return QmSafeFileWriter::failedToLook (errno, here.path());

    walkNext (folder.getFullPathName());
    Links links;
    // The last link followed: named where what it leads to is missing.
    juce::File lastLink;

    while (! names.empty())
    {
        const auto name = names.back();
        names.pop_back();

        if (name == "..")
        {
            // A folder the way has passed already: every folder's parent was walked to reach it.
            const auto parent = here.path().getParentDirectory();
            here = Held (::openat (here.descriptor(), "..", passFlags), parent);

            if (! here.isOpen())
                return QmSafeFileWriter::failedToLook (errno, parent);

            continue;
        }

        const auto entryPath = here.path().getChildFile (juce::String::fromUTF8 (name.c_str()));
        struct stat holder {}, entry {};

        if (::fstat (here.descriptor(), &holder) != 0 || ::fstatat (here.descriptor(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        {
            const int error = errno;
            return error == ENOENT && links.anyFollowed() ? QmSafeFileWriter::failed (Failure::linkLeadsNowhere, error, lastLink)
                                                          : QmSafeFileWriter::failedToLook (error, entryPath);
        }

        if (S_ISLNK (entry.st_mode))
        {
            juce::String destination;
            int error = 0;
            QmFolderWriters::Finding found;
            const auto refused = links.follow (here.descriptor(), name.c_str(), destination, error, found);

            if (refused == Failure::linkInSharedFolder)
            {
                auto o = refusal (found, here.path());
                o.failure = refused;
                return o;
            }

            if (refused != Failure::none)
                return QmSafeFileWriter::failed (refused, error, entryPath);

            walkNext (destination);
            lastLink = entryPath;

            // A relative link goes on from the folder that holds it.
            if (destination.startsWithChar ('/'))
            {
                here = Held (::open ("/", passFlags), juce::File ("/"));

                if (! here.isOpen())
                    return QmSafeFileWriter::failedToLook (errno, here.path());
            }

            continue;
        }

        if (! S_ISDIR (entry.st_mode))
            return QmSafeFileWriter::failed (Failure::fileInPlaceOfFolder, ENOTDIR, entryPath);

        if (auto swappable = judgeHolder (here, holder, entry.st_uid, entryPath); swappable.failed())
            return swappable;

        Held next (::openat (here.descriptor(), name.c_str(), passFlags | O_NOFOLLOW), entryPath);

        if (! next.isOpen())
            return QmSafeFileWriter::failedToLook (errno, entryPath);

        struct stat held {};

        // Swapped between the look and the opening.
        if (::fstat (next.descriptor(), &held) != 0 || held.st_dev != entry.st_dev || held.st_ino != entry.st_ino)
            return QmSafeFileWriter::failed (Failure::otherError, EAGAIN, entryPath);

        here = std::move (next);
    }

    opened = Held (here.release(), folder);
    return {};
}

bool QmFolderWay::removeFolderIn (int holderFd, const char* name)
{
    return removeTree (holderFd, name, 0);
}
