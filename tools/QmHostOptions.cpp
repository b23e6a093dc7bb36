/*
 * Turns the command line into an Options struct and writes the usage text, both from one static
 * table of entries. An entry couples a name and a set of modes with a Value, whose read function
 * checks a text and stores it through a member pointer. parse walks the arguments once and stores
 * values as it meets them, so a refusal can leave options partly filled. Whether an option fits
 * the mode is judged after that walk, because the option that picks the mode may come last.
 */
#include "tools/QmHostOptions.h"
#include "tools/QmToolCommandLine.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <vector>

namespace QmHostOptions
{
namespace
{
using Modes = unsigned;

// One bit per mode, so that a set of modes fits in an unsigned: play is 1, bench is 8, and play |
// bench is 9.
constexpr Modes bit (Mode m) { return 1u << (unsigned) m; }

constexpr Modes play = bit (Mode::play);
constexpr Modes parameter = bit (Mode::parameter);
constexpr Modes window = bit (Mode::window);
constexpr Modes bench = bit (Mode::bench);
constexpr Modes benchEditor = bit (Mode::benchEditor);

const char* modeName (Mode m)
{
    switch (m)
    {
        case Mode::play:        return "playing";
        case Mode::parameter:   return "--param";
        case Mode::window:      return "--window";
        case Mode::bench:       return "--bench";
        case Mode::benchEditor: return "--bench-editor";
    }

    // Reached only for a value that is none of the enumerators; the switch has no default case, so
    // a compiler can warn when a new mode lacks a name.
    return "";
}

juce::String modeNames (Modes modes)
{
    juce::StringArray names;

    // The modes are spelled out here and again in usage(), so a new one has to be added to both
    // lists. The set play | bench | benchEditor reads "playing, --bench, --bench-editor".
    for (auto m : { Mode::play, Mode::parameter, Mode::window, Mode::bench, Mode::benchEditor })
        if ((modes & bit (m)) != 0)
            names.add (modeName (m));

    return names.joinIntoString (", ");
}

// How an option reads its value: false for a value it does not take. expects says what it
// takes, for the usage and for the message about a bad value.
struct Value
{
    // Also decides the parsing: with an empty form, parse leaves the next argument alone and
    // commandLine() reports that no value follows.
    juce::String form;       // as the usage writes it: "N", "WxH"; empty for a switch
    juce::String expects;    // "a whole number from 1 to 10000"
    // For a switch it is called with an empty text and its result is not looked at.
    std::function<bool (const juce::String&, Options&)> read;
};

std::optional<long long> wholeNumberIn (const juce::String& text, long long lo, long long hi)
{
    return QmToolCommandLine::wholeNumber (text.toStdString(), lo, hi);
}

// Reads into whichever int member the pointer names. The lambda captures by value because it is
// kept in the table long after this call has returned.
Value wholeNumber (int Options::* field, int lo, int hi, const char* form = "N")
{
    return { form, "a whole number from " + juce::String (lo) + " to " + juce::String (hi),
             [=] (const juce::String& s, Options& o)
             {
                 const auto n = wholeNumberIn (s, lo, hi);

                 // A refused text leaves the field at its default. The cast to int relies on lo
                 // and hi being ints themselves.
                 if (n.has_value())
                     o.*field = (int) *n;

                 return n.has_value();
             } };
}

Value number (double Options::* field, double lo, double hi, const char* form)
{
    return { form, "a number from " + juce::String (lo) + " to " + juce::String (hi),
             [=] (const juce::String& s, Options& o)
             {
                 // Kept in a local because strtod returns end as a pointer into this buffer, and
                 // the check below still compares against it.
                 const auto utf8 = s.toStdString();
                 char* end = nullptr;
                 const double v = std::strtod (utf8.c_str(), &end);

                 // Requiring end to be the end of the text refuses "120x", where strtod stops
                 // after the 0. An empty text would pass that comparison, hence its own test, and
                 // a NaN would pass both range comparisons, hence isfinite.
                 if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (v) || v < lo || v > hi)
                     return false;

                 o.*field = v;
                 return true;
             } };
}

Value text (juce::String Options::* field, const char* form, const char* expects)
{
    return { form, expects, [=] (const juce::String& s, Options& o)
             {
                 // Stored before the check, so an empty text overwrites the field too; parse gives
                 // up at that point.
                 o.*field = s;
                 return s.isNotEmpty();
             } };
}

Value texts (juce::StringArray Options::* field, const char* form)
{
    // Unlike text(), this takes an empty text as well. It appends, so repeated options keep the
    // order of the command line.
    return { form, "a text", [=] (const juce::String& s, Options& o)
             {
                 (o.*field).add (s);
                 return true;
             } };
}

Value flag (bool Options::* field)
{
    // The two empty strings are what make the option a switch; reading it can only set the field
    // to true.
    return { {}, {}, [=] (const juce::String&, Options& o)
             {
                 o.*field = true;
                 return true;
             } };
}

Value selectsMode()
{
    // Nothing to store: parse takes the mode from the entry's selects member.
    return { {}, {}, [] (const juce::String&, Options&) { return true; } };
}

// Two whole numbers joined by a separator, each in lo..hi.
Value pair (const char* form, const char* separator, int lo, int hi,
            std::function<void (Options&, int, int)> store)
{
    return { form, "two whole numbers from " + juce::String (lo) + " to " + juce::String (hi) + ", as " + form,
             [=] (const juce::String& s, Options& o)
             {
                 // The split is at the first separator: "800x600" gives "800" and "600", while
                 // "800x600x2" leaves "600x2" for the second number check.
                 const auto first = wholeNumberIn (s.upToFirstOccurrenceOf (separator, false, false), lo, hi);
                 const auto second = wholeNumberIn (s.fromFirstOccurrenceOf (separator, false, false), lo, hi);

                 // Nothing is stored until both halves have passed, so a bad second number cannot
                 // leave half a size or point behind.
                 if (! s.contains (separator) || ! first.has_value() || ! second.has_value())
                     return false;

                 store (o, (int) *first, (int) *second);
                 return true;
             } };
}

// The rows of table() fill these members by position, so their order here and there must match.
struct Entry
{
    // Complete with its dashes. It points to a string literal, which lets parse keep the pointer
    // for a later message.
    const char* name;
    // An entry that selects a mode must also hold that mode's bit, or parse would refuse it in its
    // own mode.
    Modes modes;                   // where it applies
    std::optional<Mode> selects;   // the mode it picks, if it picks one
    bool repeatable;
    Value value;
    const char* help;
};

// One entry per option; the usage is written from this table.
const std::vector<Entry>& table()
{
    // Built on the first call and constant from then on, so the pointers find() hands out stay
    // valid and can stand for the option's identity. The order of the rows is the order of the
    // usage within a mode.
    static const std::vector<Entry> entries {
        { "--bars", play, {}, false, wholeNumber (&Options::bars, 1, 10000),
          "bars to play (default 4)" },
        { "--bpm", play, {}, false, number (&Options::bpm, 1.0, 999.0, "BPM"),
          "tempo of the transport (default 120)" },
        { "--rate", play | bench | benchEditor, {}, false, number (&Options::sampleRate, 8000.0, 768000.0, "HZ"),
          "sample rate (default 48000)" },
        { "--block", play | bench | benchEditor, {}, false, wholeNumber (&Options::blockSize, 1, 65536),
          "samples per block (default 512)" },

        { "--announce", play, {}, false, wholeNumber (&Options::announcedBlockSize, 1, 65536),
          "block size announced to the plug-in before playing; the blocks may be longer (default: --block)" },
        { "--thru", play, {}, false, flag (&Options::thru),
          "switches the plug-in's MIDI thru on before playing" },
        { "--notes", play, {}, false, wholeNumber (&Options::notesPerBlock, 0, 4000),
          "note pairs sent to the plug-in in every block, on channels 2 to 15, each up to a block long, as many as fit in 2048 events a block (default 0)" },
        { "--outside", play, {}, false, flag (&Options::outsideEvents),
          "every block also sends a note-on before its first sample and its note-off after its last" },
        { "--zero-calls", play, {}, false, flag (&Options::zeroCalls),
          "a process call of 0 samples before every block, with a note-on or note-off of its own" },
        { "--stop", play, {}, false, wholeNumber (&Options::stopBar, 1, 9999),
          "the transport stops after this many bars (below --bars); the input goes on to the end" },
        { "--quiet", play, {}, false, flag (&Options::quiet),
          "no midi lines, only the summary" },

        { "--param", parameter, Mode::parameter, false,
          text (&Options::parameter, "NAME|ID|INDEX", "a parameter's display name, identifier or 0-based index"),
          "shows one parameter as the host sees it instead of playing" },
        { "--text", parameter, {}, true, texts (&Options::typedTexts, "TEXT"),
          "a text typed into the parameter; shows the value it reads as (repeatable)" },

        { "--window", window, Mode::window, false,
          text (&Options::windowPicture, "PICTURE.png", "the PNG file to write"),
          "opens the editor in a window and writes what the X server shows as a PNG" },
        { "--size", window, {}, false,
          pair ("WxH", "x", 100, 16384, [] (Options& o, int w, int h) { o.windowWidth = w; o.windowHeight = h; }),
          "size the host resizes the editor to after it has painted (default 1710x975)" },
        { "--click", window, {}, false,
          pair ("X,Y", ",", 0, 16384, [] (Options& o, int x, int y) { o.click = juce::Point<int> (x, y); }),
          "a point of the editor at its opening size, clicked with the X pointer before the resize" },
        { "--walk", window, {}, false, text (&Options::walk, "FILE", "a walk file"),
          "a walk through the editor instead of the click (tools/QmHostWalk.h): clicks, drags and keys with the X pointer and keyboard while the host's audio thread plays, the plug-in's parameters checked after each step" },
        { "--home", window, {}, false, text (&Options::home, "FOLDER", "a folder"),
          "the plug-in's home folder, for a prepared settings file (default: a new temporary folder, removed at the end, so the editor opens at a new instance's size, 1140x650, and no user's settings are read or written)" },

        { "--bench", bench, Mode::bench, false, selectsMode(),
          "times the host's calls through the VST3 wrapper and prints JSON" },
        { "--runs", bench, {}, false, wholeNumber (&Options::benchRuns, 1, 1000),
          "instantiations, state loads and editor opens to time (default 7)" },
        { "--blocks", bench, {}, false, wholeNumber (&Options::benchBlocks, 1, 1000000),
          "blocks to time per configuration (default 4000)" },
        { "--full-state", bench, {}, false,
          text (&Options::fullState, "FILE", "a state file the plug-in wrote"),
          "the state the timed loads load (default: tests/data/state/full.state)" },
        { "--default-state", bench, {}, false,
          text (&Options::defaultState, "FILE", "a state file the plug-in wrote"),
          "the state loaded between the timed loads (default: tests/data/state/default.state)" },
        { "--bench-editor", benchEditor, Mode::benchEditor, false, selectsMode(),
          "one cold editor open and close, in the child processes --bench starts" },
    };

    return entries;
}

const Entry* find (const juce::String& name)
{
    // The whole name has to match: "--bench" does not find "--bench-editor", and "--bars=4" finds
    // nothing.
    for (const auto& e : table())
        if (name == e.name)
            return &e;

    return nullptr;
}

const QmToolCommandLine& commandLine()
{
    // The second callback tells how many arguments follow an option: 1 for "--bars", 0 for
    // "--quiet" or a text not in the table. It goes by the form, as parse does, so both agree on
    // which arguments are values. The view is copied into a std::string first because a
    // string_view need not end in a null.
    static const QmToolCommandLine line ("qm_headless_host", [] (std::ostream& out) { out << usage(); },
                                         [] (std::string_view arg)
                                         {
                                             const auto* entry = find (juce::String (std::string (arg)));
                                             return entry != nullptr && entry->value.form.isNotEmpty() ? 1 : 0;
                                         });
    return line;
}

int bad (const juce::String& message)
{
    // The exit code comes back as the result, so parse can report an error and leave in one return
    // statement.
    return commandLine().refuse (message.toStdString(), "(qm_headless_host --help lists the options)");
}
} // namespace

