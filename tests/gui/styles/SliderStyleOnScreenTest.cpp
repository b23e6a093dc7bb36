/*
 * Puts one slider per look-and-feel side by side in a window and drives the real X pointer over
 * each in turn. A slider is captured three times: at rest, with the pointer on it and after the
 * pointer has gone. Its case supplies a predicate over two images, which must hold for rest
 * against pointed at and fail for rest against left. Pointer moves arrive as messages, so each
 * move is followed by pumping until the slider itself reports the new state.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_OctSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"

#include "BareXServer.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "PointerWindow.h"

#include <gtest/gtest.h>

#include <functional>

// One style per family of number boxes, knobs and linear sliders whose look follows the real
// pointer (the framework's isMouseOverOrDragging), in a window shown on the X screen.
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The predicates recognise drawn parts by these colours within a tolerance of 3, so colours that
// are told apart must differ by more than that.
const juce::Colour background (0xff101010);
const juce::Colour outline (0xff406080);
const juce::Colour text (0xffffff00);
const juce::Colour track (0xff00a0ff);
const juce::Colour thumb (0xffff8000);
const juce::Colour tickAtRest (0xff00ff00), tickPointedAt (0xffff00ff);

bool anyPixel (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    return ! qmtest::boundsWhere (image, test).isEmpty();
}

struct Case
{
    const char* family;
    juce::LookAndFeel& style;
    const char* name;
    juce::Slider::SliderStyle sliderStyle;
    juce::Point<int> size;
    // Must be false when both images show the slider at rest, since the test also calls it after
    // the pointer has left.
    std::function<bool (const juce::Image& atRest, const juce::Image& pointedAt)> showsPointer;
};

} // namespace

TEST (SliderStylePointer, realPointerOverAShownSliderChangesItsLookUntilItLeaves)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "needs a display";

    const qmtest::PointerPutBack putBack;

    QmDefaultLookAndFeelHolder defaultLook;
    QmCLAF_NumbBoxSliderNoLabel numberBox;
    QmMod2_CLAF_NumbBoxSlider2 stepLfoBox;
    QmCLAF_FlatKnob flatKnob;
    QmCLAF_HexaKnob hexaKnob;
    QmCLAF_OctSlider octSlider;

    // Brightening by 0.8 turns 64, 96, 128 into about 148, 166, 184, far outside the tolerance
    // around the plain outline.
    const auto brightOutline = [] (juce::Colour c) { return qmtest::near (c, outline.brighter (0.8f), 3); };
    const auto fullFrame = [] (juce::Colour c) { return qmtest::near (c, outline, 3); };
    const auto endMark = [] (juce::Colour c) { return qmtest::near (c, text, 3); };
    // Darkened thumb at 70% over the thumb itself gives about 195, 98, 0, against 255, 128, 0 at
    // rest.
    const auto hoverFrame = thumb.overlaidWith (thumb.darker (0.5f).withAlpha (0.7f));

    // Both images are tested, so a colour present regardless of the pointer cannot pass. The flat
    // knob works in reverse: its text-coloured mark is there at rest and vanishes under the
    // pointer.
    const Case cases[] = {
        { "number boxes", numberBox, "Gate", juce::Slider::RotaryHorizontalVerticalDrag, { 60, 22 },
          [&] (const auto& rest, const auto& over) { return anyPixel (over, brightOutline) && ! anyPixel (rest, brightOutline); } },
        { "modulation-editor number boxes", stepLfoBox, "Swing", juce::Slider::RotaryHorizontalVerticalDrag, { 80, 22 },
          [&] (const auto& rest, const auto& over) { return anyPixel (over, fullFrame) && ! anyPixel (rest, fullFrame); } },
        { "macro and flat knobs", flatKnob, "Oct", juce::Slider::RotaryHorizontalVerticalDrag, { 46, 56 },
          [&] (const auto& rest, const auto& over) { return anyPixel (rest, endMark) && ! anyPixel (over, endMark); } },
        { "Hexa knob", hexaKnob, "Pitch", juce::Slider::RotaryHorizontalVerticalDrag, { 56, 70 },
          [&] (const auto& rest, const auto& over) {
              // The tick is captured by value because the returned predicate outlives this call.
              const auto at = [] (juce::Colour tick) { return [tick] (juce::Colour c) { return qmtest::near (c, tick, 3); }; };
              return anyPixel (rest, at (tickAtRest)) && ! anyPixel (rest, at (tickPointedAt))
                  && anyPixel (over, at (tickPointedAt)) && ! anyPixel (over, at (tickAtRest));
          } },
        { "linear sliders", octSlider, "Oct", juce::Slider::LinearHorizontal, { 100, 20 },
          [&] (const auto& rest, const auto& over) {
              // The frame runs along the top of the chosen middle cell.
              return qmtest::near (over.getPixelAt (50, 0), hoverFrame, 3) && qmtest::near (rest.getPixelAt (50, 0), thumb, 3);
          } },
    };

    // Declared before the sliders, so they are destroyed first and remove themselves from the
    // window, which does not own them.
    qmtest::PointerWindow window;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    int x = 10;

    for (const auto& c : cases)
    {
        auto& s = *sliders.emplace_back (std::make_unique<juce::Slider> (c.sliderStyle, juce::Slider::NoTextBox));
        s.setName (c.name);
        s.setLookAndFeel (&c.style);
        // The sweep is centred on 2 pi, so the value 0 points straight up.
        s.setRotaryParameters (1.2f * pi, 2.8f * pi, true);
        s.setRange (-2.0, 2.0);
        // Zero is halfway from -2 to 2, which on the 100-pixel linear slider is x = 50, the column
        // its predicate reads.
        s.setValue (0.0, juce::dontSendNotification);
        s.setColour (juce::Slider::backgroundColourId, background);
        s.setColour (juce::Slider::textBoxOutlineColourId, outline);
        s.setColour (juce::Slider::textBoxTextColourId, text);
        s.setColour (juce::Slider::trackColourId, track);
        s.setColour (juce::Slider::thumbColourId, thumb);
        s.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
        s.setColour (juce::Slider::rotarySliderFillColourId, background.brighter (0.2f));
        s.getProperties().set ("scaleColor1", tickAtRest.toString());
        s.getProperties().set ("scaleColor2", tickPointedAt.toString());
        s.setBounds (x, 10, c.size.x, c.size.y);
        window.addAndMakeVisible (s);
        // Ends at 452, which becomes the window's width and leaves 20 pixels after the last
        // slider.
        x += c.size.x + 20;
    }

    // In the screen's lower right corner, out of the way of windows that other tests show; the
    // pointer starts below the window.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto screen = display->totalArea;
    // The window ends 70 pixels above the screen's bottom, so the resting point 40 below it is
    // still on the screen.
    window.setBounds (screen.getRight() - x - 40, screen.getBottom() - 160, x, 90);
    const auto away = juce::Point<int> (window.getX() + 10, window.getBottom() + 40);
    qmtest::BareXServer::movePointer (away.x, away.y);

    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return window.painted; })) << "the window never showed";

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        auto& s = *sliders[i];
        SCOPED_TRACE (cases[i].family);

        // Taken before the pointer moves in, and reused as the baseline for both checks.
        const auto atRest = s.createComponentSnapshot (s.getLocalBounds());

        const auto centre = s.getScreenBounds().getCentre();
        qmtest::BareXServer::movePointer (centre.x, centre.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return s.isMouseOverOrDragging(); })) << "the pointer never arrived";
        EXPECT_TRUE (cases[i].showsPointer (atRest, s.createComponentSnapshot (s.getLocalBounds())));

        qmtest::BareXServer::movePointer (away.x, away.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! s.isMouseOverOrDragging(); })) << "the pointer never left";
        EXPECT_TRUE (! cases[i].showsPointer (atRest, s.createComponentSnapshot (s.getLocalBounds())));
    }

    // An early return skips this loop; declaration order then still destroys the sliders before
    // their styles.
    for (auto& s : sliders)
        s->setLookAndFeel (nullptr);
}
