/*
 * Holds the count box and the toggles of one step, ties them to that step's parameters and moves
 * their values in and out as one State. Once bind has made the attachments, parameter changes
 * reach the controls, and a click or a write reaches the parameters. read and write touch only the
 * controls, never the parameters directly, so write alters nothing in the plug-in state unless a
 * step is bound.
 */
#include "gui/seq/QmSubStepControls.h"

QmSubStepControls::QmSubStepControls()
{
    countBox.setTooltip ({});
    // Ids start at 1 because a combo box uses 0 for no selection; the items must be there before
    // bind, as the attachment maps the parameter's value onto the item list.
    countBox.addItemList (QmSubStepBars::choiceTexts(), 1);

    for (auto& b : onOff)
    {
        b.setButtonText ("onoff");
        b.setTooltip ("sets the sub step state");
        b.setClickingTogglesState (true);
    }

    for (auto& b : connect)
    {
        b.setButtonText ("connect");
        b.setTooltip ("connects this step to the next");
        b.setClickingTogglesState (true);
    }
}

QmSubStepControls::~QmSubStepControls()
{
    release();
}

void QmSubStepControls::bind (juce::AudioProcessorValueTreeState& state, int step)
{
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    // Parameter names count from 1: step 2 gives "m5816_scount3" and, for k = 0,
    // "m5816_step3_subonoff1".
    const auto n = juce::String (step + 1);
    const auto prefix = "m5816_step" + n;

    // The old attachments go first, since a new one sets its control while being built, and an old
    // one still listening would copy that value into the previous step's parameter.
    release();
    countAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "m5816_scount" + n,
                                                                                               countBox);

    for (size_t k = 0; k < onOff.size(); ++k)
        onOffAttachments[k] = std::make_unique<ButtonAttachment> (state, prefix + "_subonoff" + juce::String (k + 1), onOff[k]);

    for (size_t k = 0; k < connect.size(); ++k)
        connectAttachments[k] = std::make_unique<ButtonAttachment> (state, prefix + "_subconnect" + juce::String (k + 1),
                                                                    connect[k]);
}

void QmSubStepControls::release()
{
    countAttachment.reset();

    for (auto& a : onOffAttachments)
        a.reset();

    for (auto& a : connectAttachments)
        a.reset();
}

QmSubStepBars::State QmSubStepControls::read() const
{
    QmSubStepBars::State s;
    s.countId = QmSubStepBars::validId (countBox.getSelectedId());

    for (size_t k = 0; k < onOff.size(); ++k)
        s.onOff[k] = onOff[k].getToggleState();

    for (size_t k = 0; k < connect.size(); ++k)
        s.connect[k] = connect[k].getToggleState();

    return s;
}

void QmSubStepControls::write (const QmSubStepBars::State& s)
{
    // Each control that really changes notifies at once, so an onChange callback can run several
    // times in one write, and read() called from the first run sees the new count beside old
    // toggles.
    countBox.setSelectedId (QmSubStepBars::validId (s.countId), juce::sendNotificationSync);

    for (size_t k = 0; k < onOff.size(); ++k)
        onOff[k].setToggleState (s.onOff[k], juce::sendNotificationSync);

    for (size_t k = 0; k < connect.size(); ++k)
        connect[k].setToggleState (s.connect[k], juce::sendNotificationSync);
}

void QmSubStepControls::onChange (std::function<void()> callback)
{
    // The attachments are listeners of their own, so these callbacks survive bind and release; a
    // second call replaces the first callback.
    countBox.onChange = callback;

    for (auto& b : onOff)
        b.onClick = callback;

    for (auto& b : connect)
        b.onClick = callback;
}
