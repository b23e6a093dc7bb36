#include "plugin/PluginProcessor.h"
#include "gui/logic/QmTypedTextFont.h"
#include "gui/styles/QmFallbackTypeface.h"
#include "gui/styles/QmInstalledFaces.h"

#include "../base/PresetFolderOnScreen.h"

#include "ComposedNames.h"
#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "ScreenGrab.h"

namespace
{
using qmtest::shownMenus;

// Latin-ext letters the embedded faces hold since they carry every published subset, and a
// Cyrillic word that none holds (the system's sans draws it).
const char* const presetName = "ščžŁóźőŞıĂđ Привет";
const char* const presetFiles[] = { "ščžŁóźőŞıĂđ.zip", "Привет мир.zip", "Łódź lead.zip", "Größe ő.zip", "Şarkı.zip" };

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// The outlines a missing character would be drawn with: the missing-glyph marks of the face
// and of the face that stands in for it.
std::vector<juce::Path> missingGlyphMarks (juce::Typeface& typeface)
{
    std::vector<juce::Typeface*> faces { &typeface };
    if (auto* fallback = dynamic_cast<QmFallbackTypeface*> (&typeface))
        faces = { fallback->getFace().get(), fallback->getStandIn().get() };

    std::vector<juce::Path> marks;
    for (auto* face : faces)
    {
        juce::Path mark;
        face->getOutlineForGlyph (0x10fffd, mark); // a code point no font maps
        marks.push_back (mark);
    }
    return marks;
}

// Paints the component as the screen shows it (at its scale on the desktop) and records the glyphs.
qmtest::RecordedPaint recordAsShown (juce::Component& component)
{
    return qmtest::recordPaint (component, juce::Component::getApproximateScaleFactorForComponent (&component));
}

// Every glyph drawn for the texts is a real letter: never one of the missing-glyph marks,
// never empty; only the letters of boxed (a text no font has) keep the stand-in's box. Each
// text's letters must all have been drawn (its glyph numbers in the font it was drawn in).
void expectEveryLetterDrawn (const qmtest::RecordedPaint& paint, const juce::StringArray& texts, const juce::String& boxed = {})
{
    ASSERT_FALSE (paint.glyphs.empty());
    const auto numbers = paint.glyphNumbers();
    const auto boxedNumbers = qmtest::glyphNumbersOf (paint.font(), boxed);

    for (const auto& glyph : paint.glyphs)
    {
        // A mark drawn with its letter (Thai vowel and tone marks) leaves its own place empty.
        if (glyph.glyph == QmFallbackTypeface::invisibleGlyph)
            continue;

        auto typeface = glyph.font.getTypefacePtr();
        juce::Path outline;
        typeface->getOutlineForGlyph (glyph.glyph, outline);
        EXPECT_FALSE (outline.isEmpty()) << "glyph " << glyph.glyph;

        const auto marks = missingGlyphMarks (*typeface);
        if (std::find (boxedNumbers.begin(), boxedNumbers.end(), glyph.glyph) != boxedNumbers.end())
            EXPECT_EQ (outline, marks.back()) << "glyph " << glyph.glyph << " of letters no font has";
        else
            for (const auto& mark : marks)
                EXPECT_NE (outline, mark) << "glyph " << glyph.glyph << " is a missing-glyph box";
    }

    for (const auto& text : texts)
        for (auto number : qmtest::glyphNumbersOf (paint.font(), text))
            if (number != QmFallbackTypeface::invisibleGlyph)
                EXPECT_NE (std::find (numbers.begin(), numbers.end(), number), numbers.end())
                    << text << ": glyph " << number << " not drawn";
}

// The real editor over a preset folder, with its preset menu opened from the menu bar.
class PresetMenuOnScreen : public qmtest::PresetFolderOnScreen
{
protected:
    // The menu the preset field opens once it shows; null (with a failure) when none stays open.
    juce::Component* openPresetMenu()
    {
        clickOn (rig.menuBar().presetButton);
        if (! qmtest::pumpMessagesUntil ([] { return shownMenus().size() == 1; }))
            return nullptr;
        qmtest::pumpMessages (300);
        EXPECT_EQ (shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";
        return shownMenus().size() == 1 ? shownMenus()[0] : nullptr;
    }

    int menuBarHeight() { return (int) (40 * rig.editor().getWidth() / 1140.0) + 1; }

    // Whether the preset field came to show the name.
    bool showInTheField (const juce::String& name)
    {
        rig.processor.presetNameValue = name;
        return qmtest::pumpMessagesUntil ([&] { return rig.menuBar().presetButton.getButtonText() == name; });
    }

    // Each name in the preset field in turn, checked as the caller asks, the menu bars on one
    // contact sheet; the field shows the first name again after.
    void showEachInTheField (const juce::StringArray& names, const juce::String& sheet,
                             const std::function<void (juce::Component& field, const juce::String&)>& check = {})
    {
        std::vector<juce::Image> bars;

        for (const auto& name : names)
        {
            ASSERT_TRUE (showInTheField (name)) << name;
            if (check)
                check (rig.menuBar().presetButton, name);
            bars.push_back (rig.editor().createComponentSnapshot ({ 0, 0, rig.editor().getWidth(), menuBarHeight() }));
        }

        qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (bars), sheet + tag());
        ASSERT_TRUE (showInTheField (names[0]));
    }

