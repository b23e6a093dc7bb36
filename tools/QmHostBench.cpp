#include "tools/QmHostBench.h"

#include "BareXServer.h"
#include "ScreenGrab.h"
#include "tools/QmHostPlayHead.h"
#include "tools/QmHostState.h"

#if __has_include(<valgrind/callgrind.h>)
 #include <valgrind/callgrind.h>
 #define QM_HOST_COUNTS_THE_OPEN 1
#endif

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>
#include <vector>

namespace QmHostBench
{
namespace
{
using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

int fail (const juce::String& message)
{
    std::cerr << "qm_headless_host: " << message << std::endl;
    return 1;
}

double percentile (std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    const auto index = (size_t) juce::jlimit (0, (int) values.size() - 1, (int) std::ceil (share * (double) values.size()) - 1);
    return values[index];
}

double median (const std::vector<double>& values) { return percentile (values, 0.5); }

juce::var rounded (double value, int places = 4)
{
    const double scale = std::pow (10.0, places);
    return std::round (value * scale) / scale;
}

// The heaviest live setup, as the in-process benchmark makes it: four modulation units of
// different kinds on, sequencer and effect parameters modulated, all ten effects in the rack.
juce::MemoryBlock fullRackState (const juce::MemoryBlock& hostState)
{
    return QmHostState::editedPluginState (hostState, [] (juce::XmlElement& xml)
    {
        const int types[] = { 0, 1, 2, 3 };

        for (int u = 1; u <= 4; ++u)
        {
            xml.setAttribute ("mod_unit" + juce::String (u) + "_onoff", 1.0);
            xml.setAttribute ("mod_unit" + juce::String (u) + "_type", (double) types[u - 1]);
        }

        int source = 1;

        for (const char* id : { "seq_velo", "seq_gate", "seq_shuffle", "fx_tp", "fx_oct", "fx_harm_vel1" })
        {
            xml.setAttribute (juce::String (id) + "_modsrc1", (double) source);
            xml.setAttribute (juce::String (id) + "_moddep1", 0.4);
            source = source % 4 + 1;
        }

        // The stored snapshots would put the sequencer controls back to their defaults.
        if (auto* snapshots = xml.getChildByName ("SeqCtrl_Snapshot"))
            xml.removeChildElement (snapshots, true);

        if (auto* rack = xml.getChildByName ("midifx"))
            rack->setAttribute ("midifx_order", "MIDIFX:10 20 30 40 50 60 70 80 90 100");
    });
}

//==============================================================================
struct Bench
{
    const Request& request;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;

    std::unique_ptr<juce::AudioPluginInstance> create (juce::String& error)
    {
        return format.createInstanceFromDescription (description, request.sampleRate, request.blockSize, error);
    }

    juce::var instantiate()
    {
        std::vector<double> times;

        for (int r = 0; r < request.runs; ++r)
        {
            juce::String error;
            const auto start = Clock::now();
            auto instance = create (error);

            if (instance == nullptr)
                return {};

            instance->prepareToPlay (request.sampleRate, request.blockSize);
            times.push_back (msSince (start));
            instance->releaseResources();
        }

        auto* result = new juce::DynamicObject();
        result->setProperty ("median", rounded (median (times)));
        result->setProperty ("first", rounded (times.front()));
        result->setProperty ("runs", (int) times.size());
        return juce::var (result);
    }

