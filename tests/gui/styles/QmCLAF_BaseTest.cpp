/*
 * Pins down what the base look returns and draws for alerts, slider pop-ups, scroll bars, title
 * bars, call-outs, bubbles, the lasso, file chooser rows, fitted text and menu items. Simple
 * values are compared directly; drawings are painted into an image and probed for colours and
 * bounds, or recorded glyph by glyph where the order of letters matters. The tests share a fixture
 * that holds the look, and those that make an alert window skip themselves without a display. The
 * chooser and menu tests also write their images out as stacked pictures.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_Base.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "CutMixedNames.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "MenuNames.h"

#include <gtest/gtest.h>


namespace
{
// GoogleTest builds a fresh fixture for each test, so no test sees the look as another left it.
// The holder has to stay declared above the reference, because members are initialised in that
// order and lf is taken from it.
class QmCLAF_BaseTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    QmCLAF_Base& lf = defaultLook.get();
};

// The smallest bubble that can be instantiated, since both methods are pure virtual in the
// framework. The test passes the tip and body to drawBubble itself.
struct PlainBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = 60; h = 20; }
    void paintContent (juce::Graphics&, int, int) override {}
};

TEST_F (QmCLAF_BaseTest, alertWindowsUseTheSystemsFontsFlagsAndButtons)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "an alert window goes on the desktop";

    EXPECT_EQ (lf.getAlertBoxWindowFlags(), 257);
    EXPECT_EQ (lf.getAlertWindowButtonHeight(), 28);

    // The expected sizes are in points, while a juce::Font made with a height takes pixels, so
    // these numbers cannot be compared with getHeight().
    const std::pair<juce::Font, float> fonts[] = {
        { lf.getAlertWindowTitleFont(), 16.24f },
        { lf.getAlertWindowMessageFont(), 15.96f },
        { lf.getAlertWindowFont(), 11.2f },
    };

    for (const auto& [font, points] : fonts)
    {
        EXPECT_EQ (font.getTypefaceName(), "Medium");
        EXPECT_NEAR (font.getHeightInPoints(), points, 0.01f);
    }

    // Three button texts are passed each time, and the count alone decides how many become
    // buttons.
    for (int buttons = 1; buttons <= 3; ++buttons)
    {
        std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow ("Title", "Message", "Yes", "No", "Later",
                                                                        juce::MessageBoxIconType::InfoIcon, buttons, nullptr));
        EXPECT_EQ (alert->getNumButtons(), buttons);
        // Colours set on the window do not reach its buttons by themselves, because findColour
        // looks at the component it is called on unless told to ask the parents. That is why the
        // children are checked separately below.
        EXPECT_EQ (alert->findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (alert->findColour (juce::TextButton::buttonOnColourId), juce::Colours::transparentBlack);

        // The buttons themselves draw no fill.
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
    }
}

TEST_F (QmCLAF_BaseTest, alertIconShrinksWithACrowdedAlertAndPushesTheTextRight)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "an alert window goes on the desktop";

    // With the first two numbers unchanged, the flag brings the icon from 120 down to 90. Raising
    // the first number from 100 to 300 lifts it just to 130.
    EXPECT_EQ (QmCLAF_Base::alertIconSize (100, 40, false), 120);
    EXPECT_EQ (QmCLAF_Base::alertIconSize (100, 40, true), 90);
    EXPECT_EQ (QmCLAF_Base::alertIconSize (300, 40, false), 130);

    const juce::Rectangle<int> textArea (20, 30, 300, 40);

    // Gives the x of the first bright pixel. The window gets an empty title and message, and the
    // text comes in as a separate layout, so "Hello" is the sole text painted.
    auto leftmostText = [&] (juce::MessageBoxIconType icon)
    {
        std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow ({}, {}, "OK", {}, {}, icon, 1, nullptr));
        alert->setSize (400, 100);

        juce::AttributedString text;
        text.append ("Hello", juce::Font ("Regular", 24.0f, juce::Font::plain), juce::Colours::white);
        juce::TextLayout layout;
        layout.createLayout (text, 300.0f);

        // Calling drawAlertBox directly leaves out the window's children, so the label of the OK
        // button cannot be taken for the text.
        const auto image = qmtest::paintToImage ({ 400, 100 }, 1.0f, [&] (juce::Graphics& g) { lf.drawAlertBox (g, *alert, textArea, layout); });
        // The text is the only bright thing in the box.
        return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).getX();
    };

    const auto plain = leftmostText (juce::MessageBoxIconType::NoIcon);
    // The first letter has a small blank edge of its own, so its ink may start up to 3 px right of
    // the text area. The next check measures from that ink, so the blank cancels out and the shift
    // must match exactly.
    EXPECT_GE (plain, textArea.getX());
    EXPECT_LE (plain, textArea.getX() + 3);
    EXPECT_EQ (leftmostText (juce::MessageBoxIconType::WarningIcon), plain + QmCLAF_Base::alertIconSpace);
}

TEST_F (QmCLAF_BaseTest, anAlertQuotingANameOfSeveralRightToLeftWordsReadsThemInOrder)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "an alert window goes on the desktop";

    // The framework's overwrite question, quoting a preset named in Hebrew: "bass", "deep",
    // "new". Read right to left, the first word stands rightmost.
    const auto name = juce::String::fromUTF8 ("בס עמוק חדש");
    std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow ("File already exists",
                                                                    "There's already a file called: " + name + ".zip\n\nAre you sure?",
                                                                    "Overwrite", "Cancel", {}, juce::MessageBoxIconType::WarningIcon,
                                                                    2, nullptr));
    // Painting the whole window, not just its box, sends the message through the same path as on
    // screen.
    const auto paint = qmtest::recordPaint (*alert);

    // Turns a letter into its glyph number in the message font and returns the x of the first
    // drawn glyph with that number. The three letters asked for each begin a word and occur once
    // in the name, so the first match is the right one. A letter that was not drawn fails the test
    // and gives 0.
    const auto xOf = [&] (const char* letter)
    {
        const auto numbers = qmtest::glyphNumbersOf (lf.getAlertWindowMessageFont(), juce::String::fromUTF8 (letter));
        for (const auto& g : paint.glyphs)
            if (! numbers.empty() && g.glyph == numbers.front())
                return g.origin.x;
        ADD_FAILURE() << letter << " not drawn";
        return 0.0f;
    };

    EXPECT_GT (xOf ("ב"), xOf ("ע")) << "\"bass\" right of \"deep\"";
    EXPECT_GT (xOf ("ע"), xOf ("ח")) << "\"deep\" right of \"new\"";

    // A path the framework quotes stands folder by folder as isolates: an override in a folder
    // turns nothing after it.
    std::unique_ptr<juce::AlertWindow> spoofed (lf.createAlertWindow ("File already exists",
                                                                      juce::String::fromUTF8 ("There's already a file called: /tmp/a\u202ebc/בס.zip\n\nAre you sure?"),
                                                                      "Overwrite", "Cancel", {}, juce::MessageBoxIconType::WarningIcon,
                                                                      2, nullptr));
    EXPECT_EQ (spoofed->getProperties()[QmCLAF_Base::alertMessageProperty].toString(),
               juce::String::fromUTF8 ("There's already a file called: /tmp/\u2068a\u202ebc\u2069/\u2068בס.zip\u2069\n\nAre you sure?"));

    // A text that needs no reading order keeps the framework's own layout.
    std::unique_ptr<juce::AlertWindow> plain (lf.createAlertWindow ("File already exists", "There's already a file called: Bass.zip",
                                                                    "Overwrite", "Cancel", {}, juce::MessageBoxIconType::WarningIcon,
                                                                    2, nullptr));
    // Checks that something is drawn at all, as a message that takes the other path must not leave
    // the alert blank.
    EXPECT_FALSE (qmtest::recordPaint (*plain).glyphs.empty());
}

TEST_F (QmCLAF_BaseTest, sliderPopupFontFollowsTheSliderHeightAndSitsAbove)
{
    juce::Slider slider;
    slider.setSize (40, 40);
    EXPECT_EQ (lf.getSliderPopupFont (slider).getTypefaceName(), "SemiBold");
    // 12 px is 0.3 of the slider's height of 40. The "fontsize" property replaces that share: 0.5
    // of 40 gives the 20 px expected below.
    EXPECT_FLOAT_EQ (lf.getSliderPopupFont (slider).getHeight(), 12.0f);

    slider.getProperties().set ("fontsize", 0.5);
    EXPECT_FLOAT_EQ (lf.getSliderPopupFont (slider).getHeight(), 20.0f);
    EXPECT_EQ (lf.getSliderPopupPlacement (slider), juce::BubbleComponent::above);
}

TEST_F (QmCLAF_BaseTest, scrollBarThumbInsetsAtRestAndFillsItsTrackWhenHoveredOrHeld)
{
    juce::ScrollBar bar (true);
    // Black against a mid grey with a brightness of about 0.5 lets the threshold of 0.25 below
    // tell track from thumb.
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::black);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));

    struct Case
    {
        const char* name;
        int width;
        bool over, down;
        // Expected bounds in pixels; an empty rectangle means that no thumb shows.
        juce::Rectangle<int> thumb;
    };

    // The thumb passed in runs from 10 to 60. At rest it is inset by 2 px on each side: 10 wide
    // becomes 6, and 50 long becomes 46 starting at 12. A bar 3 px wide has no width left after
    // that inset.
    const Case cases[] = {
        { "slim, at rest", 3, false, false, {} },
        { "at rest", 10, false, false, { 2, 12, 6, 46 } },
        { "hovered", 10, true, false, { 0, 10, 10, 50 } },
        { "held", 10, false, true, { 0, 10, 10, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = qmtest::paintToImage ({ c.width, 100 }, 1.0f, [&] (juce::Graphics& g) {
            lf.drawScrollbar (g, bar, 0, 0, c.width, 100, true, 10, 50, c.over, c.down);
        });

        // Rounded corners leave the very corner pixels partly dark: take the brightest row.
        const auto thumb = qmtest::boundsWhere (image, [] (juce::Colour p) { return p.getBrightness() > 0.25f; });
        EXPECT_EQ (thumb, c.thumb);

        // The pixel lies in the middle of the thumb, away from the rounded corners.
        if (c.over)
            EXPECT_TRUE (qmtest::near (image.getPixelAt (5, 30), juce::Colour (0xff808080).brighter (0.25f)));
    }
}

TEST_F (QmCLAF_BaseTest, titleBarCloseButtonShowsADiscAndWhenHighlightedItsCross)
{
    // The caller owns the button that the look creates, hence the unique_ptr.
    std::unique_ptr<juce::Button> close (lf.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getName(), "close");
    close->setSize (24, 20);

    // Probed at four times the size, so every measure is four times as large.
    const juce::Colour disc (0xffd83473);
    const auto normal = close->createComponentSnapshot (close->getLocalBounds(), true, 4.0f);
    // The disc's red is 216, well above the limit of 150. Its diameter of 10.8 px becomes 43.2 in
    // the enlarged image, and the tolerance of 2 there is half a pixel at normal size.
    const auto discBounds = qmtest::boundsWhere (normal, [&] (juce::Colour c) { return c.getRed() > 150; });
    EXPECT_NEAR (discBounds.getWidth(), 4 * 10.8, 2.0);
    EXPECT_NEAR (discBounds.getHeight(), 4 * 10.8, 2.0);
    // The button is 24 x 20, so its centre lies at 48, 40 in the enlarged image.
    EXPECT_TRUE (qmtest::near (normal.getPixelAt (48, 40), disc));

    close->setState (juce::Button::buttonOver);
    const auto highlighted = close->createComponentSnapshot (close->getLocalBounds(), true, 4.0f);
    // darker (1.5) divides each channel by 2.5, which takes the red from 216 to 86, far enough
    // from the disc for the bounds below to pick out the cross alone.
    const auto cross = disc.darker (1.5f);
    EXPECT_TRUE (qmtest::near (highlighted.getPixelAt (48, 40), cross));
    const auto crossBounds = qmtest::boundsOfColour (highlighted, cross, 8);
    EXPECT_NEAR (crossBounds.getWidth(), 4 * 6, 2.0);
    EXPECT_NEAR (crossBounds.getHeight(), 4 * 6, 2.0);

    // A number that is no button type gives no button instead of a default one.
    EXPECT_EQ (lf.createDocumentWindowButton (99), nullptr);
}

TEST_F (QmCLAF_BaseTest, titleBarButtonsLineUpFromTheRightInOrder)
{
    juce::DocumentWindow window ("Midi Input Map", juce::Colours::black, 0);
    juce::TextButton minimise, maximise, close;

    // The window is made without buttons of its own, and plain ones are passed in. The bar ends at
    // 300 and a button is 24 wide, 1.2 times the height of 20, so the left edges fall at 276, 252
    // and 228.
    lf.positionDocumentWindowButtons (window, 0, 0, 300, 20, &minimise, &maximise, &close, false);
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (276, 0, 24, 20));
    EXPECT_EQ (maximise.getBounds(), juce::Rectangle<int> (252, 0, 24, 20));
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (228, 0, 24, 20));

    // An absent button leaves no gap; an offset bar keeps the buttons inside it.
    lf.positionDocumentWindowButtons (window, 10, 4, 300, 20, &minimise, nullptr, &close, false);
    // The bar now starts at x 10 and ends at 310. The offset of 4 leaves 16 of the height of 20,
    // and 1.2 times 16 is 19.2, cut to 19. So close starts at 310 - 19 = 291 and minimise directly
    // beside it at 272.
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (291, 4, 19, 16));
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (272, 4, 19, 16));
}

TEST_F (QmCLAF_BaseTest, documentWindowShowsItsNameCentredInTheTitleBar)
{
    juce::DocumentWindow window ("Midi Input Map", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (26);
    window.setSize (400, 120);

    // The snapshot covers the top 26 px alone, which is the title bar's height.
    const auto image = window.createComponentSnapshot ({ 0, 0, 400, 26 }, true, 1.0f);
    const auto background = lf.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    // Title text: bright pixels left of the close button.
    const auto text = qmtest::boundsWhere (image.getClippedImage ({ 0, 0, 360, 26 }), [&] (juce::Colour c) {
        return c.getBrightness() > background.getBrightness() + 0.3f;
    });
    EXPECT_GT (text.getWidth(), 60);
    EXPECT_NEAR (text.getCentreX(), 200, 6);
}

TEST_F (QmCLAF_BaseTest, callOutBoxFillsAndOutlinesWithItsBubbleColours)
{
    juce::Component parent, content;
    parent.setSize (300, 200);
    content.setSize (120, 60);
    // With a parent given, the box is added to it and not to the desktop, so this test runs
    // without a display.
    juce::CallOutBox box (content, { 140, 10, 20, 20 }, &parent);

    // The content is a child of the box and paints nothing, so the pixel at its centre shows the
    // box's fill. The outline is searched for anywhere in the image, because its place depends on
    // where the box puts its arrow.
    auto probe = [&] (juce::Colour fill, juce::Colour outline)
    {
        const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
        const auto centre = content.getBounds().getCentre();
        EXPECT_TRUE (qmtest::near (image.getPixelAt (centre.x, centre.y), fill));
        EXPECT_FALSE (qmtest::boundsOfColour (image, outline, 3).isEmpty());
    };

    // Before any colour is set, the box has to fall back on the theme's message background and a
    // light grey outline.
    probe (QmPelorin2_ColorTheme().messageBg, juce::Colour (0xffcccccc));

    // The ids belong to the framework's bubble class although the box is not one; a colour id is
    // just a key that the look reads. Probing the same box again shows that the colours are read
    // at paint time.
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xffd35c37));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffdddddd));
    probe (juce::Colour (0xffd35c37), juce::Colour (0xffdddddd));
}

TEST_F (QmCLAF_BaseTest, bubbleAndLassoUseTheirFixedColours)
{
    PlainBubble bubble;
    const auto bubbleImage = qmtest::paintToImage ({ 80, 40 }, 1.0f, [&] (juce::Graphics& g) {
        lf.drawBubble (g, bubble, { 40.0f, 38.0f }, { 4.0f, 4.0f, 72.0f, 24.0f });
    });
    EXPECT_TRUE (qmtest::near (bubbleImage.getPixelAt (40, 16), juce::Colour (0xffcccccc)));
    // The body ends at y 28, so ink below 34 can come just from the arrow that points to the tip
    // at 38.
    EXPECT_GT (qmtest::boundsWhere (bubbleImage, [] (juce::Colour c) { return c.getAlpha() > 0; }).getBottom(), 34);

    juce::LassoComponent<int> lasso;
    lasso.setSize (40, 30);
    // Red shows that the outline follows the component's colour, while the fill stays yellow-green
    // without being set. The two pixels are the centre and the left edge.
    lasso.setColour (juce::LassoComponent<int>::lassoOutlineColourId, juce::Colours::red);
    const auto lassoImage = qmtest::paintToImage ({ 40, 30 }, 1.0f, [&] (juce::Graphics& g) { lf.drawLasso (g, lasso); });
    EXPECT_EQ (lassoImage.getPixelAt (20, 15), juce::Colours::yellowgreen);
    EXPECT_EQ (lassoImage.getPixelAt (0, 15), juce::Colours::red);
}

TEST_F (QmCLAF_BaseTest, aChooserRowShowsTheEllipsisOfANameOfBothDirectionsWhereItIsCut)
{
    // The row drawing wants a list component as its owner. That needs a contents list, which needs
    // a thread, so the three are declared in this order and destroyed in reverse. The thread is
    // not started and no folder is set, so nothing is read from disk.
    juce::TimeSliceThread thread ("chooser rows");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    std::vector<juce::Image> rows;

    // A row of the chooser's list, at half, the design and twice the size.
    constexpr int width = 300, height = 22;
    for (const auto scale : { 0.5f, 1.0f, 2.0f })
        for (const auto& name : qmtest::cutMixedNames())
        {
            SCOPED_TRACE (name.toStdString() + " at " + std::to_string (scale));
            // The image has the scaled size, 150 x 11 at half, while the row is drawn at its
            // design size under a scaling transform. The look therefore lays the text out for the
            // same 300 x 22 each time.
            const auto drawn = qmtest::recordPaint (juce::Point<float> (width * scale, height * scale).toInt(),
                                                    [&] (juce::Graphics& g)
                                                    {
                                                        g.addTransform (juce::AffineTransform::scale (scale));
                                                        g.fillAll (list.findColour (juce::FileListComponent::backgroundColourId));
                                                        // The empty file and null icon leave the row to the
                                                        // texts passed in. The check below gets the name
                                                        // without ".zip".
                                                        lf.drawFileBrowserRow (g, width, height, {}, name + ".zip", nullptr, "1 KB",
                                                                               "today", false, false, 0, list);
                                                    });
            qmtest::expectTheEllipsisAtTheCut (drawn, name, scale);
            rows.push_back (drawn.image);
        }

    // Nothing compares this picture; it is there to be looked at, and the expectations above
    // decide the test.
    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (rows), "chooser-rows-cut-mixed");
}

TEST_F (QmCLAF_BaseTest, drawTextFitsOneLineAndDrawsNothingForNoRoom)
{
    // Gives the bounds of what was painted. No background is filled, so a pixel that is not fully
    // transparent belongs to the text.
    auto inkOf = [&] (const juce::String& text, juce::Rectangle<float> area)
    {
        const auto image = qmtest::paintToImage ({ 120, 40 }, 1.0f, [&] (juce::Graphics& g) {
            lf.drawText (g, text, "Medium", area, 0.8f, juce::Colours::white, juce::Justification::centred);
        });
        return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
    };

    const auto caption = inkOf ("Caption", { 0.0f, 0.0f, 120.0f, 40.0f });
    EXPECT_FALSE (caption.isEmpty());
    EXPECT_NEAR (caption.getCentreX(), 60, 3);

    // A long text is squeezed into its box instead of overflowing it.
    const auto squeezed = inkOf ("A much longer caption text", { 20.0f, 10.0f, 60.0f, 20.0f });
    // The box runs from 20 to 80, and ink outside it would mean that the text was not made to fit.
    EXPECT_GE (squeezed.getX(), 20);
    EXPECT_LE (squeezed.getRight(), 80);

    // An empty text and an area without height both have to leave the image untouched.
    EXPECT_TRUE (inkOf ({}, { 0.0f, 0.0f, 120.0f, 40.0f }).isEmpty());
    EXPECT_TRUE (inkOf ("Caption", { 0.0f, 0.0f, 120.0f, 0.0f }).isEmpty());
}

// A menu item's states that change where its name goes: its tick, a sub-menu's arrow, the
// highlight, and a disabled item.
struct MenuItemState
{
    const char* label;
    bool active, highlighted, ticked, subMenu;
};

// "plain" has to stay first, because the test that collects a picture of plain items recognises it
// by its address at the start of this array.
constexpr MenuItemState menuItemStates[] {
    { "plain", true, false, false, false },
    { "ticked", true, false, true, false },
    { "sub-menu, highlighted", true, true, false, true },
    { "disabled, ticked", false, false, true, false },
};

// One item of a pop-up menu on the menu's ground, at a scale: as the style draws it, or as the
// framework's own item drawing does.
juce::Image menuItem (QmCLAF_Base& lf, juce::Point<int> size, float scale, const MenuItemState& state, const juce::String& text,
                      bool asTheFramework)
{
    return qmtest::paintToImage (size, scale,
                                 [&] (juce::Graphics& g)
                                 {
                                     // Both ways of drawing start from the same ground, so a
                                     // difference between two images comes from the item itself.
                                     g.fillAll (lf.findColour (juce::PopupMenu::backgroundColourId));
                                     const juce::Rectangle<int> area ({}, size);
                                     // Naming the class turns off virtual dispatch for this one
                                     // call, so the framework's version runs on the same object.
                                     // Virtual methods it calls in turn, such as the one for the
                                     // menu font, still go to the look, so both images use the
                                     // same settings.
                                     if (asTheFramework)
                                         lf.LookAndFeel_V4::drawPopupMenuItem (g, area, false, state.active, state.highlighted, state.ticked,
                                                                               state.subMenu, text, {}, nullptr, nullptr);
                                     else
                                         lf.drawPopupMenuItem (g, area, false, state.active, state.highlighted, state.ticked, state.subMenu,
                                                               text, {}, nullptr, nullptr);
                                 });
}


TEST_F (QmCLAF_BaseTest, aMenuItemTheFrameworkCutsAtItsEndDrawsAsTheFrameworkDrawsIt)
{
    // Latin, Japanese, Chinese, Korean, Thai and emoji names, short names read right to left,
    // and the preset menus' commands: whole, and cut in a narrow menu, in every state and at
    // half, the design and twice the size, as the framework draws them.
    juce::StringArray texts;
    for (const auto& group : qmtest::namesDrawnAsTheFrameworkDraws())
        texts.addArray (group.names);
    // These are short enough to fit the wide menu, and the last three or so mix digits,
    // punctuation or Latin into the right-to-left text. They go through fromUTF8 because a
    // juce::String made from a char pointer expects ASCII.
    for (const auto* name : { "בס עמוק", "2 שלום", "שלום!", "باص عميق", "Bass שלום 24" })
        texts.add (juce::String::fromUTF8 (name));
    texts.addArray ({ "Preset", "Save", "Save as...", "Save Preset...", "Open Preset Folder", "Set Preset Folder", "Initialize",
                      "Delete This FX", "Minimize All FX Panels", "Copy to Clipboard", "Initialize All Param Values" });

    std::vector<juce::Image> sheet;
    // The narrow width forces long texts to be cut, while the wide one leaves room for short ones
    // to stand whole.
    for (const auto width : { 110, 300 })
        for (const auto scale : { 0.5f, 1.0f, 2.0f })
            for (const auto& state : menuItemStates)
                for (const auto& text : texts)
                {
                    const auto drawn = menuItem (lf, { width, 24 }, scale, state, text, false);
                    EXPECT_TRUE (qmtest::samePixels (drawn, menuItem (lf, { width, 24 }, scale, state, text, true)))
                        << text << ", " << state.label << ", " << width << " wide at " << scale;
                    // One image per text is enough for the picture: design size, narrow menu and
                    // the plain state, which is the array's first element.
                    if (scale == 1.0f && width == 110 && &state == menuItemStates)
                        sheet.push_back (drawn);
                }

    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (sheet), "menu-items-as-the-framework-draws");
}

TEST_F (QmCLAF_BaseTest, aMenuItemOfALongNameReadRightToLeftKeepsItsStartWithTheEllipsisWhereItIsCut)
{
    const auto rightToLeft = qmtest::cutRightToLeftNames();
    const auto mixed = qmtest::cutMixedNames();
    // A copy, so that adding the mixed names leaves the first list as it was. The mixed list is
    // kept apart because it later decides which check a name gets.
    auto names = rightToLeft;
    names.addArray (mixed);

    std::vector<juce::Image> sheet;
    constexpr int width = 300, height = 24;
    for (const auto scale : { 0.5f, 1.0f, 2.0f })
        for (const auto& state : menuItemStates)
            for (const auto& name : names)
            {
                SCOPED_TRACE (name.toStdString() + ", " + state.label + " at " + std::to_string (scale));
                // The image is sized in scaled pixels, 600 x 48 at twice the size, while the item
                // is still laid out for 300 x 24 and enlarged by the transform.
                const auto drawn = qmtest::recordPaint (juce::Point<float> (width * scale, height * scale).toInt(),
                                                        [&] (juce::Graphics& g)
                                                        {
                                                            g.addTransform (juce::AffineTransform::scale (scale));
                                                            g.fillAll (lf.findColour (juce::PopupMenu::backgroundColourId));
                                                            lf.drawPopupMenuItem (g, { width, height }, false, state.active, state.highlighted,
                                                                                  state.ticked, state.subMenu, name, {}, nullptr, nullptr);
                                                        });
                // The two kinds are cut in different places. A mixed name has its ellipsis at the
                // cut, and its first right-to-left letter must still stand rightmost; a name that
                // is wholly right-to-left starts at the right, so its ellipsis belongs to the left
                // of that start.
                if (mixed.contains (name))
                {
                    qmtest::expectTheEllipsisAtTheCut (drawn, name, scale);
                    qmtest::expectTheFirstRightToLeftLetterRightmost (drawn, name);
                }
                else
                    qmtest::expectTheEllipsisLeftOfTheStart (drawn, name, scale);
                // Rows of three different sizes go into one list, in the order of scale, state and
                // name, so neighbours in the picture differ by name first.
                sheet.push_back (drawn.image);
            }

    qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked (sheet), "menu-items-cut-right-to-left");
}
} // namespace
