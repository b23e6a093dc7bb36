/*
 * Reads a folder tree once, in the constructor, into a vector of folders that refer to their
 * sub-folders by index; the layouts then work from that snapshot without reading the disk again.
 * walk goes through the tree level by level, with readFolder supplying one directory at a time and
 * device and inode telling real folders apart. nestedList and flatList pass files to a Listing,
 * which numbers menu items by the length of the list so far, so ids and returned entries stay in
 * step. arrowIndex needs only such a list and answers with 1-based positions.
 */
#include "gui/files/QmPresetFolderWalk.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace
{
// The real folder behind a path, links resolved: device and inode.
using FolderId = std::pair<dev_t, ino_t>;

// stat follows links, so a link and its target give the same id, which is how walk notices
// repeats. On failure id is left as it was.
bool folderIdOf (const juce::File& folder, FolderId& id)
{
    struct stat info {};

    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return false;

    id = { info.st_dev, info.st_ino };
    return true;
}

bool isHidden (const juce::File& f)
{
    return f.getFileName().startsWithChar ('.');
}

struct ChildFolder
{
    juce::File path;
    FolderId id;
    bool isLink;
};

// One folder's entries straight from the directory stream: its type comes with the name, so
// only links and folders cost a look-up (this runs at every arrow press).
void readFolder (const juce::File& folder, const juce::String& extension, bool wantFolders,
                 std::vector<ChildFolder>& folders, std::vector<juce::File>& files)
{
    DIR* dir = ::opendir (folder.getFullPathName().toRawUTF8());

    // A folder that cannot be opened adds no entries but keeps its own place in the walk, so it
    // shows as empty.
    if (dir == nullptr)
        return;

    auto prefix = folder.getFullPathName();

    if (! prefix.endsWithChar ('/'))
        prefix += "/";

    while (const auto* entry = ::readdir (dir))
    {
        const char* name = entry->d_name;

        // Only "." and ".." are dropped here. Other dot names go on, because hidden files are kept
        // for the flat layout's sub-menus.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;

        const bool isLink = entry->d_type == DT_LNK;
        bool isFolder = entry->d_type == DT_DIR, isFile = entry->d_type == DT_REG;
        struct stat info {};
        bool haveInfo = false;

        // Some file systems do not report a type, so those entries need a look-up just as links
        // do.
        if (isLink || entry->d_type == DT_UNKNOWN)
        {
            // Links are followed; a dangling one is neither.
            if (::fstatat (::dirfd (dir), name, &info, 0) != 0)
                continue;

            haveInfo = true;
            isFolder = S_ISDIR (info.st_mode);
            isFile = S_ISREG (info.st_mode);
        }

        const auto nameText = juce::String::fromUTF8 (name);

        if (isFolder)
        {
            // At the depth limit this also saves the look-up for each plain folder.
            if (! wantFolders || name[0] == '.')
                continue;

            // The directory stream gave the type but not the device, and walk needs both device
            // and inode.
            if (! haveInfo && ::fstatat (::dirfd (dir), name, &info, 0) != 0)
                continue;

            folders.push_back ({ juce::File (prefix + nameText), { info.st_dev, info.st_ino }, isLink });
        }
        else if (isFile && nameText.endsWith (extension))
        {
            files.emplace_back (prefix + nameText);
        }
    }

    ::closedir (dir);
}

// Enabled also when empty, which addSubMenu would disable: an empty folder still shows.
void addFolderMenu (juce::PopupMenu& menu, const juce::File& folder, juce::PopupMenu&& subMenu)
{
    juce::PopupMenu::Item item (folder.getFileName());
    item.subMenu = std::make_unique<juce::PopupMenu> (std::move (subMenu));
    item.isEnabled = true;
    menu.addItem (std::move (item));
}
} // namespace

// Collects the files of one layout in item order. It holds tickedPath by reference, so it must not
// outlive the call that made it.
struct QmPresetFolderWalk::Listing
{
    int firstId;
    const juce::String& tickedPath;
    juce::StringArray files;
    bool ticked = false;

    void add (const juce::File& file, juce::PopupMenu* menu)
    {
        const auto path = file.getFullPathName();

        if (menu != nullptr)
        {
            const bool tick = ! ticked && tickedPath.isNotEmpty() && path == tickedPath;
            ticked = ticked || tick;
            // The id is taken before the path is added: with firstId 100 and two files listed, the
            // next item gets 102 and its path lands at index 2.
            menu->addItem (firstId + files.size(), file.getFileNameWithoutExtension(), true, tick);
        }

        files.add (path);
    }
};

QmPresetFolderWalk::QmPresetFolderWalk (const juce::File& root, const juce::String& extensionToList)
    : extension (extensionToList)
{
    walk (root);
}

