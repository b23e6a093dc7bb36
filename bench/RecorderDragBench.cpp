#include <benchmark/benchmark.h>

#include "recorder/QmPelo2_MidiFileWriter.h"
#include "recorder/QmPelo2_RecorderEngine.h"
#include "recorder/QmPelo2_TakesFolder.h"

namespace
{
// A recorder holding a take that fills its whole capacity: blocks of 512 samples at 120 BPM,
// each with 32 notes opened and closed, over the longest take length.
struct FullTake
{
    static constexpr int block = 512;

    FullTake()
    {
        data.createParamMap();
        data.isContain ("record_leng", 0.0f);
        phase.fill (0.5);
        recorder.prepare ({ 48000.0, (juce::uint32) block, 2 });
        recorder.setBpm (120.0);
        data.isArmed = true;
        recorder.reset();

        juce::MidiBuffer midi;
        double ppq = 0.0;

        while (recorder.isTakeRunning())
        {
            midi.clear();

            for (int i = 0; i < 32; ++i)
            {
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + i, (juce::uint8) 100), i * 8);
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + i), i * 8 + 4);
            }

            recorder.processBlock (midi, phase, false, 0, 0, ppq, block);
            ppq += block * 2.0 / 48000.0;
        }

        recorder.handOverTake();
    }

    MidiRecData data;
    QmPelo2_RecorderEngine recorder { data };
    juce::AudioBuffer<double> phaseBuffer { 1, block };
    juce::dsp::AudioBlock<double> phase { phaseBuffer };
};

// The pause a musician feels on pressing the take's icon: copy the take out of the recorder
// and write it as the instance's MIDI file, replacing the last one (the drag itself belongs
// to the desktop).
void BM_DragOutWriteOfAFullTake (benchmark::State& state)
{
    static FullTake take;
    size_t events = 0;
    const auto instance = juce::Uuid().toString();
    juce::File file;

    for (auto _ : state)
    {
        const auto sequence = take.recorder.getExportSequence();
        events = (size_t) sequence.getNumEvents();
        const auto written = QmPelo2_MidiFileWriter::writeDragFile (sequence, instance);
        file = written.target;
        benchmark::DoNotOptimize (written);
    }

    QmPelo2_TakesFolder::remove (file);

    state.counters["events"] = (double) events;
}
} // namespace

BENCHMARK (BM_DragOutWriteOfAFullTake)->Unit (benchmark::kMillisecond);