    // What the screen shows of the menu and the menu bar above it.
    void writeMenuPicture (juce::Component& menu, const juce::String& name)
    {
        auto area = qmtest::onScreen (menu).expanded (8);
        area = area.getUnion (qmtest::onScreen (rig.editor()).withHeight (menuBarHeight()));
        qmtest::ContactSheet::writePicture (qmtest::grabScreen (area), name + tag());
    }
};

// The real editor with a preset of such a name, in a folder of such names.
class ForeignLettersOnScreen : public PresetMenuOnScreen
{
protected:
    void preparePresets() override
    {
        for (const auto* file : presetFiles)
            ASSERT_TRUE (presets[utf8 (file)].create());

        rig.processor.currentPresetFile = presets[utf8 (presetFiles[0])].getFullPathName();
        rig.processor.presetNameValue = utf8 (presetName);
    }
};
} // namespace

TEST_P (ForeignLettersOnScreen, thePresetNameAndThePresetMenuDrawEveryLetter)
{
    auto& bar = rig.menuBar();
    ASSERT_EQ (bar.presetButton.getButtonText(), utf8 (presetName));
    expectEveryLetterDrawn (recordAsShown (bar.presetButton), { utf8 (presetName).removeCharacters (" ") });

    qmtest::ContactSheet::writePicture (rig.editor().createComponentSnapshot ({ 0, 0, rig.editor().getWidth(), menuBarHeight() }),
                                        "foreign-letters-menu-bar-" + tag());

    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    juce::StringArray names;
    for (const auto* file : presetFiles)
        names.add (juce::File::createFileWithoutCheckingPath ("/" + utf8 (file)).getFileNameWithoutExtension().removeCharacters (" "));
    expectEveryLetterDrawn (recordAsShown (*menu), names);
    writeMenuPicture (*menu, "foreign-letters-preset-menu-");
}

TEST_P (ForeignLettersOnScreen, theSaveAsNameBoxDrawsEveryLetter)
{
    rig.processor.lastSaveFolder = presets.dir().getFullPathName();
    clickOn (rig.menuBar().saveAsButton);

    auto* dialog = waitForChooser();
    ASSERT_NE (dialog, nullptr);

    // The file name box is the chooser's one editable text box.
    auto* nameBox = findInside<juce::TextEditor> (*dialog, [] (juce::TextEditor& box) { return ! box.isReadOnly(); });
    auto* cancel = cancelButtonOf (*dialog);
    ASSERT_NE (nameBox, nullptr);
    ASSERT_NE (cancel, nullptr);

    // The name shows as typed, whatever its script (a line in reading order would move the caret
    // away from the letters).
    EXPECT_EQ (nameBox->getFont().getTypefaceName(), juce::String (QmTypedTextFont::typefaceName));

    const auto typed = utf8 ("Łódź lead Größe ő Şarkı Привет");
    nameBox->setText (typed);
    qmtest::pumpMessages (200);
    expectEveryLetterDrawn (recordAsShown (*nameBox), { typed.removeCharacters (" ") });
    // The chooser lies inside the editor's window: the picture is what that window shows.
    qmtest::ContactSheet::writePicture (qmtest::grabScreen (qmtest::onScreen (rig.editor())),
                                        "foreign-letters-save-as-" + tag());

    juce::Component::SafePointer<juce::Component> shown (dialog);
    cancel->triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shown == nullptr; }));
    EXPECT_FALSE (presets[typed + ".zip"].exists());
}

