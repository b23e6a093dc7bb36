// Loads a VST3 bundle without any window, prints what it reports about itself and plays it
// for a number of bars, printing every MIDI event it emits. With --param it shows one
// parameter as the host sees it (steps, texts, typed texts read back) instead of playing.
// In window mode (--window) it
// opens the plug-in's editor in a real top-level window instead, resizes it and writes a
// PNG of what the X server shows there. In benchmark mode (--bench) it times the host's calls
// (QmHostBench) and prints the figures as JSON.
#include <juce_audio_processors/juce_audio_processors.h>

#include "tools/QmHostBench.h"
#include "tools/QmHostPlayHead.h"
#include "tools/QmHostWindowShot.h"

#include <iostream>
#include <optional>

namespace
{
struct Options
{
    juce::String bundle;
    int bars = 4;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    // Window mode: the picture to write, the size to resize the editor to, and a point of the
    // editor to click first.
    juce::String windowPicture;
    int windowWidth = 1710, windowHeight = 975;
    // Benchmark mode, and the one cold editor open its child processes make.
    bool bench = false, benchEditor = false;
    int benchRuns = 7, benchBlocks = 4000;
    juce::String fullState { QM_SOURCE_DIR "/tests/data/state/full.state" };
    juce::String defaultState { QM_SOURCE_DIR "/tests/data/state/default.state" };
    // Parameter mode: a display name or a 0-based index, and texts to type into it.
    juce::String parameter;
    juce::StringArray typedTexts;
    std::optional<juce::Point<int>> click;
    // Window mode: a walk through the editor (QmHostWalk) instead of the click.
    juce::String walk;
};

int fail (const juce::String& message)
{
    std::cerr << "qm_headless_host: " << message << std::endl;
    return 1;
}

void printUsage()
{
    std::cerr << "usage: qm_headless_host <bundle.vst3> [--bars N] [--bpm BPM] [--rate HZ] [--block N]\n"
                 "       qm_headless_host <bundle.vst3> --param NAME|INDEX [--text TEXT]...\n"
                 "       qm_headless_host <bundle.vst3> --window PICTURE.png [--size WxH] [--click X,Y | --walk FILE]\n"
                 "                                      (needs an X display)\n"
                 "       qm_headless_host <bundle.vst3> --bench [--runs N] [--blocks N] [--rate HZ] [--block N]\n"
                 "                                      [--full-state FILE] [--default-state FILE]"
              << std::endl;
}

bool parseOptions (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        auto next = [&] () -> juce::String { return i + 1 < argc ? juce::String (argv[++i]) : juce::String(); };

        if (arg == "--bars")        options.bars = next().getIntValue();
        else if (arg == "--bpm")    options.bpm = next().getDoubleValue();
        else if (arg == "--rate")   options.sampleRate = next().getDoubleValue();
        else if (arg == "--block")  options.blockSize = next().getIntValue();
        else if (arg == "--window") options.windowPicture = next();
        else if (arg == "--bench")  options.bench = true;
        else if (arg == "--bench-editor") options.benchEditor = true;
        else if (arg == "--runs")   options.benchRuns = next().getIntValue();
        else if (arg == "--blocks") options.benchBlocks = next().getIntValue();
        else if (arg == "--full-state")    options.fullState = next();
        else if (arg == "--default-state") options.defaultState = next();
        else if (arg == "--param")  options.parameter = next();
        else if (arg == "--text")   options.typedTexts.add (next());
        else if (arg == "--walk")   options.walk = next();
        else if (arg == "--size")
        {
            const auto size = next();
            options.windowWidth = size.upToFirstOccurrenceOf ("x", false, true).getIntValue();
            options.windowHeight = size.fromFirstOccurrenceOf ("x", false, true).getIntValue();
        }
        else if (arg == "--click")
        {
            const auto point = juce::StringArray::fromTokens (next(), ",", {});

            if (point.size() != 2 || ! point[0].containsOnly ("0123456789") || ! point[1].containsOnly ("0123456789")
                || point[0].isEmpty() || point[1].isEmpty())
                return false;

            options.click = juce::Point<int> (point[0].getIntValue(), point[1].getIntValue());
        }
        else if (arg.startsWith ("--")) return false;
        else                        options.bundle = arg;
    }

