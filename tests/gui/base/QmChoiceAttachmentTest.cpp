#include "gui/base/QmChoiceAttachment.h"
#include "tests/params/TestParamModel.h"

#include <gtest/gtest.h>

namespace
{
// What a host sees of one parameter: its changes, and whether each fell inside a gesture.
struct HostView : juce::AudioProcessorParameter::Listener
{
    explicit HostView (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~HostView() override { param.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        ++changes;
        changesInGesture += open ? 1 : 0;
    }

    void parameterGestureChanged (int, bool starting) override
    {
        open = starting;
        ++(starting ? begins : ends);
    }

    juce::AudioProcessorParameter& param;
    bool open = false;
    int changes = 0, changesInGesture = 0, begins = 0, ends = 0;
};

// A choice made without any pointer (the keyboard, an accessibility client) is still the
// user's: the host sees one gesture around it and it is one undo step.
TEST (QmChoiceAttachment, aChoiceIsOneGestureAndOneUndoStepWithoutAPointer)
{
    qmtest::TestParamModel model;
    model.makeMyParamState();
    const juce::String id ("seq_mode");
    auto& param = *model.valueTreeState.getParameter (id);

    juce::Slider hidden, other;
    juce::OwnedArray<QmChoiceAttachment> attachments;
    attachments.add (new QmChoiceAttachment (model.valueTreeState, id, hidden));
    HostView host (param);

    QmChoiceAttachment::choose (attachments, hidden, 3.0);
    EXPECT_EQ (param.convertFrom0to1 (param.getValue()), 3.0f);
    EXPECT_EQ (host.changes, 1);
    EXPECT_EQ (host.changesInGesture, 1);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);

    // The choice held already, and a slider that nothing in the list is bound to: no gesture.
    QmChoiceAttachment::choose (attachments, hidden, 3.0);
    QmChoiceAttachment::choose (attachments, other, 2.0);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (other.getValue(), 2.0);

    model.undo();
    EXPECT_EQ (param.convertFrom0to1 (param.getValue()), 0.0f);
    EXPECT_EQ (hidden.getValue(), 0.0);
}
} // namespace
