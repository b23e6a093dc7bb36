/*
 * Times one block of the MIDI effect rack under steady load. The rig sets up the effects and the
 * rack once, then each runBlock call feeds four new notes through processBlock and the due
 * note-offs through processNoteOff, both writing into the same output buffer. Note ids carry over
 * from block to block, so the calls depend on the ones before, and the benchmark runs untimed
 * blocks first to reach a settled state.
 */
#include <benchmark/benchmark.h>

#include "tests/midifx/MidiFxTestRig.h"

namespace
{
// The rack with all ten effects on and busy: six harmony voices, an eight-step echo,
// modulated controllers and CC slots, four notes per block.
struct RackBenchRig
{
    // The rack's constructor is handed order and the members of fx, so both must stay declared
    // ahead of rack.
    RackBenchRig()
        : rack (fx.oct, fx.harm, fx.cc, fx.midiCtrl, fx.chance, fx.echo, fx.scale, fx.scale2, fx.transp, fx.velo, order),
          modData (12, blockSize)
    {
        for (int v = 1; v <= 6; ++v)
            fx.harm.isContain ("fx_harm_pshift" + juce::String (v), static_cast<float> (2 * v));
        fx.harm.isContain ("fx_harm_vel1_modsrc1", 1.0f);
        fx.harm.isContain ("fx_harm_vel1_moddep1", 0.3f);
        fx.echo.isContain ("fx_necho_repeat", 7.0f);
        fx.echo.isContain ("fx_necho_pitch", 2.0f);
        fx.velo.isContain ("fx_vel_rnd", 0.3f);
        fx.chance.isContain ("fx_chance_ch", 0.9f);
        fx.transp.isContain ("fx_tp", 2.0f);
        fx.oct.isContain ("fx_oct_modsrc1", 2.0f);
        fx.oct.isContain ("fx_oct_moddep1", 0.2f);
        fx.midiCtrl.isContain ("fx_midictrl_mw_modsrc1", 1.0f);
        fx.midiCtrl.isContain ("fx_midictrl_mw_moddep1", 1.0f);
        for (int s = 1; s <= 8; ++s)
        {
            fx.cc.isContain ("fx_ccctrl_target" + juce::String (s), static_cast<float> (s + 10));
            fx.cc.isContain ("fx_ccctrl_val" + juce::String (s) + "_modsrc1", 1.0f);
            fx.cc.isContain ("fx_ccctrl_val" + juce::String (s) + "_moddep1", 1.0f);
        }
        fx.scale.setNewScaleWithString ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");

        rack.prepare ({ 48000.0, static_cast<juce::uint32> (blockSize), 2 });
        rack.setRackOrder ("MIDIFX:10 20 30 40 50 60 70 80 90 100");

        // AudioBuffer leaves its samples uninitialised when built with a size, so they are zeroed
        // before the first block reads them.
        modData.clear();
        // Room is reserved up front so that growing these containers does not show up in the timed
        // blocks.
        notes.reserve (16);
        noteOffs.reserve (64);
        requests.reserve (QmMidiFX_NoteEchoEngine::maxSounding);
        out.ensureSize (32768);
    }

    void runBlock()
    {
        // One sample of channel 0 changes per block and earlier ones stay, so the modulation
        // differs along the buffer; block 9 writes 2/7 at sample 9.
        modData.setSample (0, blockCount % blockSize, static_cast<float> (blockCount % 7) / 7.0f);
        notes.clear();
        for (int n = 0; n < 4; ++n)
        {
            // Ids run up to 4097 and then restart at 0.
            if (++noteId > 4097)
                noteId = 0;
            // Pitches stay within 48 to 83: block 3, note 2 gives 48 + 29 = 77. Offsets 0 to 360
            // lie inside the 512-sample block.
            notes.push_back ({ 48 + (blockCount * 5 + n * 7) % 36, 0.7f, 2000, false, n * 120, noteId });
        }

        out.clear();
        juce::dsp::AudioBlock<float> block (modData);
        rack.processBlock (in, out, handler, notes, block, triggers, 1, 24000.0, blockSize);

        // The main engine's side: every note ends two blocks later.
        noteOffs.clear();
        requests.clear();
        for (const auto& n : pendingOffs)
            noteOffs.push_back ({ n, 100, 60 });
        // Must follow the loop above and precede the refill of lastIds, or the two-block delay is
        // lost: ids 1 to 4 from block 0 are ended in block 2. Blocks 0 and 1 send the initial
        // zeros.
        pendingOffs = lastIds;
        for (int n = 0; n < 4; ++n)
            lastIds[static_cast<size_t> (n)] = std::get<SeqNoteField::id> (notes[static_cast<size_t> (n)]);
        rack.processNoteOff (out, noteOffs, requests, 1, blockSize);
        ++blockCount;
    }

    static constexpr int blockSize = 512;

    juce::Value order;
    qmtest::FxDataSet fx;
    QmMidiFX_MainEngine rack;

    juce::AudioBuffer<float> modData;
    NoteHandler handler;
    juce::MidiBuffer in, out;
    std::vector<SequencedNote> notes;
    std::vector<HostNoteTrigger> triggers;
    std::vector<NoteOffEntry> noteOffs;
    std::vector<NoteOffRequest> requests;
    std::array<int, 4> lastIds {}, pendingOffs {};
    int noteId = 0;
    int blockCount = 0;
};
} // namespace

static void midiFxRackAllTenEffects (benchmark::State& state)
{
    RackBenchRig rig;

    for (int i = 0; i < 200; ++i)
        rig.runBlock();

    for (auto _ : state)
    {
        rig.runBlock();
        benchmark::DoNotOptimize (rig.out.getNumEvents());
    }

    // Counts the events of the last block alone, not an average over the run.
    state.counters["events/block"] = static_cast<double> (rig.out.getNumEvents());
    state.counters["heldVoices"] = rig.rack.getNumHeldHarmony() + rig.rack.getNumHeldEchoes();
}
BENCHMARK (midiFxRackAllTenEffects)->Unit (benchmark::kMicrosecond);
