/*
 * Checks the envelope's point field against a live MpeData store by calling its mouse and timer
 * handlers directly, with no window on the screen. Points reach the field as XML text or through
 * mouse events. The tests then read the same envelope back from the field's points, from the point
 * tree and from the table in the store, which have to agree. Factors run from 0 to 1, with yfactor
 * counted down from the top edge, so a yfactor of 0 reads as 1 in the table. A drag reaches the
 * table through the sample timer, which sample() fires by hand.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmMPE_EnvPanel.h"
#include "gui/modulation/QmMPE_EnvPointsControlField.h"
#include "modulation/QmMPE_EnvShape.h"
#include "modulation/MpeData.h"

#include "MouseEvents.h"
#include "tests/modulation/EnvelopeXml.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Shape = QmMPE_EnvShape;

using qmtest::envelope;

class EnvelopeField : public ::testing::Test
{
protected:
    // The field is built only after the store has its parameter map, and gets its size last. 576
    // by 155 is also the size the panel gives its field at 600 by 200, as the layout test at the
    // end shows.
    EnvelopeField()
    {
        data.createParamMap (0);
        field = std::make_unique<QmMPE_EnvPointsControlField> (data, 0);
        field->setSize (576, 155);
    }

    // Samples now, as the pause after the last change would.
    void sample() { field->timerCallback (QmMPE_EnvPointsControlField::sampleTimer); }

    // Both events go to the field and not to a point's component, so the field itself has to find
    // which point, if any, lies under the position.
    void rightClick (juce::Point<float> at)
    {
        field->mouseDown (qmtest::mouseEvent (*field, juce::ModifierKeys::rightButtonModifier, at));
        field->mouseUp (qmtest::mouseEvent (*field, juce::ModifierKeys::noModifiers, at));
    }

    // Bounds are relative to the field, which is the space rightClick expects. The point is looked
    // up by index on each call, so no component pointer is held across a click that may remove it.
    juce::Point<float> centreOf (int index) const
    {
        return field->getPointComponent (index)->getBounds().toFloat().getCentre();
    }

    // Members are destroyed in reverse order: the field goes first, then the store it writes to,
    // and the look and feel last.
    QmDefaultLookAndFeelHolder defaultLook;
    MpeData<float> data;
    std::unique_ptr<QmMPE_EnvPointsControlField> field;
};

TEST_F (EnvelopeField, anEmptyUnitStartsWithOneBottomLeftBreakPointAndASilentTable)
{
    // The fixture has loaded nothing, so this point comes from the field's own set-up. Its yfactor
    // of 1 is the bottom edge, which is why the whole table is 0.
    ASSERT_EQ (field->getNumPoints(), 1);
    const auto tree = data.getPointTreeCopy();
    ASSERT_EQ (tree.getNumChildren(), 1);
    const auto child = tree.getChild (0);
    EXPECT_EQ (child.getType().toString(), "poinst1");
    EXPECT_EQ ((double) child["xfactor"], 0.0);
    EXPECT_EQ ((double) child["yfactor"], 1.0);
    EXPECT_TRUE ((bool) child["breakflag"]);

    EXPECT_FALSE (field->isTimerRunning (QmMPE_EnvPointsControlField::sampleTimer)) << "a layout writes nothing to the unit";

    for (float v : data.getEnvTableState())
        ASSERT_EQ (v, 0.0f);

}

TEST_F (EnvelopeField, aBreakPointAtTheTopGivesATableOfOne)
{
    field->loadStateFromXML (envelope ({ { "0", "0", "1" } }).get());
    sample();
    // The allowed error is half a pixel of height, 0.5 / 155 or about 0.0032, plus a little for
    // float rounding.
    const float tolerance = 0.5f / (float) field->getHeight() + 1.0e-6f;

    for (float v : field->getTable())
        ASSERT_NEAR (v, 1.0f, tolerance);

    // A ramp from the bottom-left to the top-right: the table rises with the probe, probe j at
    // (j + 2) * w / 1029.
    field->loadStateFromXML (envelope ({ { "0", "1", "1" }, { "1", "0", "1" } }).get());
    sample();
    // By the probe formula the first entry sits at 2 / 1029, about 0.002, and entry 1023 at 1025 /
    // 1029, about 0.996. The ramp therefore reaches neither 0 nor 1 exactly, and the limits leave
    // room for that.
    const auto& table = field->getTable();
    EXPECT_LT (table[0], 0.02f);
    EXPECT_NEAR (table[512], 514.0f / 1029.0f, 0.02f);
    EXPECT_GT (table[1023], 0.98f);
}

TEST_F (EnvelopeField, theTableDependsOnThePointsAloneNotOnTheFieldsSize)
{
    // Break and curve points are mixed at uneven places, so that a result depending on pixel
    // rounding would show up as a different table.
    const auto drawn = envelope ({ { "0.13", "0.7", "1" }, { "0.37", "0.21", "0" }, { "0.52", "0.9", "0" }, { "0.81", "0.33", "1" } });
    field->loadStateFromXML (drawn.get());
    // A copy, not a reference, since the loads below refill the field's table. No sample() is
    // needed here: a load has to bring the table up to date itself.
    const auto atDesignSize = field->getTable();

    // The same points edited in a window shown larger, and in one made smaller.
    for (const auto size : { juce::Point<int> (1152, 310), juce::Point<int> (403, 108) })
    {
        field->setSize (size.x, size.y);
        field->loadStateFromXML (drawn.get());
        // Compared for exact equality, with no tolerance: the sizes are double and about 0.7 of
        // the first one, and not even the last bit may change.
        EXPECT_EQ (field->getTable(), atDesignSize) << size.toString();
        EXPECT_EQ (data.getEnvTableState(), atDesignSize) << size.toString();
    }

    // The unit computes the same table from the stored points without any field.
    MpeData<float> alone;
    alone.setEnvTableFromPoints (MpeData<float>::pointsOf (juce::ValueTree::fromXml (*drawn)));
    EXPECT_EQ (alone.getEnvTableState(), atDesignSize);
}

TEST_F (EnvelopeField, aHeldPointGivesTheUnitItsOutlineOnceItStopsMoving)
{
    // Both points lie on the bottom edge, so the table is flat at 0 and a peak can only come from
    // the drag.
    field->loadStateFromXML (envelope ({ { "0", "1", "1" }, { "0.5", "1", "1" } }).get());
    auto* point = field->getPointComponent (1);
    point->mouseDown (qmtest::mouseEvent (*point, juce::ModifierKeys::leftButtonModifier, { 8.0f, 8.0f }));

    // Held with its centre on the top edge, half-way across: the peak of the envelope.
    point->setTopLeftPosition (point->getX(), -point->getHeight() / 2);
    // Moving the component is enough to start the timer. The callback is then made by hand instead
    // of waiting for it.
    ASSERT_TRUE (field->isTimerRunning (QmMPE_EnvPointsControlField::sampleTimer));
    sample();
    // Entry 511 is probed at 513 / 1029, about 0.4985 of the width, just left of the peak at 0.5.
    // On a straight rise from 0 that gives about 0.997.
    EXPECT_NEAR (data.getEnvTableState()[511], 1.0f, 0.02f);
    // While the point is held, the table already follows the component's position, but the stored
    // yfactor is still the 1 it was loaded with. The release test below covers the moment the
    // factors are taken over.
    EXPECT_FLOAT_EQ (point->getPoint().y, 1.0f) << "its factors change only when it is let go";
}

TEST_F (EnvelopeField, rightClicksAddConvertAndRemoveButTheLastPointStays)
{
    const juce::Point<float> empty (300.0f, 60.0f);
    rightClick (empty);
    ASSERT_EQ (field->getNumPoints(), 2);
    // The new point has index 1 because the first one stands at x 0, to its left.
    auto* added = field->getPointComponent (1);
    EXPECT_TRUE (added->isBreakPoint());
    EXPECT_NEAR (added->getPoint().x, 300.0f / 576.0f, 0.01f);

    // A right click steps a point on: a break point becomes a curve point, and a curve point is
    // removed. Two clicks therefore undo the one that added it.
    rightClick (centreOf (1));
    EXPECT_FALSE (field->getPointComponent (1)->isBreakPoint());
    rightClick (centreOf (1));
    EXPECT_EQ (field->getNumPoints(), 1);

    // A lone point, break or curve, ignores right clicks on it.
    for (int i = 0; i < 3; ++i)
        rightClick (centreOf (0));

    EXPECT_EQ (field->getNumPoints(), 1);
    EXPECT_TRUE (field->getPointComponent (0)->isBreakPoint());

    // A double click and a left press on empty space change nothing.
    field->mouseDoubleClick (qmtest::mouseEvent (*field, juce::ModifierKeys::leftButtonModifier, empty));
    field->mouseDown (qmtest::mouseEvent (*field, juce::ModifierKeys::leftButtonModifier, empty));
    EXPECT_EQ (field->getNumPoints(), 1);
}

TEST_F (EnvelopeField, aReleasedPointTakesItsFactorsWithinTheField)
{
    field->loadStateFromXML (envelope ({ { "0.5", "0.5", "1" }, { "0.6", "0.5", "0" } }).get());
    auto* curve = field->getPointComponent (1);

    // Dragged past the top-left corner, then released outside the field.
    curve->setTopLeftPosition (-curve->getWidth(), -curve->getHeight());
    // The position is given relative to the point and restated in the field's coordinates. The
    // point already lies outside the top-left corner, so the release is further out still.
    field->mouseUp (qmtest::mouseEvent (*curve, juce::ModifierKeys::noModifiers, { -50.0f, -50.0f }).getEventRelativeTo (field.get()));
    // A curve point stops at minCurveX, not at 0, while the break point below goes all the way to
    // the edge at 1.
    EXPECT_FLOAT_EQ (curve->getPoint().x, Shape::minCurveX);
    EXPECT_FLOAT_EQ (curve->getPoint().y, 0.0f);

    auto* corner = field->getPointComponent (0);
    corner->setTopLeftPosition (field->getWidth(), field->getHeight());
    field->mouseUp (qmtest::mouseEvent (*corner, juce::ModifierKeys::noModifiers, {}).getEventRelativeTo (field.get()));
    EXPECT_FLOAT_EQ (corner->getPoint().x, 1.0f);
    EXPECT_FLOAT_EQ (corner->getPoint().y, 1.0f);
}

TEST_F (EnvelopeField, foreignOrDamagedTextChangesNothingOrOnlyGivesValidPoints)
{
    field->loadStateFromXML (envelope ({ { "0.2", "0.3", "1" }, { "0.7", "0.1", "1" } }).get());
    const auto before = data.getPointTreeCopy();

    // 100 000 points in text: refused as too long, or cut to the points a load keeps.
    std::string text = "<mpe1>";
    // Each element takes at most 56 characters, so the text comes to about 5.6 million and fits
    // without growing the buffer again.
    text.reserve (6000000);
    for (int i = 0; i < 100000; ++i)
        text += "<poinst" + std::to_string (i + 1) + " xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/>";
    text += "</mpe1>";
    const juce::String huge (text);

    // The roots tell the cases apart: mpe5 is refused for unit 0, while mpe3 is accepted further
    // down, so text from another envelope unit does load.
    const std::pair<const char*, juce::String> refused[] = {
        { "not xml", "not xml" },
        { "another root", "<a/>" },
        { "the step LFO's text", "<steplfo presetname=\"x\"><stepwave/></steplfo>" },
        { "an envelope root without points", "<mpe1 presetname=\"x\"/>" },
        { "unit 5", "<mpe5><poinst1 xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/></mpe5>" },
        { "empty", "" },
    };

    for (const auto& [name, text] : refused)
    {
        EXPECT_FALSE (field->setStateFromString (text)) << name;
        EXPECT_TRUE (data.getPointTreeCopy().isEquivalentTo (before)) << name;
    }

    // Both outcomes are allowed: true when the text was cut to fit, or false with the two points
    // of the first load still in place.
    EXPECT_TRUE (field->setStateFromString (huge) || field->getNumPoints() == 2) << "too long: refused or cut";
    EXPECT_LE (field->getNumPoints(), Shape::maxPoints);

    // The point with the nan is dropped entirely, whereas the out-of-range one is kept and
    // clamped, x from 2 to 1 and y from -1 to 0.
    EXPECT_TRUE (field->setStateFromString ("<mpe3><poinst1 xfactor=\"nan\" yfactor=\"0.5\" breakflag=\"1\"/>"
                                            "<poinst2 xfactor=\"2\" yfactor=\"-1\" breakflag=\"1\"/></mpe3>"));
    const auto points = field->getPoints();
    ASSERT_EQ (points.size(), 1u);
    EXPECT_FLOAT_EQ (points[0].x, 1.0f);
    EXPECT_FLOAT_EQ (points[0].y, 0.0f);

    // What the tree holds is what the field shows: a save carries no refused value.
    const auto tree = data.getPointTreeCopy();
    ASSERT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ ((double) tree.getChild (0)["xfactor"], 1.0);
}

TEST_F (EnvelopeField, randomiseShiftAndClear)
{
    field->randomizeBreakCurvePoints();
    EXPECT_GE (field->getNumPoints(), 3);
    EXPECT_LE (field->getNumPoints(), 22);

    juce::Value name;
    field->addPresetNameSource (name);
    field->loadStateFromXML (envelope ({ { "0.005", "0", "0" } }).get());
    field->shiftBreakCurvePoints (true);
    // The shift moves the point left by 0.01 and wraps it round the edge: 0.005 - 0.01 + 1 =
    // 0.995.
    EXPECT_NEAR (field->getPoints()[0].x, 0.995f, 1.0e-5f);
    // The y of 0 comes back as 0.00001. The tolerance is a hundred times smaller, so a plain 0
    // would fail here.
    EXPECT_NEAR (field->getPoints()[0].y, 0.00001f, 1.0e-7f);

    field->clearAllPoints();
    ASSERT_EQ (field->getNumPoints(), 1);
    EXPECT_FLOAT_EQ (field->getPoints()[0].y, 1.0f);
    // Clearing goes back to the single bottom-left point and also writes the name into the Value
    // registered above.
    EXPECT_EQ (name.toString(), "init*");
}

TEST (EnvelopeArea, layoutOfTheFieldBarAndHelpTexts)
{
    QmDefaultLookAndFeelHolder defaultLook;
    MpeData<float> data;
    data.createParamMap (0);
    QmMPE_EnvPanel area (data, 0);
    area.setSize (600, 200);

    using R = juce::Rectangle<int>;
    const auto layout = QmMPE_EnvPanel::layoutFor ({ 0, 0, 600, 200 });
    EXPECT_EQ (layout.fieldArea, R (10, 15, 580, 159));
    // The field lies 2 pixels inside its area on each side: 10 + 2, 15 + 2, 580 - 4 and 159 - 4.
    EXPECT_EQ (area.getField().getBounds(), R (12, 17, 576, 155));
    EXPECT_EQ (area.getPosBar().getBounds(), R (10, 5, 580, 5));
    EXPECT_EQ (area.getLabel (0).getBounds(), R (10, 175, 197, 24));
    EXPECT_EQ (area.getLabel (1).getBounds(), R (208, 175, 350, 24));

    area.setSize (0, 0);
    // isEmpty() is also true for a negative size, so width and height are checked separately. At
    // size 0 the margins must not push a child below 0.
    for (auto* c : area.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0 && c->getBounds().isEmpty());
}

} // namespace