    return options.bundle.isNotEmpty()
        && (options.typedTexts.isEmpty() || options.parameter.isNotEmpty())
        && options.bars > 0 && options.bars <= 10000
        && std::isfinite (options.bpm) && options.bpm >= 1.0 && options.bpm <= 999.0
        && std::isfinite (options.sampleRate) && options.sampleRate >= 8000.0 && options.sampleRate <= 768000.0
        && options.blockSize > 0 && options.blockSize <= 65536
        && options.benchRuns > 0 && options.benchRuns <= 1000
        && options.benchBlocks > 0 && options.benchBlocks <= 1000000
        && options.windowWidth >= 100 && options.windowWidth <= 16384
        && options.windowHeight >= 100 && options.windowHeight <= 16384;
}

// The wrapper appends a bypass parameter and, with controller emulation, 16 x 130 "MIDI CC"
// parameters behind the plug-in's own ones.
int countOwnParameters (juce::AudioPluginInstance& instance)
{
    int own = 0;

    for (auto* p : instance.getParameters())
    {
        auto name = p->getName (256);

        if (name.startsWith ("MIDI CC ") || name == "Bypass" || name == "Program")
            break;

        ++own;
    }

    return own;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& nameOrIndex)
{
    const auto& params = instance.getParameters();

    if (nameOrIndex.containsOnly ("0123456789"))
        return params[nameOrIndex.getIntValue()];

    for (auto* p : params)
        if (p->getName (256) == nameOrIndex)
            return p;

    return nullptr;
}

// A parameter as the host sees it: its steps, the text of each step (of a few values across
// a continuous range) and what each typed text reads as.
int showParameter (juce::AudioPluginInstance& instance, const Options& options)
{
    auto* p = findParameter (instance, options.parameter);

    if (p == nullptr)
        return fail ("no parameter " + options.parameter.quoted());

    const bool discrete = p->isDiscrete();
    const int steps = discrete ? p->getNumSteps() : 0;
    auto describe = [&] (float normalised)
    {
        const auto text = p->getText (normalised, 128);
        return discrete ? "step " + juce::String (juce::roundToInt (normalised * (float) (steps - 1))) + ", " + text
                        : juce::String (normalised, 4) + ", " + text;
    };

    std::cout << "parameter: " << p->getName (256) << "\n"
              << "index: " << p->getParameterIndex() << "\n"
              << "steps: " << (discrete ? juce::String (steps) : juce::String ("continuous")) << "\n"
              << "automatable: " << (p->isAutomatable() ? "yes" : "no") << "\n"
              << "default: " << describe (p->getDefaultValue()) << "\n";

    if (discrete && steps <= 64)
        for (int k = 0; k < steps; ++k)
            std::cout << "step " << k << ": " << p->getText ((float) k / (float) (steps - 1), 128) << "\n";
    else if (! discrete)
        for (const float v : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
            std::cout << "at " << v << ": " << p->getText (v, 128) << "\n";

    for (const auto& text : options.typedTexts)
        std::cout << "text " << text.quoted() << ": " << describe (p->getValueForText (text)) << "\n";

    std::cout << std::flush;
    return 0;
}

// Loads the bundle's first plug-in; on failure a message and exit code 1 in failure.
std::unique_ptr<juce::AudioPluginInstance> loadBundle (const Options& options, juce::VST3PluginFormat& format,
                                                       juce::PluginDescription& desc, int& failure)
{
    juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (options.bundle));

    if (! bundle.exists())
    {
        failure = fail ("no plug-in bundle at " + bundle.getFullPathName());
        return nullptr;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        failure = fail ("not a loadable VST3 bundle: " + bundle.getFullPathName());
        return nullptr;
    }

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], options.sampleRate, options.blockSize, error);

    if (instance == nullptr)
        failure = fail ("could not instantiate " + found[0]->name + ": " + error);

    desc = *found[0];
    return instance;
}

