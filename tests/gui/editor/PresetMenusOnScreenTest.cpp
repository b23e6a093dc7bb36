#include "plugin/PluginProcessor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/widgets/QmOverWritePresetWndw.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/files/QmManualPage.h"
#include "gui/files/QmPresetFolderWalk.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/styles/QmCLAF_Base.h"

#include "DesktopStandIn.h"
#include "../base/PresetFolderOnScreen.h"

#include "ContactSheet.h"
#include "CutMixedNames.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "MenuNames.h"
#include "ScreenGrab.h"

namespace
{
using qmtest::itemCentre;
using qmtest::onScreen;
using qmtest::shownMenus;

using qmtest::ContactSheet;

// The real editor with a preset folder of a few presets.
class PresetMenusOnScreen : public qmtest::PresetFolderOnScreen
{
protected:
    void preparePresets() override
    {
        for (const char* path : { "Bass/Bass 1.zip", "Bass/Sub Bass.zip", "Bass/Acid/Squelch.zip", "Leads/Lead 1.zip",
                                  "Leads/Lead 2.zip", "Arp 1.zip", "Init.zip" })
            ASSERT_TRUE (presets[path].create());
        ASSERT_TRUE (presets["Pads"].createDirectory());

        rig.processor.currentPresetFile = presets["Bass/Sub Bass.zip"].getFullPathName();
        rig.processor.presetNameValue = "Sub Bass";
    }

    // The editor's area of the screen with the shown menus.
    juce::Image grabEditorAndMenus()
    {
        auto area = onScreen (rig.editor()).withHeight (juce::jmin (rig.editor().getHeight(), 700));
        for (auto* menu : shownMenus())
            area = area.getUnion (onScreen (*menu).expanded (8));
        return qmtest::grabScreen (area.withWidth (juce::jmin (area.getWidth(), 1900)));
    }
};
} // namespace

TEST_P (PresetMenusOnScreen, theMenuButtonShowsThePluginMenuAtThePointerAndGreyRecolours)
{
    clickOn (rig.menuBar().menuButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_EQ (shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";

    int x = 0, y = 0;
    qmtest::BareXServer::pointerPosition (x, y);
    auto* menu = shownMenus()[0];
    const auto area = onScreen (*menu);
    EXPECT_LT (area.getPosition().getDistanceFrom ({ x, y }), 40) << area.toString() << " pointer " << x << "," << y;
    EXPECT_GE (area.getWidth(), (int) (0.2 * rig.editor().getWidth()) - 2);

    // "Color Mode" is item 6 (a separator leads the menu); hovering opens its sub-menu.
    const auto colourItem = itemCentre (*menu, 6);
    qmtest::BareXServer::movePointer (colourItem.x, colourItem.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 2; }));
    qmtest::pumpMessages (300);
    ContactSheet::writePicture (grabEditorAndMenus(), "shown-plugin-menu-" + tag());

    // "Grey" is the fourth colour.
    auto* colours = shownMenus()[1];
    const auto grey = itemCentre (*colours, 3);
    qmtest::BareXServer::movePointer (grey.x, grey.y);
    qmtest::pumpMessages (300);
    qmtest::BareXServer::click (grey.x, grey.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return rig.processor.colorModeIndex == 3; }));

    EXPECT_EQ (rig.menuBar().menuButton.findColour (juce::TextButton::buttonColourId),
               QmPelorin2_ColorTheme().menuButton[3]);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));
}

TEST_P (PresetMenusOnScreen, thePresetButtonShowsTheFolderAsSubMenus)
{
    clickOn (rig.menuBar().presetButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_GE (shownMenus().size(), 1u);

    // Bass, Leads, Pads, then Arp 1 and Init; Bass opens on hover.
    auto* menu = shownMenus()[0];
    EXPECT_EQ (menu->getNumChildComponents(), 5);
    const auto bass = itemCentre (*menu, 0);
    qmtest::BareXServer::movePointer (bass.x, bass.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 2; }));
    qmtest::pumpMessages (300);
    ContactSheet::writePicture (grabEditorAndMenus(), "shown-preset-menu-" + tag());
}

