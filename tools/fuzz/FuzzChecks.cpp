/*
 * Examines a processor and its saved XML after a load and adds a line of text for a fault to the
 * list the caller passes in. Parameter values are read straight from the processor, while a short
 * run of blocks exercises it and inspects the MIDI and audio it puts out. For saved documents,
 * numericPlaces first collects the paths where a valid document holds numbers, and savedValues
 * then tests those paths in a saved one; both build their paths with placeOf, so the keys match.
 * Comparing two documents stops at the first difference and returns it as text.
 */
#include "tools/fuzz/FuzzChecks.h"

#include "tools/fuzz/FuzzMutator.h"

#include "plugin/PluginProcessor.h"

#include <cmath>
#include <tuple>
#include <unordered_map>

namespace
{
// Four blocks of 512 samples make 2048 samples, about 43 ms of playing at 48 kHz.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 4;

// A transport that plays from bar 1 at 120 BPM and moves on by the samples played.
struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        info.setTimeInSamples (samples);
        // At 120 BPM two quarter notes pass per second, so sample 1536, the start of the fourth
        // block, lies at 1536 * 2 / 48000 = 0.064 quarter notes.
        info.setPpqPosition ((double) samples * 2.0 / sampleRate);
        return info;
    }

    juce::int64 samples = 0;
};

// A range of -24..24 gets a slack of 48 * 0.00001 = 0.00048, while ranges narrower than 1 keep
// 0.00001. NaN fails both comparisons and so counts as outside.
bool withinRange (double v, const juce::NormalisableRange<float>& range)
{
    // Stored as float text: allow for the rounding of the last digit.
    const double slack = 1.0e-5 * juce::jmax (1.0, std::abs ((double) range.end - range.start));
    return v >= range.start - slack && v <= range.end + slack;
}

// Looks at the raw bytes of the events the processor left in the buffer. An event outside samples
// 0..511 is reported, and its bytes are still checked after that.
void checkMidi (const juce::MidiBuffer& midi, int block, juce::StringArray& faults)
{
    for (const auto meta : midi)
    {
        const auto* data = meta.data;
        const int size = meta.numBytes;

        if (meta.samplePosition < 0 || meta.samplePosition >= blockSize)
            faults.add ("midi: event at sample " + juce::String (meta.samplePosition) + " of block " + juce::String (block));

        // The size is tested first, so that data[0] is not read from an empty event.
        if (size <= 0 || (data[0] & 0x80) == 0)
        {
            faults.add ("midi: event without a status byte in block " + juce::String (block));
            continue;
        }

        // A system exclusive message ends with 0xf7, whose top bit is set, so it would fail the
        // data byte test below.
        if (data[0] == 0xf0)
            continue;

        for (int i = 1; i < size; ++i)
            if ((data[i] & 0x80) != 0)
                faults.add ("midi: data byte above 127 in block " + juce::String (block));
    }
}

// An element's place for the numeric check: its path, digits counted as one.
juce::String placeOf (const juce::XmlElement& e, const juce::String& parentPath)
{
    // The parent path arrives with its digits already folded, so only this element's tag needs it.
    const auto tag = FuzzChecks::digitsAsOne (e.getTagName());
    return parentPath.isEmpty() ? tag : parentPath + "/" + tag;
}

struct StringHash
{
    size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
};

// Unlike placeOf this keeps the digits, so that a reported difference names the exact element.
juce::String describe (const juce::XmlElement& e, const juce::String& path)
{
    return path.isEmpty() ? e.getTagName() : path + "/" + e.getTagName();
}

