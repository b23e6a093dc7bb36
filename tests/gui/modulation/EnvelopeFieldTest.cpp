#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmMPE_EnvPanel.h"
#include "gui/modulation/QmMPE_EnvPointsControlField.h"
#include "gui/modulation/QmMPE_EnvShape.h"
#include "modulation/MpeData.h"

#include "MouseEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Shape = QmMPE_EnvShape;

std::unique_ptr<juce::XmlElement> envelope (std::initializer_list<std::tuple<const char*, const char*, const char*>> points,
                                            const char* tag = "mpe1")
{
    auto xml = std::make_unique<juce::XmlElement> (tag);
    int k = 1;

    for (const auto& [x, y, flag] : points)
    {
        auto* child = xml->createNewChildElement ("poinst" + juce::String (k++));
        if (x != nullptr) child->setAttribute ("xfactor", x);
        if (y != nullptr) child->setAttribute ("yfactor", y);
        if (flag != nullptr) child->setAttribute ("breakflag", flag);
    }

    return xml;
}

TEST (EnvelopeShape, storedPointsAreCleanedAndNeverEmpty)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<juce::XmlElement> xml;
        std::vector<Shape::Point> expected;
    };

    Case cases[] = {
        { "kept", envelope ({ { "0.25", "0.5", "1" }, { "0.5", "0.75", "0" } }), { { true, 0.25f, 0.5f }, { false, 0.5f, 0.75f } } },
        { "missing reads 0", envelope ({ { nullptr, nullptr, nullptr } }), { { false, 0.005f, 0.0f } } },
        { "limited", envelope ({ { "-3", "7", "1" }, { "0.001", "-1", "0" } }), { { true, 0.0f, 1.0f }, { false, 0.005f, 0.0f } } },
        { "not numbers dropped", envelope ({ { "nan", "0.5", "1" }, { "0.5", "inf", "1" }, { "abc", "0.1", "1" }, { "0.3", "0.4", "1" } }),
          { { true, 0.3f, 0.4f } } },
        { "nothing left gives the default", envelope ({ { "nan", "nan", "1" } }), { Shape::defaultPoint() } },
        { "no child gives the default", std::make_unique<juce::XmlElement> ("mpe2"), { Shape::defaultPoint() } },
    };

    for (const auto& c : cases)
    {
        const auto points = Shape::readPoints (*c.xml);
        ASSERT_EQ (points.size(), c.expected.size()) << c.name;

        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ (points[i].isBreak, c.expected[i].isBreak) << c.name << " " << i;
            EXPECT_FLOAT_EQ (points[i].x, c.expected[i].x) << c.name << " " << i;
            EXPECT_FLOAT_EQ (points[i].y, c.expected[i].y) << c.name << " " << i;
        }
    }

    juce::XmlElement many ("mpe1");
    for (int i = 0; i < 1000; ++i)
        many.createNewChildElement ("poinst" + juce::String (i + 1))->setAttribute ("xfactor", 0.5);

    EXPECT_EQ ((int) Shape::readPoints (many).size(), Shape::maxPoints);
}

TEST (EnvelopeShape, shiftWrapsAtTheEdgesAndKeepsHeightsInside)
{
    const struct
    {
        Shape::Point in;
        bool left;
        float x, y;
    } cases[] = {
        { { true, 0.005f, 0.0f }, true, 0.995f, 0.00001f },
        { { false, 0.995f, 1.0f }, false, 0.005f, 0.9999f },
        { { true, 0.5f, 0.5f }, true, 0.49f, 0.5f },
        { { true, 0.0f, 0.5f }, false, 0.01f, 0.5f },
    };

    for (const auto& c : cases)
    {
        const auto p = Shape::shifted (c.in, c.left);
        EXPECT_NEAR (p.x, c.x, 1.0e-5f);
        EXPECT_NEAR (p.y, c.y, 1.0e-7f);
        EXPECT_EQ (p.isBreak, c.in.isBreak);
    }
}

TEST (EnvelopeShape, randomEnvelopesHaveTwoToElevenBreakPointsAndNoMoreCurvePoints)
{
    juce::Random random (7);

    for (int draw = 0; draw < 400; ++draw)
    {
        const auto points = Shape::randomPoints (random);
        const auto breaks = std::count_if (points.begin(), points.end(), [] (auto& p) { return p.isBreak; });
        const auto curves = (long) points.size() - breaks;
        EXPECT_GE (breaks, 2);
        EXPECT_LE (breaks, 11);
        EXPECT_GE (curves, 1);
        EXPECT_LE (curves, breaks);
    }
}

