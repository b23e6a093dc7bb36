/*
 * Paints the controls of the kept styles into images at four sizes, in enabled and disabled
 * states, and checks that something shows once there is room for it. Slider, button and label
 * styles come from tables whose entries create a style and list the texts to try, while the combo
 * box and tab styles are created directly. Sliders, labels, boxes and tabs are judged by whether a
 * pixel was drawn. Buttons go further: their cells are collected on one contact sheet over the
 * whole test, which is then written, compared with its reference and checked for visible
 * differences between states.
 */
#include "DormantStyleKit.h"

#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include "ContactSheet.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

// Every kept style draws its control at any size down to nothing, enabled or not, with every
// text or name that takes a branch of its own, without asserting; at a usable size it draws.
namespace
{
using namespace dormantkit;

// The first two sizes only have to survive painting; the tall 64x80 and the wide 200x30 pass the
// usable limit of 10 pixels a side and are checked for content.
const juce::Point<int> sizes[] = { { 0, 0 }, { 1, 1 }, { 64, 80 }, { 200, 30 } };

// The image is never smaller than 1x1, while the control keeps its real size: at { 0, 0 } the
// paint code still runs with empty bounds on a valid image.
juce::Image paintInto (juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint)
{
    return qmtest::paintToImage ({ juce::jmax (1, size.x), juce::jmax (1, size.y) }, 1.0f, paint);
}

// At a usable size something shows; smaller ones need only not fail.
bool drawsWhenUsable (const juce::Image& image, juce::Point<int> size)
{
    // One short side is enough to excuse a blank image, so 1x1 passes here and 200x30 goes on to
    // the pixel check.
    if (size.x < 10 || size.y < 10)
        return true;
    // A single pixel that is not fully transparent counts as drawn; whether the look is right is
    // not judged here.
    return ! qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() != 0; }).isEmpty();
}

class DormantStylesPaint : public ::testing::Test
{
protected:
    // As a fixture member this exists before the test body starts and outlives every style and
    // control made in it.
    QmDefaultLookAndFeelHolder defaultLook;
};

TEST_F (DormantStylesPaint, slidersAtEverySizeAndState)
{
    for (const auto& e : sliderStyles())
    {
        // One style object serves all combinations of its entry, so anything it kept from one
        // paint would carry over into the next; it must outlive the sliders that refer to it.
        auto style = e.make();
        for (const auto& name : e.texts)
            for (auto size : sizes)
                for (bool enabled : { true, false })
                    for (double value : { 0.0, 0.07, 0.5, 1.0 })
                    {
                        // A new slider for each combination keeps state from leaking between them:
                        // 4 sizes, 2 enabled states and 4 values give 32 paints for each name.
                        Slider s (*style, e, name, size.x, size.y);
                        s.colours (juce::Colour (0xff303030), juce::Colour (0xffe0a020), juce::Colours::white);
                        // Both properties are stored as text, one a fraction and one negative, so
                        // a style that uses them as numbers has to convert them while painting.
                        s.getProperties().set ("Mod1", "0.4");
                        s.getProperties().set ("Mod2", "-3");
                        s.setValue (value, juce::dontSendNotification);
                        s.setEnabled (enabled);
                        const auto image = paintInto (size, [&] (juce::Graphics& g) { paintSlider (g, *style, s, e.linear); });
                        EXPECT_TRUE (drawsWhenUsable (image, size)) << e.name << " " << name << " " << size.x;
                    }
    }
}