// Walks both trees together, depth first, and returns at the first mismatch. An empty string means
// that this element and those below it agree, apart from the ignored attributes.
juce::String differenceAt (const juce::XmlElement& a, const juce::XmlElement& b, const juce::StringArray& ignored,
                           const juce::String& parentPath, int depth)
{
    const auto path = describe (a, parentPath);

    // Bounds the recursion: the root has depth 0, so an element at depth 65 is reported as a
    // difference even if both sides are equal.
    if (depth > 64)
        return path + ": nested deeper than 64";

    if (! a.hasTagName (b.getTagName()))
        return path + ": element " + a.getTagName() + " then " + b.getTagName();

    if (a.isTextElement() || b.isTextElement())
        return a.getText() == b.getText() ? juce::String() : path + ": text differs";

    const auto listA = FuzzMutator::attributesOf (a), listB = FuzzMutator::attributesOf (b);
    // Looking values up by name keeps the order of the attributes from counting as a difference.
    std::unordered_map<juce::String, juce::String, StringHash> inA, inB;

    for (const auto& [name, value] : listA)
        inA.emplace (name, value);

    for (const auto& [name, value] : listB)
        inB.emplace (name, value);

    for (const auto& [name, va] : listA)
    {
        if (ignored.contains (name))
            continue;

        const auto found = inB.find (name);

        if (found == inB.end())
            return path + " @" + name + ": " + va.substring (0, 40) + " then missing";

        if (va != found->second)
            return path + " @" + name + ": " + va.substring (0, 40) + " then " + found->second.substring (0, 40);
    }

    // Names present on both sides were compared in the loop above, so only those found in b alone
    // are left.
    for (const auto& [name, vb] : listB)
        if (! ignored.contains (name) && inA.count (name) == 0)
            return path + " @" + name + ": missing then " + vb.substring (0, 40);

    const int na = a.getNumChildElements(), nb = b.getNumChildElements();

    // Shared children come before the count: with 3 and 4 children, a mismatch inside the second
    // one is reported rather than the differing totals.
    for (int i = 0; i < juce::jmin (na, nb); ++i)
    {
        const auto d = differenceAt (*a.getChildElement (i), *b.getChildElement (i), ignored, path, depth + 1);

        if (d.isNotEmpty())
            return d;
    }

    if (na != nb)
        return path + ": " + juce::String (na) + " children then " + juce::String (nb);

    return {};
}
} // namespace

// "mpe12" gives "mpe#": the 1 adds the sign and sets inDigits, so the 2 adds nothing.
juce::String FuzzChecks::digitsAsOne (const juce::String& text)
{
    juce::String result;
    bool inDigits = false;

    for (auto c : text)
    {
        const bool digit = juce::CharacterFunctions::isDigit (c);

        if (! digit)
            result += c;
        else if (! inDigits)
            result += "#";

        inDigits = digit;
    }

    return result;
}

// Tests which characters occur, not their order: "-1.5e3" passes, "nan" and "inf" fail on their
// letters, and a lone "-" fails for want of a digit.
bool FuzzChecks::looksNumeric (const juce::String& text)
{
    const auto t = text.trim();
    return t.isNotEmpty() && t.containsOnly ("0123456789+-.eE") && t.containsAnyOf ("0123456789");
}

void FuzzChecks::parameters (Qmpelorin2AudioProcessor& processor, juce::StringArray& faults)
{
    const auto& catalogue = processor.getCatalogue();
    auto& state = processor.getValueTreeState();

    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        const auto id = catalogue.getParamID (i);
        auto* parameter = state.getParameter (id);

        if (parameter == nullptr)
        {
            faults.add ("parameter: " + id + " missing");
            continue;
        }

        const float normalised = parameter->getValue();
        const float plain = state.getRawParameterValue (id)->load();
        const auto range = parameter->getNormalisableRange();

        // The normalised value must lie in 0..1 exactly; only the plain one gets the slack of
        // withinRange.
        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            faults.add ("parameter: " + id + " normalised " + juce::String (normalised));

        if (! std::isfinite (plain) || ! withinRange (plain, range))
            faults.add ("parameter: " + id + " = " + juce::String (plain) + " outside " + juce::String (range.start) + ".."
                        + juce::String (range.end));
    }
}

