/*
 * Checks how a message is split into lines and how a message window places them. The first three
 * tests call QmMessageLines directly with a 12-point font and compare the strings and widths that
 * come back. The last builds windows from short messages, long paths and worded write failures,
 * sizes them for five editor heights and checks the nesting: lines within the text area, text area
 * within the box, box within the window. Widths are measured with the font
 * QmMessageWindow::textFont gives, so a result depends on the look-and-feel that is held during
 * the test.
 */
#include "gui/base/QmMessageLines.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "params/PluginSettingState.h"
#include "files/QmQuotedText.h"
#include "recorder/QmPelo2_TakesFolder.h"

#include <gtest/gtest.h>

// A message's lines within a width: a path breaks between its folders, never inside an
// isolate; what is wider than the width alone keeps its start and end. And a message window
// keeps every line inside its box and its box inside the editor, whatever it quotes.
namespace
{
// QmQuotedText::name puts these two marks round a right-to-left name, so a line that holds as many
// of one as of the other has not cut a name in two.
const juce::String fsi = juce::String::charToString (QmQuotedText::firstStrongIsolate);
const juce::String pdi = juce::String::charToString (QmQuotedText::popDirectionalIsolate);
const juce::String ellipsis = juce::String::charToString (QmMessageLines::ellipsis);

juce::String u (const char* utf8)
{
    // The escapes are UTF-8 bytes; juce::String built straight from a char pointer expects plain
    // ASCII, so the conversion has to be named.
    return juce::String::fromUTF8 (utf8);
}

// A home as deep as some users' are: 150 characters.
juce::String longHome()
{
    // The fixed part is 63 characters long and 87 are added, which makes 150.
    return "/home/studio-network/users/a-rather-long-account-name/projects/" + juce::String::repeatedString ("x", 87);
}

int count (const juce::String& text, const juce::String& what)
{
    int n = 0;
    // The search goes on one character after the last hit, so the loop ends when indexOf returns
    // -1.
    for (int i = text.indexOf (what); i >= 0; i = text.indexOf (i + 1, what))
        ++n;
    return n;
}
} // namespace

TEST (QmMessageLines, aLongPathBreaksBetweenItsFoldersAndNeverInsideAnIsolate)
{
    // Declared first, so it stands before any font is measured and goes after everything else in
    // the test.
    QmDefaultLookAndFeelHolder defaultLook;
    const auto font = QmMessageWindow::textFont (12.0f);
    const auto hebrew = QmQuotedText::name (u ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"));

    struct Case
    {
        const char* what;
        juce::String line;
    };

    // Folders that each fit the narrowest width.
    const juce::String home ("/home/studio-network/users/a-long-account/projects/2026/sessions/drafts");
    // The second case has two isolated names in a row, each with a blank inside, so a break at
    // that blank would split an isolate.
    const Case cases[] = {
        { "a plain path", "in " + home + "/QM-Plugins" },
        { "a right-to-left folder with a blank inside", "in /home/ann/" + hebrew + "/" + hebrew + home + "/QM-Plugins" },
        { "a path alone on its line", home + "/.cache/QM-Pelorin2-takes" },
    };

    // Even at 400 the lines are long enough to break, which the check for more than one line
    // relies on.
    for (const float width : { 120.0f, 250.0f, 400.0f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " in " + juce::String (width));
            const auto lines = QmMessageLines::breakLines (c.line, font, width);
            EXPECT_GT (lines.size(), 1);
            // A break at a blank may swallow it, so blanks are taken out of both sides before they
            // are compared.
            EXPECT_EQ (lines.joinIntoString ("").removeCharacters (" "), c.line.removeCharacters (" ")) << "nothing lost, nothing added";

            for (int i = 0; i < lines.size(); ++i)
            {
                EXPECT_LE (font.getStringWidthFloat (lines[i]), width) << lines[i];
                EXPECT_EQ (count (lines[i], fsi), count (lines[i], pdi)) << "an isolate whole on one line: " << lines[i];

                // The first line may end at the blank after "in" and the last ends with the path
                // itself, so the separator is asked of the lines between them.
                if (i + 1 < lines.size() && i > 0)
                    EXPECT_TRUE (lines[i].endsWithChar ('/')) << "broken after a separator: " << lines[i];
            }
        }
}

TEST (QmMessageLines, whatIsWiderThanTheLineAloneKeepsItsStartAndEnd)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const auto font = QmMessageWindow::textFont (12.0f);
    // The name has 6 + 200 + 4 = 210 characters and no separator inside, so it cannot fit 150 and
    // has to be shortened in its middle.
    const auto folder = "start-" + juce::String::repeatedString ("m", 200) + "-end";
    const auto rtl = QmQuotedText::name (u ("\xd7\xa9") + juce::String::repeatedString ("m", 200) + u ("\xd7\xa2"));

    const auto plain = QmMessageLines::breakLines ("/home/" + folder + "/QM-Plugins", font, 150.0f);
    ASSERT_EQ (plain.size(), 3);
    EXPECT_TRUE (plain[1].startsWith ("start-") && plain[1].endsWith ("-end/") && plain[1].contains (ellipsis)) << plain[1];

    const auto isolated = QmMessageLines::breakLines ("/home/" + rtl + "/QM-Plugins", font, 150.0f);
    ASSERT_EQ (isolated.size(), 3);
    // The cut falls inside the isolate: both marks and the outer letters survive, and the
    // separator stands after the closing mark.
    EXPECT_TRUE (isolated[1].startsWith (fsi + u ("\xd7\xa9")) && isolated[1].endsWith (u ("\xd7\xa2") + pdi + "/")) << isolated[1];

    for (const auto& line : plain)
        EXPECT_LE (font.getStringWidthFloat (line), 150.0f) << line;
    for (const auto& line : isolated)
        EXPECT_LE (font.getStringWidthFloat (line), 150.0f) << line;
}

