/*
 * Stands in for the plugin processor and its host so that tests can run the main engine block by
 * block. The constructor builds the parameter maps, offers the defaults, creates the engine and
 * prepares it, in that order. render cuts a length into blocks, processBlock moves the host
 * position and handles the loop, and runOneCall makes the actual engine call and collects its
 * MIDI. Two clocks run side by side: transport.ppq is what the host reports and may jump back at a
 * loop, while samplePosition only grows and dates the events and triggers.
 */
#include "MainEngineHarness.h"

#include <cmath>
#include <deque>
#include <map>

namespace qmtest
{
MainEngineHarness::MainEngineHarness()
    : MainEngineHarness (Options())
{
}

MainEngineHarness::MainEngineHarness (const Options& options)
    : currentStep (juce::var (-1)),
      chainPosition (juce::var (-1)),
      rackOrder (juce::var (options.rackOrder))
{
    // The maps come first, because setParam finds the owner of an identifier through them.
    buildParamMaps();

    // setParam's result is ignored here, so a catalogue entry that no data object claims is passed
    // over.
    if (options.catalogueDefaults)
        for (int i = 0; i < catalogue.paramIDs.size(); ++i)
            setParam (catalogue.getParamID (i), catalogue.getDefVal (i));

    // The engine works on the harness's own data objects, so later setParam calls reach it. It is
    // declared after them in the class and is therefore destroyed before them.
    engine = std::make_unique<QmPelo2_MainEngine> (
        seqCtrl, chainer, acid, dark, m5816, step16, hexa, euclid,
        modGlobal, lfo, probLfo, stepLfo, mpe, sah, macros,
        currentStep, chainPosition, modSigState, midiTrig,
        octData, harmonizerData, ccData, midiCtrlData, noteChanceData, noteEchoData,
        scaleData, scale2Data, transpData, veloData, recData, rackOrder);

    // The processor hands the order over from a timer; here it goes straight in.
    engine->getEffectRack().setRackOrder (options.rackOrder);

    midiIn.ensureSize (4096);
    midiOut.ensureSize (1 << 16);
    blockTriggers.reserve (256);

    // Comes last, as it needs the engine; it also stores the sample rate that processBlock uses to
    // advance the position.
    prepare (options.sampleRate, options.maxBlockSize);
}

MainEngineHarness::~MainEngineHarness() = default;

void MainEngineHarness::buildParamMaps()
{
    seqCtrl.createParamMap();
    chainer.createParamMap();
    midiTrig.createParamMap();
    acid.createParamMap();
    dark.createParamMap();
    m5816.createParamMap();
    step16.createParamMap();
    hexa.createParamMap();
    euclid.createParamMap();

    modGlobal.createParamMap();
    macros.createParamMap();

    for (int u = 0; u < 4; ++u)
    {
        lfo[(size_t) u].createParamMap (u);
        probLfo[(size_t) u].createParamMap (u);
        stepLfo[(size_t) u].createParamMap (u);
        mpe[(size_t) u].createParamMap (u);
        sah[(size_t) u].createParamMap (u);
    }

    octData.createParamMap();
    harmonizerData.createParamMap();
    ccData.createParamMap();
    midiCtrlData.createParamMap();
    noteChanceData.createParamMap();
    noteEchoData.createParamMap();
    scaleData.createParamMap();
    scale2Data.createParamMap();
    transpData.createParamMap();
    veloData.createParamMap();
    recData.createParamMap();
}

// Offers the value to one object after another and stops at the first that claims it. The snapshot
// index is read before the first offer, so a call that changes the snapshot affects only the calls
// after it.
bool MainEngineHarness::setParam (const juce::String& id, float value)
{
    const int snapshot = seqCtrl.snapshot.load();

    if (seqCtrl.isContain (id, value, snapshot)) return true;
    if (acid.isContain (id, value, snapshot)) return true;
    if (dark.isContain (id, value, snapshot)) return true;
    if (m5816.isContain (id, value, snapshot)) return true;
    if (step16.isContain (id, value, snapshot)) return true;
    if (hexa.isContain (id, value, snapshot)) return true;
    if (euclid.isContain (id, value, snapshot)) return true;
    if (chainer.isContain (id, value)) return true;
    if (midiTrig.isContain (id, value)) return true;

    if (modGlobal.isContain (id, value) || macros.isContain (id, value))
        return true;

    for (int u = 0; u < 4; ++u)
    {
        if (lfo[(size_t) u].isContain (id, value) || probLfo[(size_t) u].isContain (id, value)
            || stepLfo[(size_t) u].isContain (id, value) || mpe[(size_t) u].isContain (id, value)
            || sah[(size_t) u].isContain (id, value))
            return true;
    }

    // A new effect's data object must be added here and in buildParamMaps, or its identifiers end
    // at the false below.
    MidiFxDataModelBase* effects[] = { &octData, &harmonizerData, &ccData, &midiCtrlData, &noteChanceData,
                                       &noteEchoData, &scaleData, &scale2Data, &transpData, &veloData, &recData };

    for (auto* e : effects)
        if (e->isContain (id, value))
            return true;

    return false;
}

// samplePosition, the collected events and the pending triggers are kept, so time runs on across a
// second prepare.
void MainEngineHarness::prepare (double rate, int maxBlockSize)
{
    sampleRate = rate;
    engine->prepare ({ rate, (juce::uint32) maxBlockSize, 2 });
}

// The sample counts from the first block, not from the current one. A trigger dated before
// samplePosition is not delivered, as the position never goes back.
void MainEngineHarness::addTrigger (juce::int64 sample, int note, bool on, int kind)
{
    PendingTrigger p;
    p.sample = sample;
    p.trigger.note = note;
    p.trigger.on = on ? 1 : 0;
    p.trigger.kind = kind;
    pendingTriggers.push_back (p);
}

void MainEngineHarness::runOneCall (int numSamples, double ppq)
{
    midiOut.clear();
    blockTriggers.clear();

    // Triggers stay in the list but fall into just one block's window. They are passed on in the
    // order they were added, not sorted by time.
    for (const auto& p : pendingTriggers)
    {
        // The end is exclusive: with a block of 512 starting at 512, sample 700 arrives at offset
        // 188, while 1024 waits for the next block and arrives at offset 0.
        if (p.sample >= samplePosition && p.sample < samplePosition + numSamples)
        {
            auto t = p.trigger;
            t.samplePos = (int) (p.sample - samplePosition);
            blockTriggers.push_back (t);
        }
    }

    // Stays empty when the transport has no position, which is how the engine meets a host that
    // reports none.
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (transport.hasPosition)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (transport.playing);
        info.setPpqPosition (ppq);

        if (transport.hasBpm)
            info.setBpm (transport.bpm);

        info.setIsLooping (transport.looping);

        if (transport.looping)
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { transport.loopStart, transport.loopEnd });

