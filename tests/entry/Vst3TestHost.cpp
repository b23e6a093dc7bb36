#include "Vst3TestHost.h"

#include <cmath>
#include <dlfcn.h>

namespace qmtest::vst3
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr Vst::ParamID noParam = 0xffffffff;
} // namespace

//==============================================================================
std::shared_ptr<Vst3Module> Vst3Module::load (const std::string& path, std::string& error)
{
    std::shared_ptr<Vst3Module> module (new Vst3Module);
    module->handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (module->handle == nullptr)
    {
        error = "dlopen: " + std::string (dlerror());
        return {};
    }

    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory* (PLUGIN_API*) ();

    auto* entry = reinterpret_cast<Entry> (dlsym (module->handle, "ModuleEntry"));
    auto* getFactory = reinterpret_cast<GetFactory> (dlsym (module->handle, "GetPluginFactory"));

    if (entry == nullptr || getFactory == nullptr)
    {
        error = "no ModuleEntry or GetPluginFactory in " + path;
        return {};
    }

    if (! entry (module->handle))
    {
        error = "ModuleEntry failed";
        return {};
    }

    module->entered = true;
    module->pluginFactory = getFactory();

    if (module->pluginFactory == nullptr)
        error = "GetPluginFactory gave no factory";

    return module->pluginFactory != nullptr ? module : nullptr;
}

Vst3Module::~Vst3Module()
{
    if (pluginFactory != nullptr)
        pluginFactory->release();

    if (entered)
        if (auto* exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
            exit();

    if (handle != nullptr)
        dlclose (handle);
}

//==============================================================================
Worker::Worker()
    : thread ([this]
      {
          std::unique_lock lock (mutex);

          for (;;)
          {
              changed.wait (lock, [this] { return quit || job != nullptr; });

              if (quit)
                  return;

              (*job)();
              job = nullptr;
              changed.notify_all();
          }
      })
{
}

Worker::~Worker()
{
    {
        const std::scoped_lock lock (mutex);
        quit = true;
        changed.notify_all();
    }
    thread.join();
}

void Worker::call (const std::function<void()>& fn)
{
    if (std::this_thread::get_id() == thread.get_id())
        return fn();

    std::unique_lock lock (mutex);
    changed.wait (lock, [this] { return job == nullptr; });
    job = &fn;
    changed.notify_all();
    changed.wait (lock, [this, &fn] { return job != &fn; });
}

//==============================================================================
Vst3TestHost::Vst3TestHost (std::shared_ptr<Vst3Module> m, Setup s)
    : setup (s),
      left ((size_t) s.maxBlock),
      right ((size_t) s.maxBlock)
{
    handler->onPerformEdit = [this] (Vst::ParamID id, double value)
    {
        const std::scoped_lock lock (mutex);
        queued.push_back ({ id, value, blockCount, true });
    };

    bool opened = false;
    ui.call ([&] { opened = open (std::move (m)); });

    if (opened)
        startAudioThread (true);
}

Vst3TestHost::~Vst3TestHost()
{
    stopAudioThread();
    ui.call ([this]
    {
        close();
        handler->release();
        hostContext->release();
    });
}

bool Vst3TestHost::open (std::shared_ptr<Vst3Module> m)
{
    module = std::move (m);
    auto* factory = module != nullptr ? module->factory() : nullptr;

    if (factory == nullptr)
        return whyNot = "no module", false;

    if (auto* factory3 = ask<IPluginFactory3> (factory, IPluginFactory3_iid))
    {
        factory3->setHostContext (static_cast<Vst::IHostApplication*> (hostContext));
        factory3->release();
    }

    TUID componentId {};
    bool found = false;

    for (int32 i = 0; i < factory->countClasses() && ! found; ++i)
    {
        PClassInfo info {};

        if (factory->getClassInfo (i, &info) == kResultOk && std::string (info.category) == kVstAudioEffectClass)
        {
            std::memcpy (componentId, info.cid, sizeof (TUID));
            found = true;
        }
    }

    if (! found)
        return whyNot = "the factory lists no audio module class", false;

    void* made = nullptr;

    if (factory->createInstance (componentId, Vst::IComponent_iid, &made) != kResultOk || made == nullptr)
        return whyNot = "the component could not be made", false;

    component = static_cast<Vst::IComponent*> (made);

    if (component->initialize (static_cast<Vst::IHostApplication*> (hostContext)) != kResultOk)
        return whyNot = "the component did not initialise", false;

    processor = ask<Vst::IAudioProcessor> (component, Vst::IAudioProcessor_iid);

    if (processor == nullptr)
        return whyNot = "the component is no audio processor", false;

    TUID controllerId {};

    if (component->getControllerClassId (controllerId) != kResultOk
        || factory->createInstance (controllerId, Vst::IEditController_iid, &made) != kResultOk || made == nullptr)
        return whyNot = "the controller could not be made", false;

    controller = static_cast<Vst::IEditController*> (made);

    if (controller->initialize (static_cast<Vst::IHostApplication*> (hostContext)) != kResultOk)
        return whyNot = "the controller did not initialise", false;

    componentPoint = ask<Vst::IConnectionPoint> (component, Vst::IConnectionPoint_iid);
    controllerPoint = ask<Vst::IConnectionPoint> (controller, Vst::IConnectionPoint_iid);

    if (componentPoint == nullptr || controllerPoint == nullptr)
        return whyNot = "component and controller cannot be connected", false;

    componentPoint->connect (controllerPoint);
    controllerPoint->connect (componentPoint);
    controller->setComponentHandler (handler);

    // As after a load: the controller takes the component's state.
    {
        auto* stream = new MemoryStream;
        component->getState (stream);
        stream->seek (0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState (stream);
        stream->release();
    }

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        if (controller->getParameterInfo (i, info) == kResultOk)
            params.push_back ({ info.id, narrow (info.title), (int) info.stepCount,
                                (info.flags & Vst::ParameterInfo::kCanAutomate) != 0 });
    }

    markerParam = indexOf (setup.markerTitle);

    if (auto* mapping = ask<Vst::IMidiMapping> (controller, Vst::IMidiMapping_iid))
    {
        Vst::ParamID id = noParam;

        if (mapping->getMidiControllerAssignment (0, 0, (Vst::CtrlNumber) setup.markerCc, id) == kResultOk)
            markerCcId = id;

        mapping->release();
    }

    for (auto type : { Vst::kAudio, Vst::kEvent })
        for (auto dir : { Vst::kInput, Vst::kOutput })
            for (int32 bus = 0; bus < component->getBusCount (type, dir); ++bus)
                component->activateBus (type, dir, bus, type == Vst::kEvent || (dir == Vst::kOutput && bus == 0));

    Vst::ProcessSetup processSetup { Vst::kRealtime, Vst::kSample32, setup.maxBlock, setup.sampleRate };

    if (processor->setupProcessing (processSetup) != kResultOk)
        return whyNot = "setupProcessing failed", false;

    active = component->setActive (true) == kResultOk;
    processing = active && processor->setProcessing (true) == kResultOk;
    return processing || (whyNot = "the plug-in did not start processing", false);
}

void Vst3TestHost::close()
{
    if (processing)
        processor->setProcessing (false);

    if (active)
        component->setActive (false);

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }

    if (controller != nullptr)
    {
        controller->setComponentHandler (nullptr);
        controller->terminate();
    }

    if (component != nullptr)
        component->terminate();

    for (FUnknown* object : std::initializer_list<FUnknown*> { componentPoint, controllerPoint, processor, controller, component })
        if (object != nullptr)
            object->release();

    componentPoint = controllerPoint = nullptr;
    processor = nullptr;
    controller = nullptr;
    component = nullptr;
}

