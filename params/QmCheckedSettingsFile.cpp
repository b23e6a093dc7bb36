#include "params/QmCheckedSettingsFile.h"

#include "params/QmBoundedFileReader.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace
{
using Reader = QmBoundedFileReader;

// The framework's names in the file.
constexpr const char* rootTag = "PROPERTIES";
constexpr const char* entryTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

enum class Rename { moved, taken, failed };

Rename renameWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto* source = from.getFullPathName().toRawUTF8();
    const auto* target = to.getFullPathName().toRawUTF8();

#if defined(RENAME_NOREPLACE)
    if (::renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return Rename::moved;

    if (errno == EEXIST)
        return Rename::taken;

    // Only a file system without the flag falls through to the plain rename.
    if (errno != EINVAL && errno != ENOSYS)
        return Rename::failed;
#endif

    namespace fs = std::filesystem;
    std::error_code error;

    if (fs::exists (fs::symlink_status (fs::path (target), error)))
        return Rename::taken;

    return std::rename (source, target) == 0 ? Rename::moved : Rename::failed;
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

    if (const auto problem = findProblem (path); problem.isNotEmpty())
    {
        const auto intro = "The settings file could not be read: " + problem + ".\n";
        const auto kept = moveAside (path, juce::Time::getCurrentTime());

        if (kept != juce::File())
        {
            notice = intro + "Default settings are used. The old file is kept as\n" + kept.getFileName() + "\nin "
                     + kept.getParentDirectory().getFullPathName();
            noticeStored = false;
        }
        // Another instance may have moved it first.
        else if (findProblem (path).isNotEmpty())
        {
            if (! stuckReported)
            {
                notice = intro + "Default settings are used, and they are not saved\nwhile it is in the way:\n"
                         + path.getFullPathName();
                noticeStored = false;
            }

            stuckReported = true;

            // Never parsed, never written: a properties object without a file.
            if (properties == nullptr)
                replaceProperties (std::make_unique<juce::PropertiesFile> (juce::File(), options));

            writable = false;
            return false;
        }
    }

    stuckReported = false;

    if (properties == nullptr || ! writable)
    {
        replaceProperties (std::make_unique<juce::PropertiesFile> (path, options));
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

QmCheckedSettingsFile::DiskStamp QmCheckedSettingsFile::stampOnDisk() const
{
    struct stat info {};

    if (path == juce::File() || ::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return { info.st_ino, info.st_size, (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec };
}

void QmCheckedSettingsFile::refreshIfChanged()
{
    if (path != juce::File() && stampOnDisk() != lastSeen)
        reload();
}

QmSafeFileWriter::Outcome QmCheckedSettingsFile::save()
{
    if (properties == nullptr || ! writable || path == juce::File())
    {
        QmSafeFileWriter::Outcome refused;
        refused.failure = path == juce::File() ? QmSafeFileWriter::Failure::noName : QmSafeFileWriter::Failure::otherAtTarget;
        refused.target = path;
        return refused;
    }

    const bool storesNotice = notice.isNotEmpty() && ! noticeStored;

    if (storesNotice)
        properties->setValue (noticeKey, notice);

    const auto outcome = QmSafeFileWriter::writeText (path, toDocumentText (*properties));

    if (outcome.wasOk())
    {
        properties->setNeedsToBeSaved (false);
        noticeStored = noticeStored || storesNotice;
        lastSeen = stampOnDisk();
    }
    else if (storesNotice)
    {
        // Not on disk: the notice stays this object's own to give.
        properties->removeValue (noticeKey);
    }

    return outcome;
}

juce::String QmCheckedSettingsFile::takeNotice()
{
    refreshIfChanged();

    if (properties != nullptr && properties->containsKey (noticeKey))
    {
        const auto stored = properties->getValue (noticeKey);
        properties->removeValue (noticeKey);
        // Said here: gone from the file, so no other editor says it again. A file that cannot
        // be written keeps it, and another editor may say it too.
        save();
        notice.clear();
        noticeStored = false;
        return stored;
    }

    // Stored once, then taken out of the file by another instance's editor.
    if (noticeStored)
    {
        notice.clear();
        noticeStored = false;
    }

    return std::exchange (notice, {});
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

juce::File QmCheckedSettingsFile::moveAside (const juce::File& file, juce::Time when)
{
    const auto name = file.getFileName() + ".unreadable-" + when.formatted ("%Y-%m-%d_%H-%M-%S");

    for (int n = 1; n <= 100; ++n)
    {
        const auto target = file.getSiblingFile (n == 1 ? name : name + "-" + juce::String (n));

        switch (renameWithoutReplacing (file, target))
        {
            case Rename::moved:  return target;
            case Rename::failed: return {};
            case Rename::taken:  break;
        }
    }

    return {};
}
