/*
 * Follows the velocity curve from the mouse to the played notes. Point children of a velocurve
 * tree hold the curve, the editor field shows them as control points, and an edit samples them
 * into a QmVeloCurve::Table for the effect. LoneCurve tests the field on its own tree and undo
 * history; the panel tests use a whole rig, and HalfCurveRig compares the velocities played before
 * and after a change. Undo, presets, rack actions and state loads change the curve too, and the
 * tests check which points and which table they leave behind.
 */
#include "RackRig.h"

#include "gui/files/QmFxPresetFile.h"
#include "gui/midifx/QmMidiFX_Velo.h"
#include "midifx/MidiFxVeloData.h"
#include "tests/plugin/PlayingHost.h"

#include "MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;
using Flags = juce::ModifierKeys::Flags;

constexpr Flags left = juce::ModifierKeys::leftButtonModifier, right = juce::ModifierKeys::rightButtonModifier;

// A curve editor on its own tree, 200 × 200.
struct LoneCurve
{
    // The field is built on the tree and the undo history, so both are declared before it and
    // outlive it.
    QmUndoHistory undo { 30000, 30 };
    juce::ValueTree tree { "velocurve" };
    std::unique_ptr<QmEnvPointsControlField> field;
    int tablesSent = 0;
    QmVeloCurve::Table lastTable {};

    explicit LoneCurve (bool withPoints = true)
    {
        // A marker: the field has to leave this text alone, and the undo test reads it back at its
        // end.
        tree.setProperty ("tablestr", "kept", nullptr);

        // The points go in without undo, so the first undo step of a test is its own first edit.
        if (withPoints)
            for (auto p : QmVeloCurve::initialPoints())
                tree.appendChild (juce::ValueTree ("point1").setProperty ("xfactor", p.x, nullptr)
                                      .setProperty ("yfactor", p.y, nullptr).setProperty ("breakflag", 1, nullptr),
                                  nullptr);
        open();
    }

    void open()
    {
        field = std::make_unique<QmEnvPointsControlField> (tree, undo);
        field->setBounds (0, 0, 200, 200);
        // The callback holds this, so a LoneCurve has to stay where it was made.
        field->onNewTable = [this] (const QmVeloCurve::Table& t) { ++tablesSent; lastTable = t; };
    }

    void press (Flags buttons, juce::Point<float> at) { field->mouseDown (qmtest::mouseEvent (*field, buttons, at)); }
    void release (juce::Point<float> at) { field->mouseUp (qmtest::mouseEvent (*field, left, at)); }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        press (left, from);
        field->mouseDrag (qmtest::mouseEvent (*field, left, to));
        release (to);
    }

    std::vector<float> storedX() const
    {
        std::vector<float> xs;
        for (const auto& child : tree)
            xs.push_back ((float) child["xfactor"]);
        return xs;
    }

    // The field is 200 pixels each way and y runs downwards, so the start point at (0, 1) is the
    // bottom left corner and the end point at (1, 0) the top right.
    juce::Point<float> at (float x, float y) const { return { x * 200.0f, y * 200.0f }; }
};

TEST (VelocityCurve, aFreshCurveIsTheStraightLine)
{
    LoneCurve c;
    // The expected ramp stops just short of 1: the last index, 1023, gives 1025 / 1029, about
    // 0.996.
    const auto table = QmVeloCurve::makeTable (c.field->currentPoints());

    for (int j : { 0, 100, 511, 1023 })
        EXPECT_NEAR (table[(size_t) j], (j + 2) / 1029.0f, 1e-3f) << j;

    EXPECT_EQ (c.tablesSent, 0) << "opening the editor is no edit";
    ASSERT_EQ (c.field->points.size(), 2);
    EXPECT_EQ (c.field->points[0]->pointRole, ControlPoint::startPoint);
    EXPECT_EQ (c.field->points[1]->pointRole, ControlPoint::endPoint);
}

