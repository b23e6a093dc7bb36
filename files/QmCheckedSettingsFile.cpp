#include "files/QmCheckedSettingsFile.h"

#include "files/QmBoundedFileReader.h"
#include "files/QmFolderWriters.h"
#include "files/QmQuotedText.h"

#include <cerrno>
#include <dirent.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <algorithm>
#include <utility>

namespace
{
using Reader = QmBoundedFileReader;

// The framework's names in the file.
constexpr const char* rootTag = "PROPERTIES";
constexpr const char* entryTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

// A copy moved aside that no notice has said yet, and one that a notice said.
constexpr mode_t unsaidMode = 0600;
constexpr mode_t saidMode = 0400;

enum class Rename { moved, taken, failed };

bool hasCopiesBeside (const juce::File& file)
{
    return file.getParentDirectory().isDirectory()
           && ! file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*").isEmpty();
}

bool isLinkRefusal (QmSafeFileWriter::Failure failure)
{
    using F = QmSafeFileWriter::Failure;
    return failure == F::linkInSharedFolder || failure == F::linkLeadsNowhere || failure == F::linkInCircle || failure == F::linkToFolder;
}

// Within the folder open as folderFd.
Rename renameWithoutReplacing (int folderFd, const char* from, const char* to)
{
#if defined(RENAME_NOREPLACE)
    if (::renameat2 (folderFd, from, folderFd, to, RENAME_NOREPLACE) == 0)
        return Rename::moved;

    if (errno == EEXIST)
        return Rename::taken;

    // Only a file system without the flag falls through to the plain rename.
    if (errno != EINVAL && errno != ENOSYS)
        return Rename::failed;
#endif

    struct stat info {};

    if (::fstatat (folderFd, to, &info, AT_SYMLINK_NOFOLLOW) == 0)
        return Rename::taken;

    return ::renameat (folderFd, from, folderFd, to) == 0 ? Rename::moved : Rename::failed;
}

// A file that is the user's and has no other name: the only kind whose permissions are set.
bool isUsersAlone (const struct stat& info)
{
    return S_ISREG (info.st_mode) && info.st_nlink == 1 && info.st_uid == ::getuid();
}

// Who besides the user and the system may write into the folder, as the folder rule words it
// ("its group "band" may write into it, and "sam" is in it"); empty where no one may.
juce::String otherWritersOf (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};

    if (fd < 0 || ::fstat (fd, &info) != 0)
    {
        if (fd >= 0)
            ::close (fd);

        return "who else may write into it could not be told";
    }

    const auto found = QmFolderWriters::findOtherWriters (fd, info);
    ::close (fd);
    return found.describe();
}
} // namespace

QmCheckedSettingsFile::~QmCheckedSettingsFile()
{
    replaceProperties (nullptr);
}

void QmCheckedSettingsFile::replaceProperties (std::unique_ptr<juce::PropertiesFile> next)
{
    // The framework writes pending changes as it closes a file, without looking at what is on
    // disk now; every write goes through reload instead.
    if (properties != nullptr)
        properties->setNeedsToBeSaved (false);

    properties = std::move (next);
}

void QmCheckedSettingsFile::open (const juce::PropertiesFile::Options& newOptions, const juce::File& file)
{
    options = newOptions;
    // Only reload's caller writes: the framework's own deferred save would not check first.
    options.millisecondsBeforeSaving = -1;
    path = file;
    placeOnDisk = file;
    replaceProperties (nullptr);
    writable = false;

    // Settings without a file: kept for the session, never written.
    if (path == juce::File())
        replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));

    reload();
}

