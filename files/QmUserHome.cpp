/*
 * Puts both home candidates through one filter, trying the HOME text first and reading the user
 * database only when that text yields nothing; an empty File tells the caller that neither passed.
 */
#include "files/QmUserHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace
{
juce::File usable (const char* text)
{
    if (text == nullptr)
        return {};

    const juce::String path (juce::CharPointer_UTF8 { text });

    // Tested on the text, because juce::File would resolve a relative path against the working
    // directory; an empty string fails here too.
    if (! path.startsWithChar ('/'))
        return {};

    const juce::File folder (path);

    // "/", "//" and the like all name the root.
    if (folder.getFullPathName() == "/" || folder.getParentDirectory() == folder || ! folder.isDirectory())
        return {};

    return folder;
}

juce::String accountHome()
{
    std::vector<char> buffer (16384);
    passwd entry {};
    passwd* found = nullptr;

    if (::getpwuid_r (::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return {};

    // Copied into a String, since pw_dir points into the buffer that goes when this function
    // returns.
    return juce::String (juce::CharPointer_UTF8 { found->pw_dir });
}
} // namespace

juce::File QmUserHome::choose (const char* homeVariable, const char* accountHomeText)
{
    if (auto home = usable (homeVariable); home != juce::File())
        return home;

    return usable (accountHomeText);
}

juce::File QmUserHome::find()
{
    const char* home = std::getenv ("HOME");

    if (auto fromVariable = choose (home, nullptr); fromVariable != juce::File())
        return fromVariable;

    const auto account = accountHome();
    return choose (nullptr, account.isEmpty() ? nullptr : account.toRawUTF8());
}
