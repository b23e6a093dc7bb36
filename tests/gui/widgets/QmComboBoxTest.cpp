#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/widgets/QmComboBox.h"

#include "MenuRecorder.h"
#include "MessagePump.h"
#include "SameAddress.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

namespace
{
class ComboPopup : public ::testing::Test
{
protected:
    qmtest::TempHome home; // scales stored by earlier editors stay out
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor { processor };
    qmtest::MenuRecorder menus;
    QmComboBox box { "Clock division" };
    int changes = 0;

    void SetUp() override
    {
        editor.addAndMakeVisible (box);
        box.setBounds (10, 10, 80, 20);
        box.onChange = [this] { ++changes; };
    }

    void fill (int n)
    {
        box.clear (juce::dontSendNotification);
        for (int i = 1; i <= n; ++i)
            box.addItem ("item " + juce::String (i), i);
    }
};

TEST_F (ComboPopup, columnsAndSizesFollowTheItemCountAndTheEditorWidth)
{
    EXPECT_EQ (box.getTooltip(), "Clock division");
    EXPECT_EQ (QmComboBox().getTooltip(), "");

    struct Case
    {
        int editorWidth, items, columns, minimumWidth, itemHeight;
    };

    const Case cases[] = {
        { 1140, 12, 2, 62, 26 }, { 1140, 20, 4, 62, 26 }, { 1140, 8, 1, 62, 26 }, { 1140, 9, 2, 62, 26 },
        { 1140, 16, 2, 62, 26 }, { 1140, 17, 4, 62, 26 }, { 300, 12, 2, 20, 12 },  { 2280, 12, 2, 125, 52 },
    };

    for (const auto& c : cases)
    {
        editor.setSize (c.editorWidth, 650);
        fill (c.items);
        box.setSelectedId (3, juce::dontSendNotification);
        box.showPopup();

        const auto& o = menus.lastOptions();
        EXPECT_EQ (o.getMinimumNumColumns(), c.columns) << c.items;
        EXPECT_EQ (o.getMaximumNumColumns(), 16);
        EXPECT_EQ (o.getMinimumWidth(), c.minimumWidth) << c.editorWidth;
        EXPECT_EQ (o.getStandardItemHeight(), c.itemHeight) << c.editorWidth;
        EXPECT_EQ (o.getItemThatMustBeVisible(), 3);
        EXPECT_EQ (o.getTargetComponent(), &box);

        // The selected item is ticked, every other one not.
        for (const auto& item : menus.items())
            EXPECT_EQ (item.ticked, item.id == 3) << item.id;

        menus.choose (0);
    }
}

TEST_F (ComboPopup, choosingChangesTheSelectionOnceAndOnlyForANewItem)
{
    fill (4);
    box.setSelectedId (2, juce::dontSendNotification);

    box.showPopup();
    menus.choose (2); // the selected one
    box.showPopup();
    menus.choose (0); // dismissed
    qmtest::pumpMessages (20);
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (changes, 0);

    box.showPopup();
    menus.choose (4);
    qmtest::pumpMessages (20);
    EXPECT_EQ (box.getSelectedId(), 4);
    EXPECT_EQ (changes, 1);
}

TEST_F (ComboPopup, anEmptyBoxOffersADisabledPlaceholderThatStays)
{
    box.showPopup();
    ASSERT_EQ (menus.items().size(), 1u);
    EXPECT_EQ (menus.items()[0].text, "----");
    EXPECT_FALSE (menus.items()[0].enabled);
    menus.choose (0);

    EXPECT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemText (0), "----");
    EXPECT_EQ (changes, 0);
}

// A late answer would land on whatever stands at the gone box's address: here a second box
// built in the same place, whose selection and change count must stay as they were. (On freed
// memory the same fault would show only as a crash or a sanitizer's report, if at all.)
TEST_F (ComboPopup, nothingOpensOutsideAnEditorAndALateAnswerForAGoneBoxIsIgnored)
{
    QmComboBox outside;
    outside.addItem ("a", 1);
    outside.showPopup();
    EXPECT_EQ (menus.count(), 0);

    qmtest::SameAddress<QmComboBox> room;
    auto& gone = room.make();
    editor.addAndMakeVisible (gone);
    gone.addItem ("a", 1);
    gone.showPopup();
    ASSERT_EQ (menus.count(), 1);
    room.destroy();

    auto& successor = room.make();
    editor.addAndMakeVisible (successor);
    successor.addItem ("a", 1);
    int successorChanges = 0;
    successor.onChange = [&] { ++successorChanges; };

    menus.choose (1);
    // A change notice the answer posted would come before this message.
    auto flushed = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([flushed] { *flushed = true; });
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([flushed] { return *flushed; }));

    EXPECT_EQ (successor.getSelectedId(), 0) << "the answer for the gone box selected an item of the box built in its place";
    EXPECT_EQ (successorChanges, 0) << "the answer for the gone box reached the box built in its place";
}
} // namespace