juce::String usage()
{
    juce::String text;
    text << "usage: qm_headless_host <bundle.vst3> [options]\n"
         << "Loads the bundle without a window, prints what it reports about itself and plays it,\n"
         << "printing every MIDI event it sends; one of --param, --window and --bench does something\n"
         << "else instead. Exit code 0 on success, 1 when the bundle or a file fails, 2 for a bad\n"
         << "command line; --help prints this.\n";

    const auto line = [&text] (const Entry& e)
    {
        juce::String head ("  ");
        head << e.name;

        if (e.value.form.isNotEmpty())
            head << " " << e.value.form;

        // Pads to 26 columns without cutting. The longest head, "  --param NAME|ID|INDEX", has 23
        // characters; one of 26 or more would run straight into its help text.
        text << head.paddedRight (' ', 26) << e.help;

        if (e.value.form.isNotEmpty())
            text << " [" << e.value.expects << "]";

        text << "\n";
    };

    // Two passes over the table per mode put the option that selects the mode first, then those
    // that merely apply to it. An option of several modes is listed under each, so --rate appears
    // three times.
    for (auto mode : { Mode::play, Mode::parameter, Mode::window, Mode::bench, Mode::benchEditor })
    {
        text << "\n";

        if (mode == Mode::play)
            text << "playing (no mode option):\n";

        for (const auto& e : table())
            if (e.selects == mode)
                line (e);

        for (const auto& e : table())
            if (! e.selects.has_value() && (e.modes & bit (mode)) != 0)
                line (e);
    }

    return text;
}

