#include <gtest/gtest.h>

#include "files/QmQuotedText.h"
#include "files/QmSafeFileWriter.h"

// Names and paths quoted in the plug-in's own texts stand as isolates where they could turn
// the text around them, and as they are everywhere else.
namespace
{
const juce::String fsi = juce::String::charToString (QmQuotedText::firstStrongIsolate);
const juce::String pdi = juce::String::charToString (QmQuotedText::popDirectionalIsolate);

juce::String u (const char* utf8)
{
    return juce::String::fromUTF8 (utf8);
}

juce::String isolated (const juce::String& name)
{
    return fsi + name + pdi;
}

// Where the isolates' marks stand in a text, and what each holds.
juce::StringArray isolatesIn (const juce::String& text)
{
    juce::StringArray found;
    int from = 0;

    while ((from = text.indexOf (from, fsi)) >= 0)
    {
        const int to = text.indexOf (from, pdi);
        found.add (text.substring (from + 1, to));
        from = to + 1;
    }

    return found;
}
} // namespace

TEST (QmQuotedText, isolatesOnlyNamesThatCanTurnText)
{
    struct Case
    {
        const char* what;
        juce::String name, quoted;
    };

    const juce::String hebrew = u ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), arabic = u ("\xd9\x85\xd9\x84\xd9\x81"),
                       override = u ("\xe2\x80\xae"), rtlMark = u ("\xe2\x80\x8f");
    const Case cases[] = {
        { "plain Latin stays as it is", "My Presets", "My Presets" },
        { "other scripts read left to right stay too", u ("\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9 Caf\xc3\xa9"),
          u ("\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9 Caf\xc3\xa9") },
        { "Hebrew", hebrew, isolated (hebrew) },
        { "Arabic among Latin", "Bass " + arabic, isolated ("Bass " + arabic) },
        { "a right-to-left override", "gnp." + override + "exe", isolated ("gnp." + override + "exe") },
        { "a right-to-left mark alone", "a" + rtlMark, isolated ("a" + rtlMark) },
        { "a pop that would close the isolate early is left out", "a" + pdi + override + "b", isolated ("a" + override + "b") },
        { "an isolate the name leaves open is closed", u ("a\xe2\x81\xa7") + hebrew, isolated (u ("a\xe2\x81\xa7") + hebrew + pdi) },
        { "a line break never breaks the message", "two\nlines", u ("two\xef\xbf\xbdlines") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (QmQuotedText::name (c.name), c.quoted);
    }
}

// A path is quoted folder by folder: its separators stay outside, so its folders keep their
// order, and only the folders that need it stand in isolates.
TEST (QmQuotedText, aPathIsQuotedFolderByFolder)
{
    const juce::String first = u ("\xd7\xa8\xd7\x90\xd7\xa9\xd7\x95\xd7\x9f"), second = u ("\xd7\xa9\xd7\xa0\xd7\x99");
    const auto twoInARow = "/home/" + first + "/" + second + "/QM-Plugins";
    EXPECT_EQ (QmQuotedText::path (twoInARow), "/home/" + isolated (first) + "/" + isolated (second) + "/QM-Plugins");

    const auto spoof = "/home/ann/evil" + u ("\xe2\x80\xae") + "gnp.exe/QM-Plugins";
    EXPECT_EQ (QmQuotedText::path (juce::File (spoof)), "/home/ann/" + isolated ("evil" + u ("\xe2\x80\xae") + "gnp.exe") + "/QM-Plugins");

    const juce::String plain ("/home/ann/.config/QM-Plugins/QM-MidiFX/Note Echo/My preset.midifxnecho");
    EXPECT_EQ (QmQuotedText::path (plain), plain) << "character for character";
}

// The messages built on a writer's failure keep their own words outside every isolate, and the
// path's folders in order, whatever the folders hold.
TEST (QmQuotedText, aFailureMessageKeepsItsWordsAndThePathsOrder)
{
    const juce::String override = u ("\xe2\x80\xae"), first = u ("\xd7\xa8\xd7\x90\xd7\xa9"), second = u ("\xd7\xa9\xd7\xa0\xd7\x99");

    struct Case
    {
        const char* what;
        juce::String path;
        juce::StringArray isolates;
    };

    const Case cases[] = {
        { "a folder holding an override", "/home/ann/a" + override + "b/Presets/Bass.zip", { "a" + override + "b" } },
        { "two right-to-left folders in a row", "/home/" + first + "/" + second + "/Bass.zip", { first, second } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        QmSafeFileWriter::Outcome outcome;
        outcome.failure = QmSafeFileWriter::Failure::readOnly;
        outcome.target = juce::File (c.path);
        const auto message = outcome.explain ("Preset could not be saved");
        const auto lines = juce::StringArray::fromLines (message);

        ASSERT_EQ (lines.size(), 3);
        EXPECT_EQ (lines[0], "Preset could not be saved:");
        EXPECT_EQ (lines[1], "the disk is read-only:");
        EXPECT_EQ (isolatesIn (message), c.isolates) << "isolates around exactly those folders";
        EXPECT_EQ (lines[2].removeCharacters (fsi + pdi), c.path) << "the folders in the path's order";
        EXPECT_EQ (juce::StringArray::fromTokens (lines[2], "/", {}).size(), juce::StringArray::fromTokens (c.path, "/", {}).size())
            << "every separator outside the isolates";
    }
}
