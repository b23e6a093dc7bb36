#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace qmtest
{
// A contact sheet of one style family: labelled pictures of components in given states, each
// at 1x and 2x side by side, written as <build>/contact-sheets/<family>.png for a person to
// look at. Each cell is captured when it is added, so one component can be added in several
// states:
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
class ContactSheet
{
public:
    explicit ContactSheet (const juce::String& family, juce::Colour backdrop = juce::Colour (0xff3a3a3a));

    // Starts a new titled row; cells after it sit on the given backdrop.
    void section (const juce::String& title);
    void section (const juce::String& title, juce::Colour backdrop);

    // Captures the component as it is now, at its current size.
    void add (const juce::String& label, juce::Component& component);

    // Captures what paint draws into a size.x by size.y area.
    void add (const juce::String& label, juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint);

    // Renders the whole sheet (also used by tests that probe it).
    juce::Image render() const;

    // Writes the sheet and returns the file.
    juce::File write() const;

    static juce::File folder();

    // Writes one picture (a screenshot, a snapshot) as name.png beside the sheets; nothing for
    // an invalid image.
    static void writePicture (const juce::Image& picture, const juce::String& name);

    // Pictures stacked top to bottom on a dark ground, for a person to look at.
    static juce::Image stacked (const std::vector<juce::Image>& pictures);

private:
    struct Cell
    {
        juce::String label;
        juce::Image atOne, atTwo;
    };

    struct Section
    {
        juce::String title;
        juce::Colour backdrop;
        std::vector<Cell> cells;
    };

    Section& current();

    juce::String family;
    juce::Colour defaultBackdrop;
    std::vector<Section> sections;
};
} // namespace qmtest