TEST (VelocityCurve, rightClicksAddConvertAndDeleteOneUndoStepEach)
{
    LoneCurve c;
    // Three right clicks on one spot add, convert and delete a point, each as its own undo step.
    // The clicks on the start and end points further down must add no step, or three undos would
    // not lead back to the two points.
    c.press (right, c.at (0.5f, 0.2f));
    ASSERT_EQ (c.tree.getNumChildren(), 3);
    EXPECT_EQ (c.tablesSent, 1);

    const auto inner = c.at (0.5f, 0.2f);
    c.press (right, inner);
    EXPECT_EQ ((int) c.tree.getChild (1)["breakflag"], 0) << "break point became a curve point";
    c.press (right, inner);
    EXPECT_EQ (c.tree.getNumChildren(), 2) << "curve point deleted";
    EXPECT_EQ (c.field->points.size(), 2);

    // Start and end points ignore right clicks.
    c.press (right, c.at (0.0f, 1.0f));
    c.press (right, c.at (1.0f, 0.0f));
    EXPECT_EQ (c.tree.getNumChildren(), 2);
    EXPECT_EQ ((int) c.tree.getChild (0)["breakflag"], 1);

    c.undo.undo();
    EXPECT_EQ (c.tree.getNumChildren(), 3);
    EXPECT_EQ ((int) c.tree.getChild (1)["breakflag"], 0);
    c.undo.undo();
    EXPECT_EQ ((int) c.tree.getChild (1)["breakflag"], 1);
    c.undo.undo();
    EXPECT_EQ (c.tree.getNumChildren(), 2);

    // The editor follows the undo and the effect gets the table of what is shown.
    qmtest::pumpMessagesUntil ([&] { return c.field->points.size() == 2; });
    EXPECT_EQ (c.field->points.size(), 2);
    EXPECT_EQ (c.lastTable, QmVeloCurve::makeTable (QmVeloCurve::initialPoints()));
    EXPECT_EQ (c.tree["tablestr"].toString(), "kept");
}

TEST (VelocityCurve, pointsStayInCurveOrderInTheTree)
{
    LoneCurve c;
    // The second click lies further left, so its child has to go in before the one at 0.6.
    c.press (right, c.at (0.6f, 0.5f));
    c.press (right, c.at (0.3f, 0.5f));
    const auto xs = c.storedX();
    ASSERT_EQ (xs.size(), 4u);
    EXPECT_NEAR (xs[1], 0.3f, 0.01f);
    EXPECT_NEAR (xs[2], 0.6f, 0.01f);

    // Dragging the point at 0.3 past the one at 0.6 moves its child after it.
    const auto from = c.field->points[1]->centre();
    c.drag (from, c.at (0.8f, 0.5f));
    const auto after = c.storedX();
    EXPECT_NEAR (after[1], 0.6f, 0.01f);
    EXPECT_NEAR (after[2], 0.8f, 0.02f);
    EXPECT_NEAR (c.field->points[2]->xFactor, after[2], 1e-6f) << "the points mirror the tree";
}

TEST (VelocityCurve, releasedAtTheLeftEdgeCurvePointsKeepOffTheStart)
{
    LoneCurve c;
    c.press (right, c.at (0.5f, 0.5f));
    c.press (right, c.at (0.4f, 0.5f));
    c.press (right, c.at (0.4f, 0.5f));   // the point at 0.4 is now a curve point
    ASSERT_EQ ((int) c.tree.getChild (1)["breakflag"], 0);

    // Released 30 pixels left of the field, the curve point stops at 0.005, which is one pixel of
    // 200. A break point may go all the way to 0, so the next drag carries the one from 0.5 past
    // it and makes it child 1.
    c.drag (c.field->points[1]->centre(), { -30.0f, 100.0f });
    EXPECT_FLOAT_EQ ((float) c.tree.getChild (1)["xfactor"], 0.005f);

    c.drag (c.field->points[2]->centre(), { -30.0f, 100.0f });
    EXPECT_EQ ((float) c.tree.getChild (1)["xfactor"], 0.0f) << "the break point, now first after the start";

    // The end point moves only up and down, on the right edge.
    c.drag (c.field->points[3]->centre(), c.at (0.5f, 0.5f));
    EXPECT_EQ ((float) c.tree.getChild (3)["xfactor"], 1.0f);
    EXPECT_NEAR ((float) c.tree.getChild (3)["yfactor"], 0.5f, 0.01f);
}

