#include "gui/files/QmPresetFolder.h"

#include "FailingFileSystem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace
{
using Failure = QmSafeFileWriter::Failure;
} // namespace

// A preset folder is made when missing and used when it is a folder (also through a link);
// otherwise it is no folder, with the writer's reason and the place where it failed, and
// nothing is made in its place. ensure(), as the effect stores use it, asks only that it be made.
TEST (QmPresetFolder, isMadeOrSaysWhyNotAndWhere)
{
    qmtest::TempFolder temp { "qm-preset-folder" };
    ASSERT_TRUE (temp["real"].createDirectory());
    ASSERT_TRUE (temp["file"].replaceWithText ("x"));

    const std::pair<const char*, const char*> links[] = {
        { "linked", "real" }, { "nowhere", "gone/presets" }, { "circle", "circle" },
    };

    for (const auto& [link, to] : links)
        ASSERT_EQ (::symlink (to, temp[link].getFullPathName().toRawUTF8()), 0) << link;

    struct Case
    {
        const char* path;
        bool unreadable;
        Failure failure;
        const char* place;   // where it failed, relative to the folder
        bool ensured;        // what ensure() gives
    };

    const Case cases[] = {
        { "real", false, Failure::none, nullptr, true },
        { "linked", false, Failure::none, nullptr, true },
        { "new/deeper", false, Failure::none, nullptr, true },
        { "nowhere", false, Failure::linkLeadsNowhere, "nowhere", false },
        { "nowhere/sub", false, Failure::linkLeadsNowhere, "nowhere", false },
        { "circle", false, Failure::linkInCircle, "circle", false },
        { "file", false, Failure::fileInPlaceOfFolder, "file", false },
        { "file/sub", false, Failure::fileInPlaceOfFolder, "file", false },
        { "real", true, Failure::noPermissionToRead, "real", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + (c.unreadable ? ", unreadable" : ""));
        const auto path = temp[c.path].getFullPathName();
        std::optional<qmtest::FailingFileSystem> unreadable;

        if (c.unreadable)
            unreadable.emplace (qmtest::FailingFileSystem::Fault::noPermissionToRead);

        const auto checked = QmPresetFolder::ensureWithReason (path);
        EXPECT_EQ (checked.problem.failure, c.failure);

        if (c.failure == Failure::none)
        {
            EXPECT_EQ (checked.folder, temp[c.path]);
            EXPECT_TRUE (temp[c.path].isDirectory());
        }
        else
        {
            EXPECT_EQ (checked.folder, juce::File());
            EXPECT_EQ (checked.problem.target, temp[c.place]);
        }

        EXPECT_EQ (QmPresetFolder::ensure (path), c.ensured ? temp[c.path] : juce::File());
    }

    EXPECT_FALSE (temp["gone"].exists()) << "nothing made where a link leads nowhere";
    EXPECT_TRUE (temp["file"].existsAsFile());

    for (const auto* path : { "", "relative/presets" })
    {
        const auto checked = QmPresetFolder::ensureWithReason (path);
        EXPECT_EQ (checked.folder, juce::File()) << path;
        EXPECT_TRUE (checked.problem.wasOk()) << "no place to tell of: " << path;
    }
}
