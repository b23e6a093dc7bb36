#pragma once

// A VST3 host of the tests' own, plain C++ on the interface headers: it loads a bundle's
// module, makes the component and the controller, connects them and drives them as a host
// does. It has a UI thread of its own, new with each host, where it makes, writes, reads and
// ends the plug-in (the caller waits for each call); blocks run on an audio thread of its
// own, at the pace of the audio unless the host renders. What the plug-in sends (notes,
// edits, output parameter changes) is recorded.
//
// As hosts do, each write through the controller is queued for a later block's parameter
// input as well, each value the plug-in reports through performEdit goes into the next
// block's input, and the controller is given the automation the host played and the
// processor's output parameter changes.
#include "Vst3HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qmtest::vst3
{
// The module's shared object: dlopen, ModuleEntry and GetPluginFactory; ModuleExit and
// dlclose when the last user lets go.
class Vst3Module
{
public:
    static std::shared_ptr<Vst3Module> load (const std::string& path, std::string& error);
    ~Vst3Module();

    IPluginFactory* factory() const { return pluginFactory; }

private:
    Vst3Module() = default;

    void* handle = nullptr;
    IPluginFactory* pluginFactory = nullptr;
    bool entered = false;
};

// A thread that runs the calls handed to it one after the other; call() waits for each.
class Worker
{
public:
    Worker();
    ~Worker();

    void call (const std::function<void()>& fn);
    std::thread::id id() const { return thread.get_id(); }

private:
    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* job = nullptr;
    bool quit = false;
    std::thread thread;
};

// One point of a parameter's input in a block.
struct Point
{
    int32 offset;
    double value;
};

// A note-on the plug-in sent, with the block it came in (counted from the host's first) and
// that block's place since the transport last started playing (-1 while stopped).
struct NoteOn
{
    long block;
    long playBlock;
    int offset;
    int key;
    int velocity;
};

// What the host handed to the plug-in, in order: a write through the controller (with whether
// the last block the processor saw was playing), the last point of a parameter in a block's
// input (or a flush's, counted as the next block's), a value of a loaded state, or a value the
// plug-in reported (performEdit, output parameter changes) that the host handed back, to the
// processor's input or the controller. `block` is the block it reaches the processor before.
struct Sent
{
    enum Kind
    {
        controller,
        input,
        load,
        handedBack
    };

    Kind kind;
    long block;
    Vst::ParamID id;
    double value;
    bool toldPlaying;
};

class Vst3TestHost
{
public:
    struct Setup
    {
        double sampleRate = 48000.0;
        int maxBlock = 1024;
        int blockSize = 256;
        double bpm = 120.0;
        // Blocks after its write that the host's queue hands a controller write to the block
        // input: 0 is the next block; more is a host whose queue runs behind.
        int mirrorDelay = 0;
        // The controller number whose mapped parameter answers settle().
        int markerCc = 20;
        std::string markerTitle = "Macro8";
    };

    Vst3TestHost (std::shared_ptr<Vst3Module> module, Setup setup);
    ~Vst3TestHost();

    // Empty when the plug-in is up and processing; else what failed.
    const std::string& failure() const { return whyNot; }

    // The parameters as the controller lists them.
    int parameterCount() const { return (int) params.size(); }
    int indexOf (std::string_view title) const;
    const std::string& title (int index) const { return params[(size_t) index].title; }
    Vst::ParamID idOf (int index) const { return params[(size_t) index].id; }
    int stepCount (int index) const { return params[(size_t) index].steps; }
    bool automatable (int index) const { return params[(size_t) index].automatable; }
    // A description of the value for messages: the plug-in's own text of it.
    std::string text (int index, double normalised);

    // A write through the controller on the UI thread, queued for the block input; what the
    // controller shows.
    void write (int index, double normalised);
    void write (const std::vector<std::pair<int, double>>& values);
    double shown (int index);

    // Transport, from the next block on: play starts at the project's start.
    void play();
    void stop();

    // Automation, played into the block input while the transport plays: the points of the
    // lane in the block that is `playBlock` blocks after play started.
    using Lane = std::function<std::vector<Point> (long playBlock, int numSamples)>;
    void setLane (int index, Lane lane);
    void clearLanes();

    // Runs blocks on the audio thread and waits for them; then the UI thread's idle work.
    void run (int blocks);
    // Starts blocks and returns; wait() waits for them (and does the idle work).
    void start (int blocks);
    void wait();
    // The next blocks run on a new thread, as fast as they go (a render); render(false)
    // goes back to a real-time audio thread, also new.
    void render (bool rendering);
    // A parameter flush on the UI thread: a call of 0 samples with the host's queued input, as
    // hosts hand on writes while no blocks run.
    void flush();
    // The UI thread's work between blocks: the controller is given the values the host played
    // and the processor reported.
    void idle();

    // States, saved on the UI thread. A load happens on the UI thread or on another, new
    // one, which sets the component's state (while the transport stands, after flushing what
    // the host queued, so that no write made before the load reaches the plug-in after it);
    // the UI thread then hands the state to the controller, as hosts do after a load. The
    // caller names the loaded values it follows, for the log.
    std::vector<char> save();
    enum class LoadOn
    {
        uiThread,
        anotherThread
    };
    bool load (const std::vector<char>& state, LoadOn where,
               const std::vector<std::pair<Vst::ParamID, double>>& loadedValues = {});

    // Waits until the plug-in's message thread has handled everything before: a mapped
    // controller's change goes into a block input and the plug-in's report of it comes back,
    // twice. False (with the reason in failure()) when it does not come in 10 s.
    bool settle();
    int markerIndex() const { return markerParam; }
    double markerValue() const { return markerSent; }

    std::vector<NoteOn> notes() const;
    std::vector<Sent> sent() const;
    std::vector<EditCall> edits() const { return handler->calls(); }
    std::thread::id uiThread() const { return ui.id(); }
    long blocksRun() const;

private:
    struct Param
    {
        Vst::ParamID id;
        std::string title;
        int steps;
        bool automatable;
    };

    struct Queued
    {
        Vst::ParamID id;
        double value;
        long dueBlock;
        bool handedBack;
    };

    bool open (std::shared_ptr<Vst3Module> module);
    void close();
    void audioLoop (bool paced);
    void processOneBlock (bool paced, int numSamples);
    void flushHere();
    void idleHere();
    void writeHere (int index, double normalised);
    void startAudioThread (bool paced);
    void stopAudioThread();

    Setup setup;
    std::string whyNot;
    std::shared_ptr<Vst3Module> module;
    HostApplication* hostContext = new HostApplication;
    ComponentHandler* handler = new ComponentHandler;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    bool active = false, processing = false;
    std::vector<Param> params;
    int markerParam = -1;
    Vst::ParamID markerCcId = 0;
    double markerSent = -1.0;

    // Shared with the audio thread.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Queued> queued;
    std::vector<std::pair<int, Lane>> lanes;
    // Values for the controller: the automation played, and (handed back) the processor's
    // output parameter changes.
    struct ForController
    {
        Vst::ParamID id;
        double value;
        bool handedBack;
    };
    std::vector<ForController> toController;
    std::vector<NoteOn> notesOut;
    std::vector<Sent> log;
    bool playing = false, startPlay = false, toldPlaying = false;
    long blockCount = 0, playBlocks = 0;
    int64 position = 0;
    int pendingBlocks = 0;
    bool busy = false, quit = false;
    std::thread audioThread;
    std::chrono::steady_clock::time_point nextBlockAt;
    // Last: the first to go, before what its calls use.
    Worker ui;

    // Audio thread only.
    ParameterChanges input, output;
    EventList eventsIn, eventsOut;
    std::vector<float> left, right;
};
} // namespace qmtest::vst3