        position = info;
    }

    engine->processBlock (midiIn, midiOut, blockTriggers, position, numSamples);

    // Must run before samplePosition advances, since the offsets in midiOut count from the start
    // of this block.
    for (const auto metadata : midiOut)
        events.push_back ({ samplePosition + metadata.samplePosition, metadata.getMessage() });

    samplePosition += numSamples;
}

void MainEngineHarness::processBlock (int numSamples)
{
    // Quarter notes per sample: 120 / 60 / 48000 is 1/24000, so a block of 512 covers about
    // 0.0213. transport.bpm is used even when hasBpm hides it from the engine.
    const double qnPerSample = transport.bpm / 60.0 / sampleRate;
    // A loop without length, or a position already at or past the loop end, plays straight on.
    const bool loopActive = transport.looping && transport.loopEnd > transport.loopStart
                            && transport.ppq < transport.loopEnd;
    double end = transport.ppq + numSamples * qnPerSample;

    if (loopActive && transport.splitAtLoopEnd && end > transport.loopEnd)
    {
        // Rounding up counts the samples that lie before the loop end. For a loop from 0 to 4 at
        // position 3.9921875, 187.5 samples remain, so the first call gets 188 of 512 and the
        // second gets 324 from the loop start.
        const int first = juce::jlimit (0, numSamples, (int) std::ceil ((transport.loopEnd - transport.ppq) / qnPerSample));

        if (first > 0)
            runOneCall (first, transport.ppq);

        transport.ppq = transport.loopStart;

        if (numSamples - first > 0)
            runOneCall (numSamples - first, transport.ppq);

        transport.ppq += (numSamples - first) * qnPerSample;
        return;
    }

    runOneCall (numSamples, transport.ppq);

    // Subtracting the loop length keeps the overshoot: with a loop from 0 to 4, an end of 4.0135
    // becomes 0.0135. A block that ends exactly at the loop end wraps too, so the next one reports
    // the loop start.
    if (loopActive && end >= transport.loopEnd)
        end -= transport.loopEnd - transport.loopStart;

    if (transport.playing)
        transport.ppq = end;
}

