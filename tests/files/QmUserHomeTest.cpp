/*
 * Tests how QmUserHome::choose picks between a preferred path and a fallback, both passed as C
 * strings that may be null.
 */
#include "files/QmUserHome.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <utility>

TEST (QmUserHome, anEmptyRelativeMissingOrRootHomeFallsBackToTheAccountsHome)
{
    qmtest::TempHome home;
    const auto account = home.dir().getChildFile ("account");
    // The folder must really exist, because a missing fallback yields an empty File, as the last
    // check expects.
    ASSERT_TRUE (account.createDirectory());
    // Named strings keep the storage alive that the toRawUTF8() pointers refer to until the last
    // call.
    const auto accountPath = account.getFullPathName();
    const auto variablePath = home.dir().getFullPathName();

    const std::pair<const char*, juce::File> cases[] = {
        { variablePath.toRawUTF8(), home.dir() },
        { nullptr, account },
        { "", account },
        { "relative/home", account },
        { "/no/such/folder", account },
        { "/", account },
        { "//", account },
    };

    for (const auto& [variable, expected] : cases)
        EXPECT_EQ (QmUserHome::choose (variable, accountPath.toRawUTF8()), expected) << (variable != nullptr ? variable : "(unset)");

    // The fallback is vetted too: root, null or missing gives an empty File.
    EXPECT_EQ (QmUserHome::choose ("", "/"), juce::File()) << "never the root";
    EXPECT_EQ (QmUserHome::choose (nullptr, nullptr), juce::File());
    EXPECT_EQ (QmUserHome::choose ("", "/no/such/folder"), juce::File());
}
