#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmParamDescriptorTable.h"

#include "EditorRig.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

// The musician's manual in docs/manual: a page that names only what exists. Every picture it
// shows is there and is drawn again by the picture script; every name it quotes is a
// parameter of the catalogue or a text of the editor, so a renamed control or a typo shows up
// here rather than in a musician's hands.
namespace
{
const juce::File sourceRoot = juce::File (QM_TEST_DATA_DIR).getParentDirectory().getParentDirectory();
const juce::File manualFolder = sourceRoot.getChildFile ("docs/manual");

juce::String pageText()
{
    return manualFolder.getChildFile ("index.html").loadFileAsString();
}

// Runs of white space (escaped line breaks included) read as one blank, so a caption that the
// code breaks over two lines, or pads, still matches its name.
juce::String normalised (const juce::String& text)
{
    auto words = juce::StringArray::fromTokens (text.replace ("\\n", " ").replace ("\\t", " "), " \t\r\n", "");
    words.removeEmptyStrings();
    return words.joinIntoString (" ");
}

void addName (std::set<juce::String>& names, const juce::String& text)
{
    if (const auto n = normalised (text); n.isNotEmpty())
        names.insert (n);
}

// The string literals of a C++ source, comments and character literals left out.
void addLiterals (const juce::String& code, std::set<juce::String>& names)
{
    const auto s = code.toStdString();
    size_t i = 0;

    while (i < s.size())
    {
        if (s.compare (i, 2, "//") == 0)
            i = s.find ('\n', i) == std::string::npos ? s.size() : s.find ('\n', i);
        else if (s.compare (i, 2, "/*") == 0)
            i = s.find ("*/", i + 2) == std::string::npos ? s.size() : s.find ("*/", i + 2) + 2;
        else if (s[i] == '"' || s[i] == '\'')
        {
            const char end = s[i];
            std::string literal;

            for (++i; i < s.size() && s[i] != end; ++i)
            {
                if (s[i] == '\\' && i + 1 < s.size())
                {
                    const char e = s[++i];
                    literal += e == 'n' || e == 't' ? ' ' : e;
                }
                else
                {
                    literal += s[i];
                }
            }

            ++i;

            if (end == '"')
                addName (names, juce::String::fromUTF8 (literal.c_str()));
        }
        else
        {
            ++i;
        }
    }
}

void addMenuTexts (const juce::PopupMenu& menu, std::set<juce::String>& names)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        addName (names, it.getItem().text);
}

// What the opened editor shows: names, texts, tooltips, list entries and tab names of every
// component, and the plug-in menu. Catches texts the code composes (such as "Macro5").
void addEditorTexts (juce::Component& c, std::set<juce::String>& names)
{
    addName (names, c.getName());

    if (auto* button = dynamic_cast<juce::Button*> (&c))
        addName (names, button->getButtonText());
    if (auto* label = dynamic_cast<juce::Label*> (&c))
        addName (names, label->getText());
    if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
        addMenuTexts (*box->getRootMenu(), names);
    if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&c))
        for (const auto& tab : tabs->getTabNames())
            addName (names, tab);
    if (auto* tip = dynamic_cast<juce::TooltipClient*> (&c))
        addName (names, tip->getTooltip());

    for (auto* child : c.getChildren())
        addEditorTexts (*child, names);
}

std::set<juce::String> namesTheSystemUses()
{
    std::set<juce::String> names;

    const QmMidiFX_ParamProfile catalogue;
    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        addName (names, catalogue.getParamID (i));
        addName (names, catalogue.getParamName (i));
        if (const auto* labels = QmParamDescriptorTable::forCatalogue (catalogue)[i].labels)
            for (const auto& label : *labels)
                addName (names, label);
    }

    // The value labels ("Global", "CH 1", the clock names) live with the catalogue in params/.
    for (const auto* folder : { "params", "gui" })
        for (const auto& entry : juce::RangedDirectoryIterator (sourceRoot.getChildFile (folder), true, "*.cpp;*.h"))
            addLiterals (entry.getFile().loadFileAsString(), names);

    qmtest::EditorRig rig;
    auto& editor = rig.open();
    addEditorTexts (editor, names);
    addMenuTexts (QmMainMenuHandler::getMyPluginPopupMenu (1), names);

    return names;
}