TEST (VelocityCurve, damagedTreesNeverCrashTheEditor)
{
    {
        LoneCurve c (false);
        EXPECT_EQ (c.tree.getNumChildren(), 0) << "showing a curve writes nothing (the processor's tree has its points)";
        EXPECT_TRUE (c.field->points.isEmpty());
        c.tree.removeAllChildren (nullptr);
        c.tree.appendChild (juce::ValueTree ("point1").setProperty ("xfactor", "nan", nullptr)
                                .setProperty ("yfactor", "inf", nullptr), nullptr);
        // Called directly, so the field reads the damaged child now and the test need not pump
        // messages.
        c.field->updateControlPointsWithTree();
        ASSERT_EQ (c.field->points.size(), 1) << "a lone start point";
        EXPECT_EQ (c.field->points[0]->pointRole, ControlPoint::startPoint);
        c.field->sendTable();
        // A single point gives no line to sample; the table is 1 throughout.
        EXPECT_TRUE (std::all_of (c.lastTable.begin(), c.lastTable.end(), [] (float v) { return v == 1.0f; }));
        c.press (right, c.at (0.0f, 0.0f));
        c.field->repaint();
    }

    LoneCurve c;
    c.tree.removeAllChildren (nullptr);

    // The x values are in order and inside the field; what is wrong is the number of points and
    // their y.
    for (int i = 0; i < 10000; ++i)
        c.tree.appendChild (juce::ValueTree ("point1").setProperty ("xfactor", i / 10000.0, nullptr)
                                .setProperty ("yfactor", "nan", nullptr), nullptr);

    c.field->updateControlPointsWithTree();
    EXPECT_EQ (c.field->points.size(), QmVeloCurve::maxPoints);
    // Painting into an image runs the drawing code without a window.
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    c.field->paintEntireComponent (g, false);
}

TEST (VelocityPanel, boxTextsAndInitialize)
{
    RackRig rig;
    rig.setOrder ("MIDIFX:50");
    auto& panel = dynamic_cast<QmMidiFX_Velo&> (rig.rack().getPanel (4));

    // Values are cut and not rounded: 45.6 percent shows 45%, and 0.5 * 127 = 63.5 shows 63.
    EXPECT_EQ (panel.rndBox.valueKnob.getTextFromValue (0.456), "45%");
    EXPECT_EQ (panel.hiBox.valueKnob.getTextFromValue (1.0), "127");
    EXPECT_EQ (panel.loBox.valueKnob.getTextFromValue (0.5), "63");

    rig.setParam ("fx_vel_rnd", 0.7f);
    rig.setParam ("fx_vel_rnghi", 0.5f);
    rig.setParam ("fx_vel_rnglo_modsrc1", 3.0f);
    auto& field = panel.shapePanel.editor;
    field.setBounds (0, 0, 150, 150);
    field.mouseDown (qmtest::mouseEvent (field, right, { 75.0f, 20.0f }));
    ASSERT_EQ (rig.processor.veloCurveTree.getNumChildren(), 3);

    // initialize() has to reach both the points in the tree and the table held for the effect, and
    // to do so before it returns, as no messages are pumped before the checks.
    panel.initialize();
    EXPECT_EQ (rig.param ("fx_vel_rnd"), 0.0f);
    EXPECT_EQ (rig.param ("fx_vel_rnghi"), 1.0f);
    EXPECT_EQ (rig.param ("fx_vel_rnglo_modsrc1"), 0.0f);
    EXPECT_EQ (rig.processor.veloCurveTree.getNumChildren(), 2);
    EXPECT_EQ (rig.processor.veloData.getSavedCurve(), QmVeloCurve::makeTable (QmVeloCurve::initialPoints()));

    rig.processor.undoManager.undo();
    EXPECT_EQ (rig.processor.veloCurveTree.getNumChildren(), 3) << "the curve reset is undoable";

    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (field.isVisible());
    EXPECT_FALSE (panel.rndBox.isEnabled());
}

// Velocities played with the effect off and then with the end point pulled to half height.
struct HalfCurveRig : RackRig
{
    static constexpr juce::int64 bar = 2 * (juce::int64) qmtest::PlayingHead::sampleRate;

    HalfCurveRig() { setOrder ("MIDIFX:50"); }

    QmMidiFX_Velo& panel() { return dynamic_cast<QmMidiFX_Velo&> (rack().getPanel (4)); }

    std::vector<qmtest::NoteOn> play (float velocity)
    {
        setParam ("seq_velo", velocity);
        qmtest::settle (processor);
        return qmtest::renderNoteOns (processor, bar / 4);
    }