// Input arrives in blocks 0 and 2 only, so blocks 1 and 3 show what the processor sends by itself
// after the key presses and after the releases.
void FuzzChecks::playBlocks (Qmpelorin2AudioProcessor& processor, juce::StringArray& faults)
{
    PlayingHead head;
    processor.setPlayHead (&head);

    if (processor.lastPreparedBlockLength != blockSize)
        processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        // processBlock gets input and leaves output in the same buffer, so without this the output
        // of one block would be the input of the next.
        midi.clear();

        // The factor 37 is odd, so cc * 37 % 128 gives the 128 controllers 128 different values: 0
        // gets 0, 1 gets 37, 4 gets 20.
        if (block == 0)
        {
            // Every controller once (mapped ones move parameters), and keys across the note
            // map's ranges (transpose, snapshot and trigger keys).
            for (int cc = 0; cc < 128; ++cc)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, (cc * 37) % 128), cc % blockSize);

            for (int key : { 24, 36, 41, 48, 55, 60, 67, 72, 96 })
                midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), key);
        }
        else if (block == 2)
        {
            // Each release sits at the same sample as its press two blocks earlier, so a key is
            // held for 1024 samples.
            for (int key : { 24, 36, 41, 48, 55, 60, 67, 72, 96 })
                midi.addEvent (juce::MidiMessage::noteOff (1, key), key);
        }

        // The input is silent, so a sample other than zero afterwards came from the processor.
        audio.clear();
        processor.processBlock (audio, midi);
        checkMidi (midi, block, faults);

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            if (audio.getMagnitude (ch, 0, blockSize) != 0.0f)
                faults.add ("audio: output not silent in block " + juce::String (block));

        head.samples += blockSize;
    }

    // head is a local object, so the processor must let go of it before this returns.
    processor.setPlayHead (nullptr);
}

// One numeric value is enough to mark a place for all elements whose names differ only in digits.
// The order of the walk does not matter, as the result is a set.
std::set<juce::String> FuzzChecks::numericPlaces (const juce::XmlElement& valid)
{
    std::set<juce::String> places;
    std::vector<std::pair<const juce::XmlElement*, juce::String>> todo { { &valid, placeOf (valid, {}) } };

    while (! todo.empty())
    {
        // Copied rather than referenced, because pop_back destroys the entry.
        const auto [e, path] = todo.back();
        todo.pop_back();

        for (const auto& [name, value] : FuzzMutator::attributesOf (*e))
            if (looksNumeric (value))
                places.insert (path + "@" + name);

        for (const auto* child : e->getChildIterator())
            if (! child->isTextElement())
                todo.emplace_back (child, placeOf (*child, path));
    }

    return places;
}

// Walks with a list of its own instead of recursion, carrying the depth along with each element.
void FuzzChecks::savedValues (const juce::XmlElement& saved, const QmMidiFX_ParamProfile& catalogue,
                              const std::set<juce::String>& numericPlaces, juce::StringArray& faults)
{
    std::vector<std::tuple<const juce::XmlElement*, juce::String, int>> todo { { &saved, placeOf (saved, {}), 0 } };

    while (! todo.empty())
    {
        const auto [e, path, depth] = todo.back();
        todo.pop_back();

        // One line stands for the whole document here, and the elements still waiting are not
        // checked.
        if (depth > 64)
        {
            faults.add ("saved: nested deeper than 64");
            return;
        }

        for (const auto& [name, text] : FuzzMutator::attributesOf (*e))
        {
            if (numericPlaces.count (path + "@" + name) == 0)
                continue;

            // A negative index means that the attribute is not named after a parameter; such a
            // value only has to be a finite number.
            const int index = catalogue.getParamIndexFromString (name);

            if (! looksNumeric (text) || ! std::isfinite (text.getDoubleValue()))
                faults.add ("saved: " + path + "@" + name + " = \"" + text.substring (0, 30) + "\"");
            else if (index >= 0 && ! withinRange (text.getDoubleValue(), catalogue.getValRange (index)))
                faults.add ("saved: " + path + "@" + name + " = " + text + " outside " + juce::String (catalogue.getMinVal (index))
                            + ".." + juce::String (catalogue.getMaxVal (index)));
        }

        for (const auto* child : e->getChildIterator())
            if (! child->isTextElement())
                todo.emplace_back (child, placeOf (*child, path), depth + 1);
    }
}

juce::String FuzzChecks::difference (const juce::XmlElement& a, const juce::XmlElement& b, const juce::StringArray& ignored)
{
    return differenceAt (a, b, ignored, {}, 0);
}
