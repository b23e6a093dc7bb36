/*
 * Shows a row of buttons in a desktop window, moves the real pointer over each in turn and off
 * again, and compares snapshots taken before, during and after. A table pairs a style, caption and
 * size with a predicate saying what must change; the buttons are built from it in the same order,
 * so one index serves both. Pointer moves alternate with a message pump, because a button learns
 * of the pointer only once messages have been handled.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_PageButton.h"
#include "gui/styles/QmCLAF_RootShiftButton.h"
#include "gui/styles/QmCLAF_ScaleNoteButton.h"
#include "gui/styles/QmCLAF_SeqModeButton3.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_TickButton2.h"
#include "gui/styles/QmCLAF_WaveformButton.h"

#include "BareXServer.h"
#include "ButtonStyleKit.h"
#include "MessagePump.h"
#include "PointerWindow.h"

#include <gtest/gtest.h>

#include <functional>

using namespace buttonkit;

namespace
{
// One style per family whose look follows the real pointer: the step cell's icon brightens,
// the close cross darkens, the selector marks its sides (the framework's highlight flag), the
// step-input caption grows; the mode tile gains its outline and a lighter caption, the page,
// root-shift and wave captions lift, the tick box thickens and the note cell is ringed.
struct Case
{
    const char* family;
    juce::LookAndFeel& style;
    juce::String text;
    juce::Point<int> size;
    // Takes the resting snapshot first. Every predicate looks at both pictures, so a look that was
    // there from the start cannot pass for a reaction to the pointer.
    std::function<bool (const juce::Image& atRest, const juce::Image& pointedAt)> showsPointer;
};
} // namespace

TEST (ButtonStylePointer, realPointerOverAShownButtonChangesItsLookUntilItLeaves)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "needs a display";

    // Declared ahead of the window and the buttons, so it is destroyed after both of them.
    const qmtest::PointerPutBack putBack;

    // Locals are destroyed in reverse order, so styles declared here outlive the window and the
    // buttons that point to them.
    QmDefaultLookAndFeelHolder defaultLook;
    QmCLAF_StepButton stepButton;
    QmCLAF_CloseButton closeButton;
    QmCLAF_ChoiseButton choiseButton;
    QmCLAF_StepRecButton stepRecButton;
    QmCLAF_SeqModeButton3 modeButton;
    QmCLAF_PageButton pageButton;
    QmCLAF_RootShiftButton rootShiftButton;
    QmCLAF_WaveformButton waveformButton;
    QmCLAF_TickButton2 tickButton;
    QmCLAF_ScaleNoteButton scaleNoteButton;

    // The inner lambda copies the colour, because it is called long after this call and its
    // parameter have ended. Tolerance 3 is tighter than the default 12, to keep a slightly lifted
    // colour apart from the plain one.
    const auto inkOf = [] (juce::Colour c) {
        return [c] (const juce::Image& image) { return ! boundsOfInk (image, c, 3).isEmpty(); };
    };
    const auto liftedBy = [&] (float amount) {
        return [lifted = inkOf (textOffColour.brighter (amount))] (const juce::Image& rest, const juce::Image& over) {
            return lifted (over) && ! lifted (rest);
        };
    };

    const Case cases[] = {
        { "step cells", stepButton, "OnOff", { 40, 24 },
          [&] (const auto& rest, const auto& over) {
              const auto lifted = inkOf (textOffColour.brighter (0.3f));
              return lifted (over) && ! lifted (rest);
          } },
        { "icon buttons", closeButton, {}, { 30, 30 },
          [&] (const auto& rest, const auto& over) {
              const auto darkened = inkOf (textOffColour.darker (0.2f));
              return darkened (over) && ! darkened (rest);
          } },
        { "two-part selectors", choiseButton, {}, { 100, 24 },
          [] (const auto& rest, const auto& over) { return qmtest::near (over.getPixelAt (1, 12), textOnColour, 40)
                                                        && ! qmtest::near (rest.getPixelAt (1, 12), textOnColour, 40); } },
        { "framed tool buttons", stepRecButton, "Step Rec", { 100, 60 },
          [] (const auto& rest, const auto& over) {
              // Only the top 22 of the 60 rows are measured, so anything lower down in the text
              // colour does not count towards the caption's height.
              const auto caption = [] (const juce::Image& i) { return boundsOfInk (i.getClippedImage ({ 0, 0, 100, 22 }), textOffColour); };
              return caption (over).getHeight() > caption (rest).getHeight() + 3;
          } },
        { "mode and direction buttons", modeButton, "ACID", { 70, 26 },
          [&] (const auto& rest, const auto& over) {
              const auto lifted = inkOf (textOffColour.brighter (0.3f));
              const juce::Colour ground (0xff202020); // the tile's outline straddles rows 0 to 1
              // The hovered pixel should be 60% of the way from the ground to onColour: red goes
              // from 32 towards 224 and lands near 147, green from 32 towards 160 and lands near
              // 109, blue stays 32.
              return lifted (over) && ! lifted (rest) && rest.getPixelAt (35, 1) == ground
                  && qmtest::near (over.getPixelAt (35, 1), ground.interpolatedWith (onColour, 0.6f), 8);
          } },
        { "navigation buttons", pageButton, "1-8", { 40, 20 }, liftedBy (0.3f) },
        { "text and toggle buttons", rootShiftButton, "Root", { 60, 30 }, liftedBy (0.3f) },
        { "LFO option buttons", waveformButton, "Tri", { 40, 24 }, liftedBy (0.7f) },
        { "tick boxes", tickButton, "Sync", { 100, 16 },
          [] (const auto& rest, const auto& over) { return coverage (over, 1, 8) > coverage (rest, 1, 8) + 0.3f; } },
        { "scale key buttons", scaleNoteButton, "C#", { 30, 30 },
          [&] (const auto& rest, const auto& over) {
              const auto ringed = inkOf (onColour.brighter (0.5f));
              return ringed (over) && ! ringed (rest);
          } },
    };

    qmtest::PointerWindow window;
    // Held by pointer so that a button keeps its address, which the window refers to, when the
    // vector grows.
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    int x = 10;

    for (const auto& c : cases)
    {
        auto& b = *buttons.emplace_back (std::make_unique<juce::TextButton> (c.text));
        b.setButtonText (c.text);
        b.setLookAndFeel (&c.style);
        colour (b);
        b.setColour (juce::ToggleButton::tickDisabledColourId, textOffColour);
        b.setBounds (x, 10, c.size.x, c.size.y);
        window.addAndMakeVisible (b);
        // After the last button x is also the window's width: 10 to start, 610 of button widths
        // and ten gaps of 20 make 820.
        x += c.size.x + 20;
    }

    // In the screen's lower right corner, out of the way of windows that tests running beside
    // this one may show; the pointer starts outside the window, below it.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto screen = display->totalArea;
    // Leaves 40 pixels to the right and 80 below. On a 1920 x 1080 screen the window covers y 920
    // to 1000, and the waiting pointer sits at y 1040, still on the screen.
    window.setBounds (screen.getRight() - x - 40, screen.getBottom() - 160, x, 80);
    const auto away = juce::Point<int> (window.getX() + 10, window.getBottom() + 40);
    qmtest::BareXServer::movePointer (away.x, away.y);

    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    // Screen positions and hover need a window that is really up, so nothing is measured before
    // its first paint.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return window.painted; })) << "the window never showed";

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& b = *buttons[i];
        SCOPED_TRACE (cases[i].family);

        // Must come before the pointer moves, as both later snapshots are judged against it.
        const auto atRest = b.createComponentSnapshot (b.getLocalBounds());

        const auto centre = b.getScreenBounds().getCentre();
        qmtest::BareXServer::movePointer (centre.x, centre.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return b.isOver(); })) << "the pointer never arrived";
        EXPECT_TRUE (cases[i].showsPointer (atRest, b.createComponentSnapshot (b.getLocalBounds())));

        qmtest::BareXServer::movePointer (away.x, away.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! b.isOver(); })) << "the pointer never left";
        // No tolerance is given, so the button has to return to exactly its resting pixels.
        EXPECT_TRUE (same (b.createComponentSnapshot (b.getLocalBounds()), atRest));
    }
}