void QmPresetFolderWalk::walk (const juce::File& root)
{
    std::set<FolderId> seen;
    FolderId rootId {};

    if (! folderIdOf (root, rootId))
        return;

    // The root is marked first, so a link leading back to it is refused like any other repeat.
    seen.insert (rootId);
    folders.push_back ({ root, 0, {}, {} });
    int numFiles = 0;

    // Breadth-first, so every real folder is first met at its shallowest place; the layouts
    // put the folders in their own order afterwards.
    for (size_t next = 0; next < folders.size(); ++next)
    {
        // Read folders[next] by index throughout this loop: the push_back below may move the
        // vector's storage, and a reference kept across it would dangle. Folders at depth 16 still
        // list their files, but not their sub-folders.
        const int depth = folders[next].depth;
        const bool wantFolders = depth < maxDepth;
        std::vector<ChildFolder> children;
        std::vector<juce::File> files;

        readFolder (folders[next].path, extension, wantFolders, children, files);

        // Sorted before the cut, so the files left out are the last in path order and not
        // whichever the directory stream gave last. With 16380 files counted and 10 here, 4 are
        // kept.
        std::sort (files.begin(), files.end());
        files.resize (juce::jmin (files.size(), (size_t) (maxFiles - numFiles)));
        numFiles += (int) files.size();
        folders[next].files = std::move (files);

        // A folder reached both by its own name and through a link is listed under its own name.
        std::stable_partition (children.begin(), children.end(), [] (const ChildFolder& c) { return ! c.isLink; });
        std::vector<int> accepted;

        for (const auto& child : children)
        {
            // The limit is tested before the insert, so a folder that is not listed is not marked
            // as seen.
            if ((int) folders.size() >= maxFolders || ! seen.insert (child.id).second)
                continue;

            // The size before the push_back is the index the new folder gets.
            accepted.push_back ((int) folders.size());
            folders.push_back ({ child.path, depth + 1, {}, {} });
        }

        // Directory order is arbitrary and links were moved to the back, so the accepted folders
        // still need sorting by path.
        std::sort (accepted.begin(), accepted.end(),
                   [this] (int a, int b) { return folders[(size_t) a].path < folders[(size_t) b].path; });
        folders[next].subFolders = std::move (accepted);
    }
}

void QmPresetFolderWalk::addNested (int folder, juce::PopupMenu* menu, Listing& listing) const
{
    const auto& f = folders[(size_t) folder];

    for (const int sub : f.subFolders)
    {
        juce::PopupMenu subMenu;
        // Recursion goes on without a menu too, so the list is the same either way. For A/x.zip
        // beside y.zip, x comes first and y second.
        addNested (sub, menu != nullptr ? &subMenu : nullptr, listing);

        if (menu != nullptr)
            addFolderMenu (*menu, folders[(size_t) sub].path, std::move (subMenu));
    }

    for (const auto& file : f.files)
        if (! isHidden (file))
            listing.add (file, menu);
}

juce::StringArray QmPresetFolderWalk::nestedList (juce::PopupMenu* menu, int firstId, const juce::String& tickedPath) const
{
    Listing listing { firstId, tickedPath, {} };

    if (! folders.empty())
        addNested (0, menu, listing);

    return listing.files;
}

juce::StringArray QmPresetFolderWalk::flatList (juce::PopupMenu* menu, int firstId, const juce::String& tickedPath) const
{
    Listing listing { firstId, tickedPath, {} };

    if (folders.empty())
        return {};

    std::vector<int> order;

    // Starts at 1 because the root's own files are added last, at the first level.
    for (int i = 1; i < (int) folders.size(); ++i)
        order.push_back (i);

    // The walk stored folders level by level, as a, b, a/c; path order makes that a, a/c, b.
    std::sort (order.begin(), order.end(),
               [this] (int a, int b) { return folders[(size_t) a].path < folders[(size_t) b].path; });

    for (const int i : order)
    {
        juce::PopupMenu subMenu;

        for (const auto& file : folders[(size_t) i].files)
            listing.add (file, menu != nullptr ? &subMenu : nullptr);

        if (menu != nullptr)
            addFolderMenu (*menu, folders[(size_t) i].path, std::move (subMenu));
    }

    for (const auto& file : folders[0].files)
        if (! isHidden (file))
            listing.add (file, menu);

    return listing.files;
}

int QmPresetFolderWalk::arrowIndex (const juce::StringArray& files, const juce::String& currentFile, bool next)
{
    const int n = files.size();

    // With 5 files, next gives 1 and previous gives 4. An empty list gives 0 both ways.
    if (currentFile.isEmpty())
        return next ? juce::jmin (1, n) : juce::jmax (0, n - 1);

    if (n == 0)
        return 0;

    const int i = files.indexOf (currentFile);

    if (i < 0)
        return 1;

    // i counts from 0 and the answer from 1, so the next entry is i + 2 and the previous one is i.
    // With 3 files, next from the last gives 1 and previous from the first gives 3.
    if (next)
        return i + 1 < n ? i + 2 : 1;

    return i > 0 ? i : n;
}