TEST_P (PresetMenusOnScreen, saveAsOpensTheFrameworkChooserInTheLastFolderAndCancelChangesNothing)
{
    const auto d = presets["D"];
    ASSERT_TRUE (d.createDirectory());
    rig.processor.lastSaveFolder = d.getFullPathName();
    const auto entriesBefore = presets.entries();

    clickOn (rig.menuBar().saveAsButton);

    auto* dialog = waitForChooser();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "Save preset as...");
    auto* browser = findInside<juce::FileBrowserComponent> (*dialog, [] (auto&) { return true; });
    auto* cancel = cancelButtonOf (*dialog);
    ASSERT_NE (browser, nullptr);
    ASSERT_NE (cancel, nullptr);
    EXPECT_EQ (browser->getRoot(), d);
    EXPECT_TRUE (browser->isSaveMode());

    // Whole on the screen at every size: inside the editor only where it fits there.
    if (auto* parent = dialog->getParentComponent())
        EXPECT_TRUE (parent->getLocalBounds().contains (dialog->getBounds())) << dialog->getBounds().toString();
    else
        EXPECT_EQ (dialog->getScreenBounds(), dialog->getBounds()
                                                  .withCentre (rig.editor().getScreenBounds().getCentre())
                                                  .constrainedWithin (rig.editor().getParentMonitorArea().reduced (12)))
            << "centred on the editor as far as the screen allows";

    EXPECT_TRUE (rig.editor().getParentMonitorArea().contains (dialog->getScreenBounds()));

    if (GetParam().percent != 200)
        ContactSheet::writePicture (qmtest::grabScreen (dialog->getScreenBounds()), "shown-save-as-chooser-" + tag());

    // The answer deletes the dialog.
    juce::Component::SafePointer<juce::Component> shown (dialog);
    clickOn (*cancel);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shown == nullptr; }));
    EXPECT_FALSE (rig.editor().hasOpenChooser());
    qmtest::pumpMessages (100);

    EXPECT_EQ (presets.entries(), entriesBefore);
    EXPECT_EQ (rig.processor.presetNameValue.toString(), "Sub Bass");
    EXPECT_EQ (rig.processor.currentPresetFile, presets["Bass/Sub Bass.zip"].getFullPathName());
    EXPECT_EQ (rig.processor.lastSaveFolder, d.getFullPathName());
}

TEST_P (PresetMenusOnScreen, theOverwriteQuestionAndTheFailureMessageAtTheMenuBar)
{
    auto& editor = rig.editor();
    const int barHeight = (int) (40 * editor.getWidth() / 1140.0) + 1;
    const auto near = [&] { return juce::Rectangle<int> (0, 0, editor.getWidth(), juce::jmin (editor.getHeight(), 7 * barHeight)); };

    rig.menuBar().openSaveAsOverwriteQuestion();
    qmtest::pumpMessages (200);
    ASSERT_NE (qmtest::contentOf<QmOverWritePresetWndw> (qmtest::openCallOut (editor)), nullptr);
    ContactSheet::writePicture (editor.createComponentSnapshot (near()), "preset-overwrite-question-" + tag());
    qmtest::openCallOut (editor)->dismiss();
    qmtest::pumpMessages (100);

    ASSERT_TRUE (presets["bad.zip"].replaceWithText ("not an archive"));
    editor.filesDropped ({ presets["bad.zip"].getFullPathName() }, 10, 10);
    qmtest::pumpMessages (200);
    auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (editor));
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Preset could not be loaded:\n" + presets["bad.zip"].getFullPathName());
    ContactSheet::writePicture (editor.createComponentSnapshot (near()), "preset-load-failed-" + tag());
}