// Works towards a fixed end, so the last block is cut to fit: 6000 samples in blocks of 512 make
// 11 full blocks and one of 368. blockSize must be positive, or the loop would not end.
void MainEngineHarness::render (juce::int64 totalSamples, int blockSize)
{
    const juce::int64 stop = samplePosition + totalSamples;

    while (samplePosition < stop)
        processBlock ((int) juce::jmin ((juce::int64) blockSize, stop - samplePosition));
}

// playing stays false afterwards; a test that goes on must switch it on again.
void MainEngineHarness::stopAndFlush (int blockSize)
{
    transport.playing = false;
    render (QmPelo2_MainEngine::silenceDelay + 2 * blockSize, blockSize);
}

std::vector<MainEngineHarness::Event> MainEngineHarness::noteOns() const
{
    std::vector<Event> out;

    // JUCE's isNoteOn is false for a note-on with velocity 0; noteOffs collects such a message
    // instead.
    for (const auto& e : events)
        if (e.message.isNoteOn())
            out.push_back (e);

    return out;
}

std::vector<MainEngineHarness::Event> MainEngineHarness::noteOffs() const
{
    std::vector<Event> out;

    for (const auto& e : events)
        if (e.message.isNoteOff())
            out.push_back (e);

    return out;
}

// Notes come out in the order of their note-ons. For two note-ons of one pitch at 0 and 100 and a
// single note-off at 150, the first note ends at 150 and the second keeps -1.
std::vector<MainEngineHarness::Note> MainEngineHarness::pairNotes (const std::vector<Event>& events)
{
    std::vector<Note> out;
    // Holds indices into out rather than pointers, because out may move its elements as it grows.
    std::map<std::pair<int, int>, std::deque<size_t>> open;

    for (const auto& e : events)
    {
        const auto key = std::make_pair (e.message.getChannel(), e.message.getNoteNumber());

        if (e.message.isNoteOn())
        {
            open[key].push_back (out.size());
            out.push_back ({ e.sample, -1, key.first, key.second, (int) e.message.getVelocity() });
        }
        else if (e.message.isNoteOff())
        {
            auto& q = open[key];

            // A note-off without an open note is ignored.
            if (! q.empty())
            {
                out[q.front()].end = e.sample;
                q.pop_front();
            }
        }
    }

    return out;
}

// Counts as of the last rendered block, so a note that is merely still sounding counts too; tests
// flush or render far enough first.
int MainEngineHarness::countHangingNotes() const
{
    int hanging = 0;

    for (const auto& n : notes())
        if (n.end < 0)
            ++hanging;

    return hanging;
}
} // namespace qmtest
