/*
 * Checks how the transpose panel keeps its knob, readout, keyboard and caption in step with the
 * fx_tp parameters when a test, a click, an incoming note or a preset changes them. The parameter
 * leads and the keyboard follows in an asynchronous update, which is why the tests pump messages
 * before they look at a key. A key's number is the transposition plus 12, so key 0 is -12 and key
 * 12 is none. The midimap_tp property holds the incoming note that stands for key 0.
 */
#include "RackRig.h"

#include "gui/base/QmHostType.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/midifx/QmMidiFX_Transp.h"
#include "tests/plugin/PlayingHost.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

QmMidiFX_Transp& transp (RackRig& rig) { return dynamic_cast<QmMidiFX_Transp&> (rig.rack().getPanel (1)); }

// Counts the writes of one parameter, from whoever makes them.
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    // Counting notifications, and not comparing values, also catches a write that puts an old
    // value back and is then overwritten. The destructor uses the parameter, so the counter has to
    // go before the rig that owns it; declaring it after the rig sees to that.
    explicit WriteCounter (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~WriteCounter() override { param.removeListener (this); }
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& param;
    int writes = 0;
};

TEST (TransposePanel, keyboardFollowsTheKnobWithoutWritingIt)
{
    RackRig rig;
    auto& panel = transp (rig);
    auto& keys = panel.keyboard;
    qmtest::pumpMessages (20);
    EXPECT_EQ (keys.getKeyDown(), 12);

    WriteCounter counter (*rig.processor.getValueTreeState().getParameter ("fx_tp"));

    rig.setParam ("fx_tp", 7.0f);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return keys.getKeyDown() == 19; }));
    EXPECT_EQ (QmValueTexts::transposeReadout (panel.readout.getText().getDoubleValue()), "+7 st");

    // Two quick changes (note control, automation): the keyboard has taken the first when
    // the second arrives; it ends at the newer one and never writes the older one back.
    rig.setParam ("fx_tp", 3.0f);
    // Runs the update at once instead of waiting for the message loop, so the keyboard stands at 3
    // + 12 = 15 when -4 is written.
    panel.handleAsyncUpdate();
    EXPECT_EQ (keys.getKeyDown(), 15);
    rig.setParam ("fx_tp", -4.0f);
    qmtest::pumpMessages (50);
    EXPECT_EQ (keys.getKeyDown(), 8);
    EXPECT_EQ (rig.param ("fx_tp"), -4.0f);
    EXPECT_EQ (counter.writes, 3) << "only the test's own writes: the keyboard writes nothing";

    // A person's click on the lowest key writes -12.
    keys.keyFor (0).triggerClick();
    // triggerClick() posts a message, so the parameter changes when the loop runs and not within
    // the call.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return rig.param ("fx_tp") == -12.0f; }));
    qmtest::pumpMessages (20);
    EXPECT_EQ (keys.getKeyDown(), 0);
    EXPECT_EQ (QmValueTexts::transposeReadout (panel.readout.getText().getDoubleValue()), "-12 st");
    EXPECT_EQ (counter.writes, 4);

    // Clicking the key that is down changes nothing.
    keys.keyFor (0).triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (rig.param ("fx_tp"), -12.0f);
    EXPECT_EQ (keys.getKeyDown(), 0);
}

TEST (TransposePanel, incomingNotesMoveValueAndKey)
{
    RackRig rig;
    auto& panel = transp (rig);
    rig.processor.midiMapTree.setProperty ("midimap_tp", 60, nullptr);
    rig.processor.midiMapChanged();
    rig.setParam ("fx_tp_midictrl", 1.0f);

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 67, 0.5f), 0);
    juce::AudioBuffer<float> audio (2, 256);
    rig.processor.prepareToPlay (48000.0, 256);
    rig.processor.processBlock (audio, in);
    // The poll timer is run by hand, so the test need not wait for it. Note 67 is key 67 - 60 = 7,
    // and 7 - 12 gives the transposition -5.
    rig.processor.timerCallback (Qmpelorin2AudioProcessor::pollTimer);

    EXPECT_EQ (rig.param ("fx_tp"), -5.0f);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return panel.keyboard.getKeyDown() == 7; }));
}