TEST_P (PresetMenusOnScreen, theManualItemSaysAtTheMenuButtonWhyThePageDidNotOpen)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder bundle { "qm-bundle" };
    QmManualPage::ScopedModuleFile running (bundle["QM-Pelorin2.vst3/Contents/x86_64-linux/QM-Pelorin2.so"]);

    clickOn (rig.menuBar().menuButton);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }));
    qmtest::pumpMessages (300);
    ASSERT_EQ (shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";

    // "Go to Manual Page" is item 13, counting the separators.
    const auto manualItem = itemCentre (*shownMenus()[0], 13);
    qmtest::BareXServer::movePointer (manualItem.x, manualItem.y);
    qmtest::pumpMessages (200);
    qmtest::BareXServer::click (manualItem.x, manualItem.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return qmtest::openCallOut (rig.editor()) != nullptr; }));
    qmtest::pumpMessages (200);

    auto* box = qmtest::openCallOut (rig.editor());
    auto* message = qmtest::contentOf<QmMessageWindow> (box);
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Manual page not found");
    EXPECT_TRUE (desktop.launchedAddresses.isEmpty());

    // It points at the Menu button: the box spans the button's middle, just below it.
    const auto button = rig.menuBar().menuButton.getScreenBounds();
    const auto shown = box->getScreenBounds();
    EXPECT_TRUE (shown.getX() <= button.getCentreX() && button.getCentreX() <= shown.getRight()) << shown.toString();
    EXPECT_NEAR (shown.getY(), button.getBottom(), button.getHeight()) << shown.toString();

    const auto editorArea = rig.editor().getScreenBounds();
    const auto grabAround = [&] (juce::Rectangle<int> box)
    {
        return qmtest::grabScreen (editorArea.withRight (juce::jmin (editorArea.getRight(), box.getRight() + 40))
                                       .withBottom (box.getBottom() + 40));
    };
    ContactSheet::writePicture (grabAround (shown), "manual-page-missing-" + tag());
    box->dismiss();
    qmtest::pumpMessages (100);

    // In the bundle, but no program of the desktop opened it: the page's place, whole, in the box.
    const auto page = QmManualPage::current();
    ASSERT_TRUE (page.create());
    rig.editor().menuItemSelected (QmMainMenuHandler::manualPageCommand);
    ASSERT_TRUE (desktop.answerLaunch (false));
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return qmtest::openCallOut (rig.editor()) != nullptr; }));
    qmtest::pumpMessages (200);

    box = qmtest::openCallOut (rig.editor());
    message = qmtest::contentOf<QmMessageWindow> (box);
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getMessage(), "Manual page could not be opened:\n" + page.getFullPathName());
    EXPECT_TRUE (editorArea.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
    ContactSheet::writePicture (grabAround (box->getScreenBounds()), "manual-page-not-opened-" + tag());
}

INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, PresetMenusOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 8 }, qmtest::EditorLook { 100, 1 }, qmtest::EditorLook { 200, 1 },
                                             qmtest::EditorLook { 100, 4 }, qmtest::EditorLook { 200, 8 }),
                          qmtest::lookName);

namespace
{
// The framework's own item drawing with the editor's faces and the shown menu's colours: what a
// shown menu's items are compared with.
struct FrameworkItems : QmCLAF_Base
{
    explicit FrameworkItems (juce::LookAndFeel& shown)
    {
        for (auto id : { juce::PopupMenu::backgroundColourId, juce::PopupMenu::textColourId, juce::PopupMenu::headerTextColourId,
                         juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId })
            setColour (id, shown.findColour (id));
    }

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override
    {
        LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                                           icon, textColour);
    }
};

// The shown menu's window painted as the screen shows it (at its scale on the desktop).
juce::Image paintedAsShown (juce::Component& menu)
{
    return menu.createComponentSnapshot (menu.getLocalBounds(), true, juce::Component::getApproximateScaleFactorForComponent (&menu));
}

