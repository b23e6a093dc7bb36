#include <gtest/gtest.h>

#include "MainEngineHarness.h"
#include "PlayingHost.h"
#include "plugin/PluginProcessor.h"

#include <functional>
#include <vector>

// "M5816" through the processor at 48000 Hz, 120 BPM, "1/16". The grid's steps start at
// samples 0, 6000, 12001, 18001, 24002 ...; note lengths are measured in 120 ticks of 49.99
// samples, F = 5998.8 per clock step (F / N per sub-step of a step divided by N). A note
// of length L that starts at sample s is held for L - 5 samples and switched off at the
// last of them, s + L - 6; a rest after a tied note holds it 5998 samples longer and unties
// it; an untied note is cut 8 samples before the next note starts.
namespace
{
using Proc = Qmpelorin2AudioProcessor;
using Event = qmtest::MainEngineHarness::Event;
using Note = qmtest::MainEngineHarness::Note;

constexpr juce::int64 barSamples = 96000;

// "m5816_scount" values.
enum Count { div4 = 0, div3, div2, x1, x2, x3, x4 };

struct Expected
{
    juce::int64 start, end;
    int note;
};

struct Case
{
    const char* name;
    std::function<void (Proc&)> setUp;
    juce::int64 length;                 // samples rendered
    std::vector<Expected> notes;        // the first notes, in order
};

void set (Proc& p, const juce::String& id, float value)
{
    ASSERT_TRUE (qmtest::setParam (p, id, value)) << id;
}

// Step n (1..16): pitch over C3 (note 48), sub-step count, all its sub-steps tied, slide.
void setStep (Proc& p, int n, int pitch, int count = x1, bool tiedThrough = false, bool slide = false)
{
    const juce::String s (n);
    set (p, "m5816_pitch" + s, (float) pitch);
    set (p, "m5816_scount" + s, (float) count);
    set (p, "m5816_sld" + s, slide ? 1.0f : 0.0f);

    for (int k = 1; k <= 3; ++k)
        set (p, "m5816_step" + s + "_subconnect" + juce::String (k), tiedThrough ? 1.0f : 0.0f);
}

// A window of the first `size` steps, steps from `firstOff` on switched off.
void setWindow (Proc& p, int size, int firstOff = 17)
{
    set (p, "seq_mode", 2.0f);
    set (p, "seq_size", (float) (size - 1));

    for (int n = firstOff; n <= 16; ++n)
        set (p, "m5816_on" + juce::String (n), 0.0f);
}

// The events of `length` samples in blocks of blockSize, from a fresh processor.
std::vector<Event> render (const Case& c, int blockSize)
{
    Proc proc;
    c.setUp (proc);
    auto events = qmtest::renderProcessor (proc, c.length, blockSize);
    std::erase_if (events, [&] (const Event& e) { return e.sample >= c.length; });
    return events;
}

void expectNotesAtEveryBlockSize (const Case& c)
{
    SCOPED_TRACE (c.name);
    const auto reference = render (c, 64);
    const auto notes = qmtest::MainEngineHarness::pairNotes (reference);
    ASSERT_GE (notes.size(), c.notes.size());

    for (size_t i = 0; i < c.notes.size(); ++i)
    {
        EXPECT_EQ (notes[i].start, c.notes[i].start) << "note " << i;
        EXPECT_EQ (notes[i].end, c.notes[i].end) << "note " << i;
        EXPECT_EQ (notes[i].note, c.notes[i].note) << "note " << i;
    }

    for (const int blockSize : { 512, 2048 })
    {
        const auto events = render (c, blockSize);
        ASSERT_EQ (events.size(), reference.size()) << "blocks of " << blockSize;

        for (size_t i = 0; i < events.size(); ++i)
        {
            EXPECT_EQ (events[i].sample, reference[i].sample) << "blocks of " << blockSize << ", event " << i;
            EXPECT_EQ (events[i].message.getDescription(), reference[i].message.getDescription())
                << "blocks of " << blockSize << ", event " << i;
        }
    }
}
} // namespace

