// The editor's life in a host: opened and closed many times while the transport plays, and
// several plug-in instances with open editors in one process. Nothing may stay behind (memory,
// processor timers) and the MIDI that plays must not change.
#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"

#include "../base/HostTransport.h"
#include "MessagePump.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// Bytes in use on the heap that this (the message) thread allocates from.
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A processor as a host holds it, ready to play; the rack order and the state the message
// thread settles a moment after start are settled before the first block.
struct Instance
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    qmtest::HostTransport head { sampleRate };
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    Instance()
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.timerCallback (Qmpelorin2AudioProcessor::rackOrderTimer);
        processor.timerCallback (Qmpelorin2AudioProcessor::startupEndTimer);
        qmtest::pumpMessages (20);
    }

    ~Instance()
    {
        close();
        processor.setPlayHead (nullptr);
    }

    void open() { editor.reset (processor.createEditorIfNeeded()); }

    void close()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    // Plays `blocks` blocks, or until `keepPlaying` turns false, and returns every event as
    // "sample: bytes" lines.
    // The events are kept in room reserved beforehand: the player allocates nothing while it
    // plays, so the heap shows only what the editors leave.
    juce::StringArray play (int blocks, const std::atomic<bool>* keepPlaying = nullptr)
    {
        struct Event
        {
            juce::int64 sample;
            std::array<juce::uint8, 4> bytes;
            int size;
        };

        std::vector<Event> events;
        events.reserve (100000);
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (int b = 0; keepPlaying != nullptr ? keepPlaying->load() : b < blocks; ++b)
        {
            midi.clear();
            processor.processBlock (audio, midi);
            for (const auto m : midi)
            {
                Event e { head.samples.load() + m.samplePosition, {}, juce::jmin (4, m.numBytes) };
                std::copy (m.data, m.data + e.size, e.bytes.begin());
                if (events.size() < events.capacity())
                    events.push_back (e);
            }
            head.samples += blockSize;
        }

        juce::StringArray played;
        for (const auto& e : events)
            played.add (juce::String (e.sample) + ": " + juce::String::toHexString (e.bytes.data(), e.size));
        return played;
    }

    // Which of the processor's own timers run.
    juce::String runningTimers() const
    {
        juce::StringArray ids;
        for (int id = 0; id < 32; ++id)
            if (processor.isTimerRunning (id))
                ids.add (juce::String (id));
        return ids.joinIntoString (" ");
    }
};

TEST (PluginEditorLifeCycle, fiftyOpeningsWhileTheTransportPlaysLeaveNothingBehindAndChangeNoNote)
{
    qmtest::TempHome home;
    Instance instance;
    // Open and close a few times first: styles, fonts and caches the first editors fill stay
    // for the process.
    for (int i = 0; i < 5; ++i)
    {
        instance.open();
        qmtest::pumpMessages (20);
        instance.close();
        qmtest::pumpMessages (20);
    }
    const auto timersBefore = instance.runningTimers();

    juce::StringArray played;
    std::atomic<bool> playing { true };
    std::atomic<size_t> heapAfter { 0 };
    std::thread audio ([&] { played = instance.play (0, &playing); });

    // Measured once the player has made its room and plays.
    while (instance.head.samples.load() == 0)
        std::this_thread::yield();
    const auto heapBefore = heapInUse();

    for (int i = 0; i < 50; ++i)
    {
        instance.open();
        qmtest::pumpMessages (15);
        instance.close();
        qmtest::pumpMessages (5);
    }

    qmtest::pumpMessages (300); // what the last editor posted has arrived
    heapAfter = heapInUse();
    playing = false;
    audio.join();

    // The same stretch of music played by an instance that never had an editor.
    Instance reference;
    const auto blocks = (int) (instance.head.samples.load() / blockSize);
    ASSERT_GT (blocks, 200);
    const auto expected = reference.play (blocks);
    ASSERT_GT (expected.size(), 50);
    EXPECT_EQ (played, expected);
    EXPECT_EQ (instance.runningTimers(), timersBefore);
    // An editor holds megabytes; what fifty left behind would show.
    EXPECT_LT ((double) heapAfter.load() - (double) heapBefore, 256.0 * 1024.0)
        << "before " << heapBefore << ", after " << heapAfter.load();
}

TEST (PluginEditorLifeCycle, fourInstancesWithOpenEditorsShareStylesAndLeaveNothingBehind)
{
    qmtest::TempHome home;
    std::array<std::unique_ptr<Instance>, 4> instances;

    for (auto& i : instances)
        i = std::make_unique<Instance>();

    const auto timersBefore = instances[0]->runningTimers();
    const auto cycle = [&]
    {
        for (auto& i : instances)
            i->open();

        // All four play and draw at once.
        for (auto& i : instances)
        {
            i->play (40);
            const auto picture = i->editor->createComponentSnapshot (i->editor->getLocalBounds(), true, 0.5f);
            EXPECT_EQ (picture.getPixelAt (1, 5), juce::Colour (0xff464b58));
        }

        qmtest::pumpMessages (100);

        // Closed out of order, as a person closes windows.
        for (int index : { 2, 0, 3, 1 })
            instances[(size_t) index]->close();

        qmtest::pumpMessages (100);
    };

    cycle();
    const auto heapBefore = heapInUse();
    for (int n = 0; n < 5; ++n)
        cycle();

    EXPECT_LT ((double) heapInUse() - (double) heapBefore, 256.0 * 1024.0)
        << "before " << heapBefore << ", after " << heapInUse();

    for (auto& i : instances)
        EXPECT_EQ (i->runningTimers(), timersBefore);
}
} // namespace