// The shown menu looks exactly as the framework's own item drawing would draw it.
void expectDrawnAsTheFrameworkDraws (juce::Component& menu, const juce::String& which)
{
    const auto shown = paintedAsShown (menu);
    auto& style = menu.getLookAndFeel();
    FrameworkItems framework (style);
    menu.setLookAndFeel (&framework);
    const auto expected = paintedAsShown (menu);
    menu.setLookAndFeel (&style);

    const auto differing = qmtest::differingArea (shown, expected);
    EXPECT_TRUE (differing.isEmpty()) << which << ": differs from the framework's drawing at " << differing.toString();
}

// The real editor's preset menus on screen: the Preset button's menu, and the menu of the rack's
// first effect over a folder of its own.
class ShownPresetMenus : public qmtest::PresetFolderOnScreen
{
protected:
    qmtest::TempFolder effectPresets { "qm-fx-presets" };

    void useTheEffectFolder()
    {
        for (auto& folder : rig.processor.midiFxPresetFolders)
            folder = effectPresets.dir().getFullPathName();
    }

    QmMidiFxPanelBase& effect() { return *rig.mainPanel().getFxMainPanel().getRackContent().getRackOrder().front(); }

    // The effect's preset file of a name (a path below its folder, without the extension).
    juce::File effectPreset (const juce::String& path)
    {
        return effectPresets[path + QmMidiFxTypes::extension (effect().getEffectType())];
    }

    // The Preset button's menu, once it shows; null (with a failure) when none stays open. The
    // item under the pointer may have opened its sub-menu.
    juce::Component* openPresetMenu()
    {
        clickOn (rig.menuBar().presetButton);
        if (! qmtest::pumpMessagesUntil ([] { return ! shownMenus().empty(); }))
            return nullptr;
        qmtest::pumpMessages (300);
        EXPECT_FALSE (shownMenus().empty()) << "the menu closed (another test took the focus?)";
        return shownMenus().empty() ? nullptr : shownMenus()[0];
    }

    // The effect's menu opened at the middle of the editor and its "Preset" sub-menu, once it
    // shows; null (with a failure) when none stays open.
    juce::Component* openEffectPresetMenu()
    {
        const auto middle = onScreen (rig.editor()).getCentre();
        qmtest::BareXServer::movePointer (middle.x, middle.y);
        qmtest::pumpMessages (100);
        effect().openMenu (&effect().menuButton);
        if (! qmtest::pumpMessagesUntil ([] { return ! shownMenus().empty(); }))
            return nullptr;
        qmtest::pumpMessages (300);
        return openSubMenu (0, 0);
    }

    // Hovers item index of the menu shown at depth (0 the first) and returns the sub-menu it
    // opens, once it shows (null when none does). No other sub-menu of that menu may be open.
    juce::Component* openSubMenu (size_t depth, int index)
    {
        if (shownMenus().size() <= depth)
            return nullptr;
        const auto item = itemCentre (*shownMenus()[depth], index);
        qmtest::BareXServer::movePointer (item.x, item.y + 1);
        qmtest::pumpMessages (60);
        qmtest::BareXServer::movePointer (item.x, item.y);
        if (! qmtest::pumpMessagesUntil ([depth] { return shownMenus().size() == depth + 2; }))
            return nullptr;
        qmtest::pumpMessages (300);
        return shownMenus().size() == depth + 2 ? shownMenus().back() : nullptr;
    }

    // Hovers item index (one without a sub-menu) of the menu shown at depth, which closes the
    // menus opened from it; true once they are gone.
    bool hoverItemOf (size_t depth, int index)
    {
        if (shownMenus().size() <= depth)
            return false;
        const auto item = itemCentre (*shownMenus()[depth], index);
        qmtest::BareXServer::movePointer (item.x, item.y);
        const auto closed = qmtest::pumpMessagesUntil ([depth] { return shownMenus().size() == depth + 1; });
        qmtest::pumpMessages (300);
        return closed;
    }

    // The shown menus and what lies under them.
    juce::Image grabMenus()
    {
        juce::Rectangle<int> area;
        for (auto* menu : shownMenus())
            area = area.isEmpty() ? onScreen (*menu).expanded (8) : area.getUnion (onScreen (*menu).expanded (8));
        return qmtest::grabScreen (area);
    }

