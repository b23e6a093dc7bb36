/*
 * Checks the engines that send controllers, pressure and pitch bend by running each alone over a
 * row of blocks. Parameters go into the data set, modulation levels into the block's buffer, and
 * the messages that come out are compared with expected values and positions. An engine carries
 * state from block to block, so the number and order of runs matter to the results.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;

namespace
{
struct Sent
{
    int position;
    juce::MidiMessage message;
};

// Positions stay relative to the block a message came from. Clearing the output before each run
// keeps earlier messages from being collected twice.
std::vector<Sent> runBlocks (QmMidiFxProcBase& engine, FxBlock& b, int blocks, int numSamples = 512)
{
    std::vector<Sent> sent;
    for (int i = 0; i < blocks; ++i)
    {
        b.out.clear();
        b.run (engine, numSamples);
        for (const auto m : b.out)
            sent.push_back ({ m.samplePosition, m.getMessage() });
    }
    return sent;
}
} // namespace

TEST (MidiCtrlEffect, sendsEachControlOnceWhenItChanges)
{
    FxDataSet data;
    QmMidiFX_MidiCtrlEngine engine (data.midiCtrl);
    engine.prepare ({ 48000.0, 512, 2 });
    FxBlock b;

    EXPECT_TRUE (runBlocks (engine, b, 10).empty());   // defaults send nothing

    data.set ("fx_midictrl_mw", 0.5f);
    data.set ("fx_midictrl_pb", 0.5f);
    // Ten blocks span several send periods, yet each value goes out once. 0.5 * 127 = 63.5 gives
    // 64, and the bend is 8192 + 0.5 * 8192 = 12288.
    const auto sent = runBlocks (engine, b, 10);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].message.isControllerOfType (1));
    EXPECT_EQ (sent[0].message.getControllerValue(), 64);
    EXPECT_TRUE (sent[1].message.isPitchWheel());
    EXPECT_EQ (sent[1].message.getPitchWheelValue(), 12288);
}

TEST (MidiCtrlEffect, scalesIntoTheUserRange)
{
    // The controller results fit min + value * max * (1 - min), so max is a share of the room
    // above min. In the first case 0.2 + 1.0 * 0.5 * 0.8 = 0.6, and 0.6 * 127 = 76.2 gives 76.
    struct Case { const char* id; float value; const char* id2; float value2; int expected; };
    const Case cases[] = {
        { "fx_midictrl_mw", 1.0f, "fx_midictrl_mwmin", 0.2f, 76 },   // with range 0.5 below
        { "fx_midictrl_pb", -1.0f, nullptr, 0, 0 },
        { "fx_midictrl_pb", 1.0f, nullptr, 0, 16383 },
        { "fx_midictrl_at", 0.5f, "fx_midictrl_atmax", 0.5f, 32 },
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_MidiCtrlEngine engine (data.midiCtrl);
        engine.prepare ({ 48000.0, 512, 2 });
        // Set for every case. Where the wheel value itself stays at its default, this alone must
        // send nothing, or the size check fails.
        data.set ("fx_midictrl_mwmax", 0.5f);
        data.set (c.id, c.value);
        if (c.id2 != nullptr)
            data.set (c.id2, c.value2);
        FxBlock b;
        const auto sent = runBlocks (engine, b, 1);
        ASSERT_EQ (sent.size(), 1u) << c.id;
        const auto& m = sent[0].message;
        const int value = m.isController() ? m.getControllerValue()
                        : m.isChannelPressure() ? m.getChannelPressureValue() : m.getPitchWheelValue();
        EXPECT_EQ (value, c.expected) << c.id;
    }
}

TEST (MidiCtrlEffect, pitchBendModulationCountsTwice)
{
    FxDataSet data;
    QmMidiFX_MidiCtrlEngine engine (data.midiCtrl);
    engine.prepare ({ 48000.0, 512, 2 });
    data.set ("fx_midictrl_pb", -0.5f);
    data.set ("fx_midictrl_pb_modsrc1", 1.0f);
    data.set ("fx_midictrl_pb_moddep1", 1.0f);
    FxBlock b;
    b.setSource (1, 0.5f);
    // -0.5 + 2 * 0.5 = 0.5, which is 12288. Counted once, the modulation would only bring the bend
    // back to its centre, 8192.
    const auto sent = runBlocks (engine, b, 1);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].message.getPitchWheelValue(), 12288);
}

TEST (ControllerClock, updatesWalkThroughShortBlocksAndComeOncePerLongBlock)
{
    FxDataSet data;
    QmMidiFX_MidiCtrlEngine engine (data.midiCtrl);
    engine.prepare ({ 48000.0, 512, 2 });
    EXPECT_EQ (engine.getSendPeriod(), 528);
    data.set ("fx_midictrl_mw_modsrc1", 1.0f);
    data.set ("fx_midictrl_mw_moddep1", 1.0f);

    FxBlock b (8192);
    std::vector<int> positions;
    for (int i = 0; i < 34; ++i)
    {
        b.setSource (1, static_cast<float> (i % 2) * 0.5f + 0.2f);   // always a new value
        b.out.clear();
        b.run (engine, 512);
        for (const auto m : b.out)
            positions.push_back (m.samplePosition);
    }

    ASSERT_GE (positions.size(), 33u);
    // A period of 528 is 16 samples longer than the block, so each update comes 16 samples later
    // in its block than the one before.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (positions[static_cast<size_t> (i)], 16 * i);
    // The 33rd update is due at 32 * 16 = 512, one past the end of its block. It is sent at the
    // last sample, 511, instead of waiting for the next block.
    EXPECT_EQ (positions[32], 511);
    EXPECT_EQ (positions.size(), 33u);   // the next block holds none

    // A block of 8192 samples covers 15 whole periods but sends one update, and the countdown must
    // still end up within a single period.
    for (int i = 0; i < 100; ++i)
    {
        b.setSource (1, i % 2 == 0 ? 0.9f : 0.05f);
        b.out.clear();
        b.run (engine, 8192);
        EXPECT_EQ (b.out.getNumEvents(), 1);
        EXPECT_GE (engine.getCountdown(), 0);
        EXPECT_LE (engine.getCountdown(), engine.getSendPeriod());
    }
}

TEST (CcEffect, slotsSendTheirScaledValueOnceOnTheirController)
{
    FxDataSet data;
    QmMidiFX_CCEngine engine (data.cc);
    engine.prepare ({ 48000.0, 512, 2 });
    FxBlock b;

    data.set ("fx_ccctrl_val3", 0.7f);   // no target: never sent
    EXPECT_TRUE (runBlocks (engine, b, 5).empty());

    // Targets are one above the controller number, as 0 means none: 75 sends controller 74, and 1
    // sends controller 0.
    data.set ("fx_ccctrl_target2", 75.0f);
    data.set ("fx_ccctrl_val2min", 0.5f);
    data.set ("fx_ccctrl_val2max", 0.5f);
    data.set ("fx_ccctrl_val2", 0.5f);
    data.set ("fx_ccctrl_target1", 1.0f);
    data.set ("fx_ccctrl_val1", 1.0f);

    const auto sent = runBlocks (engine, b, 10);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].message.isControllerOfType (0));
    EXPECT_EQ (sent[0].message.getControllerValue(), 127);
    EXPECT_TRUE (sent[1].message.isControllerOfType (74));
    // 0.5 + 0.5 * 0.5 * (1 - 0.5) = 0.625, and 0.625 * 127 = 79.4 gives 79.
    EXPECT_EQ (sent[1].message.getControllerValue(), 79);

    // Switching the effect leaves the targets alone and sends nothing new.
    data.set ("fx_ccctrl_onoff", 0.0f);
    data.set ("fx_ccctrl_onoff", 1.0f);
    EXPECT_EQ (data.cc.slots[1].target.load(), 75);
    EXPECT_TRUE (runBlocks (engine, b, 5).empty());
}