TEST (QmMessageLines, aShortenedPathKeepsItsFirstFolderAndLastTwoNames)
{
    const juce::String text ("The take could not be written:\nin /a/b/c/d/e/f");
    // Of the six names a to f, the first and the last two are kept, which leaves b, c and d to
    // spare.
    EXPECT_EQ (QmMessageLines::foldersToSpare (text), 3);

    // Dropping one takes c, the middle of the three, and a single ellipsis stands for whatever is
    // gone. Asking for 9 gives the same as 3, so a caller may ask for more than there is.
    const std::pair<int, const char*> cases[] = { { 0, "in /a/b/c/d/e/f" }, { 1, "in /a/b/\xe2\x80\xa6/d/e/f" },
                                                  { 3, "in /a/\xe2\x80\xa6/e/f" }, { 9, "in /a/\xe2\x80\xa6/e/f" } };

    for (const auto& [drop, expected] : cases)
        EXPECT_EQ (QmMessageLines::shortenPaths (text, drop), "The take could not be written:\n" + u (expected)) << drop;
}

// Today's messages keep their look; one that quotes a long path, or a notice of many lines,
// is set line by line inside a box that stays inside the editor, at every editor size.
TEST (QmMessageWindow, everyLineStaysInItsBoxAndTheBoxInTheEditor)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const auto take = "The take could not be written:\nthere is no room left on the disk:\n" + longHome() + "/.cache/QM-Pelorin2-takes";
    const auto notice = "The settings file could not be read: it is cut short.\nDefault settings were used. The old file is kept as\n"
                        "QM-Pelorin2.ini.unreadable-2026-01-20_08-00-00\nin " + longHome() + "/QM-Plugins\n \n"
                        "The settings could not be saved: there is no room left on the disk.\n"
                        "Changes last until the plug-in closes and are not kept in\n" + longHome() + "/QM-Plugins/QM-Pelorin2.ini";
    // 250 folders of 16 characters each, separator included, make a path of 4000 characters, far
    // more than the small editors can show whole.
    const juce::String pathological = "Preset could not be saved:\nthe disk is read-only:\n" + juce::String::repeatedString ("/folder-of-sorts", 250);

    // The stored settings not in use, as the settings word it, with what was found and what
    // would make it work; and a take no place took, one place others may write into.
    QmSafeFileWriter::Outcome sharedLink;
    sharedLink.failure = QmSafeFileWriter::Failure::linkInSharedFolder;
    sharedLink.target = juce::File (longHome() + "/QM-Plugins");
    sharedLink.detail = "its ACL lets group \"studio-network-engineers\" write into it, and \"a-rather-long-account-name\" is in it";
    sharedLink.remedy = "removing that ACL entry (setfacl -x g:studio-network-engineers)";
    const auto notInUse = PluginSettingState::notInUseText (sharedLink);
    QmSafeFileWriter::Outcome hardLink;
    hardLink.failure = QmSafeFileWriter::Failure::hardLinked;
    hardLink.target = juce::File (longHome() + "/QM-Plugins/QM-Pelorin2.ini");
    hardLink.detail = sharedLink.detail;
    hardLink.remedy = "a copy of its own in its place";
    const auto hardLinkNotInUse = PluginSettingState::notInUseText (hardLink);
    QmSafeFileWriter::Outcome openPlace;
    openPlace.failure = QmSafeFileWriter::Failure::othersMayWrite;
    openPlace.target = juce::File (longHome() + "/.cache");
    openPlace.detail = sharedLink.detail;
    openPlace.remedy = sharedLink.remedy;
    // Every place a take tried, as the recorder panel says them.
    QmPelo2_TakesFolder::Written takeWritten;
    // Two places in one message: the first brings its long detail and remedy along, the second a
    // full disk and a path, so the text grows with each place tried.
    takeWritten.tried = { openPlace, QmSafeFileWriter::failed (QmSafeFileWriter::Failure::noRoom, 0, juce::File (longHome() + "/tmp/QM-Pelorin2-takes-1000")) };
    const auto openTake = "The take could not be written:\n" + takeWritten.describePlaces();

    for (const int editorHeight : { 260, 325, 650, 1300, 5200 })
    {
        // Keeps the shape of a 1140 x 650 editor in whole pixels: 260 high gives 456 wide, 1300
        // gives 2280.
        const int editorWidth = editorHeight * 1140 / 650;

        struct Case
        {
            juce::String text;
            bool callout, asBefore;
        };

        // The first flag chooses a call-out or a window over the whole editor; the second says
        // that the text is short enough to keep the plain layout.
        const Case cases[] = {
            { "Preset folder not found", true, true },
            { "Preset could not be saved:\nthe disk is read-only", true, true },
            { take, true, false },
            { pathological, true, false },
            { notice, false, false },
            { notInUse, false, false },
            { hardLinkNotInUse, false, false },
            { openTake, true, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.text.upToFirstOccurrenceOf ("\n", false, false) + " at " + juce::String (editorHeight));
            // A call-out is sized from its text and the editor, while a notice takes the editor's
            // full size.
            const auto size = c.callout ? QmMessageWindow::calloutSize (c.text, editorWidth, editorHeight)
                                        : juce::Point<int> (editorWidth, editorHeight);
            // Only geometry is read from this window and nothing is painted, so the colours are
            // left empty.
            QmMessageWindow window (c.text, juce::Colours::grey, juce::Colours::white, {}, {}, {}, {});
            window.setSize (size.x, size.y);

            if (c.callout)
            {
                // The border lies outside the content on both sides, so it counts twice against
                // the editor.
                EXPECT_LE (size.x + 2 * QmMessageWindow::calloutBorder, editorWidth);
                EXPECT_LE (size.y + 2 * QmMessageWindow::calloutBorder, editorHeight);
            }

            // No set lines means that the text is not set line by line, which is what tells the
            // two kinds of layout apart.
            EXPECT_EQ (window.getSetLines().isEmpty(), c.asBefore);
            EXPECT_TRUE (window.getLocalBounds().contains (window.getBoxArea()));
            EXPECT_TRUE (window.getBoxArea().contains (window.getTextArea()));

            if (c.asBefore)
            {
                EXPECT_EQ (window.getBoxArea(), QmMessageWindow::layoutFor (window.getLocalBounds()).boxArea);
                continue;
            }

            // Worked out from the text and bounds the window itself has, to get the point height
            // and the lines for measuring.
            const auto setting = QmMessageWindow::settingFor (c.text, window.getLocalBounds());
            const auto font = QmMessageWindow::textFont (setting.pointHeight);
            // The area is in whole pixels and the font height is not, so half a pixel is allowed
            // for rounding.
            EXPECT_LE ((float) setting.lines.size() * font.getHeight(), (float) window.getTextArea().getHeight() + 0.5f);

            for (const auto& line : setting.lines)
                EXPECT_LE (font.getStringWidthFloat (line), (float) window.getTextArea().getWidth()) << line;
        }
    }
}