TEST (TransposePanel, captionNamesTheRangeForTheHostAndFollowsTheSwitch)
{
    RackRig rig;
    auto& panel = transp (rig);
    auto& map = rig.processor.midiMapTree;

    EXPECT_FALSE (panel.caption.isVisible());
    rig.setParam ("fx_tp_midictrl", 1.0f);
    EXPECT_TRUE (panel.caption.isVisible());

    map.setProperty ("midimap_tp", 60, nullptr);
    EXPECT_EQ (panel.caption.getText(), "C3 to C5");

    {
        // Note 60 is called C3, C4 or C5 depending on the host; the range itself stays the same.
        QmHostType::ScopedOverride host (juce::PluginHostType::Reaper);
        panel.updateTrigNoteDisp();
        EXPECT_EQ (panel.caption.getText(), "C4 to C6");
    }
    {
        QmHostType::ScopedOverride host (juce::PluginHostType::FruityLoops);
        panel.updateTrigNoteDisp();
        EXPECT_EQ (panel.caption.getText(), "C5 to C7");
    }

    map.setProperty ("midimap_tp", 104, nullptr);
    // The range spans 24 semitones, but 104 + 24 = 128 is past the last MIDI note, so it ends at
    // 127, which is G8 in this naming.
    EXPECT_EQ (panel.caption.getText(), "G#6 to G8");
    map.setProperty ("midimap_tp", -5, nullptr);
    EXPECT_TRUE (panel.caption.getText().contains (" to "));
    map.setProperty ("midimap_tp", 300, nullptr);
    EXPECT_TRUE (panel.caption.getText().contains (" to "));

    rig.setParam ("fx_tp_midictrl", 0.0f);   // automation
    EXPECT_FALSE (panel.caption.isVisible());
    EXPECT_EQ ((int) map.getProperty ("midimap_tp"), 300) << "the panel never writes the map";
}

TEST (TransposePanel, offAndInitialize)
{
    RackRig rig;
    auto& panel = transp (rig);
    rig.setParam ("fx_tp", 5.0f);
    rig.setParam ("fx_tp_modsrc1", 2.0f);
    rig.setParam ("fx_tp_midictrl", 1.0f);

    rig.setParam ("fx_tp_onoff", 0.0f);
    EXPECT_FALSE (panel.knob.isEnabled());
    EXPECT_FALSE (panel.readout.isVisible());
    EXPECT_FALSE (panel.keyboard.isEnabled());
    // JUCE keeps a component's alpha in eight bits, so 0.35 comes back as 89/255, about 0.349.
    EXPECT_NEAR (panel.keyboard.getAlpha(), 0.35f, 0.01f);
    EXPECT_TRUE (panel.midiCtrlButton.isEnabled());

    panel.initialize();
    qmtest::pumpMessages (20);
    EXPECT_EQ (rig.param ("fx_tp"), 0.0f);
    EXPECT_EQ (rig.param ("fx_tp_modsrc1"), 0.0f);
    EXPECT_EQ (rig.param ("fx_tp_midictrl"), 1.0f) << "the note-control switch stays";
    EXPECT_EQ (panel.keyboard.getKeyDown(), 12);
    EXPECT_TRUE (panel.keyboard.isEnabled());

    // Presets neither hold nor restore the switch.
    juce::ValueTree tree ("MidiFX_Transpose");
    // The tree carries the switch as 0, so a load that took it would turn note control off.
    tree.setProperty ("fx_tp", 2, nullptr).setProperty ("fx_tp_midictrl", 0, nullptr);
    panel.updateFxStateFromVt (tree);
    EXPECT_EQ (rig.param ("fx_tp"), 2.0f);
    EXPECT_EQ (rig.param ("fx_tp_midictrl"), 1.0f);
    EXPECT_FALSE (panel.getXmlStateForSaveingPreset ("p")->hasAttribute ("fx_tp_midictrl"));
}

TEST (TransposePanel, keyboardGeometry)
{
    RackRig rig;
    auto& panel = transp (rig);
    panel.setBounds (0, 0, 222, 202);
    auto& keys = panel.keyboard;

    // The first 15 keys are the white ones, two octaves and a closing C. Each is 6 percent of the
    // width less 2, cut to whole pixels: a width of 212 gives 12.6, so 12.
    const int b = (int) (0.06 * (keys.getWidth() - 2));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (keys.keys[(size_t) i].getWidth(), b);
    EXPECT_EQ (keys.keys[1].getX(), keys.keys[0].getRight() + 1);
    EXPECT_LE (std::abs (keys.keys[0].getX() - (keys.getWidth() - keys.keys[14].getRight())), 1) << "centred";
    // keyFor() counts in semitones, so 13 is the black key centred on the right edge of white key
    // 12.
    EXPECT_EQ (keys.keyFor (13).getX(), keys.keyFor (12).getRight() - keys.keyFor (13).getWidth() / 2);
    EXPECT_LT (panel.knob.getBottom(), keys.getY());
    EXPECT_GT (panel.readout.getX(), panel.knob.getRight());
}
} // namespace
