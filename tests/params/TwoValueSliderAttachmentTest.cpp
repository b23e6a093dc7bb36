/*
 * Checks how a two-thumb slider and its two parameters stay in step: a test moves one side and
 * reads the other. Parameter changes come through setPlain, on the test's own thread or on a
 * helper thread, and handleUpdateNowIfNeeded then delivers at once what a running message loop
 * would deliver later. Slider moves use synchronous notification, with the drag callbacks called
 * by hand. HostView counts the resulting changes and gestures, so a test can also show that
 * nothing was echoed.
 */
#include <gtest/gtest.h>

#include "TestParamModel.h"
#include "params/TwoValueSliderAttachment.h"

#include <atomic>
#include <thread>

namespace
{
// Counts what a host would see of one parameter.
struct HostView : juce::AudioProcessorParameter::Listener
{
    // Listens for the view's whole life; the parameter must outlive it, as the destructor still
    // calls it.
    explicit HostView (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~HostView() override { param.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    // The conditional yields the counter itself, not a copy, so the increment lands in begins or
    // ends.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& param;
    std::atomic<int> changes { 0 }, begins { 0 }, ends { 0 };
};

// Attachments and HostViews are locals of the tests, so they are gone before the fixture destroys
// the slider and the model they refer to.
class TwoValueSliderAttachmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tree has to be built first, since setPlain looks its parameters up there.
        model.makeMyParamState();
        slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
        // Two different values, so that a swapped pair of thumbs would show.
        setPlain (minId, 0.2f);
        setPlain (maxId, 0.7f);
    }

    juce::RangedAudioParameter& param (const juce::String& id) { return *model.valueTreeState.getParameter (id); }
    float plain (const juce::String& id) { return model.valueTreeState.getRawParameterValue (id)->load(); }
    void setPlain (const juce::String& id, float v) { param (id).setValueNotifyingHost (param (id).convertTo0to1 (v)); }

    // Host automation arrives on a thread of its own.
    void setFromHostThread (const juce::String& id, float v)
    {
        // The captured references stay valid because join waits for the lambda to finish; the
        // change is complete when the caller goes on.
        std::thread host ([&] { setPlain (id, v); });
        host.join();
    }

    const juce::String minId { "mod1_plfo_raterngmin" }, maxId { "mod1_plfo_raterngmax" };
    qmtest::TestParamModel model;
    juce::Slider slider;
};
} // namespace

TEST_F (TwoValueSliderAttachmentTest, constructionShowsBothParametersAndSendsNothing)
{
    // The views listen before the attachment exists, so a change sent from its constructor would
    // be counted.
    HostView minView (param (minId)), maxView (param (maxId));
    TwoValueSliderAttachment attachment (model.valueTreeState, minId, maxId, slider);

    EXPECT_DOUBLE_EQ (slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (slider.getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ (slider.getInterval(), 0.0);
    EXPECT_NEAR (slider.getMinValue(), 0.2, 1e-6);
    EXPECT_NEAR (slider.getMaxValue(), 0.7, 1e-6);
    EXPECT_EQ (minView.changes + maxView.changes, 0);
}

TEST_F (TwoValueSliderAttachmentTest, hostChangeMovesItsThumbOnTheMessageThreadAndSendsNothingBack)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, minId, maxId, slider);
    HostView minView (param (minId)), maxView (param (maxId));

    setFromHostThread (minId, 0.3f);
    EXPECT_NEAR (slider.getMinValue(), 0.2, 1e-6) << "the slider is touched only on the message thread";

    attachment.handleUpdateNowIfNeeded();
    EXPECT_NEAR (slider.getMinValue(), 0.3, 1e-6);
    EXPECT_NEAR (slider.getMaxValue(), 0.7, 1e-6);
    EXPECT_EQ (minView.changes, 1) << "only the host's own change";
    EXPECT_EQ (maxView.changes, 0);
    EXPECT_NEAR (plain (maxId), 0.7f, 1e-6);
}

TEST_F (TwoValueSliderAttachmentTest, aMessageThreadChangeKeepsAPendingUpdateOfTheOtherThumb)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, minId, maxId, slider);

    setFromHostThread (maxId, 0.9f);
    // This change is applied on the test's thread while the 0.9 still waits. If it discarded the
    // waiting update, the upper thumb would stay at 0.7.
    setPlain (minId, 0.1f);
    attachment.handleUpdateNowIfNeeded();

    EXPECT_NEAR (slider.getMinValue(), 0.1, 1e-6);
    EXPECT_NEAR (slider.getMaxValue(), 0.9, 1e-6);
}

TEST_F (TwoValueSliderAttachmentTest, aDragSetsOnlyTheDraggedParameterWithGesturesOnBoth)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, minId, maxId, slider);
    HostView minView (param (minId)), maxView (param (maxId));

    attachment.sliderDragStarted (&slider);
    // sendNotificationSync calls the listeners before setMaxValue returns, so the change falls
    // between the two drag callbacks.
    slider.setMaxValue (0.8, juce::sendNotificationSync);
    attachment.sliderDragEnded (&slider);

    EXPECT_NEAR (plain (maxId), 0.8f, 1e-6);
    EXPECT_NEAR (plain (minId), 0.2f, 1e-6);
    EXPECT_EQ (minView.changes, 0);
    EXPECT_EQ (maxView.changes, 1);
    EXPECT_EQ (minView.begins, 1);
    EXPECT_EQ (minView.ends, 1);
    EXPECT_EQ (maxView.begins, 1);
    EXPECT_EQ (maxView.ends, 1);
}

TEST_F (TwoValueSliderAttachmentTest, aChangeOutsideADragIsAGestureOfItsOwn)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, minId, maxId, slider);
    HostView minView (param (minId)), maxView (param (maxId));

    // No drag callback came first, so this single change must bring its own begin and end.
    slider.setMinValue (0.3, juce::sendNotificationSync);

    EXPECT_NEAR (plain (minId), 0.3f, 1e-6);
    EXPECT_EQ (minView.begins, 1);
    EXPECT_EQ (minView.ends, 1);
    EXPECT_EQ (maxView.begins + maxView.ends + maxView.changes, 0) << "the unmoved thumb sends nothing";
}

TEST_F (TwoValueSliderAttachmentTest, aChangeWhileTheRightButtonIsDownIsNotSent)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, minId, maxId, slider);

    // currentModifiers is shared by the whole process; left changed, it would make later tests see
    // a held right button.
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    slider.setMaxValue (0.8, juce::sendNotificationSync);
    juce::ModifierKeys::currentModifiers = saved;

    EXPECT_NEAR (plain (maxId), 0.7f, 1e-6);
}

TEST_F (TwoValueSliderAttachmentTest, anUnknownIdentifierLeavesOnlyItsOwnThumbDead)
{
    TwoValueSliderAttachment::Pimpl attachment (model.valueTreeState, "no_such_param", maxId, slider);
    HostView maxView (param (maxId));

    EXPECT_NEAR (slider.getMaxValue(), 0.7, 1e-6);

    attachment.sliderDragStarted (&slider);
    // 0.4 lies below the upper thumb's 0.7 and the 0.6 set next, so neither thumb limits the
    // other.
    slider.setMinValue (0.4, juce::sendNotificationSync);
    slider.setMaxValue (0.6, juce::sendNotificationSync);
    attachment.sliderDragEnded (&slider);

    EXPECT_NEAR (plain (maxId), 0.6f, 1e-6);
    EXPECT_EQ (maxView.begins, 1);
    EXPECT_EQ (maxView.ends, 1);
}
