/*
 * Checks the small records that hold snapshot chain, MIDI trigger and note state. For the two
 * parameter-driven records, createParamMap fills the identifier list, isContain takes an
 * identifier with a value and says whether it belongs to the record, and the converted setting is
 * then read from a field or through a getter. The two note records are plain values, tested for
 * countdown, reset, copying and member order.
 */
#include "core/HostNoteTrigger.h"
#include "core/MidiTrigData.h"
#include "core/SnapChainerData.h"
#include "core/TrigNoteData.h"

#include <gtest/gtest.h>

TEST (SnapChainerData, listsItsTwentyIdentifiersInOrder)
{
    SnapChainerData d;
    d.createParamMap();
    ASSERT_EQ (d.paramIds.size(), 20);
    EXPECT_EQ (d.paramIds[0], "snapshot_chainer_onoff");
    EXPECT_EQ (d.paramIds[3], "snapshot_chainer_step1");
    EXPECT_EQ (d.paramIds[18], "snapshot_chainer_step16");
    EXPECT_EQ (d.paramIds[19], "snapshot_snapmidi");
}

TEST (SnapChainerData, storesSettingsAsTheChainUsesThem)
{
    SnapChainerData d;
    d.createParamMap();

    struct Case { const char* id; double value; int slot; int expected; };
    // Identifiers count steps from 1 and slots count from 0, so step5 lands in slot 4. Values lose
    // their fraction and are held within 0 to 11: 3.7 becomes 3, 14 becomes 11 and -2 becomes 0.
    const Case slotCases[] {
        { "snapshot_chainer_step5", 14.0, 4, 11 },
        { "snapshot_chainer_step5", 3.7, 4, 3 },
        { "snapshot_chainer_step16", 11.0, 15, 11 },
        { "snapshot_chainer_step1", -2.0, 0, 0 },
    };

    for (const auto& c : slotCases)
    {
        EXPECT_TRUE (d.isContain (c.id, c.value));
        EXPECT_EQ (d.slots[(size_t) c.slot].load(), c.expected) << c.id << " " << c.value;
    }

    d.isContain ("snapshot_chainer_size", 3.9);
    d.isContain ("snapshot_chainer_stepinc", 2.0);
    // A switch is on only above one half: 0.51 turns the chain on, while exactly 0.5 leaves the
    // snap keys off.
    d.isContain ("snapshot_chainer_onoff", 0.51);
    d.isContain ("snapshot_snapmidi", 0.5);
    EXPECT_EQ (d.size.load(), 3);
    EXPECT_EQ (d.stepInc.load(), 2);
    EXPECT_TRUE (d.chainerOn.load());
    EXPECT_FALSE (d.snapKeysOn.load());
}

TEST (SnapChainerData, foreignIdentifiersChangeNothing)
{
    SnapChainerData d;
    d.createParamMap();
    // Both names nearly match real ones, one running past the sixteenth step and one being the
    // beginning of snapshot_snapmidi, so only a whole identifier may match.
    EXPECT_FALSE (d.isContain ("snapshot_chainer_step17", 5.0));
    EXPECT_FALSE (d.isContain ("snapshot_snap", 5.0));

    for (const auto& s : d.slots)
        EXPECT_EQ (s.load(), 0);

    // 4 is the size a new record starts with.
    EXPECT_EQ (d.size.load(), 4);
}

TEST (SnapChainerData, chainPositionAdvancesEverySixteenStepsAndWraps)
{
    SnapChainerData d;
    d.createParamMap();
    d.isContain ("snapshot_chainer_size", 3.0);
    d.isContain ("snapshot_chainer_stepinc", 2.0);

    // With these settings a position lasts 16 steps, and the stored size 3 means four positions:
    // step 80 is in group 5, and 5 modulo 4 is position 1.
    const std::pair<int, int> cases[] { { 0, 0 }, { 15, 0 }, { 16, 1 }, { 31, 1 }, { 48, 3 }, { 64, 0 }, { 79, 0 }, { 80, 1 } };

    for (auto [steps, position] : cases)
        EXPECT_EQ (d.getChainPosition (steps), position) << steps;

    // Out-of-range settings arriving from elsewhere cannot divide by zero or overshift.
    d.size.store (-1);
    d.stepInc.store (40);
    EXPECT_EQ (d.getChainPosition (1000), 0);
    // A slot index past the end reads the last of the sixteen slots.
    EXPECT_EQ (d.getSlotSnapshot (99), d.slots[15].load());
}

TEST (MidiTrigData, storesSettingsAndPicksTheTriggerNote)
{
    MidiTrigData d;
    d.createParamMap();
    ASSERT_EQ (d.paramIds.size(), 4);

    EXPECT_TRUE (d.isContain ("miditrig_mode", 1.9f));
    EXPECT_EQ (d.mode.load(), 1);
    EXPECT_TRUE (d.isContain ("miditrig_onoff", 1.0f));
    EXPECT_TRUE (d.triggerOn.load());
    EXPECT_TRUE (d.isContain ("miditrig_localnote", 63.0f));
    EXPECT_FALSE (d.isContain ("miditrig_lock", 1.0f));

    // The global note is written directly, as the four identifiers accepted in this test leave
    // none for it. It is the trigger note until miditrig_glblcl is set to 1, which selects the
    // local note 63.
    d.globalTrigNote.store (48);
    EXPECT_EQ (d.getTriggerNote(), 48);
    d.isContain ("miditrig_glblcl", 1.0f);
    EXPECT_EQ (d.getTriggerNote(), 63);
}

TEST (TrigNoteData, resetAndCountDown)
{
    TrigNoteData n (60, 0.8f, 600, true, 3, 17);
    // The length counts down by the block size: 600 - 512 leaves 88.
    n.process (512);
    EXPECT_EQ (n.length, 88);

    n.reset();
    EXPECT_EQ (n.note, -1);
    EXPECT_EQ (n.channel, 1);
    EXPECT_EQ (n.id, 0);
    EXPECT_FALSE (n.tie);

    n.setTrigNote (61, 0.5f, 10, false, 2, 4);
    const TrigNoteData copy (n);
    EXPECT_EQ (copy.note, 61);
    EXPECT_EQ (copy.channel, 2);
    EXPECT_EQ (copy.id, 4);
}

TEST (HostNoteTrigger, isFourIntsInDeclarationOrder)
{
    // Aggregate initialisation fills members by position, so reordering them in the struct would
    // silently swap the values callers pass.
    const HostNoteTrigger t { 60, 1, 128, HostNoteTrigger::triggerKey };
    EXPECT_EQ (t.note, 60);
    EXPECT_EQ (t.on, 1);
    EXPECT_EQ (t.samplePos, 128);
    EXPECT_EQ (t.kind, 2);
}