    void closeMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));
        qmtest::pumpMessages (100);
    }
};

// Preset names of several scripts: a sub-folder of each script in both menus, the first name
// of each menu ticked, and a few names at the top of the folders.
class PresetMenuNamesOnScreen : public ShownPresetMenus
{
protected:
    // In the menus' order: sub-folders by name.
    std::vector<qmtest::NameGroup> groups = []
    {
        auto g = qmtest::namesDrawnAsTheFrameworkDraws();
        std::sort (g.begin(), g.end(), [] (const auto& a, const auto& b) { return a.title < b.title; });
        return g;
    }();
    const juce::StringArray topNames { "Init", "Bass 1", "Pad" };

    void preparePresets() override
    {
        for (const auto& group : groups)
            for (const auto& name : group.names)
                ASSERT_TRUE (presets[group.title + "/" + name + ".zip"].create()) << name;
        for (const auto& name : topNames)
            ASSERT_TRUE (presets[name + ".zip"].create());

        rig.processor.currentPresetFile = presets[groups[0].title + "/" + groups[0].names[0] + ".zip"].getFullPathName();
        rig.processor.presetNameValue = groups[0].names[0];
        useTheEffectFolder();
    }

    void SetUp() override
    {
        ShownPresetMenus::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        for (const auto& group : groups)
            for (const auto& name : group.names)
                ASSERT_TRUE (effectPreset (group.title + "/" + name).create()) << name;
        for (const auto& name : topNames)
            ASSERT_TRUE (effectPreset (name).create());
        effect().presets.currentPath = effectPreset (groups[0].title + "/" + groups[0].names[0]).getFullPathName();
    }
};
} // namespace

TEST_P (PresetMenuNamesOnScreen, namesTheFrameworkCutsAtTheirEndAndTheCommandsShowAsItDrawsThem)
{
    // The Preset button's menu: a sub-menu per script, then the top folder's presets.
    // The first top preset is hovered before each sub-menu opens.
    const auto topPreset = (int) groups.size();
    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    ASSERT_TRUE (hoverItemOf (0, topPreset)) << "the sub-menu stayed open";
    expectDrawnAsTheFrameworkDraws (*menu, "the preset menu");

    for (int i = 0; i < (int) groups.size(); ++i)
    {
        const auto& title = groups[(size_t) i].title;
        auto* sub = openSubMenu (0, i);
        ASSERT_NE (sub, nullptr) << title;
        expectDrawnAsTheFrameworkDraws (*sub, "the preset menu's " + title);
        ContactSheet::writePicture (grabMenus(), "preset-menu-names-" + title + "-" + tag());
        ASSERT_TRUE (hoverItemOf (0, topPreset)) << "the sub-menu stayed open";
    }
    closeMenus();

    // The effect's menu (its commands) and its "Preset" sub-menu: a sub-menu per script.
    auto* presetsMenu = openEffectPresetMenu();
    ASSERT_NE (presetsMenu, nullptr);
    expectDrawnAsTheFrameworkDraws (*shownMenus()[0], "the effect's menu");
    expectDrawnAsTheFrameworkDraws (*presetsMenu, "the effect's Preset sub-menu");

    for (int i = 0; i < (int) groups.size(); ++i)
    {
        const auto& title = groups[(size_t) i].title;
        auto* sub = openSubMenu (1, i);
        ASSERT_NE (sub, nullptr) << title;
        expectDrawnAsTheFrameworkDraws (*sub, "the effect's " + title);
        ContactSheet::writePicture (grabMenus(), "effect-preset-menu-names-" + title + "-" + tag());
        ASSERT_TRUE (hoverItemOf (1, topPreset)) << "the sub-menu stayed open";
    }
}

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, PresetMenuNamesOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);