namespace
{
// Names in scripts the embedded faces and the system's sans lack, which installed fonts draw
// (the test set-up installs them), and one in Old Hungarian letters that no installed font has.
const char* const scriptNames[] = { "ベース東京 2", "低音合成器", "베이스 리드", "เบสหนัก" };
const char* const noFontHas = "\xf0\x90\xb2\x80\xf0\x90\xb2\x81\xf0\x90\xb2\x82";

class InstalledScriptsOnScreen : public PresetMenuOnScreen
{
protected:
    void preparePresets() override
    {
        for (const auto* name : scriptNames)
            ASSERT_TRUE (presets[utf8 (name) + ".zip"].create());
        ASSERT_TRUE (presets[utf8 (noFontHas) + ".zip"].create());

        rig.processor.currentPresetFile = presets[utf8 (scriptNames[0]) + ".zip"].getFullPathName();
        rig.processor.presetNameValue = utf8 (scriptNames[0]);
    }
};
} // namespace

TEST_P (InstalledScriptsOnScreen, thePresetFieldAndMenuDrawEachScriptAndKeepTheBoxForLettersNoFontHas)
{
    juce::StringArray installed;
    for (const auto* name : scriptNames)
        if (QmInstalledFaces::shared().faceFor (utf8 (name)[0], false) != nullptr)
            installed.add (utf8 (name));
    if (installed.isEmpty())
        GTEST_SKIP() << "fontconfig finds no installed font for Japanese, Chinese, Korean or Thai";

    auto& bar = rig.menuBar();
    const auto unfound = utf8 (noFontHas);

    // The preset field with each name.
    for (const auto& name : installed)
    {
        rig.processor.presetNameValue = name;
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return bar.presetButton.getButtonText() == name; })) << name;
        expectEveryLetterDrawn (recordAsShown (bar.presetButton), { name.removeCharacters (" ") });
    }

    rig.processor.presetNameValue = unfound;
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return bar.presetButton.getButtonText() == unfound; }));
    expectEveryLetterDrawn (recordAsShown (bar.presetButton), { unfound }, unfound);

    // The preset menu with all of them, under the menu bar showing the first.
    rig.processor.presetNameValue = installed[0];
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return bar.presetButton.getButtonText() == installed[0]; }));
    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    juce::StringArray names;
    for (const auto& name : installed)
        names.add (name.removeCharacters (" "));
    expectEveryLetterDrawn (recordAsShown (*menu), names, unfound);
    writeMenuPicture (*menu, "installed-scripts-preset-menu-");
}

namespace
{
// Names read right to left or shaped: Hebrew and Arabic (the stand-in, DejaVu Sans, has them),
// Devanagari (an installed font) and Latin, Hebrew and digits in one name.
const char* const shapedNames[] = { "בס עמוק", "باص عميق", "गहरा बास क्षेत्र", "Bass שלום 24" };

bool fontHereFor (const juce::String& name)
{
    return name[0] != 0x0917 || QmInstalledFaces::shared().faceFor (name[0], false) != nullptr;
}

// Every glyph drawn is a real letter (never a missing-glyph mark), apart from the empty glyphs
// of characters whose cluster another character's glyph draws; each name's glyphs were drawn.
void expectShapedNamesDrawn (const qmtest::RecordedPaint& paint, const juce::StringArray& names)
{
    ASSERT_FALSE (paint.glyphs.empty());

    for (const auto& glyph : paint.glyphs)
    {
        if (glyph.glyph == QmFallbackTypeface::invisibleGlyph)
            continue;

        auto typeface = glyph.font.getTypefacePtr();
        juce::Path outline;
        typeface->getOutlineForGlyph (glyph.glyph, outline);
        EXPECT_FALSE (outline.isEmpty()) << "glyph " << glyph.glyph;
        for (const auto& mark : missingGlyphMarks (*typeface))
            EXPECT_NE (outline, mark) << "glyph " << glyph.glyph << " is a missing-glyph box";
    }

    const auto numbers = paint.glyphNumbers();
    for (const auto& name : names)
        for (auto number : qmtest::glyphNumbersOf (paint.font(), name))
            if (number != QmFallbackTypeface::invisibleGlyph)
                EXPECT_NE (std::find (numbers.begin(), numbers.end(), number), numbers.end()) << name << ": glyph " << number << " not drawn";
}

class ShapedScriptsOnScreen : public PresetMenuOnScreen
{
protected:
    juce::StringArray names;