int run (const Options& options)
{
    juce::VST3PluginFormat format;
    juce::PluginDescription desc;
    int failure = 0;
    auto instance = loadBundle (options, format, desc, failure);

    if (instance == nullptr)
        return failure;

    std::cout << "name: " << desc.name << "\n"
              << "version: " << desc.version << "\n"
              << "category: " << desc.category << "\n"
              << "inputs: " << instance->getTotalNumInputChannels() << "\n"
              << "outputs: " << instance->getTotalNumOutputChannels() << "\n"
              << "midi in: " << (instance->acceptsMidi() ? "yes" : "no") << "\n"
              << "midi out: " << (instance->producesMidi() ? "yes" : "no") << "\n"
              << "parameters: " << countOwnParameters (*instance) << "\n";

    if (options.parameter.isNotEmpty())
        return showParameter (*instance, options);

    QmHostPlayHead playHead (options.bpm, options.sampleRate);
    instance->setPlayHead (&playHead);
    instance->setNonRealtime (false);
    instance->prepareToPlay (options.sampleRate, options.blockSize);

    const auto totalSamples = (juce::int64) std::llround (options.bars * 4.0 * 60.0 / options.bpm * options.sampleRate);
    const int channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (juce::jmax (1, channels), options.blockSize);
    juce::MidiBuffer midi;
    double peak = 0.0;
    int events = 0;

    // After the bars the transport stops for a moment, so the notes still sounding end.
    const auto stopSamples = (juce::int64) std::llround (0.1 * options.sampleRate);

    for (juce::int64 start = 0; start < totalSamples + stopSamples; start += options.blockSize)
    {
        const auto end = start < totalSamples ? totalSamples : totalSamples + stopSamples;
        const int n = (int) juce::jmin ((juce::int64) options.blockSize, end - start);
        playHead.setPlaying (start < totalSamples);
        audio.setSize (audio.getNumChannels(), n, false, false, true);
        audio.clear();
        midi.clear();

        instance->processBlock (audio, midi);

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            peak = juce::jmax (peak, (double) audio.getMagnitude (ch, 0, n));

        for (const auto metadata : midi)
        {
            const auto* raw = metadata.data;
            std::cout << "midi " << (start + metadata.samplePosition) << " "
                      << juce::String::toHexString (raw[0]).paddedLeft ('0', 2);

            for (int b = 1; b < metadata.numBytes; ++b)
                std::cout << " " << (int) raw[b];

            std::cout << "\n";
            ++events;
        }

        playHead.advance (n);
    }

    instance->releaseResources();

    std::cout << "events: " << events << "\n"
              << "audio peak: " << peak << std::endl;
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parseOptions (argc, argv, options))
    {
        printUsage();
        return 2;
    }

    if (options.bench || options.benchEditor)
    {
        const auto here = juce::File::getCurrentWorkingDirectory();
        QmHostBench::Request request;
        request.bundlePath = here.getChildFile (options.bundle).getFullPathName();
        request.sampleRate = options.sampleRate;
        request.blockSize = options.blockSize;
        request.runs = options.benchRuns;
        request.blocks = options.benchBlocks;
        request.fullState = here.getChildFile (options.fullState);
        request.defaultState = here.getChildFile (options.defaultState);
        request.load = [options] (juce::VST3PluginFormat& format, int& failure)
        {
            juce::PluginDescription desc;
            return loadBundle (options, format, desc, failure);
        };

        if (options.benchEditor)
            return QmHostBench::runEditorOnce (argc, argv, request);

        juce::ScopedJuceInitialiser_GUI juce;
        return QmHostBench::run (request, juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
    }

    if (options.windowPicture.isNotEmpty())
    {
        QmHostWindowShot::Request request;
        request.picture = juce::File::getCurrentWorkingDirectory().getChildFile (options.windowPicture);
        request.size = { options.windowWidth, options.windowHeight };
        request.click = options.click;
        request.sampleRate = options.sampleRate;
        request.blockSize = options.blockSize;

        if (options.walk.isNotEmpty())
            request.walk = juce::File::getCurrentWorkingDirectory().getChildFile (options.walk);

        request.load = [options] (juce::VST3PluginFormat& format, int& failure)
        {
            juce::PluginDescription desc;
            return loadBundle (options, format, desc, failure);
        };
        return QmHostWindowShot::run (argc, argv, request);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return run (options);
}