    void pullEndToHalf()
    {
        auto& field = panel().shapePanel.editor;
        field.setBounds (0, 0, 150, 150);
        // The last point is the end point. It is pulled straight down to 75 of 150 pixels, a
        // height of 0.5, so the line from 0 to 1 becomes one from 0 to 0.5 and the output is
        // halved at each input.
        const auto end = field.points.getLast()->centre();
        field.mouseDown (qmtest::mouseEvent (field, left, end));
        field.mouseDrag (qmtest::mouseEvent (field, left, { end.x, 75.0f }));
        field.mouseUp (qmtest::mouseEvent (field, left, { end.x, 75.0f }));
    }

    // The array reference fixes the length at two, in the order of the velocities below. One step
    // of tolerance covers rounding: 64 should give about 32 and 127 about 63.
    void expectHalved (const std::vector<qmtest::NoteOn> (&straight)[2])
    {
        const float velocities[] = { 64.0f / 127.0f, 1.0f };

        for (int k = 0; k < 2; ++k)
        {
            const auto halved = play (velocities[k]);
            // A failed ASSERT leaves this helper but not the test that called it; here it keeps
            // the loop from indexing past the end of the reference notes.
            ASSERT_EQ (halved.size(), straight[k].size());
            ASSERT_FALSE (halved.empty());

            for (size_t i = 0; i < halved.size(); ++i)
                EXPECT_NEAR (halved[i].velocity, straight[k][i].velocity / 2, 1) << straight[k][i].velocity;
        }
    }
};

TEST (VelocityPanel, theEffectPlaysTheCurveAsSoonAsItIsReleased)
{
    HalfCurveRig rig;
    // A braced list is evaluated from left to right, so the two velocities are played in this
    // order. They are taken before the curve changes, as the reference for expectHalved().
    std::vector<qmtest::NoteOn> straight[2] = { rig.play (64.0f / 127.0f), rig.play (1.0f) };
    ASSERT_EQ (straight[0].front().velocity, 64);

    rig.pullEndToHalf();
    // No messages are pumped between the release and the close, so the effect must have its table
    // by the time the editor is gone.
    rig.close();   // right after the release

    rig.expectHalved (straight);

    // The saved state holds that table.
    juce::MemoryBlock state;
    rig.processor.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    const auto* curve = xml->getChildByName ("velocurve");
    ASSERT_NE (curve, nullptr);
    juce::String expected;
    rig.processor.veloData.getTabelStateAsString (expected);
    EXPECT_EQ (curve->getStringAttribute ("tablestr"), expected);

    MidiFxVeloData fresh;
    // The saved text is read by an object that has not met this curve before; its last entry is
    // the end point's half height.
    ASSERT_TRUE (fresh.setTableStateFromString (curve->getStringAttribute ("tablestr")));
    EXPECT_NEAR (fresh.getSavedCurve()[1023], 0.5f, 0.01f);
}

TEST (VelocityPanel, aPresetCurveReachesTheEffectWhileItIsOff)
{
    HalfCurveRig rig;
    std::vector<qmtest::NoteOn> straight[2] = { rig.play (64.0f / 127.0f), rig.play (1.0f) };

    rig.pullEndToHalf();
    const juce::File folder (rig.processor.midiFxPresetFolders[4]);
    folder.createDirectory();
    const auto file = folder.getChildFile ("half.midifxvel");
    ASSERT_TRUE (QmFxPresetFile::write (file, *rig.panel().getXmlStateForSaveingPreset ("half")).wasOk());

    // Puts the straight curve back, so that halved velocities further on can only come from the
    // preset.
    rig.panel().initialize();
    rig.panel().powerButton.setToggleState (false, juce::sendNotification);
    rig.panel().setVisible (false);

    const auto loaded = QmFxPresetFile::readEffect (file, "MidiFX_Velocity");
    ASSERT_TRUE (loaded.has_value());
    // A copied juce::ValueTree shares its node, so the property set next appears in loaded as
    // well.
    auto offAgain = *loaded;
    offAgain.setProperty ("fx_harm_onoff", 0, nullptr);
    // The panel is hidden and switched off while it takes the curve. The power comes on
    // afterwards, and the notes must be halved from then on.
    rig.panel().updateFxStateFromVt (offAgain);
    EXPECT_FALSE (rig.panel().isPowerOn());

    rig.panel().powerButton.setToggleState (true, juce::sendNotification);
    rig.expectHalved (straight);
}