    void preparePresets() override
    {
        for (const auto* name : shapedNames)
            if (fontHereFor (utf8 (name)))
                names.add (utf8 (name));

        for (const auto& name : names)
            ASSERT_TRUE (presets[name + ".zip"].create());

        rig.processor.currentPresetFile = presets[names[0] + ".zip"].getFullPathName();
        rig.processor.presetNameValue = names[0];
    }
};
} // namespace

TEST_P (ShapedScriptsOnScreen, thePresetFieldAndMenuDrawEachNameInReadingOrder)
{
    showEachInTheField (names, "shaped-scripts-menu-bar-",
                        [] (juce::Component& field, const juce::String& name) { expectShapedNamesDrawn (recordAsShown (field), { name }); });
    ASSERT_FALSE (HasFatalFailure());

    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    expectShapedNamesDrawn (recordAsShown (*menu), names);
    writeMenuPicture (*menu, "shaped-scripts-preset-menu-");
}

namespace
{
// Names that stand on their own: read right to left with a neutral character at an end, of
// several words (the overwrite question quotes it), too long for the field and the chooser's
// column, Thai with a tone mark over a vowel sign, and Latin with its accents typed apart.
juce::StringArray namesOnTheirOwn()
{
    juce::StringArray names;
    for (const auto* name : { "2 שלום", "שלום!", "[בס] עמוק", "בס עמוק חדש", "Cafe\u0301 O\u0308lbaum" })
        names.add (utf8 (name));
    if (QmInstalledFaces::shared().faceFor (0x0e19, false) != nullptr)
        names.add (utf8 ("น้ำ"));

    // About 120 letters: the most a file name holds in Hebrew, and more than the field shows.
    auto longName = utf8 ("ראשון");
    for (int i = 0; i < 11; ++i)
        longName << utf8 (" שלום עולם");
    names.add (longName << utf8 (" אחרון"));
    return names;
}

class NamesOnTheirOwnOnScreen : public PresetMenuOnScreen
{
protected:
    juce::StringArray names = namesOnTheirOwn();

    void preparePresets() override
    {
        for (const auto& name : names)
            ASSERT_TRUE (presets[name + ".zip"].create()) << name;

        rig.processor.currentPresetFile = presets[names[0] + ".zip"].getFullPathName();
        rig.processor.presetNameValue = names[0];
    }