// A colour change keeps the box's label and hands it what the framework gives the new label it
// would build instead: colours, text, editability, justification, tooltip, place and font.
TEST (ComboColours, aColourChangeLeavesTheLabelAsTheFrameworksNewLabel)
{
    juce::ComboBox plain;
    QmComboBox ours;
    juce::LookAndFeel_V4 look;

    for (juce::ComboBox* box : std::initializer_list<juce::ComboBox*> { &plain, &ours })
    {
        box->setLookAndFeel (&look);
        box->setBounds (0, 0, 120, 24);
        box->addItem ("one", 1);
        box->addItem ("two", 2);
        box->setSelectedId (2, juce::dontSendNotification);
        box->setEditableText (true);
        box->setJustificationType (juce::Justification::centredRight);
        box->setTooltip ("Division");
        box->setColour (juce::ComboBox::textColourId, juce::Colours::orange);
        box->setColour (juce::TextEditor::highlightColourId, juce::Colours::teal);
        box->setColour (juce::ComboBox::backgroundColourId, juce::Colours::navy);
        box->setColour (juce::ComboBox::textColourId, juce::Colours::lime);
    }

    const auto labelOf = [] (juce::ComboBox& box) -> juce::Label*
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    };

    auto* expected = labelOf (plain);
    auto* actual = labelOf (ours);
    ASSERT_NE (expected, nullptr);
    ASSERT_NE (actual, nullptr);
    EXPECT_EQ (ours.getNumChildComponents(), plain.getNumChildComponents());

    for (const int id : { (int) juce::Label::backgroundColourId, (int) juce::Label::textColourId,
                          (int) juce::Label::outlineColourId, (int) juce::TextEditor::textColourId,
                          (int) juce::TextEditor::backgroundColourId, (int) juce::TextEditor::highlightColourId,
                          (int) juce::TextEditor::outlineColourId })
    {
        EXPECT_EQ (actual->findColour (id), expected->findColour (id)) << "colour " << juce::String::toHexString (id);
        EXPECT_EQ (actual->isColourSpecified (id), expected->isColourSpecified (id)) << "colour " << juce::String::toHexString (id);
    }

    EXPECT_EQ (actual->getText(), expected->getText());
    EXPECT_EQ (actual->isEditable(), expected->isEditable());
    EXPECT_EQ (actual->getJustificationType().getFlags(), expected->getJustificationType().getFlags());
    EXPECT_EQ (actual->getTooltip(), expected->getTooltip());
    EXPECT_EQ (actual->getBounds(), expected->getBounds());
    EXPECT_EQ (actual->getFont(), expected->getFont());
    EXPECT_EQ (actual->isVisible(), expected->isVisible());

    for (juce::ComboBox* box : std::initializer_list<juce::ComboBox*> { &plain, &ours })
        box->setLookAndFeel (nullptr);
}

// Every drop-down list of the editor is a QmComboBox, so its list opens through the menu
// presenter (one undo step, the tests' stand-in). A plain framework box would show its list
// by itself: the editor's sources hold none, as a member, an element or a base.
TEST (ComboBoxesOfTheEditor, everyBoxIsAQmComboBox)
{
    const auto gui = juce::File (QM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("gui");
    ASSERT_TRUE (gui.getChildFile ("widgets/QmComboBox.h").existsAsFile()) << gui.getFullPathName();

    // A box object (a member or a local), one made or owned, or a class built on the framework's.
    const std::regex plainBox (R"(\bjuce::ComboBox\s+[A-Za-z_]\w*\s*[;{=(,\[])"
                               R"(|\bnew\s+juce::ComboBox\b)"
                               R"(|\b(make_unique|unique_ptr|OwnedArray|array|vector|optional|deque|list)\s*<\s*juce::ComboBox\s*[,>])"
                               R"(|\b(public|protected|private)\s+juce::ComboBox\b(?!::))");
    const auto ours = gui.getChildFile ("widgets/QmComboBox.h");
    int filesRead = 0;
    juce::StringArray found;

    for (const auto& entry : juce::RangedDirectoryIterator (gui, true, "*.h;*.cpp"))
    {
        const auto file = entry.getFile();
        ++filesRead;
        juce::StringArray lines;
        file.readLines (lines);

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto code = lines[i].upToFirstOccurrenceOf ("//", false, false).toStdString();

            if (std::regex_search (code, plainBox) && file != ours)
                found.add (file.getRelativePathFrom (gui) + ":" + juce::String (i + 1) + ": " + lines[i].trim());
        }
    }

    EXPECT_GT (filesRead, 100);
    EXPECT_TRUE (found.isEmpty()) << "framework combo boxes in the editor, not QmComboBox:\n"
                                  << found.joinIntoString ("\n");
}