class EnvelopeField : public ::testing::Test
{
protected:
    EnvelopeField()
    {
        data.createParamMap (0);
        field = std::make_unique<QmMPE_EnvPointsControlField> (data, 0);
        field->setSize (576, 155);
    }

    // Samples now, as the pause after the last change would.
    void sample() { field->timerCallback (QmMPE_EnvPointsControlField::sampleTimer); }

    void rightClick (juce::Point<float> at)
    {
        field->mouseDown (qmtest::mouseEvent (*field, juce::ModifierKeys::rightButtonModifier, at));
        field->mouseUp (qmtest::mouseEvent (*field, juce::ModifierKeys::noModifiers, at));
    }

    juce::Point<float> centreOf (int index) const
    {
        return field->getPointComponent (index)->getBounds().toFloat().getCentre();
    }

    QmDefaultLookAndFeelHolder defaultLook;
    MpeData<float> data;
    std::unique_ptr<QmMPE_EnvPointsControlField> field;
};

TEST_F (EnvelopeField, anEmptyUnitStartsWithOneBottomLeftBreakPointAndASilentTable)
{
    ASSERT_EQ (field->getNumPoints(), 1);
    const auto tree = data.getPointTreeCopy();
    ASSERT_EQ (tree.getNumChildren(), 1);
    const auto child = tree.getChild (0);
    EXPECT_EQ (child.getType().toString(), "poinst1");
    EXPECT_EQ ((double) child["xfactor"], 0.0);
    EXPECT_EQ ((double) child["yfactor"], 1.0);
    EXPECT_TRUE ((bool) child["breakflag"]);

    EXPECT_TRUE (field->isTimerRunning (QmMPE_EnvPointsControlField::sampleTimer)) << "a layout samples after the pause";
    sample();

    for (float v : data.getEnvTableState())
        ASSERT_EQ (v, 0.0f);

}

TEST_F (EnvelopeField, aBreakPointAtTheTopGivesATableOfOne)
{
    field->loadStateFromXML (envelope ({ { "0", "0", "1" } }).get());
    sample();
    const float tolerance = 0.5f / (float) field->getHeight() + 1.0e-6f;

    for (float v : field->getTable())
        ASSERT_NEAR (v, 1.0f, tolerance);

    // A ramp from the bottom-left to the top-right: the table rises with the probe, probe j at
    // (j + 2) * w / 1029.
    field->loadStateFromXML (envelope ({ { "0", "1", "1" }, { "1", "0", "1" } }).get());
    sample();
    const auto& table = field->getTable();
    EXPECT_LT (table[0], 0.02f);
    EXPECT_NEAR (table[512], 514.0f / 1029.0f, 0.02f);
    EXPECT_GT (table[1023], 0.98f);
}

TEST_F (EnvelopeField, rightClicksAddConvertAndRemoveButTheLastPointStays)
{
    const juce::Point<float> empty (300.0f, 60.0f);
    rightClick (empty);
    ASSERT_EQ (field->getNumPoints(), 2);
    auto* added = field->getPointComponent (1);
    EXPECT_TRUE (added->isBreakPoint());
    EXPECT_NEAR (added->getPoint().x, 300.0f / 576.0f, 0.01f);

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
    field->mouseUp (qmtest::mouseEvent (*curve, juce::ModifierKeys::noModifiers, { -50.0f, -50.0f }).getEventRelativeTo (field.get()));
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
    text.reserve (6000000);
    for (int i = 0; i < 100000; ++i)
        text += "<poinst" + std::to_string (i + 1) + " xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/>";
    text += "</mpe1>";
    const juce::String huge (text);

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

    EXPECT_TRUE (field->setStateFromString (huge) || field->getNumPoints() == 2) << "too long: refused or cut";
    EXPECT_LE (field->getNumPoints(), Shape::maxPoints);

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
    EXPECT_NEAR (field->getPoints()[0].x, 0.995f, 1.0e-5f);
    EXPECT_NEAR (field->getPoints()[0].y, 0.00001f, 1.0e-7f);

    field->clearAllPoints();
    ASSERT_EQ (field->getNumPoints(), 1);
    EXPECT_FLOAT_EQ (field->getPoints()[0].y, 1.0f);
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
    EXPECT_EQ (area.getField().getBounds(), R (12, 17, 576, 155));
    EXPECT_EQ (area.getPosBar().getBounds(), R (10, 5, 580, 5));
    EXPECT_EQ (area.getLabel (0).getBounds(), R (10, 175, 197, 24));
    EXPECT_EQ (area.getLabel (1).getBounds(), R (208, 175, 350, 24));

    area.setSize (0, 0);
    for (auto* c : area.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0 && c->getBounds().isEmpty());
}

} // namespace