//==============================================================================
int Vst3TestHost::indexOf (std::string_view name) const
{
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].title == name)
            return (int) i;

    return -1;
}

std::string Vst3TestHost::text (int index, double normalised)
{
    Vst::String128 s {};
    ui.call ([&] { controller->getParamStringByValue (idOf (index), normalised, s); });
    return narrow (s);
}

void Vst3TestHost::write (int index, double normalised)
{
    ui.call ([&] { writeHere (index, normalised); });
}

void Vst3TestHost::write (const std::vector<std::pair<int, double>>& values)
{
    ui.call ([&]
    {
        for (const auto& [index, value] : values)
            writeHere (index, value);
    });
}

void Vst3TestHost::writeHere (int index, double normalised)
{
    const auto id = idOf (index);
    {
        const std::scoped_lock lock (mutex);
        log.push_back ({ Sent::controller, blockCount, id, normalised, toldPlaying });
    }
    controller->setParamNormalized (id, normalised);
    const std::scoped_lock lock (mutex);
    queued.push_back ({ id, normalised, blockCount + setup.mirrorDelay, false });
}

double Vst3TestHost::shown (int index)
{
    double value = 0.0;
    ui.call ([&] { value = controller->getParamNormalized (idOf (index)); });
    return value;
}

void Vst3TestHost::play()
{
    const std::scoped_lock lock (mutex);
    startPlay = true;
}