bool QmCheckedSettingsFile::reload()
{
    if (path == juce::File())
        return false;

    // A link is followed as the writer follows it. One it refuses (leading nowhere, in a
    // circle, to a folder, or lying where others may change it) is the user's to mend: it is
    // neither read nor moved aside, the settings start from their defaults and each write
    // says why it was refused.
    juce::File resolved;
    auto found = QmSafeFileWriter::findFileToReplace (path, resolved);

    // A link that leads to a file this plug-in moved aside (and was stopped before it wrote the
    // new one) is filled in where it leads.
    if (found.failure == QmSafeFileWriter::Failure::linkLeadsNowhere && hasCopiesBeside (resolved))
    {
        found = {};
        newFileOwed = true;
    }

    placeOnDisk = found.wasOk() ? resolved : path;
    refusal = isLinkRefusal (found.failure) ? found : QmSafeFileWriter::Outcome();

    if (refusal.failed())
    {
        replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));
        writable = true;
        stuckReported = false;
        lastSeen = stampOnDisk();
        return true;
    }

    // Not the plug-in's, whatever it holds: never read, moved, changed or written.
    if (struct stat named {}; ::lstat (placeOnDisk.getFullPathName().toRawUTF8(), &named) == 0 && S_ISREG (named.st_mode)
                              && named.st_nlink > 1)
    {
        refusal.failure = QmSafeFileWriter::Failure::hardLinked;
        refusal.target = placeOnDisk;
        // Who may have put the link there: whoever else may write into its folder.
        refusal.detail = otherWritersOf (placeOnDisk.getParentDirectory());
        refusal.remedy = "a copy of its own in its place";
        replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));
        writable = false;
        stuckReported = false;
        lastSeen = stampOnDisk();
        return false;
    }

    // A write of this process not yet on the disk is the newest file there is.
    if (const auto pending = QmBackgroundFileWriter::shared().pendingText (placeOnDisk))
    {
        if (properties == nullptr || ! writable)
            replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));

        loadDocumentText (*pending);
        writable = true;
        stuckReported = false;
        lastSeen = stampOnDisk();
        return true;
    }

    struct stat checked {};
    const bool statted = ::stat (placeOnDisk.getFullPathName().toRawUTF8(), &checked) == 0;

    if (const auto problem = findProblem (placeOnDisk); problem.isNotEmpty())
    {
        const auto intro = "The settings file could not be read: " + problem + ".\n";
        const auto kept = moveAside (placeOnDisk, juce::Time::getCurrentTime(), statted ? checked.st_ino : 0);

        if (kept != juce::File())
        {
            newFileOwed = true;

            // A copy the others cannot tell from one already said is said by this process.
            struct stat info {};
            if (::lstat (kept.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode)
                || (info.st_mode & 07777) != unsaidMode)
                *notice = intro + "Default settings are used. The old file is kept as\n" + QmQuotedText::name (kept.getFileName())
                         + "\nin " + QmQuotedText::path (kept.getParentDirectory());
        }
        // Another instance may have moved it first.
        else if (findProblem (placeOnDisk).isNotEmpty())
        {
            if (! stuckReported)
                *notice = intro + "Default settings are used, and they are not saved\nwhile it is in the way:\n"
                         + QmQuotedText::path (placeOnDisk);

            stuckReported = true;

            // Never parsed, never written: a properties object without a file.
            if (properties == nullptr)
                replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));

            writable = false;
            return false;
        }
    }

    stuckReported = false;

    if (properties == nullptr || ! writable || properties->getFile() != placeOnDisk)
    {
        replaceProperties (std::make_unique<juce::PropertiesFile> (placeOnDisk, options));
    }
    else
    {
        properties->clear();
        properties->reload();
        // What it holds is what is on disk.
        properties->setNeedsToBeSaved (false);
    }

    writable = true;
    lastSeen = stampOnDisk();
    return true;
}

void QmCheckedSettingsFile::loadDocumentText (const juce::String& text)
{
    // Read back as the framework reads its own file.
    properties->clear();

    if (auto document = juce::parseXMLIfTagMatches (text, rootTag))
    {
        auto& all = properties->getAllProperties();

        for (const auto* entry : document->getChildWithTagNameIterator (entryTag))
        {
            const auto name = entry->getStringAttribute (nameAttribute);

            if (name.isNotEmpty())
                all.set (name, entry->getFirstChildElement() != nullptr
                                   ? entry->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                   : entry->getStringAttribute (valueAttribute));
        }
    }

    properties->setNeedsToBeSaved (false);
}

