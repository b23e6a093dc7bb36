/*
 * Tests dragging a modulation source tile onto a knob's slots, from the drawing of the tile up to
 * a whole drag in a window. The first two tests use a tile without a window: they read its icon
 * path, its snapshot and its answer to a drag with no container above it. The RealDrag tests place
 * a tile and a knob in one window that is itself the drag container, then send pointer positions
 * together with the button state. What a slot made of the drag is read from its background colour
 * and getModSrcVal().
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/widgets/DraggableItemBase.h"
#include "gui/widgets/QmModulatableKnob.h"

#include "BareXServer.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "MouseEvents.h"
#include "PeerMouse.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour unit1 (0xff0073a8);

TEST (DraggableItemBase, theIconIsTheFourWayArrowFittedIntoTheTile)
{
    const auto arrow = DraggableItemBase::dragIconPath();
    EXPECT_EQ (arrow.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 512.0f, 512.0f));

    // The cross and the four tips are inside, the corners between the arms are not.
    for (auto p : { juce::Point<float> (256, 256), { 500, 256 }, { 256, 10 }, { 12, 256 }, { 256, 500 }, { 256, 150 } })
        EXPECT_TRUE (arrow.contains (p)) << p.toString();
    // The last point is the tight one: only 84 right of the centre and 56 above it, so an arm
    // drawn too thick would cover it.
    for (auto p : { juce::Point<float> (100, 100), { 400, 100 }, { 100, 400 }, { 400, 400 }, { 340, 200 } })
        EXPECT_FALSE (arrow.contains (p)) << p.toString();

    DraggableItemBase tile ("Mod1", unit1);
    tile.setSize (40, 40);
    EXPECT_EQ (tile.getDescription(), "Mod1");
    EXPECT_EQ (tile.getTooltip(),
               "Drag and drop this component to a small circle below parameter knob for creating a modlation assignment");

    const auto image = tile.createComponentSnapshot (tile.getLocalBounds());
    const auto inked = qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
    // One pixel stays free on each side, 40 - 2 = 38. Nothing else may be painted, since a tile
    // background would enlarge these bounds and fill the corner pixel checked below.
    EXPECT_EQ (inked, juce::Rectangle<int> (1, 1, 38, 38));
    EXPECT_TRUE (qmtest::near (image.getPixelAt (20, 20), unit1.withAlpha (0.9f), 2));
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

TEST (DraggableItemBase, aTileWithoutADragContainerAboveItDoesNothingWhenDragged)
{
    // A plain component is no drag container, so the lookup at the end gives null. The drag passes
    // by returning normally without one.
    juce::Component plainParent;
    DraggableItemBase tile ("Macro2", juce::Colour (0xffe74236));
    plainParent.addAndMakeVisible (tile);
    tile.setBounds (0, 0, 30, 30);

    tile.mouseDrag (qmtest::mouseEvent (tile, juce::ModifierKeys::leftButtonModifier, { 20.0f, 20.0f }));
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&tile), nullptr);
}

// One window holding a source tile and a knob, inside a drag container like the editor.
struct DragWindow : juce::Component, juce::DragAndDropContainer
{
    DraggableItemBase tile { "Mod1", unit1 };
    QmModulatableKnob knob;

    DragWindow()
    {
        addAndMakeVisible (tile);
        addAndMakeVisible (knob);
        // The tile ends at x = 50 and the knob covers x 100 to 160 and y 10 to 110. That leaves a
        // gap between them and free ground at (190, 120), and the drags below use both.
        tile.setBounds (10, 10, 40, 40);
        knob.setBounds (100, 10, 60, 100);
        knob.valueKnob.setName ("TP");
        setSize (200, 130);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};

// Members are destroyed in reverse order, so the look outlives the window that may draw with it.
// The pointer refers to the window and is released first, in TearDown.
class RealDrag : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    DragWindow window;
    std::unique_ptr<qmtest::PeerMouse> pointer;

    void SetUp() override
    {
        // A skip here also skips the test body, so the null pointer is not used. TearDown still
        // runs, and resetting a null pointer does nothing.
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a display";

        pointer = std::make_unique<qmtest::PeerMouse> (window);
    }

    void TearDown() override { pointer.reset(); }

    // The position is local to the given component. The button is passed as a state, so a press or
    // a release is the change from one call to the next. A failed ASSERT leaves only this helper,
    // not the calling test.
    void mouse (juce::Component& over, juce::Point<int> local, bool buttonDown)
    {
        ASSERT_TRUE (pointer->send (over, local, buttonDown));
    }
};

TEST_F (RealDrag, aUnitTileDraggedOntoSlotOneLightsItWhileOverAndAssignsTheUnitOnRelease)
{
    auto& slot = window.knob.modSlot1;
    const auto slotBg = slot.slotBg;
    const auto lit = unit1.brighter (FxModKnob::dragHighlight);
    const auto slotCentre = slot.getLocalBounds().getCentre();

    mouse (window.tile, { 20, 20 }, false);
    mouse (window.tile, { 20, 20 }, true);

    // Ends at (68, 44) in the tile, which is (78, 54) in the window: well off the tile but still
    // short of the knob at x = 100.
    for (int step = 1; step <= 6; ++step)
        mouse (window.tile, { 20 + step * 8, 20 + step * 4 }, true);

    EXPECT_TRUE (window.isDragAndDropActive());
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), slotBg) << "not over the slot yet";

    mouse (slot, slotCentre + juce::Point<int> (-3, -2), true);
    mouse (slot, slotCentre, true);
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), lit);
    // Hovering only changes the colour; the source is assigned on release.
    EXPECT_EQ (slot.getModSrcVal(), 0.0);

    mouse (slot, slotCentre, false);
    qmtest::pumpMessages (100);

    EXPECT_EQ (slot.getModSrcVal(), 1.0);
    EXPECT_EQ (slot.depthKnob.getTextValueSuffix(), "1");
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), slotBg);
    EXPECT_EQ (window.knob.valueKnob.findColour (juce::Slider::textBoxHighlightColourId), unit1);
    EXPECT_EQ (window.knob.modSlot2.getModSrcVal(), 0.0);
}

TEST_F (RealDrag, leavingTheSlotRestoresItAndADropElsewhereAssignsNothing)
{
    auto& slot = window.knob.modSlot2;
    const auto slotCentre = slot.getLocalBounds().getCentre();

    mouse (window.tile, { 20, 20 }, false);
    mouse (window.tile, { 20, 20 }, true);
    // A short move on the tile starts the drag before the pointer jumps to the slot.
    mouse (window.tile, { 30, 25 }, true);
    mouse (slot, slotCentre, true);
    mouse (slot, slotCentre + juce::Point<int> (1, 1), true);
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), unit1.brighter (0.3f));

    // Right of and below the knob, so over neither slot. The colour has to come back while the
    // button is still down, not just after the drop.
    mouse (window, { 190, 120 }, true);
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), slot.slotBg);

    mouse (window, { 190, 120 }, false);
    qmtest::pumpMessages (100);
    EXPECT_EQ (slot.getModSrcVal(), 0.0);
    EXPECT_EQ (window.knob.modSlot1.getModSrcVal(), 0.0);
}
} // namespace