// At the usable sizes, tall and wide, every text of every style in each state a user meets
// (hover, on, disabled and the pairs of these) goes on a sheet that is compared with its
// reference, and the states a style shows look different from its rest there.
TEST_F (DormantStylesPaint, buttonsAtEverySizeAndState)
{
    // Declared outside the loops because one sheet takes the cells of all styles, and the checks
    // at the end look at them together.
    qmtest::ContactSheet sheet ("dormant-buttons-sizes");

    for (const auto& e : buttonStyles())
    {
        auto style = e.make();
        for (auto size : sizes)
        {
            // The same limit of 10 pixels as in drawsWhenUsable; only sizes that pass it get a
            // section and cells.
            const bool usable = size.x >= 10 && size.y >= 10;
            if (usable)
                sheet.section (juce::String (e.name) + " " + juce::String (size.x) + "x" + juce::String (size.y));

            for (const auto& text : e.texts)
                for (bool enabled : { true, false })
                    for (bool on : { false, true })
                        for (bool highlighted : { false, true })
                        {
                            // A disabled button takes no pointer: its hover is painted, not shown.
                            const bool shown = enabled || ! highlighted;
                            juce::TextButton b (text);
                            b.setSize (size.x, size.y);
                            b.setEnabled (enabled);
                            b.setToggleState (on, juce::dontSendNotification);
                            // A button joined to a neighbour on its left may be drawn with a
                            // different outline on that side, so this flag takes the styles
                            // through that case.
                            b.setConnectedEdges (juce::Button::ConnectedOnLeft);
                            // Four distinct colours, so that on and off can differ in both the
                            // background and the text.
                            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
                            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe0a020));
                            b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe0e0e0));
                            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
                            // Background first, or it would cover the text. The last argument, the
                            // pressed state, stays false in both calls, so this test says nothing
                            // about a button held down.
                            const auto paint = [&] (juce::Graphics& g) {
                                style->drawButtonBackground (g, b, juce::Colours::grey, highlighted, false);
                                style->drawButtonText (g, b, highlighted, false);
                            };

                            // Of the 8 state combinations 6 become cells, since disabled with
                            // hover is left out both on and off. A disabled, switched on button
                            // with the text "A" is named "A off on". The remaining ones are still
                            // painted, into an image nobody looks at, to show that they do not
                            // fail.
                            if (usable && shown)
                                sheet.add (text + (enabled ? "" : " off") + (on ? " on" : "") + (highlighted ? " hover" : ""), size, paint);
                            else
                                paintInto (size, paint);
                        }
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());

    // Section titles read like "Name 64x80", so the name with its space covers both usable sizes
    // and is not confused with a longer name that begins the same way.
    expectButtonStatesShown (sheet, [] (const juce::String& style) { return style + " "; });
}

TEST_F (DormantStylesPaint, labelsAtEverySizeAndState)
{
    for (const auto& e : labelStyles())
    {
        auto style = e.make();
        for (const auto& text : e.texts)
            for (auto size : sizes)
                for (bool enabled : { true, false })
                {
                    juce::Label label ({}, text);
                    label.setSize (size.x, size.y);
                    label.setEnabled (enabled);
                    // JUCE labels have a transparent background by default; a visible colour gives
                    // a style something to fill even when the text is blank.
                    label.setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
                    const auto image = paintInto (size, [&] (juce::Graphics& g) { style->drawLabel (g, label); });
                    EXPECT_TRUE (drawsWhenUsable (image, size)) << e.name << " " << text << " " << size.x;
                }
    }
}

TEST_F (DormantStylesPaint, comboBoxAndTabsAtEverySizeAndState)
{
    // Both looks are declared before the loops so that they outlive the components that point to
    // them.
    QmCLAF_FlatMenu menu;
    QmMod2_CLAF_TabbedComp tabs;

    for (auto size : sizes)
        for (bool enabled : { true, false })
        {
            juce::ComboBox box;
            box.setLookAndFeel (&menu);
            box.addItem ("One", 1);
            box.setSelectedId (1);
            box.setSize (size.x, size.y);
            box.setEnabled (enabled);
            // Unlike a plain paint call this also draws the child components, such as the label
            // with the box's text; true ignores the component's own alpha.
            auto image = paintInto (size, [&] (juce::Graphics& g) { box.paintEntireComponent (g, true); });
            EXPECT_TRUE (drawsWhenUsable (image, size));
            box.setLookAndFeel (nullptr);

            for (auto orientation : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtBottom,
                                      juce::TabbedButtonBar::TabsAtLeft, juce::TabbedButtonBar::TabsAtRight })
            {
                juce::TabbedComponent tabbed (orientation);
                tabbed.setLookAndFeel (&tabs);
                tabbed.addTab ("LFO", juce::Colours::darkgrey, nullptr, false);
                // A tab whose name is only a space sits beside a normal one, so blank text is laid
                // out and drawn in all four orientations. Neither tab has a content component.
                tabbed.addTab (" ", juce::Colours::grey, nullptr, false);
                tabbed.setSize (size.x, size.y);
                tabbed.setEnabled (enabled);
                image = paintInto (size, [&] (juce::Graphics& g) { tabbed.paintEntireComponent (g, true); });
                EXPECT_TRUE (drawsWhenUsable (image, size));
                tabbed.setLookAndFeel (nullptr);
            }
        }
}
} // namespace