std::optional<int> parse (int argc, const char* const* argv, Options& options)
{
    // Set before any argument is read, so that --full-state and --default-state can replace them.
    // The paths are joined as adjacent literals, which needs QM_SOURCE_DIR to be a string literal.
    options.fullState = QM_SOURCE_DIR "/tests/data/state/full.state";
    options.defaultState = QM_SOURCE_DIR "/tests/data/state/default.state";

    // The options met so far, both to spot a second use and to check their modes once the mode is
    // known.
    std::vector<const Entry*> given;
    std::optional<Mode> selected;
    const char* selectedBy = nullptr;

    // Asked for help, the host helps, whatever else the line holds.
    if (const auto helped = commandLine().answerHelp (argc, argv))
        return helped;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        // Whatever lacks a leading dash is taken as the bundle, and so is a lone "-". An empty
        // argument lands here too but leaves bundle empty, so on its own it ends in "no bundle
        // given".
        if (! arg.startsWith ("-") || arg == "-")
        {
            if (options.bundle.isNotEmpty())
                return bad ("one bundle only: " + options.bundle.quoted() + " and " + arg.quoted() + " given");

            options.bundle = arg;
            continue;
        }

        const auto* entry = find (arg);

        if (entry == nullptr)
            return bad ("unknown option " + arg);

        // Compares entry addresses, which works because each option has exactly one row in the
        // static table.
        if (! entry->repeatable && std::find (given.begin(), given.end(), entry) != given.end())
            return bad (arg + " given twice");

        if (entry->value.form.isNotEmpty())
        {
            if (i + 1 >= argc)
                return bad (arg + " needs " + entry->value.form + ": " + entry->value.expects);

            // Takes the next argument whatever it looks like and steps over it, so it is not read
            // again as an option or bundle. In "--bars --quiet" the text "--quiet" is therefore
            // reported as a bad number.
            const juce::String value (argv[++i]);

            if (! entry->value.read (value, options))
                return bad (arg + " takes " + entry->value.expects + ", not " + value.quoted());
        }
        else
        {
            entry->value.read ({}, options);
        }

        if (entry->selects.has_value())
        {
            // Catches two different modes, such as --window with --bench; the same mode option
            // repeated has already been refused as given twice.
            if (selected.has_value() && *selected != *entry->selects)
                return bad (juce::String (selectedBy) + " and " + arg + " are modes of their own: give one");

            selected = entry->selects;
            selectedBy = entry->name;
        }

        given.push_back (entry);
    }

    options.mode = selected.value_or (Mode::play);

    // Has to wait for the end of the loop: "--size 800x600 --window p.png" is as good as the
    // reverse order, while "--bars 8 --bench" is refused because --bars holds only the play bit.
    for (const auto* entry : given)
        if ((entry->modes & bit (options.mode)) == 0)
            return bad (juce::String (entry->name) + " applies to " + modeNames (entry->modes) + ", not to "
                        + modeName (options.mode));

    if (options.bundle.isEmpty())
        return bad ("no bundle given");

    // Without --stop the value is 0 and bars is at least 1, so the test passes. With the default 4
    // bars, --stop 3 is accepted and --stop 4 is refused.
    if (options.stopBar >= options.bars)
        return bad ("--stop takes a bar below --bars (" + juce::String (options.bars) + "), not "
                    + juce::String (options.stopBar).quoted());

    return std::nullopt;
}
} // namespace QmHostOptions