// The page as a reader sees it: no tags, style sheet or comments, entities decoded.
juce::String readerText (const juce::String& html)
{
    auto text = std::regex_replace (html.toStdString(), std::regex ("<style[\\s\\S]*?</style>|<!--[\\s\\S]*?-->"), " ");
    text = std::regex_replace (text, std::regex ("<[^>]*>"), " ");
    return juce::String (text)
        .replace ("&lt;", "<")
        .replace ("&gt;", ">")
        .replace ("&quot;", "\"")
        .replace ("&#39;", "'")
        .replace ("&nbsp;", " ")
        .replace ("&amp;", "&");
}

juce::StringArray attributeValues (const juce::String& html, const char* attribute)
{
    juce::StringArray values;
    const std::string text = html.toStdString();
    const std::regex pattern (std::string ("\\b") + attribute + "=\"([^\"]*)\"");

    for (std::sregex_iterator it (text.begin(), text.end(), pattern), end; it != end; ++it)
        values.add ((*it)[1].str());

    return values;
}
} // namespace

TEST (ManualPage, showsOnlyPicturesThatExistAndThePictureScriptDraws)
{
    const auto html = pageText();
    const auto script = sourceRoot.getChildFile ("scripts/manual-pictures.sh").loadFileAsString();
    const auto pictures = attributeValues (html, "src");
    ASSERT_FALSE (pictures.isEmpty());

    for (const auto& name : pictures)
    {
        const auto file = manualFolder.getChildFile (name);
        ASSERT_TRUE (file.existsAsFile()) << name;
        EXPECT_EQ (file.getParentDirectory(), manualFolder) << name << " lies beside the page";
        EXPECT_NE (juce::ImageFileFormat::loadFrom (file).getWidth(), 0) << name << " is no picture";
        EXPECT_TRUE (script.contains ("draw " + name + " ")) << name << " is not drawn by the script";
    }

    // Nothing is shipped that the page does not show.
    for (const auto& file : manualFolder.findChildFiles (juce::File::findFiles, false))
        if (file.getFileName() != "index.html")
            EXPECT_TRUE (pictures.contains (file.getFileName())) << file.getFileName();
}

TEST (ManualPage, standsAloneWithLinksThatLeadSomewhere)
{
    const auto html = pageText();

    for (const char* outside : { "<script", "@font-face", "@import", "url(", "<link", "<iframe" })
        EXPECT_FALSE (html.containsIgnoreCase (outside)) << outside;

    const auto ids = attributeValues (html, "id");
    for (const auto& target : attributeValues (html, "href"))
    {
        ASSERT_TRUE (target.startsWith ("#")) << target << " leaves the page";
        EXPECT_TRUE (ids.contains (target.substring (1))) << target;
    }
}

TEST (ManualPage, quotesOnlyNamesTheCatalogueOrTheEditorUses)
{
    const auto text = readerText (pageText());
    const auto quoted = juce::StringArray::fromTokens (text, "\"", "");
    ASSERT_GT (quoted.size(), 1);
    ASSERT_EQ (quoted.size() % 2, 1) << "a quotation mark is left open";

    const auto names = namesTheSystemUses();

    for (int i = 1; i < quoted.size(); i += 2)
        EXPECT_EQ (names.count (normalised (quoted[i])), 1u) << "\"" << quoted[i] << "\" is no name of the system";

    // The check itself: a name the editor does not have fails it.
    EXPECT_EQ (names.count ("Go to Manual Page"), 1u);
    EXPECT_EQ (names.count ("Go to Manual"), 0u);
}
