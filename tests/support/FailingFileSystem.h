#pragma once

#include "files/QmSafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qmtest
{
// Makes the plug-in's file writer meet a failing file system, for as long as it lives: its
// system calls answer as a full disk, a read-only mount or an immutable file would, where
// they would (tests may run as root, where permissions stop nothing). Counts the renames it
// was asked for, so a test can see that nothing is retried.
class FailingFileSystem
{
public:
    enum class Fault
    {
        shortWrite,       // the disk takes half of each write (and says how much)
        noRoom,           // the first write takes some bytes, the next finds no room
        noRoomForFolder,  // no folder can be made
        readOnly,         // a read-only mount: no new file, no folder
        noPermission,     // a folder the user may not write into
        syncFails,        // the flush to the disk fails (a pulled stick)
        cannotReplace,    // the old file is immutable: the rename is refused
        mountedOver,      // another file system is mounted on the old file (a read-only bind)
        noPermissionToRead // no folder may be listed
    };

    explicit FailingFileSystem (Fault f) : installed (callsFor (f)) { renameCount() = 0; writeCount() = 0; }

    static int renames() { return renameCount().load(); }

private:
    static std::atomic<int>& renameCount() { static std::atomic<int> n { 0 }; return n; }
    static std::atomic<int>& writeCount() { static std::atomic<int> n { 0 }; return n; }

    static int failWith (int error) { errno = error; return -1; }

    static QmSafeFileWriter::SystemCalls callsFor (Fault f)
    {
        auto calls = QmSafeFileWriter::realSystemCalls();

        calls.renameFile = [] (int folder, const char* from, const char* to)
        {
            ++renameCount();
            return QmSafeFileWriter::realSystemCalls().renameFile (folder, from, to);
        };

        switch (f)
        {
            case Fault::shortWrite:
                calls.writeBytes = [] (int fd, const void* d, size_t n) -> ssize_t
                { return ::write (fd, d, n > 1 ? n / 2 : n); };
                break;
            case Fault::noRoom:
                calls.writeBytes = [] (int fd, const void* d, size_t n) -> ssize_t
                { return ++writeCount() == 1 && n > 1 ? ::write (fd, d, n / 2) : (ssize_t) failWith (ENOSPC); };
                break;
            case Fault::noRoomForFolder:
                calls.makeDirectory = [] (int, const char*, mode_t) { return failWith (ENOSPC); };
                break;
            // Both still let a folder be read.
            case Fault::readOnly:
                calls.openFile = [] (int f, const char* p, int flags, mode_t m)
                { return (flags & O_CREAT) != 0 ? failWith (EROFS) : QmSafeFileWriter::realSystemCalls().openFile (f, p, flags, m); };
                calls.makeDirectory = [] (int, const char*, mode_t) { return failWith (EROFS); };
                break;
            case Fault::noPermission:
                calls.openFile = [] (int f, const char* p, int flags, mode_t m)
                { return (flags & O_CREAT) != 0 ? failWith (EACCES) : QmSafeFileWriter::realSystemCalls().openFile (f, p, flags, m); };
                calls.makeDirectory = [] (int, const char*, mode_t) { return failWith (EACCES); };
                break;
            case Fault::noPermissionToRead:
                calls.openFile = [] (int f, const char* p, int flags, mode_t m)
                { return (flags & O_DIRECTORY) != 0 ? failWith (EACCES) : QmSafeFileWriter::realSystemCalls().openFile (f, p, flags, m); };
                break;
            case Fault::syncFails:
                calls.syncFile = [] (int) { return failWith (EIO); };
                break;
            case Fault::cannotReplace:
                calls.renameFile = [] (int, const char*, const char*) { ++renameCount(); return failWith (EPERM); };
                break;
            case Fault::mountedOver:
                calls.renameFile = [] (int, const char*, const char*) { ++renameCount(); return failWith (EBUSY); };
                break;
        }

        return calls;
    }

    QmSafeFileWriter::SystemCalls installed;
    QmSafeFileWriter::ScopedSystemCalls scope { installed };
};
} // namespace qmtest
