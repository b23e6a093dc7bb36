#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qmtest
{
class SheetReference;

// A contact sheet of one style family: labelled pictures of components in given states, each
// at 1x and 2x side by side (or at 1x alone: addAtOne), written as
// <build>/contact-sheets/<family>.png for a person to look at. Each cell is captured when it is
// added, so one component can be added in several states:
//
//   QmDefaultLookAndFeelHolder defaultLook;         // text resolves its faces through it
//   qmtest::ContactSheet sheet ("buttons");
//   sheet.section ("Default mode");                  // a titled row of cells
//   button.setToggleState (true, juce::dontSendNotification);
//   sheet.add ("on", button);
//   button.setState (juce::Button::buttonOver);
//   sheet.add ("on, hover", button);
//   sheet.add ("pressed", { 60, 24 }, [&] (juce::Graphics& g) {   // paints a 60 x 24 area
//       style.drawButtonBackground (g, button, {}, false, true); });
//   sheet.write();
//
// It also checks what it drew, so that a style that draws nothing, ignores its state or its
// scale, or sets its text outside its area fails the test and not only the eye:
//
//   EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());   // each check also stands alone
//   EXPECT_TRUE (sheet.differs ("off", "on"));
//
// A failure names the section and the label of the cell.
//
// And it compares every cell with the sheet's reference picture kept in the repository
// (tests/reference-sheets/, see SheetReference), so that any change of any pixel fails until
// the references are redrawn (sh scripts/redraw-reference-sheets.sh) and looked at:
//
//   EXPECT_TRUE (sheet.matchesReference());
//
// A sheet written but never compared fails its test.
class ContactSheet
{
public:
    explicit ContactSheet (const juce::String& family, juce::Colour backdrop = juce::Colour (0xff3a3a3a));
    ~ContactSheet();

    ContactSheet (const ContactSheet&) = delete;
    ContactSheet& operator= (const ContactSheet&) = delete;

    // Starts a new titled row; cells after it sit on the given backdrop.
    void section (const juce::String& title);
    void section (const juce::String& title, juce::Colour backdrop);

    // Captures the component as it is now, at its current size.
    void add (const juce::String& label, juce::Component& component);

    // The same at 1x alone, where a 2x picture would only repeat what other sheets hold at 2x
    // (a panel in each colour mode, whose scaling the editor's pictures hold) and cost more
    // than it tells: the checks of scaling pass such a cell by.
    void addAtOne (const juce::String& label, juce::Component& component);

    // The same, with the areas of some parts (children at any depth, or the component itself)
    // left out of the comparison with the reference: what they show is not the same from run
    // to run (a trace of random values, a time of day, a temporary folder).
    void add (const juce::String& label, juce::Component& component, const std::vector<const juce::Component*>& notCompared);

    // Captures what paint draws into a size.x by size.y area.
    void add (const juce::String& label, juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint);

    // A part of what a cell shows, by the area it covers in the cell's picture: a failure names
    // the topmost part that holds all the pixels that differ.
    struct Part
    {
        juce::Rectangle<int> area;
        juce::String name;
    };

    // A picture taken elsewhere (a panel of a whole editor, drawn at its own size), with the
    // areas of it left out of the comparison and the parts it shows.
    struct Shot
    {
        juce::Image picture;
        juce::RectangleList<int> notCompared;
        std::vector<Part> parts;
    };

    // Adds pictures taken at 1x and 2x; the 2x picture need not be exactly twice the 1x one
    // (an editor laid out at twice the size rounds its own way).
    void add (const juce::String& label, const Shot& atOne, const Shot& atTwo);

    // Adds a picture taken at 1x alone (as addAtOne).
    void add (const juce::String& label, const Shot& atOne);

    // The visible components at any depth below root (root included), in the order they are
    // painted, each named by its class (and its name or text when it has one) under up to two of
    // its parents, with the area it covers of the given area of root, in that area's own
    // coordinates. Components covering none of area are left out.
    static std::vector<Part> partsOf (juce::Component& root, juce::Rectangle<int> area);

    // ", in <part> at x, y (w x h)": the part painted last of those that hold the whole area (the
    // topmost, and of a part and its children the deepest that holds it); empty when none does.
    static juce::String partHolding (const std::vector<Part>& parts, juce::Rectangle<int> area);

    // Renders the whole sheet (also used by tests that probe it).
    juce::Image render() const;

    // Writes the sheet and returns the file.
    juce::File write() const;

    static juce::File folder();

    // A cell's picture as the sheet shows it, at 1x or 2x on its section's backdrop: the first
    // cell of that label in a section whose title holds the text inSection (any section when
    // it is empty); an invalid image when there is none.
    juce::Image picture (const juce::String& label, const juce::String& inSection = {}, int scale = 1) const;

    // The sheet holds cells, and every one changes some pixels of its backdrop, except the cells
    // listed as blank (by label, by the title of their section, or as "title / label"): they
    // must change none.
    ::testing::AssertionResult everyCellDraws (const juce::StringArray& blank = {}) const;

    // Every cell's 2x picture (of those that have one), brought back to 1x, is its 1x picture: shapes, texts and colours
    // in the same places, give or take the antialiasing of an edge or a letter shifted by a
    // pixel, in every part of the cell (a fault in one control of a large panel shows too).
    ::testing::AssertionResult everyCellScales() const;

    // The ink of every letter a cell drew lies inside the cell (within the given margin), except
    // in the cells listed as let out (named as for everyCellDraws), whose letters may reach out.
    ::testing::AssertionResult everyTextInside (float margin = 0.5f, const juce::StringArray& letOut = {}) const;

    // The three checks above together, the common case of a sheet.
    ::testing::AssertionResult everyCellDrawsScalesAndFits (const juce::StringArray& blank = {},
                                                            const juce::StringArray& letOut = {}) const;

    // In every section holding a cell labelled first (of those whose titles hold the text
    // inSection), a cell labelled second is there too and looks different at 1x; at least one
    // section holds first.
    ::testing::AssertionResult differs (const juce::String& first, const juce::String& second,
                                        const juce::String& inSection = {}) const;

    // Every cell looks as in the sheet's reference picture, pixel for pixel at 1x and 2x (at 1x
    // alone for a cell drawn so; but for the areas left out), the reference holds no cell the sheet lacks, and none of the
    // sheet's cells is missing from it. A failure names each cell that differs, how many of its
    // pixels, by how much at most and where, and writes the sheet and <family>.diff.png (the
    // differing pixels in red) beside the other sheets. With QM_REDRAW_REFERENCE_SHEETS set it
    // writes the reference instead, and fails all the same: such a run compares nothing.
    ::testing::AssertionResult matchesReference() const;

    // The same, with the reference kept in another folder than the repository's.
    ::testing::AssertionResult matchesReference (const juce::File& referenceFolder) const;

    // The sheet as its reference would be written by this test: the picture, the places of its
    // cells and the running test as their writer.
    SheetReference asReference() const;

    // Writes one picture (a screenshot, a snapshot) as name.png beside the sheets; nothing for
    // an invalid image.
    static void writePicture (const juce::Image& picture, const juce::String& name);

    // Pictures stacked top to bottom on a dark ground, for a person to look at.
    static juce::Image stacked (const std::vector<juce::Image>& pictures);

private:
    // One cell as captured: its pictures at 1x and 2x, and where the ink of each letter it drew
    // at 1x lies.
    struct Cell
    {
        juce::String label;
        juce::Image atOne, atTwo;
        std::vector<juce::Rectangle<float>> glyphInk;
        juce::RectangleList<int> notCompared[2]; // at 1x, at 2x
        std::vector<Part> parts[2];             // at 1x, at 2x
    };

    struct Section
    {
        juce::String title;
        juce::Colour backdrop;
        std::vector<Cell> cells;

        const Cell* find (const juce::String& label) const;
    };

    Section& current();
    void addAt (const juce::String& label, juce::Component& component, bool atTwo);

    // Where render puts the cells and the titles.
    struct Placed
    {
        const Cell* cell;
        juce::String key; // "section / label", " #2" and on for a repeated one
        juce::Rectangle<int> area, atOne, atTwo;
        juce::Colour backdrop;
    };

    struct Layout
    {
        std::vector<Placed> cells;
        std::vector<std::pair<juce::String, juce::Point<int>>> titles;
        juce::Point<int> size;
    };

    Layout arrange() const;
    juce::Image render (const Layout& layout) const;

    // How the laid-out sheet differs from its reference, cell by cell; marks the differences
    // on a picture of the sheet when one is given.
    juce::StringArray differences (const Layout& layout, const juce::Image& actual, const SheetReference& reference,
                                   juce::Image* marks) const;

    SheetReference referenceOf (const Layout& layout, const juce::Image& actual) const;

    // Success, or a failure listing the faults under the family's name.
    ::testing::AssertionResult verdict (const juce::StringArray& faults) const;
    // Whether a cell is named in a list by its label, its section's title or "title / label".
    static bool listed (const juce::StringArray& cells, const juce::String& title, const juce::String& label);

    juce::String family;
    juce::Colour defaultBackdrop;
    std::vector<Section> sections;
    mutable bool written = false, compared = false;
};
} // namespace qmtest
