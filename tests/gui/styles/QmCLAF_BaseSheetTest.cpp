/*
 * Paints what the shared look draws for typefaces, alerts, bubbles, call-out boxes, scroll bars,
 * the lasso and window title bars onto a contact sheet and holds it against a reference. The
 * helpers append headed sections of labelled cells to the sheet they are given, and a cell comes
 * either from a paint callback or from a live component. The first test runs the helpers in order,
 * writes the sheet and then compares cells by label, so a label renamed in a helper has to change
 * there too. The second test does the same for the colour theme's roles.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_Base.h"

#include "BareXServer.h"
#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// The framework leaves both methods pure virtual, so a bubble that can be handed to drawBubble
// needs a body for each. The cells pass the tip and the body rectangle by hand.
struct PlainBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = 60; h = 20; }
    void paintContent (juce::Graphics&, int, int) override {}
};

// The rows fill a cell 64 px high: they start at 2, 16 and 34.8 and are 12, 16.8 and 28.8 high, so
// the last ends at 63.6. A further or larger height needs taller cells. The text starts 4 px in,
// which is why callers pass a width 8 px below the cell's.
void paintAtThreeHeights (juce::Graphics& g, const juce::String& typefaceName, const juce::String& text, float width)
{
    g.setColour (juce::Colour (0xffe8e8e8));
    float y = 2.0f;
    for (auto height : { 10.0f, 14.0f, 24.0f })
    {
        g.setFont (juce::Font (typefaceName, height, juce::Font::bold));
        g.drawText (text, juce::Rectangle<float> (4.0f, y, width, height * 1.2f), juce::Justification::centredLeft, false);
        y += height * 1.2f + 2.0f;
    }
}

void addTypefaces (qmtest::ContactSheet& sheet)
{
    sheet.section ("Typefaces at 10, 14 and 24 px");

    const std::pair<const char*, const char*> names[] = {
        { "Thin", "Thin" }, { "Light", "Light" }, { "Regular", "Regular" }, { "Medium", "Medium" },
        { "SemiBold", "SemiBold" }, { "Bold", "Bold" }, { "Black", "Black" }, { "Logo", "Logo" },
        { "Numb", "Numb" }, { "default name", "<Sans-Serif>" }, { "medium", "medium" }, { "Italic", "Italic" },
    };

    // The closure takes its own String, so it does not hang on the loop's bindings, which C++17
    // lambdas cannot capture by name alone.
    for (const auto& [label, name] : names)
        sheet.add (label, { 300, 64 }, [name = juce::String (name)] (juce::Graphics& g) {
            paintAtThreeHeights (g, name, "Sync 1/16T 0123456789", 292.0f);
        });
}

// Letters of the faces' latin-ext and Vietnamese sets, then Cyrillic and Greek, which the
// system's sans draws beside them.
void addLettersBeyondLatin (qmtest::ContactSheet& sheet)
{
    sheet.section ("Letters beyond latin at 10, 14 and 24 px");

    // A juce::String made straight from a char pointer expects plain ASCII, so these letters have
    // to go through fromUTF8.
    const auto text = juce::String::fromUTF8 ("Łódź ščž ő Şarkı Việt · Привет Ωμέγα");

    for (const auto* name : { "Regular", "Medium", "SemiBold", "Bold", "Logo", "Numb" })
        sheet.add (name, { 360, 64 }, [name = juce::String (name), text] (juce::Graphics& g) {
            paintAtThreeHeights (g, name, text, 352.0f);
        });
}

void addAlerts (qmtest::ContactSheet& sheet, QmCLAF_Base& lf)
{
    // An alert window goes on the desktop as it is made.
    if (! qmtest::BareXServer::hasDisplay())
        return;

    // The heading comes after the display check, so without a display the sheet has no empty
    // section.
    sheet.section ("Alerts");

    struct Alert
    {
        const char* label;
        juce::MessageBoxIconType icon;
        int buttons;
    };

    // The number decides how many of the three button texts passed below are used: "Later" appears
    // on the three-button alert alone.
    const Alert alerts[] = {
        { "no icon, one button", juce::MessageBoxIconType::NoIcon, 1 },
        { "warning, two buttons", juce::MessageBoxIconType::WarningIcon, 2 },
        { "info, three buttons", juce::MessageBoxIconType::InfoIcon, 3 },
        { "question, two buttons", juce::MessageBoxIconType::QuestionIcon, 2 },
    };

    juce::Component screen;
    screen.setSize (800, 600);

    for (const auto& a : alerts)
    {
        // The look hands over a bare pointer that the caller owns.
        std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow ("Preset exists", "Overwrite the preset \"Acid Lines\"?",
                                                                        "OK", "Cancel", "Later", a.icon, a.buttons, nullptr));
        // Becoming a child takes the alert off the desktop and gives it a parent 800 x 600 in
        // size, so its layout does not depend on the real screen.
        screen.addChildComponent (*alert);
        alert->sendLookAndFeelChange(); // lays it out inside the stand-in screen
        sheet.add (a.label, *alert);
    }
}

void addBubblesAndCallOuts (qmtest::ContactSheet& sheet, QmCLAF_Base& lf)
{
    sheet.section ("Bubble, slider pop-up and call-out boxes");

    PlainBubble bubble;
    sheet.add ("bubble", { 90, 44 }, [&] (juce::Graphics& g) {
        lf.drawBubble (g, bubble, { 45.0f, 42.0f }, { 4.0f, 4.0f, 82.0f, 28.0f });
    });

    juce::Slider knob;
    knob.setSize (40, 40);
    const auto popupText = QmPelorin2_ColorTheme().panelBg[1];
    // The pop-up is put together by hand: the bubble first, then the value centred in the same
    // body rectangle, in the font the look picks for a knob 40 px high.
    sheet.add ("slider pop-up", { 90, 44 }, [&] (juce::Graphics& g) {
        const juce::Rectangle<float> body (4.0f, 4.0f, 82.0f, 28.0f);
        lf.drawBubble (g, bubble, { 45.0f, 42.0f }, body);
        g.setFont (lf.getSliderPopupFont (knob));
        g.setColour (popupText);
        g.drawText ("0.447 Hz", body, juce::Justification::centred, false);
    });

    // A first colour of 0 means that the box keeps its default colours; otherwise the pair is
    // background, then outline.
    const std::pair<const char*, std::pair<juce::uint32, juce::uint32>> boxes[] = {
        { "call-out, default colours", { 0, 0 } },
        { "call-out, overwrite colours", { 0xffd35c37, 0xffdddddd } },
    };

    for (const auto& [label, colours] : boxes)
    {
        juce::Component parent, content;
        parent.setSize (300, 200);
        content.setSize (140, 60);
        // Given a parent, the box becomes its child instead of a desktop window, so this section
        // needs no display, unlike the alerts.
        juce::CallOutBox box (content, { 160, 10, 20, 20 }, &parent);

        if (colours.first != 0)
        {
            box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (colours.first));
            box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (colours.second));
        }

        sheet.add (label, box);
    }
}

void addScrollBarsLassoAndTitleBars (qmtest::ContactSheet& sheet, QmCLAF_Base& lf)
{
    sheet.section ("Scroll bars (at rest, hovered, held; slim at rest) and lasso");

    juce::ScrollBar bar (true);
    const std::tuple<const char*, int, bool, bool> states[] = {
        { "rest", 12, false, false }, { "hover", 12, true, false }, { "held", 12, false, true }, { "slim", 3, false, false },
    };

    // The thumb runs from 20 to 80 on a track of 120. The bindings are captured again by name
    // because C++17 does not let a lambda capture them directly.
    for (const auto& [label, width, over, down] : states)
        sheet.add (label, { width, 120 }, [&, width = width, over = over, down = down] (juce::Graphics& g) {
            lf.drawScrollbar (g, bar, 0, 0, width, 120, true, 20, 60, over, down);
        });

    juce::ScrollBar horizontal (false);
    sheet.add ("horizontal, rest", { 120, 12 }, [&] (juce::Graphics& g) {
        lf.drawScrollbar (g, horizontal, 0, 0, 120, 12, false, 20, 60, false, false);
    });

    juce::LassoComponent<int> lasso;
    lasso.setSize (80, 50);
    sheet.add ("lasso", { 80, 50 }, [&] (juce::Graphics& g) { lf.drawLasso (g, lasso); });

    sheet.section ("Document window title bar");

    juce::DocumentWindow window ("Midi Input Map", juce::Colours::black,
                                 juce::DocumentWindow::closeButton | juce::DocumentWindow::minimiseButton
                                     | juce::DocumentWindow::maximiseButton);
    // With a native title bar the system would draw it, and the look's title bar code would not
    // run.
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (26);
    window.setSize (360, 60);
    sheet.add ("three buttons, normal", window);

    // Setting the state stands in for a mouse over the buttons. The window was made with all
    // three, otherwise the missing ones would come back as null here. The cell at rest has to be
    // added before this, as the test expects the two to differ.
    for (auto* button : { window.getCloseButton(), window.getMinimiseButton(), window.getMaximiseButton() })
        button->setState (juce::Button::buttonOver);
    sheet.add ("three buttons, highlighted", window);

    // This window has a close button alone, so the other two getters would return null.
    juce::DocumentWindow mapWindow ("Midi Input Map", juce::Colours::black, juce::DocumentWindow::closeButton);
    mapWindow.setUsingNativeTitleBar (false);
    mapWindow.setTitleBarHeight (20);
    mapWindow.setSize (300, 40);
    sheet.add ("close only, 20 px", mapWindow);
    mapWindow.getCloseButton()->setState (juce::Button::buttonOver);
    sheet.add ("close only, highlighted", mapWindow);
}

TEST (QmCLAF_BaseSheet, writesTheBaseContactSheet)
{
    // Declared first, so the look outlives the sheet and the components painted with it.
    QmDefaultLookAndFeelHolder defaultLook;
    auto& lf = defaultLook.get();

    qmtest::ContactSheet sheet ("base");
    addTypefaces (sheet);
    addLettersBeyondLatin (sheet);
    addAlerts (sheet, lf);
    addBubblesAndCallOuts (sheet, lf);
    addScrollBarsLassoAndTitleBars (sheet, lf);

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    // A bar too slim for the thumb's inset shows no thumb at rest.
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits ({ "slim" }));
    // These pairs catch a state that is passed along but no longer changes the drawing, which a
    // reference taken with the same mistake would let through.
    EXPECT_TRUE (sheet.differs ("rest", "hover"));
    EXPECT_TRUE (sheet.differs ("rest", "held"));
    EXPECT_TRUE (sheet.differs ("three buttons, normal", "three buttons, highlighted"));
    EXPECT_TRUE (sheet.differs ("close only, 20 px", "close only, highlighted"));
}

TEST (QmCLAF_BaseSheet, writesTheColourThemeSwatches)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const QmPelorin2_ColorTheme theme;

    qmtest::ContactSheet sheet ("colour-themes");
    sheet.section ("Per-mode roles, modes 0 to 11 left to right");

    // A role names a member array of the theme, and its pointer to member picks that array out of
    // this theme. The cell is 12 * 14 = 168 px wide, so mode 11 fills 154 to 168. A larger
    // numModes needs a wider cell.
    for (const auto& role : QmPelorin2_ColorTheme::roles())
        sheet.add (role.name, { 12 * 14, 14 }, [&] (juce::Graphics& g) {
            for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
            {
                g.setColour ((theme.*role.colours)[mode]);
                g.fillRect (mode * 14, 0, 14, 14);
            }
        });

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
}
} // namespace