void Vst3TestHost::stop()
{
    const std::scoped_lock lock (mutex);
    playing = startPlay = false;
}

void Vst3TestHost::setLane (int index, Lane lane)
{
    const std::scoped_lock lock (mutex);
    lanes.emplace_back (index, std::move (lane));
}

void Vst3TestHost::clearLanes()
{
    const std::scoped_lock lock (mutex);
    lanes.clear();
}

long Vst3TestHost::blocksRun() const
{
    const std::scoped_lock lock (mutex);
    return blockCount;
}

std::vector<NoteOn> Vst3TestHost::notes() const
{
    const std::scoped_lock lock (mutex);
    return notesOut;
}

std::vector<Sent> Vst3TestHost::sent() const
{
    const std::scoped_lock lock (mutex);
    return log;
}

//==============================================================================
void Vst3TestHost::run (int blocks)
{
    start (blocks);
    wait();
}

void Vst3TestHost::start (int blocks)
{
    const std::scoped_lock lock (mutex);
    pendingBlocks += blocks;
    changed.notify_all();
}

void Vst3TestHost::wait()
{
    {
        std::unique_lock lock (mutex);
        changed.wait (lock, [this] { return pendingBlocks == 0 && ! busy; });
    }
    idle();
}

void Vst3TestHost::render (bool rendering)
{
    stopAudioThread();
    startAudioThread (! rendering);
}

void Vst3TestHost::idle()
{
    ui.call ([this] { idleHere(); });
}

void Vst3TestHost::idleHere()
{
    std::vector<ForController> values;
    {
        const std::scoped_lock lock (mutex);
        values.swap (toController);
    }

    for (const auto& v : values)
    {
        {
            const std::scoped_lock lock (mutex);
            log.push_back ({ v.handedBack ? Sent::handedBack : Sent::controller, blockCount, v.id, v.value, toldPlaying });
        }
        controller->setParamNormalized (v.id, v.value);
    }
}

void Vst3TestHost::startAudioThread (bool paced)
{
    if (processing)
        audioThread = std::thread ([this, paced] { audioLoop (paced); });
}

void Vst3TestHost::stopAudioThread()
{
    {
        const std::scoped_lock lock (mutex);
        quit = true;
        changed.notify_all();
    }

    if (audioThread.joinable())
        audioThread.join();

    const std::scoped_lock lock (mutex);
    quit = false;
}

void Vst3TestHost::audioLoop (bool paced)
{
    std::unique_lock lock (mutex);

    for (;;)
    {
        changed.wait (lock, [this] { return quit || pendingBlocks > 0; });

        if (quit)
            return;

        busy = true;
        lock.unlock();
        processOneBlock (paced, setup.blockSize);
        lock.lock();
        --pendingBlocks;
        busy = false;
        changed.notify_all();
    }
}

void Vst3TestHost::flush()
{
    ui.call ([this] { flushHere(); });
}

void Vst3TestHost::flushHere()
{
    processOneBlock (false, 0);
}