    // The alert window the chooser's overwrite question opened, once it shows.
    juce::AlertWindow* waitForAlert()
    {
        juce::AlertWindow* alert = nullptr;
        qmtest::pumpMessagesUntil (
            [&]
            {
                auto& desktop = juce::Desktop::getInstance();
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (auto* a = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                        alert = a;
                return alert != nullptr;
            });
        qmtest::pumpMessages (200);
        return alert;
    }
};
} // namespace

TEST_P (NamesOnTheirOwnOnScreen, theFieldMenuChooserAndOverwriteQuestionReadEachName)
{
    // Every letter drawn, but for the long name, which the field cuts at its end.
    const auto longName = names[names.size() - 1];
    showEachInTheField (names, "names-on-their-own-menu-bar-",
                        [&] (juce::Component& field, const juce::String& name)
                        {
                            if (name != longName)
                                expectShapedNamesDrawn (recordAsShown (field), { name });
                        });
    ASSERT_FALSE (HasFatalFailure());

    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);
    expectShapedNamesDrawn (recordAsShown (*menu), { names[0] });
    writeMenuPicture (*menu, "names-on-their-own-preset-menu-");
    // Until the menu's window is gone from the desktop: while it is there it takes the next click.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (qmtest::pumpMessagesUntil (
        []
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (desktop.getComponent (i)->getName() == "menu")
                    return false;
            return true;
        }));

    // The chooser's list of them, then its question over a name that is there.
    rig.processor.lastSaveFolder = presets.dir().getFullPathName();
    clickOn (rig.menuBar().saveAsButton);
    auto* dialog = waitForChooser();
    ASSERT_NE (dialog, nullptr);
    const auto chooserPicture = [&] { return qmtest::grabScreen (qmtest::onScreen (*dialog).getUnion (qmtest::onScreen (rig.editor()))); };
    qmtest::ContactSheet::writePicture (chooserPicture(), "names-on-their-own-chooser-" + tag());

    auto* nameBox = findInside<juce::TextEditor> (*dialog, [] (juce::TextEditor& box) { return ! box.isReadOnly(); });
    auto* save = findInside<juce::Button> (*dialog, [] (juce::Button& b) { return b.getButtonText() == TRANS ("Save"); });
    ASSERT_NE (nameBox, nullptr);
    ASSERT_NE (save, nullptr);
    nameBox->setText (utf8 ("בס עמוק חדש.zip"));
    save->triggerClick();

    auto* alert = waitForAlert();
    ASSERT_NE (alert, nullptr);
    qmtest::ContactSheet::writePicture (qmtest::grabScreen (qmtest::onScreen (*alert)), "names-on-their-own-overwrite-" + tag());

    juce::Component::SafePointer<juce::Component> shownAlert (alert), shownDialog (dialog);
    if (auto* keep = findInside<juce::Button> (*alert, [] (juce::Button& b) { return b.getButtonText() == TRANS ("Cancel"); }))
        keep->triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shownAlert == nullptr; }));
    if (shownDialog != nullptr)
        if (auto* cancel = cancelButtonOf (*shownDialog))
            cancel->triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shownDialog == nullptr; }));
}

namespace
{
// A folder holding each name of the table twice, typed composed and typed decomposed (two
// files: the file system keeps names as typed), beside a preset the editor has open.
class ComposedNamesOnScreen : public PresetMenuOnScreen
{
protected:
    void preparePresets() override
    {
        // One time for every file: the chooser's rows show it.
        const auto time = juce::Time (2024, 2, 14, 12, 0);
        for (const auto& n : qmtest::composedNames())
            for (const auto* name : { n.composed, n.decomposed })
            {
                auto file = presets[qmtest::utf8Of (name) + ".zip"];
                ASSERT_TRUE (file.create()) << name;
                ASSERT_TRUE (file.setLastModificationTime (time)) << name;
            }

        ASSERT_TRUE (presets["Bass Lead.zip"].create());
        rig.processor.currentPresetFile = presets["Bass Lead.zip"].getFullPathName();
        rig.processor.presetNameValue = "Bass Lead";
    }

    // The component as the screen draws it, at its scale there.
    static juce::Image asDrawn (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, juce::Component::getApproximateScaleFactorForComponent (&c));
    }

    // Two pictures of one name's place (a menu item, a list row) that must be the same: of
    // equal height, and alike over the width both have (a menu's columns may be of different
    // widths). The pair goes to pictures for a person to look at.
    static void expectAlike (const juce::Image& composed, const juce::Image& decomposed, std::vector<juce::Image>& pictures)
    {
        ASSERT_EQ (composed.getHeight(), decomposed.getHeight());
        const juce::Rectangle<int> common (juce::jmin (composed.getWidth(), decomposed.getWidth()), composed.getHeight());
        const auto a = composed.getClippedImage (common).createCopy(), b = decomposed.getClippedImage (common).createCopy();
        const auto ground = qmtest::mostCommonColour (a);
        EXPECT_FALSE (qmtest::boundsWhere (a, [&] (juce::Colour c) { return c != ground; }).isEmpty()) << "the place draws no name";
        const auto differing = qmtest::differingArea (a, b);
        EXPECT_TRUE (differing.isEmpty()) << "they differ in " << differing.toString() << " of " << common.toString();
        pictures.push_back (a);
        pictures.push_back (b);
    }
};
} // namespace