QmCheckedSettingsFile::DiskStamp QmCheckedSettingsFile::stampOnDisk() const
{
    struct stat info {};

    if (path == juce::File() || ::stat (placeOnDisk.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return { info.st_ino, info.st_size, (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec };
}

void QmCheckedSettingsFile::refreshIfChanged()
{
    if (path != juce::File() && stampOnDisk() != lastSeen)
        reload();
}

void QmCheckedSettingsFile::waitForSaves() const
{
    if (placeOnDisk != juce::File())
        QmBackgroundFileWriter::shared().waitFor (placeOnDisk);
}

void QmCheckedSettingsFile::save (QmBackgroundFileWriter::Done done)
{
    if (properties == nullptr || ! writable || path == juce::File())
    {
        QmSafeFileWriter::Outcome refused;
        refused.failure = path == juce::File() ? QmSafeFileWriter::Failure::noName : QmSafeFileWriter::Failure::otherAtTarget;
        refused.target = path;

        if (done != nullptr)
            done (refused);
        return;
    }

    properties->setNeedsToBeSaved (false);
    newFileOwed = false;
    QmBackgroundFileWriter::shared().write (placeOnDisk, toDocumentText (*properties), std::move (done), newFileMode);
}

QmSettingsNotice QmCheckedSettingsFile::claimNotice()
{
    refreshIfChanged();

    QmSettingsNotice said;

    // Kept in the file by an earlier version.
    if (properties != nullptr && writable && properties->containsKey (noticeKey))
    {
        said.add (properties->getValue (noticeKey));
        properties->removeValue (noticeKey);
        save();
    }

    // Only this process can say it: kept for the next editor when this one does not show it.
    if (notice->isNotEmpty())
    {
        const auto text = std::exchange (*notice, {});
        said.add (text, [kept = notice, text] (bool shown)
                  {
                      if (! shown && kept->isEmpty())
                          *kept = text;
                  });
    }

    if (path != juce::File())
    {
        const auto problemOf = [] (const juce::File& copy) { return findProblem (copy); };
        auto here = std::make_shared<ClaimedCopies> (claimUnsaidCopies (placeOnDisk));
        said.add (copiesNotice (*here, problemOf), [here] (bool shown) { shown ? here->markSaid() : here->release(); });

        if (placeOnDisk != path)
        {
            const int room = juce::jmax (0, maxNamedCopies - here->getFiles().size());
            auto beside = std::make_shared<ClaimedCopies> (claimUnsaidCopies (path, room));
            said.add (copiesNotice (*beside, problemOf), [beside] (bool shown) { shown ? beside->markSaid() : beside->release(); });
        }
    }

    return said;
}

juce::String QmCheckedSettingsFile::copiesNotice (const ClaimedCopies& copies,
                                                  const std::function<juce::String (const juce::File&)>& problemOf)
{
    const auto& files = copies.getFiles();

    if (files.isEmpty())
        return {};

    const auto folder = QmQuotedText::path (files.getFirst().getParentDirectory());

    if (files.size() == 1 && copies.getNumLeft() == 0)
    {
        const auto problem = problemOf (files.getFirst());
        return "The settings file could not be read" + (problem.isNotEmpty() ? ": " + problem : juce::String()) + ".\n"
               + "Default settings were used. The old file is kept as\n" + QmQuotedText::name (files.getFirst().getFileName())
               + "\nin " + folder;
    }

    // One line per copy named, its reason beside it; the folder once, at the end.
    juce::StringArray named;

    for (const auto& copy : files)
    {
        const auto problem = problemOf (copy);
        named.add (QmQuotedText::name (copy.getFileName()) + (problem.isNotEmpty() ? " (" + problem + ")" : juce::String()));
    }

    const auto where = copies.getNumLeft() > 0 ? "and " + juce::String (copies.getNumLeft()) + " more in " : juce::String ("in ");
    return "The settings file could not be read.\nDefault settings were used. The old files are kept as\n"
           + named.joinIntoString (",\n") + "\n" + where + folder;
}

juce::String QmCheckedSettingsFile::toDocumentText (juce::PropertySet& settings)
{
    juce::XmlElement document (rootTag);
    const auto& all = settings.getAllProperties();
    const auto& keys = all.getAllKeys();
    const auto& values = all.getAllValues();

    for (int i = 0; i < all.size(); ++i)
    {
        auto* entry = document.createNewChildElement (entryTag);
        entry->setAttribute (nameAttribute, keys[i]);

        // The framework stores a value that is an XML document as an element of its own;
        // only values that passed isSafeValue reach this.
        if (auto inner = values[i].trimStart().startsWithChar ('<') ? juce::parseXML (values[i]) : nullptr)
            entry->addChildElement (inner.release());
        else
            entry->setAttribute (valueAttribute, values[i]);
    }

    return document.toString();
}

juce::String QmCheckedSettingsFile::findProblem (const juce::File& file)
{
    auto why = Reader::Problem::none;
    const auto root = Reader::readXml (file, maxBytes, &why);

    if (why == Reader::Problem::missing)
        return {};

    if (root == nullptr)
        return Reader::describe (why);

    // Another root would send the framework on to its binary formats. (This one means that
    // the text starts with '<', which neither format's magic number does.)
    if (! root->hasTagName (rootTag))
        return "it is not a settings file";

    if (root->getNumChildElements() > maxEntries)
        return "it holds too many entries";

    for (const auto* entry : root->getChildWithTagNameIterator (entryTag))
        if (! isSafeValue (entry->getStringAttribute (valueAttribute)))
            return "it holds a value that cannot be read safely";

    return {};
}

bool QmCheckedSettingsFile::isSafeValue (const juce::String& value)
{
    if (! value.trimStart().startsWithChar ('<'))
        return true;

    const auto problem = Reader::checkXml (value);
    return problem == Reader::Problem::none || problem == Reader::Problem::noElement;
}

juce::File QmCheckedSettingsFile::moveAside (const juce::File& file, juce::Time when, ino_t checkedInode)
{
    const auto fileName = file.getFileName();
    const auto copyName = fileName + ".unreadable-" + when.formatted ("%Y-%m-%d_%H-%M-%S");
    const auto* name = fileName.toRawUTF8();

    // The folder and the file, each opened once: what is checked below is what is marked and
    // moved, whatever is put at their names meanwhile.
    const int folderFd = ::open (file.getParentDirectory().getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);

    if (folderFd < 0)
        return {};

    int fd = ::openat (folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

    // One that may not be read is still looked at, if not marked.
    if (fd < 0)
        fd = ::openat (folderFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);

    struct stat held {};
    const bool isHeld = fd >= 0 && ::fstat (fd, &held) == 0;

    const auto done = [&] (juce::File result)
    {
        if (fd >= 0)
            ::close (fd);
        ::close (folderFd);
        return result;
    };

    // Another name as well: it may be another file of the user's, and it stays as it is.
    if (isHeld && S_ISREG (held.st_mode) && held.st_nlink > 1)
        return done ({});

    // Marked as not yet said before it moves: a kill between the two leaves a bad file in
    // place, which the next start moves again.
    if (isHeld && isUsersAlone (held))
        ::fchmod (fd, unsaidMode);

    // The file that must be the one moved: the one checked, or else the one held.
    const ino_t expected = checkedInode != 0 ? checkedInode : isHeld ? held.st_ino : 0;

    for (int n = 1; n <= 100; ++n)
    {
        const auto target = n == 1 ? copyName : copyName + "-" + juce::String (n);
        const auto* targetName = target.toRawUTF8();

        switch (renameWithoutReplacing (folderFd, name, targetName))
        {
            case Rename::moved:
            {
                struct stat moved {};

                if (expected == 0 || ::fstatat (folderFd, targetName, &moved, AT_SYMLINK_NOFOLLOW) != 0 || moved.st_ino == expected)
                    return done (file.getSiblingFile (target));

                // Another process wrote a good file over the bad one after it was checked: put
                // it back; when a newer one stands there already, this one is an older good
                // file, not a copy to keep.
                if (renameWithoutReplacing (folderFd, targetName, name) != Rename::moved)
                    ::unlinkat (folderFd, targetName, 0);
                return done ({});
            }
            case Rename::failed: return done ({});
            case Rename::taken:  break;
        }
    }

    return done ({});
}

QmCheckedSettingsFile::ClaimedCopies::~ClaimedCopies()
{
    release();
}

QmCheckedSettingsFile::ClaimedCopies::ClaimedCopies (ClaimedCopies&& other) noexcept
    : files (std::move (other.files)), handles (std::exchange (other.handles, {})), numLeft (other.numLeft)
{
}

QmCheckedSettingsFile::ClaimedCopies& QmCheckedSettingsFile::ClaimedCopies::operator= (ClaimedCopies&& other) noexcept
{
    if (this != &other)
    {
        release();
        files = std::move (other.files);
        handles = std::exchange (other.handles, {});
        numLeft = other.numLeft;
    }

    return *this;
}

void QmCheckedSettingsFile::ClaimedCopies::markSaid()
{
    for (const int fd : handles)
        ::fchmod (fd, saidMode);

    release();
}

void QmCheckedSettingsFile::ClaimedCopies::release()
{
    // Closing the last handle ends the lock.
    for (const int fd : std::exchange (handles, {}))
        ::close (fd);
}

QmCheckedSettingsFile::ClaimedCopies QmCheckedSettingsFile::claimUnsaidCopies (const juce::File& file, int maxCopies)
{
    ClaimedCopies claimed;
    const auto folder = file.getParentDirectory();
    const auto prefix = file.getFileName() + ".unreadable-";

    // Listed and opened through one descriptor of the folder.
    const int folderFd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folderFd < 0)
        return claimed;

    const int listed = ::dup (folderFd);
    auto* listing = listed >= 0 ? ::fdopendir (listed) : nullptr;

    if (listing == nullptr)
    {
        if (listed >= 0)
            ::close (listed);
        ::close (folderFd);
        return claimed;
    }

    struct Named
    {
        juce::String name, stamp;
        int number;
    };

    std::vector<Named> names;

    while (const auto* entry = ::readdir (listing))
    {
        const auto name = juce::String::fromUTF8 (entry->d_name);

        if (! name.startsWith (prefix))
            continue;

        // The date, then "-2", "-3", ... for copies made within the same second.
        const auto rest = name.substring (prefix.length());
        const auto stamp = rest.substring (0, 19);
        const auto suffix = rest.substring (19);
        names.push_back ({ name, stamp, suffix.startsWithChar ('-') ? suffix.substring (1).getIntValue() : 1 });
    }

    ::closedir (listing);
    std::sort (names.begin(), names.end(), [] (const Named& a, const Named& b)
               { return a.stamp != b.stamp ? a.stamp > b.stamp : a.number != b.number ? a.number > b.number : a.name > b.name; });

    for (const auto& named : names)
    {
        const auto copy = folder.getChildFile (named.name);
        const int fd = ::openat (folderFd, named.name.toRawUTF8(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);

        if (fd < 0)
            continue;

        struct stat info {};

        // Only what is the user's alone is marked: a copy's name linked to another file stays.
        if (::fstat (fd, &info) != 0 || ! isUsersAlone (info) || (info.st_mode & 07777) != unsaidMode)
        {
            ::close (fd);
            continue;
        }

        // Held until the notice is shown or dropped: another editor at the same moment skips it.
        if (claimed.files.size() < maxCopies && ::flock (fd, LOCK_EX | LOCK_NB) == 0)
        {
            // Said by another editor between the listing and the lock.
            if (::fstat (fd, &info) == 0 && (info.st_mode & 07777) == unsaidMode)
            {
                claimed.files.add (copy);
                claimed.handles.push_back (fd);
                continue;
            }
        }
        else if (claimed.files.size() >= maxCopies)
        {
            ++claimed.numLeft;
        }

        ::close (fd);
    }

    ::close (folderFd);
    return claimed;
}