void Vst3TestHost::processOneBlock (bool paced, int n)
{
    if (paced)
    {
        // A block's audio lasts n samples: the next one starts no sooner.
        const auto now = Clock::now();

        if (nextBlockAt < now)
            nextBlockAt = now;

        std::this_thread::sleep_until (nextBlockAt);
        nextBlockAt += std::chrono::nanoseconds ((long long) (1.0e9 * n / setup.sampleRate));
    }

    input.clear();
    output.clear();
    eventsIn.clear();
    eventsOut.clear();
    // Whether a parameter's last point in this input is a value the plug-in reported.
    std::map<Vst::ParamID, bool> handedBack;

    long block = 0, playBlock = -1;
    int64 at = 0;
    bool isPlaying = false;
    {
        const std::scoped_lock lock (mutex);

        if (startPlay)
        {
            playing = true;
            startPlay = false;
            playBlocks = 0;
            position = 0;
        }

        // A flush is no block: its input goes to the plug-in at once.
        block = n > 0 ? blockCount++ : blockCount;

        // Controller writes and reported edits the host's queue hands on now, in order.
        for (auto it = queued.begin(); it != queued.end();)
        {
            if (it->dueBlock <= block)
            {
                input.add (it->id, 0, it->value);
                handedBack[it->id] = it->handedBack;
                it = queued.erase (it);
            }
            else
            {
                ++it;
            }
        }

        if (playing && n > 0)
        {
            for (auto& [index, lane] : lanes)
            {
                const auto points = lane (playBlocks, n);

                for (const auto& p : points)
                    input.add (idOf (index), p.offset, p.value);

                if (! points.empty())
                {
                    toController.push_back ({ idOf (index), points.back().value, false });
                    handedBack[idOf (index)] = false;
                }
            }
        }

        isPlaying = playing;
        playBlock = playing ? playBlocks : -1;
        at = position;

        for (const auto& q : input.all())
            log.push_back ({ handedBack[q.paramId()] ? Sent::handedBack : Sent::input, block, q.paramId(), q.all().back().second, toldPlaying });
    }

    const double quarters = (double) at / setup.sampleRate * setup.bpm / 60.0;
    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                    | Vst::ProcessContext::kProjectTimeMusicValid | Vst::ProcessContext::kBarPositionValid
                    | Vst::ProcessContext::kContTimeValid | (isPlaying ? Vst::ProcessContext::kPlaying : 0u);
    context.sampleRate = setup.sampleRate;
    context.projectTimeSamples = at;
    context.continousTimeSamples = (int64) block * n;
    context.projectTimeMusic = quarters;
    context.barPositionMusic = std::floor (quarters / 4.0) * 4.0;
    context.tempo = setup.bpm;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;

    // A flush hands the output bus without channels, as the interface describes it.
    float* channels[] = { left.data(), right.data() };
    Vst::AudioBusBuffers out {};
    out.numChannels = n > 0 ? 2 : 0;
    out.channelBuffers32 = channels;

    Vst::ProcessData data {};
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = n;
    data.numOutputs = 1;
    data.outputs = &out;
    data.inputParameterChanges = &input;
    data.outputParameterChanges = &output;
    data.inputEvents = &eventsIn;
    data.outputEvents = &eventsOut;
    data.processContext = &context;

    processor->process (data);

    const std::scoped_lock lock (mutex);
    toldPlaying = isPlaying;

    for (const auto& e : eventsOut.all())
        if (e.type == Vst::Event::kNoteOnEvent && e.noteOn.velocity > 0.0f)
            notesOut.push_back ({ block, playBlock, e.sampleOffset, e.noteOn.pitch, (int) std::lround (e.noteOn.velocity * 127.0f) });

    for (const auto& q : output.all())
        if (! q.all().empty())
            toController.push_back ({ q.paramId(), q.all().back().second, true });

    if (isPlaying && playing && n > 0)
    {
        position += n;
        ++playBlocks;
    }
}

//==============================================================================
std::vector<char> Vst3TestHost::save()
{
    std::vector<char> bytes;
    ui.call ([&]
    {
        auto* stream = new MemoryStream;
        component->getState (stream);
        bytes = stream->data();
        stream->release();
    });
    return bytes;
}

bool Vst3TestHost::load (const std::vector<char>& state, LoadOn where,
                         const std::vector<std::pair<Vst::ParamID, double>>& loadedValues)
{
    tresult result = kResultFalse;
    bool standing = false;
    {
        const std::scoped_lock lock (mutex);
        standing = ! playing && ! startPlay;
    }

    const auto setIt = [&]
    {
        if (standing)
            flushHere();

        auto* stream = new MemoryStream (state);
        result = component->setState (stream);
        stream->release();

        const std::scoped_lock lock (mutex);

        for (const auto& [id, value] : loadedValues)
            log.push_back ({ Sent::load, blockCount, id, value, toldPlaying });
    };

    if (where == LoadOn::uiThread)
        ui.call (setIt);
    else
        std::thread (setIt).join();

    ui.call ([&]
    {
        auto* stream = new MemoryStream (state);
        controller->setComponentState (stream);
        stream->release();
    });
    return result == kResultOk;
}

bool Vst3TestHost::settle()
{
    if (markerParam < 0 || markerCcId == noParam || markerCcId == 0)
        return whyNot = "no controller is mapped to \"" + setup.markerTitle + "\"", false;

    for (int round = 0; round < 2; ++round)
    {
        const double value = shown (markerParam) >= 0.5 ? 0.0 : 1.0;
        markerSent = value;
        const auto from = handler->count();
        {
            const std::scoped_lock lock (mutex);
            queued.push_back ({ markerCcId, value, blockCount, false });
        }
        run (1);

        const auto id = idOf (markerParam);

        if (! handler->waitFor (from, [&] (const EditCall& c) { return c.kind == EditCall::perform && c.id == id && std::abs (c.value - value) < 1.0e-6; }, 10000))
            return whyNot = "the plug-in did not report the mapped controller's change to \"" + setup.markerTitle + "\" within 10 s", false;

        // Its report goes into the next block input, as hosts hand on reported edits.
        run (1);
    }

    return true;
}
} // namespace qmtest::vst3
