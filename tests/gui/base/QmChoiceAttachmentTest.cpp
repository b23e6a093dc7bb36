#include "gui/base/QmChoiceAttachment.h"
#include "tests/params/TestParamModel.h"
#include "tests/gui/base/HostGestureView.h"

#include <gtest/gtest.h>

namespace
{
using HostView = qmtest::HostGestureView;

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
