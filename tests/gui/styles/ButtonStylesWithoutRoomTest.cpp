/*
 * Paints 24 button styles into small offscreen images while the button has no area or only a few
 * pixels, and checks where pixels come out. The fixture builds the styles anew for each test; the
 * tests cross them with sizes, and forEveryState adds texts, toggle, enablement, mouse state and
 * connected edges. The callback calls the style's background and text methods directly, so the
 * origin and any clip to the button come from the callback. The first test sets no such clip, to
 * catch stray drawing; the second does.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChoiseButton.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_FulMinButton.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MenuButton.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"
#include "gui/styles/QmCLAF_MulDivButton.h"
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"
#include "gui/styles/QmCLAF_PowerButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_RecButton.h"
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"
#include "gui/styles/QmCLAF_Step16StepActButton.h"
#include "gui/styles/QmCLAF_StepActButton.h"
#include "gui/styles/QmCLAF_StepButton.h"
#include "gui/styles/QmCLAF_StepButton2.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_SvgIconButton.h"
#include "gui/styles/QmCLAF_SyncButton.h"
#include "gui/styles/QmCLAF_TranspButton.h"

#include "ButtonStyleKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace buttonkit;

namespace
{
struct NamedStyle
{
    const char* name;
    std::unique_ptr<juce::LookAndFeel> style;
};

// Pairs names with types by position: the comma fold runs left to right, so names[i++] keeps in
// step with Styles. Too many names fail to compile, but too few leave null names at the end, so
// both lists have to change together.
template <typename... Styles>
std::vector<NamedStyle> make (const char* const (&names)[sizeof...(Styles)])
{
    std::vector<NamedStyle> styles;
    size_t i = 0;
    (styles.push_back ({ names[i++], std::make_unique<Styles>() }), ...);
    return styles;
}

std::vector<NamedStyle> allButtonStyles()
{
    return make<QmCLAF_StepButton, QmCLAF_StepButton2, QmCLAF_Step16StepActButton, QmCLAF_NoteEchoOnOffButton,
                QmCLAF_CloseButton, QmCLAF_MenuButton, QmCLAF_ModPanelPopupButton, QmCLAF_StepActButton,
                QmCLAF_EuclidPowerButton, QmCLAF_LockButton2, QmCLAF_MidiCtrlButton, QmCLAF_SvgIconButton,
                QmCLAF_FulMinButton, QmCLAF_TranspButton, QmCLAF_Step16SkipModeButton, QmCLAF_ChoiseButton,
                QmCLAF_MulDivButton, QmCLAF_PowerButton, QmCLAF_PowerButton2, QmCLAF_SyncButton, QmCLAF_HoriLockButton,
                QmCLAF_RcButton2, QmCLAF_RecButton, QmCLAF_StepRecButton> ({
        "StepButton", "StepButton2", "Step16StepActButton", "NoteEchoOnOffButton", "CloseButton", "MenuButton",
        "ModPanelPopupButton", "StepActButton", "EuclidPowerButton", "LockButton2", "MidiCtrlButton", "SvgIconButton",
        "FulMinButton", "TranspButton", "Step16SkipModeButton", "ChoiseButton", "MulDivButton", "PowerButton",
        "PowerButton2", "SyncButton", "HoriLockButton", "RcButton2", "RecButton", "StepRecButton" });
}

// Texts and properties that reach every branch, the properties holding nothing usable.
const char* const texts[] = { "", "OnOff", "Acc", "Slide", "Skip", "Lock", "x1", "<", "S<", "M<", "R<", "onoff", "R", "Step Rec" };

void setBadProperties (juce::Component& c)
{
    auto& p = c.getProperties();
    p.set ("bgcolor", "none");
    p.set ("fontsize", "big");
    p.set ("reduce", "half");
    p.set ("iconindex", "camera");
    p.set ("choice1", "tri");
    p.set ("choice2", "rect");
}

// Every state a panel can put a button in, with both drawing flags.
template <typename Fn>
void forEveryState (juce::TextButton& button, Fn&& fn)
{
    // 14 texts x 2 toggles x 2 enablements x 3 states x 2 edge sets give 336 calls of fn for one
    // button.
    for (const auto* text : texts)
        for (const bool on : { false, true })
            for (const bool enabled : { false, true })
                for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
                    for (const int edges : { 0, 15 })
                    {
                        // An ASSERT inside fn returns from fn alone, so the loop looks for a fatal
                        // failure itself. The test's later buttons stop here at once too, before
                        // any painting.
                        if (::testing::Test::HasFatalFailure())
                            return;

                        button.setButtonText (text);
                        button.setToggleState (on, juce::dontSendNotification);
                        button.setEnabled (enabled);
                        // After setEnabled, because a change of enablement makes JUCE work out the
                        // mouse state again and would overwrite the one set here.
                        button.setState (state);
                        // 15 joins all four sides: left 1 + right 2 + top 4 + bottom 8.
                        button.setConnectedEdges (edges);
                        // The first flag is true for a hovered and for a pressed button, the
                        // second for a pressed one alone.
                        fn (Flags { state != juce::Button::buttonNormal, state == juce::Button::buttonDown });
                    }
}

class ButtonStylesWithoutRoom : public ::testing::Test
{
protected:
    // Declared before the styles, so it is there when they are constructed and goes after them.
    QmDefaultLookAndFeelHolder defaultLook;
    std::vector<NamedStyle> styles = allButtonStyles();
};

// A button without width or height: no icon, caption, ring or frame leaks out of the empty
// rectangles (the off colour, which fills whole buttons, is transparent here, so anything
// visible would be one of those).
TEST_F (ButtonStylesWithoutRoom, emptyButtonsDrawNothingVisible)
{
    // The number of types in allButtonStyles; a style added there has to raise it.
    ASSERT_EQ (styles.size(), 24u);

    for (auto& [name, style] : styles)
        for (const auto& size : { juce::Point<int> { 0, 0 }, { 0, 30 }, { 30, 0 } })
        {
            SCOPED_TRACE (juce::String (name) + " " + size.toString());
            juce::TextButton button;
            colour (button, juce::Colours::transparentBlack);
            setBadProperties (button);
            // Has to follow setBadProperties, which stores "none" under this key: the later value
            // replaces it.
            button.getProperties().set ("bgcolor", "00000000");
            button.setSize (size.x, size.y);

            forEveryState (button, [&] (Flags flags) {
                // A 30 wide button ends at 5 + 30 = 35 of 40, so at least 5 units stay free on
                // each side, where stray drawing would show.
                const auto image = qmtest::paintToImage ({ 40, 40 }, 2.0f, [&] (juce::Graphics& g) {
                    g.setOrigin (5, 5);
                    style->drawButtonBackground (g, button, {}, flags.highlighted, flags.down);
                    style->drawButtonText (g, button, flags.highlighted, flags.down);
                });
                ASSERT_TRUE (isBlank (image)) << button.getButtonText() << " " << button.getToggleState()
                                              << " " << drawnBounds (image).toString();
            });
        }
}

// Tiny buttons and properties without a usable value paint without harm, under the clip the
// framework gives them.
TEST_F (ButtonStylesWithoutRoom, tinyButtonsAndUnusablePropertiesPaintWithinTheirBounds)
{
    for (auto& [name, style] : styles)
        for (const auto& size : { juce::Point<int> { 1, 1 }, { 2, 2 }, { 3, 5 }, { 7, 2 } })
        {
            SCOPED_TRACE (juce::String (name) + " " + size.toString());
            juce::TextButton button;
            colour (button);
            setBadProperties (button);
            button.setSize (size.x, size.y);

            forEveryState (button, [&] (Flags flags) {
                const auto image = qmtest::paintToImage ({ 16, 16 }, 1.0f, [&] (juce::Graphics& g) {
                    g.setOrigin (4, 4);
                    // After setOrigin, so the local bounds land at (4, 4) in the image. The widest
                    // button ends at 4 + 7 = 11 of 16.
                    g.reduceClipRegion (button.getLocalBounds());
                    style->drawButtonBackground (g, button, {}, flags.highlighted, flags.down);
                    style->drawButtonText (g, button, flags.highlighted, flags.down);
                });
                // A blank image is accepted separately, since empty bounds need not lie inside the
                // button.
                ASSERT_TRUE (juce::Rectangle<int> (4, 4, size.x, size.y).contains (drawnBounds (image)) || isBlank (image));
            });
        }
}
} // namespace