TEST_P (ComposedNamesOnScreen, thePresetMenusItemAndTheChoosersRowDrawANameTypedDecomposedAsTypedComposed)
{
    // The preset menu: each name's item, found by the text it shows.
    auto* menu = openPresetMenu();
    ASSERT_NE (menu, nullptr);

    const auto itemShowing = [&] (const juce::String& name) -> juce::Component*
    {
        for (auto* item : menu->getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == name)
                return item;
        return nullptr;
    };

    // The open preset's item lit up, as keys move the light, and the pointer off the menu:
    // none of the names compared is lit.
    qmtest::BareXServer::movePointer (0, 0);
    qmtest::pumpMessages (100);
    auto* open = itemShowing ("Bass Lead");
    ASSERT_NE (open, nullptr);
    ASSERT_TRUE (open->getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::focus));

    std::vector<juce::Image> items;
    for (const auto& n : qmtest::composedNames())
    {
        SCOPED_TRACE (n.why);
        auto* composed = itemShowing (qmtest::utf8Of (n.composed));
        auto* decomposed = itemShowing (qmtest::utf8Of (n.decomposed));
        ASSERT_NE (composed, nullptr) << "no item shows " << n.composed;
        ASSERT_NE (decomposed, nullptr) << "no item shows the name typed decomposed";
        expectAlike (asDrawn (*composed), asDrawn (*decomposed), items);
    }
    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (items), "composed-names-preset-menu-" + tag());

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));

    // The chooser's list: each file's row.
    rig.processor.lastSaveFolder = presets.dir().getFullPathName();
    clickOn (rig.menuBar().saveAsButton);
    auto* dialog = waitForChooser();
    ASSERT_NE (dialog, nullptr);
    auto* list = findInside<juce::FileListComponent> (*dialog, [] (juce::FileListComponent&) { return true; });
    ASSERT_NE (list, nullptr);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! list->directoryContentsList.isStillLoading(); }));
    list->deselectAllRows();
    qmtest::pumpMessages (100);

    const auto rowShowing = [&] (const juce::String& name) -> juce::Component*
    {
        for (int row = 0; row < list->directoryContentsList.getNumFiles(); ++row)
            if (list->directoryContentsList.getFile (row).getFileName() == name + ".zip")
            {
                list->scrollToEnsureRowIsOnscreen (row);
                return list->getComponentForRowNumber (row);
            }
        return nullptr;
    };

    std::vector<juce::Image> rows;
    for (const auto& n : qmtest::composedNames())
    {
        SCOPED_TRACE (n.why);
        auto* composed = rowShowing (qmtest::utf8Of (n.composed));
        ASSERT_NE (composed, nullptr) << "no row shows " << n.composed;
        const auto composedPicture = asDrawn (*composed);
        auto* decomposed = rowShowing (qmtest::utf8Of (n.decomposed));
        ASSERT_NE (decomposed, nullptr) << "no row shows the name typed decomposed";
        expectAlike (composedPicture, asDrawn (*decomposed), rows);
    }
    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (rows), "composed-names-chooser-rows-" + tag());

    juce::Component::SafePointer<juce::Component> shown (dialog);
    if (auto* cancel = cancelButtonOf (*dialog))
        cancel->triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shown == nullptr; }));
}

// Half, the design and twice the size, in a light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, ComposedNamesOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, NamesOnTheirOwnOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, ShapedScriptsOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, InstalledScriptsOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);

// A light mode (Grey) and a dark one (Dark Blue).
INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, ForeignLettersOnScreen,
                          ::testing::Values (qmtest::EditorLook { 50, 3 }, qmtest::EditorLook { 100, 3 },
                                             qmtest::EditorLook { 200, 3 }, qmtest::EditorLook { 50, 10 },
                                             qmtest::EditorLook { 100, 10 }, qmtest::EditorLook { 200, 10 }),
                          qmtest::lookName);