    // Plays the instance with a moving transport and times every block.
    juce::var playBlocks (juce::AudioPluginInstance& instance)
    {
        QmHostPlayHead playHead (120.0, request.sampleRate);
        instance.setPlayHead (&playHead);
        instance.prepareToPlay (request.sampleRate, request.blockSize);

        const int channels = juce::jmax (1, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
        juce::AudioBuffer<float> audio (channels, request.blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (1 << 16);
        std::vector<double> times;
        times.reserve ((size_t) request.blocks);
        int events = 0;
        const int warmUp = 200;

        for (int b = 0; b < warmUp + request.blocks; ++b)
        {
            audio.clear();
            midi.clear();
            const auto start = Clock::now();
            instance.processBlock (audio, midi);
            const double us = std::chrono::duration<double, std::micro> (Clock::now() - start).count();

            if (b >= warmUp)
            {
                times.push_back (us);
                events += midi.getNumEvents();
            }

            playHead.advance (request.blockSize);
        }

        instance.setPlayHead (nullptr);
        instance.releaseResources();

        auto* result = new juce::DynamicObject();
        // The fastest block is the steadiest figure on a busy machine: interruptions only add.
        result->setProperty ("min", rounded (times.empty() ? 0.0 : *std::min_element (times.begin(), times.end()), 3));
        result->setProperty ("median", rounded (median (times), 3));
        result->setProperty ("p99", rounded (percentile (times, 0.99), 3));
        result->setProperty ("blocks", (int) times.size());
        result->setProperty ("midi_events", events);
        return juce::var (result);
    }

    juce::var blocksWith (bool fullRack)
    {
        juce::String error;
        auto instance = create (error);

        if (instance == nullptr)
            return {};

        if (fullRack)
        {
            juce::MemoryBlock current;
            instance->getStateInformation (current);
            const auto configured = fullRackState (current);
            instance->setStateInformation (configured.getData(), (int) configured.getSize());

            // The plug-in hands the rack order to its engine on its own message thread.
            juce::Thread::sleep (1500);
        }

        return playBlocks (*instance);
    }

    juce::var state()
    {
        juce::MemoryBlock full, empty;

        if (! request.fullState.loadFileAsData (full) || ! request.defaultState.loadFileAsData (empty))
            return {};

        juce::String error;
        auto instance = create (error);

        if (instance == nullptr)
            return {};

        instance->prepareToPlay (request.sampleRate, request.blockSize);

        juce::MemoryBlock current;
        instance->getStateInformation (current);
        const auto fullHost = QmHostState::withPluginState (current, full);
        const auto defaultHost = QmHostState::withPluginState (current, empty);

        // The first load ends the instance's start-up phase; the timed ones are preset loads.
        instance->setStateInformation (fullHost.getData(), (int) fullHost.getSize());

        std::vector<double> saves, loads;
        size_t savedBytes = 0;

        for (int r = 0; r < request.runs; ++r)
        {
            instance->setStateInformation (defaultHost.getData(), (int) defaultHost.getSize());

            const auto loadStart = Clock::now();
            instance->setStateInformation (fullHost.getData(), (int) fullHost.getSize());
            loads.push_back (msSince (loadStart));

            juce::MemoryBlock saved;
            const auto saveStart = Clock::now();
            instance->getStateInformation (saved);
            saves.push_back (msSince (saveStart));
            savedBytes = saved.getSize();
        }

        auto* result = new juce::DynamicObject();
        result->setProperty ("save_median_ms", rounded (median (saves)));
        result->setProperty ("load_median_ms", rounded (median (loads)));
        result->setProperty ("saved_bytes", (int) savedBytes);
        result->setProperty ("runs", request.runs);
        return juce::var (result);
    }

    juce::var editor (const juce::String& executable)
    {
        if (! qmtest::BareXServer::hasDisplay())
            return {};

        std::vector<double> opens, closes, creates;

        for (int r = 0; r < request.runs; ++r)
        {
            juce::ChildProcess child;
            const juce::StringArray args { executable, request.bundlePath, "--bench-editor",
                                           "--rate", juce::String (request.sampleRate),
                                           "--block", juce::String (request.blockSize) };

            if (! child.start (args, juce::ChildProcess::wantStdOut))
                return {};

            const auto output = child.readAllProcessOutput();
            child.waitForProcessToFinish (60000);
            const auto line = juce::StringArray::fromLines (output).joinIntoString (" ").fromFirstOccurrenceOf ("editor ", false, false);
            const auto fields = juce::StringArray::fromTokens (line, " ", "");

            if (fields.size() < 2)
                return {};

            opens.push_back (fields[0].getDoubleValue());
            closes.push_back (fields[1].getDoubleValue());

            if (fields.size() > 2)
                creates.push_back (fields[2].getDoubleValue());
        }

        auto* result = new juce::DynamicObject();
        result->setProperty ("open_cold_median_ms", rounded (median (opens), 2));
        result->setProperty ("close_median_ms", rounded (median (closes), 2));

        if (creates.size() == opens.size())
            result->setProperty ("create_median_ms", rounded (median (creates), 2));

        result->setProperty ("runs", (int) opens.size());
        return juce::var (result);
    }
};

//==============================================================================
// Under callgrind started with --instr-atstart=no --collect-atstart=no, only the open is
// counted: from the host's create call until the editor is seen painted, without the host's
// looks at the screen. The counts repeat from run to run, where times on a busy machine do not
// (docs/performance.md). Elsewhere these do nothing.
void countTheOpen (bool on)
{
   #if QM_HOST_COUNTS_THE_OPEN
    if (on)
    {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
    else
    {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
   #else
    juce::ignoreUnused (on);
   #endif
}

// Leaves the host's look at the screen out of the count, inside the counted open.
struct UncountedLook
{
    UncountedLook() { pause(); }
    ~UncountedLook() { pause(); }

    static void pause()
    {
       #if QM_HOST_COUNTS_THE_OPEN
        CALLGRIND_TOGGLE_COLLECT;
       #endif
    }
};

// The editor has painted once small patches at its corners and centre show something other
// than the host's black background, in more than one colour.
bool editorHasPainted (juce::Rectangle<int> area)
{
    if (area.getWidth() < 80 || area.getHeight() < 80)
        return false;

    const juce::Rectangle<int> patches[] = {
        { area.getX(), area.getY(), 16, 16 },
        { area.getRight() - 46, area.getBottom() - 16, 16, 16 },
        area.withSizeKeepingCentre (64, 64),
    };

    std::set<juce::uint32> colours;
    const auto black = juce::Colours::black.getARGB();

    for (size_t i = 0; i < std::size (patches); ++i)
    {
        const auto image = qmtest::grabScreen (patches[i]);

        if (! image.isValid())
            return false;

        if (i < 2 && image.getPixelAt (0, 0).getARGB() == black)
            return false;

        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                colours.insert (image.getPixelAt (x, y).getARGB());
    }

    return colours.size() > 1;
}

Request* pendingEditor = nullptr;

class EditorOnceApp : public juce::JUCEApplication,
                      private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "qm_headless_host"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        request = *pendingEditor;
        int failure = 1;
        instance = request.load (format, failure);

        if (instance == nullptr)
            return finish (failure);

        instance->prepareToPlay (request.sampleRate, request.blockSize);

        // From the host's create call to the painted window.
        countTheOpen (true);
        openStart = Clock::now();
        editor.reset (instance->createEditorIfNeeded());
        createMs = msSince (openStart);

        if (editor == nullptr)
            return finish (fail ("the plug-in opened no editor"));

        window = std::make_unique<juce::DocumentWindow> ("QM-Pelorin2 host", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (0, 0);
        window->setVisible (true);
        startTimer (1);
    }

    void shutdown() override
    {
        stopTimer();
        window.reset();
        editor.reset();
        instance.reset();
    }

    void systemRequestedQuit() override { finish (fail ("asked to quit before the editor painted")); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    void timerCallback() override
    {
        bool painted = false;
        {
            const UncountedLook look;
            painted = editorHasPainted (editor->getScreenBounds());
        }

        if (! painted)
        {
            if (msSince (openStart) > 30000.0)
                finish (fail ("the editor did not paint"));

            return;
        }

        stopTimer();
        const double openMs = msSince (openStart);
        countTheOpen (false);

        const auto closeStart = Clock::now();
        window.reset();
        editor.reset();
        const double closeMs = msSince (closeStart);

        std::cout << "editor " << openMs << " " << closeMs << " " << createMs << std::endl;
        finish (0);
    }

    // Ends the event loop; shutdown deletes the plug-in afterwards. Deleted here, inside the
    // loop's round of callbacks, it would take the host's run loop for the plug-in with it while
    // that round may still call the plug-in's callback on it (a crash, now and then).
    void finish (int exitCode)
    {
        stopTimer();
        window.reset();
        editor.reset();
        setApplicationReturnValue (exitCode);
        quit();
    }

    Request request;
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
    Clock::time_point openStart;
    // The host's create call alone, a part of the open.
    double createMs = 0.0;
};

juce::JUCEApplicationBase* createEditorApp()
{
    return new EditorOnceApp();
}
} // namespace

int run (const Request& request, const juce::String& executable)
{
    // A host on a desktop shares the X server with other clients for its whole session. Alone
    // on a bare server, the plug-in's message thread would close the server's last connection
    // with each instance, and the next instance would wait for the server to reset itself: a
    // wait that no host on a desktop sees. The plug-in still opens its own connection per
    // instance, as it does in any host.
    const qmtest::BareXServer xServer;
    Bench bench { request, {}, {} };

    juce::OwnedArray<juce::PluginDescription> found;
    bench.format.findAllTypesForFile (found, request.bundlePath);

    if (found.isEmpty())
        return fail ("not a loadable VST3 bundle: " + request.bundlePath);

    bench.description = *found[0];

    auto* root = new juce::DynamicObject();
    root->setProperty ("bundle", request.bundlePath);
    root->setProperty ("sample_rate", request.sampleRate);
    root->setProperty ("block_size", request.blockSize);
    root->setProperty ("instantiate_ms", bench.instantiate());

    auto* blocks = new juce::DynamicObject();
    blocks->setProperty ("default_us", bench.blocksWith (false));
    blocks->setProperty ("full_rack_modulation_us", bench.blocksWith (true));
    root->setProperty ("blocks", juce::var (blocks));
    root->setProperty ("state", bench.state());
    root->setProperty ("editor", bench.editor (executable));

    std::cout << juce::JSON::toString (juce::var (root)) << std::endl;
    return 0;
}

int runEditorOnce (int argc, char** argv, Request request)
{
    qmtest::BareXServer xServer;

    if (! qmtest::BareXServer::hasDisplay())
        return fail ("no X display to open the editor on (is DISPLAY set?)");

    pendingEditor = &request;
    juce::JUCEApplicationBase::createInstance = &createEditorApp;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
} // namespace QmHostBench
