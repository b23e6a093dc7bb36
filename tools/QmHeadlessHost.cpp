// Loads a VST3 bundle without any window, prints what it reports about itself and plays it
// for a number of bars, printing every MIDI event it emits. With --param it shows one
// parameter as the host sees it (steps, texts, typed texts read back) instead of playing.
// In window mode (--window) it opens the plug-in's editor in a real top-level window
// instead, in a home folder of the run's own, resizes it and writes a PNG of what the X
// server shows there. In benchmark mode
// (--bench) it times the host's calls (QmHostBench) and prints the figures as JSON. The
// command line is read by QmHostOptions, whose table lists every option.
#include <juce_audio_processors/juce_audio_processors.h>

#include "tools/QmHostBench.h"
#include "tools/QmHostMidiInput.h"
#include "tools/QmHostOptions.h"
#include "tools/QmHostPlayHead.h"
#include "tools/QmHostReceiver.h"
#include "tools/QmHostState.h"
#include "tools/QmHostWindowShot.h"

#include <iostream>

namespace
{
using QmHostOptions::Options;

int fail (const juce::String& message)
{
    std::cerr << "qm_headless_host: " << message << std::endl;
    return 1;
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

// The number a host sees for a parameter identifier: the framework's VST3 wrapper hashes the
// identifier and clears the top bit (its default for hosts that dislike negative numbers).
juce::String hostParameterId (const juce::String& identifier)
{
    return juce::String ((juce::uint32) identifier.hashCode() & 0x7fffffffu);
}

// By display name, by the plug-in's identifier (as the README names them) or by index.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& nameOrIndex)
{
    const auto& params = instance.getParameters();

    if (nameOrIndex.containsOnly ("0123456789"))
        return params[nameOrIndex.getIntValue()];

    for (auto* p : params)
        if (p->getName (256) == nameOrIndex)
            return p;

    const auto id = hostParameterId (nameOrIndex);

    for (auto* p : params)
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == id)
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

// MIDI thru is part of the plug-in's state; a first load (the start-up phase) sets it.
bool switchThruOn (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    const auto edited = QmHostState::editedPluginState (state, [] (juce::XmlElement& xml)
    {
        auto* ui = xml.getChildByName ("uistate");
        (ui != nullptr ? ui : xml.createNewChildElement ("uistate"))->setAttribute ("midithru", 1);
    });

    if (edited.isEmpty())
        return false;

    instance.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}

// Plays the bars with a moving transport (stopping early with --stop), sends the input the
// options ask for, then lets the transport stand for a while so that the notes still
// sounding end; prints every event the plug-in sends and the receiving end's summary.
int play (juce::AudioPluginInstance& instance, const Options& options)
{
    if (options.thru && ! switchThruOn (instance))
        return fail ("could not switch MIDI thru on through the plug-in's state");

    QmHostPlayHead playHead (options.bpm, options.sampleRate);
    instance.setPlayHead (&playHead);
    instance.setNonRealtime (false);
    const int announced = options.announcedBlockSize > 0 ? options.announcedBlockSize : options.blockSize;
    instance.prepareToPlay (options.sampleRate, announced);

    const double samplesPerBar = 4.0 * 60.0 / options.bpm * options.sampleRate;
    const auto totalSamples = (juce::int64) std::llround (options.bars * samplesPerBar);
    const auto stopSamples = options.stopBar > 0 ? (juce::int64) std::llround (options.stopBar * samplesPerBar)
                                                 : totalSamples;
    // After the bars the transport stands long enough for the plug-in's silence after the
    // last step (1024 samples) to fall into a block, and for what it held back to follow.
    const auto tailSamples = juce::jmax ((juce::int64) std::llround (0.1 * options.sampleRate),
                                         (juce::int64) (1024 + 2 * options.blockSize));

    const int channels = juce::jmax (1, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, options.blockSize);
    juce::MidiBuffer midi, zeroCallInput;
    QmHostMidiInput input (options.notesPerBlock, options.outsideEvents);
    QmHostReceiver receiver;
    double peak = 0.0;

    for (juce::int64 start = 0; start < totalSamples + tailSamples;)
    {
        const auto end = start < totalSamples ? totalSamples : totalSamples + tailSamples;
        const int n = (int) juce::jmin ((juce::int64) options.blockSize, end - start);
        const bool sending = start < totalSamples;
        playHead.setPlaying (start < stopSamples);

        if (options.zeroCalls)
        {
            audio.setSize (channels, 0, false, false, true);
            midi.clear();
            input.addZeroCallEvents (midi, sending);
            zeroCallInput = midi;
            instance.processBlock (audio, midi);
            receiver.receiveZeroCall (midi, zeroCallInput);
        }

        audio.setSize (channels, n, false, false, true);
        audio.clear();
        midi.clear();
        input.addBlockEvents (midi, start, n, sending);

        instance.processBlock (audio, midi);

        // Past the announced length the framework's wrapper copies from beyond its own
        // buffer, which the plug-in cannot change: only the announced part is the plug-in's.
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            peak = juce::jmax (peak, (double) audio.getMagnitude (ch, 0, juce::jmin (n, announced)));

        receiver.receive (midi, start, n, ! options.quiet, std::cout);
        playHead.advance (n);
        start += n;
    }

    instance.releaseResources();

    receiver.printSummary (std::cout);
    std::cout << "audio peak: " << peak;

    if (announced < options.blockSize)
        std::cout << " (the first " << announced << " samples of each block)";

    std::cout << std::endl;
    return 0;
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

    if (options.mode == QmHostOptions::Mode::parameter)
        return showParameter (*instance, options);

    return play (*instance, options);
}
} // namespace

int main (int argc, char** argv)
{
    using QmHostOptions::Mode;
    Options options;

    if (const auto exitCode = QmHostOptions::parse (argc, argv, options))
        return *exitCode;

    if (options.mode == Mode::bench || options.mode == Mode::benchEditor)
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

        if (options.mode == Mode::benchEditor)
            return QmHostBench::runEditorOnce (argc, argv, request);

        // A state the bench cannot read would time nothing and print null.
        for (const auto& file : { request.fullState, request.defaultState })
        {
            juce::MemoryBlock bytes;

            if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
                return fail ("no state file at " + file.getFullPathName());

            if (juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize()) == nullptr)
                return fail ("not a plug-in state: " + file.getFullPathName());
        }

        juce::ScopedJuceInitialiser_GUI juce;
        return QmHostBench::run (request, juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
    }

    if (options.mode == Mode::window)
    {
        QmHostWindowShot::Request request;
        request.picture = juce::File::getCurrentWorkingDirectory().getChildFile (options.windowPicture);
        request.size = { options.windowWidth, options.windowHeight };
        request.click = options.click;
        if (options.walk.isNotEmpty())
            request.walk = juce::File::getCurrentWorkingDirectory().getChildFile (options.walk);
        if (options.home.isNotEmpty())
            request.home = juce::File::getCurrentWorkingDirectory().getChildFile (options.home);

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