namespace
{
// Names too long for a menu where the screen leaves it less room than they take: read right to
// left (Hebrew, Arabic) and mixing directions ("Bass " and Hebrew words, a Hebrew word and Latin
// ones), as long as file names may be; and short names read right to left, at the top of both
// folders.
class LongRightToLeftNamesOnScreen : public ShownPresetMenus
{
protected:
    const juce::StringArray rightToLeft = qmtest::cutRightToLeftNames();
    const juce::StringArray mixed { "Bass " + rightToLeft[0], qmtest::cutMixedNames()[1] };
    const juce::StringArray shortNames { juce::String::fromUTF8 ("בס עמוק"), juce::String::fromUTF8 ("2 שלום"),
                                         juce::String::fromUTF8 ("باص عميق") };

    juce::StringArray allNames() const
    {
        auto names = rightToLeft;
        names.addArray (mixed);
        names.addArray (shortNames);
        return names;
    }

    void preparePresets() override
    {
        for (const auto& name : allNames())
            ASSERT_TRUE (presets[name + ".zip"].create()) << name;

        rig.processor.currentPresetFile = presets[shortNames[0] + ".zip"].getFullPathName();
        rig.processor.presetNameValue = shortNames[0];
        useTheEffectFolder();
    }

    void SetUp() override
    {
        ShownPresetMenus::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        for (const auto& name : allNames())
            ASSERT_TRUE (effectPreset (name).create()) << name;
    }

    // The names of a walk's files in the order a menu lists them.
    static juce::StringArray namesOf (const juce::StringArray& paths)
    {
        juce::StringArray names;
        for (const auto& path : paths)
            names.add (juce::File (path).getFileNameWithoutExtension());
        return names;
    }

    // Each item of the shown menu (listing the names in order) shows its name whole, or cut at
    // its end: the ellipsis where it was cut and its start kept. Counts the items cut.
    void expectEachNameReadFromItsStart (juce::Component& menu, const juce::StringArray& listed, int& cut)
    {
        ASSERT_EQ (menu.getNumChildComponents(), listed.size());
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (&menu);

        for (int i = 0; i < listed.size(); ++i)
        {
            const auto& name = listed[i];
            SCOPED_TRACE (name.toStdString());
            const auto drawn = qmtest::recordPaint (*menu.getChildComponent (i), scale);

            if (qmtest::findDrawnEllipsis (drawn, scale).dots == 0)
            {
                const auto numbers = drawn.glyphNumbers();
                for (auto number : qmtest::glyphNumbersOf (drawn.font(), name))
                    if (number != QmFallbackTypeface::invisibleGlyph)
                        EXPECT_NE (std::find (numbers.begin(), numbers.end(), number), numbers.end())
                            << "no ellipsis, yet glyph " << number << " of the name is not drawn";
                continue;
            }

            ++cut;
            if (mixed.contains (name))
            {
                qmtest::expectTheEllipsisAtTheCut (drawn, name, scale);
                qmtest::expectTheFirstRightToLeftLetterRightmost (drawn, name);
            }
            else
                qmtest::expectTheEllipsisLeftOfTheStart (drawn, name, scale);
        }
    }
};
} // namespace

TEST_P (LongRightToLeftNamesOnScreen, theMenusKeepTheStartOfALongNameWithTheEllipsisWhereItIsCut)
{
    int cut = 0;

    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    expectEachNameReadFromItsStart (*menu, namesOf (QmPresetFolderWalk (presets.dir(), ".zip").nestedList()), cut);
    ContactSheet::writePicture (grabMenus(), "preset-menu-long-names-" + tag());
    closeMenus();

    auto* effectMenu = openEffectPresetMenu();
    ASSERT_NE (effectMenu, nullptr);
    const auto extension = QmMidiFxTypes::extension (effect().getEffectType());
    expectEachNameReadFromItsStart (*effectMenu, namesOf (QmPresetFolderWalk (effectPresets.dir(), extension).flatList()), cut);
    ContactSheet::writePicture (grabMenus(), "effect-preset-menu-long-names-" + tag());

    // At twice the size the screen leaves a menu less room than such a name takes.
    if (GetParam().percent == 200)
        EXPECT_GT (cut, 0) << "no name was cut";
}

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, LongRightToLeftNamesOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);