TEST (VelocityPanel, presetsWithCurvesTheEditorCannotHoldAreDamaged)
{
    RackRig rig;
    const juce::File folder (rig.processor.midiFxPresetFolders[4]);
    folder.createDirectory();

    juce::String many;
    for (int i = 0; i < 10000; ++i)
        many << "<point1 xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/>";

    // The first file has a coordinate that is not a number. The points of the second are each well
    // formed, so it is their count, 10000, that makes it damaged.
    const juce::String files[] = {
        "<MidiFX_Velocity><velocurve><point1 xfactor=\"nan\" yfactor=\"0\" breakflag=\"1\"/></velocurve></MidiFX_Velocity>",
        "<MidiFX_Velocity><velocurve>" + many + "</velocurve></MidiFX_Velocity>",
    };

    for (const auto& text : files)
    {
        folder.getChildFile ("bad.midifxvel").replaceWithText (text);
        EXPECT_FALSE (QmFxPresetFile::readEffect (folder.getChildFile ("bad.midifxvel"), "MidiFX_Velocity").has_value());
    }
}
} // namespace

namespace
{
TEST (VelocityPanel, aRackActionThatResetsTheCurveIsOneUndoStep)
{
    qmtest::RackRig rig;
    rig.setOrder ("MIDIFX:50 40");
    auto& field = dynamic_cast<QmMidiFX_Velo&> (rig.rack().getPanel (4)).shapePanel.editor;
    field.setBounds (0, 0, 150, 150);
    field.mouseDown (qmtest::mouseEvent (field, right, { 75.0f, 20.0f }));
    ASSERT_EQ (rig.processor.veloCurveTree.getNumChildren(), 3);

    // deleteAll() changes both the order and the curve, so a single undo() that brings both back
    // shows they were stored as one step.
    rig.rack().deleteAll();
    EXPECT_EQ (rig.processor.veloCurveTree.getNumChildren(), 2);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");

    rig.processor.undoManager.undo();
    EXPECT_EQ (rig.order(), "MIDIFX:50 40");
    EXPECT_EQ (rig.processor.veloCurveTree.getNumChildren(), 3) << "curve and order come back together";
}
} // namespace

// A state load sets the curve the effect plays; an editor showing the curve takes its points
// and hands no table of its own, so the curve plays the same whether or not an editor is open.
TEST (VelocityPanel, aStateLoadPlaysTheSameCurveWithOrWithoutAnEditor)
{
    const auto curveOf = [] (Qmpelorin2AudioProcessor& p)
    {
        juce::String text;
        p.veloData.getTabelStateAsString (text);
        return text;
    };

    // A table that is not the sampling of the curve's points (a new instance's straight ramp),
    // and a state whose table cannot be read and whose curve has no points.
    juce::MemoryBlock rampState, pointlessState;
    {
        RackRig source;
        source.close();
        source.processor.getStateInformation (rampState);
        juce::XmlElement xmlRoot ("QMPELORIN2");
        source.processor.saveStateToXML (xmlRoot);
        auto* xml = &xmlRoot;
        auto* curve = xml->getChildByName ("velocurve");
        ASSERT_NE (curve, nullptr);
        curve->setAttribute ("tablestr", "not a table");
        // With the table unreadable and the points gone, the state offers nothing to build a curve
        // from, yet after the load the tree must hold two points.
        curve->deleteAllChildElements();
        juce::AudioProcessor::copyXmlToBinary (*xml, pointlessState);
    }

    for (const auto* state : { &rampState, &pointlessState })
    {
        RackRig withEditor;
        RackRig without;
        without.close();

        juce::String curves[2];
        juce::MemoryBlock saved[2];
        int k = 0;

        for (auto* rig : { &withEditor, &without })
        {
            rig->processor.setStateInformation (state->getData(), (int) state->getSize());
            // Gives the open editor time for pending updates, so that a table it sent would show
            // up in the comparison.
            qmtest::pumpMessages (200);
            curves[k] = curveOf (rig->processor);
            EXPECT_EQ (rig->processor.veloCurveTree.getNumChildren(), 2) << "the curve has its points";
            // k is raised here, after both arrays have used it for this rig.
            rig->processor.getStateInformation (saved[k++]);
        }

        EXPECT_EQ (curves[0], curves[1]);
        EXPECT_TRUE (saved[0] == saved[1]) << "the same state saved";
    }
}