TEST (ProcessorM5816, aTiedSlidStepOverlapsTheNextNoteByAQuarterOfItsSubStep)
{
    // Step 1 (C3) with every sub-step tied and slide, step 2 (G3) plain. The tied chain is
    // one note of the whole part of 1.25 F + t F (t tied sub-steps, F the sub-step length)
    // that still sounds when G3 starts and ends a quarter sub-step into it, less the 6 of
    // holding and switching off. G3 (gate 0.5: 2999) is longer than that rest of C3, so
    // the slide leaves C3's end where it is.
    struct Row
    {
        const char* name;
        int count;
        juce::int64 next;   // G3's step start
        int length;         // C3's length
    };

    const Row rows[] {
        { "x1", x1, 6000, 7498 },       // 1.25 x 5998.8 = 7498.5
        { "x2", x2, 12001, 13497 },     // 2.25 x 5998.8 = 13497.3
        { "x3", x3, 18001, 19496 },     // 3.25 x 5998.8 = 19496.1
        { "x4", x4, 24002, 25494 },     // 4.25 x 5998.8 = 25494.9
        { "/2", div2, 6000, 6748 },     // 2.25 x 2999.4 = 6748.65
        { "/3", div3, 6000, 6498 },     // 3.25 x 1999.6 = 6498.7
        { "/4", div4, 6000, 6373 },     // 4.25 x 1499.7 = 6373.725
    };

    for (const auto& r : rows)
    {
        expectNotesAtEveryBlockSize ({ r.name,
                                       [&r] (Proc& p)
                                       {
                                           setWindow (p, 2);
                                           setStep (p, 1, 0, r.count, true, true);
                                           setStep (p, 2, 7);
                                       },
                                       r.next + 6000,
                                       { { 0, r.length - 6, 48 }, { r.next, r.next + 2993, 55 } } });
    }
}

TEST (ProcessorM5816, aSilentStepStillEndsATieAfterHoldingItOnce)
{
    const Case cases[] {
        // Slid C3, an off step, then G3: C3 is held 5998 longer (to 13491), untied, and cut
        // 8 samples before G3.
        { "plain slide, off step, next pitch",
          [] (Proc& p) { setWindow (p, 3); setStep (p, 1, 0, x1, false, true); set (p, "m5816_on2", 0.0f); setStep (p, 3, 7); },
          24002,
          { { 0, 11992, 48 }, { 12001, 14994, 55 } } },

        // The same after a tied "x2": its own tied-over clock step is no rest, the off step
        // after it is (13492 + 5998), and G3 cuts it.
        { "x2 tied slide, off step, next pitch",
          [] (Proc& p) { setWindow (p, 3); setStep (p, 1, 0, x2, true, true); set (p, "m5816_on2", 0.0f); setStep (p, 3, 7); },
          30002,
          { { 0, 17992, 48 }, { 18001, 20994, 55 } } },

        // A lone slid step among off steps ends in every pass: 7498 - 6 + 5998. The second
        // bar's first step starts at 95999.
        { "lone slid step",
          [] (Proc& p) { setWindow (p, 16, 2); setStep (p, 1, 0, x1, false, true); },
          2 * barSamples,
          { { 0, 13490, 48 }, { 95999, 95999 + 13490, 48 } } },

        // A lone "x4" tied through with slide: 25494 - 6 + 5998. A pass takes 19 clock
        // steps; the second starts at the fourth step of the second bar.
        { "lone x4 tied slide",
          [] (Proc& p) { setWindow (p, 16, 2); setStep (p, 1, 0, x4, true, true); },
          2 * barSamples,
          { { 0, 31486, 48 }, { 114001, 114001 + 31486, 48 } } },
    };

    for (const auto& c : cases)
        expectNotesAtEveryBlockSize (c);
}
