// Draws a processor's real editor off-screen into PNG files: the whole editor or one panel,
// for any colour mode, size and bottom state (see --help). Its defaults draw what a new
// instance shows, as a host's window shows it. It runs with a temporary HOME of its own, so no
// user's settings are read or written.
#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "tools/picture/PictureAxes.h"
#include "tools/picture/PictureEditor.h"
#include "tools/picture/PicturePanels.h"
#include "tools/picture/PictureTexts.h"
#include "tools/QmToolCommandLine.h"

#include "SameLayout.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
// Filled by parse() and read by everything after it. Once parse() has returned true, values holds
// a non-empty list for each axis in pictureAxes(), which allShots() relies on.
struct Options
{
    // After parse() this may hold {name} placeholders the user never typed; fileFor() replaces
    // them for each shot.
    juce::String outPattern;
    std::map<juce::String, juce::StringArray> values;
    bool probe = false;
    juce::Point<int> probeAt;
    juce::String compareWith;
    juce::String texts;
};

// Returns the exit code, so a caller can report and leave in one statement: return fail (...).
int fail (const juce::String& message)
{
    std::cerr << "qm_picture_tool: " << message << std::endl;
    return 1;
}

// The axes' lines are built from pictureAxes(), so a new axis lists itself here; --out, --probe,
// --compare and --texts are written by hand and must be kept in step with isOption() and parse().
void printHelp (std::ostream& out)
{
    out << "usage: qm_picture_tool --out PATH.png [options]\n"
           "  --out PATH.png   where to write; {name} in the path stands for the value of option --name,\n"
           "                   and an option given several values adds -{name} itself when missing\n";

    for (const auto& axis : pictureAxes())
    {
        if (axis.wholeText)
            out << "  --" << axis.name << " TEXT   " << axis.help << "\n";
        else
            out << "  --" << axis.name << " V[,V...]|all   " << axis.help << " (default " << axis.defaultValue
                << "; all: " << axis.allValues.joinIntoString (",") << ")\n";
    }

    out << "  --probe X,Y      after writing, read each file back and print its size and the pixel at X,Y\n"
           "  --compare FILE   after writing, compare each picture with FILE (a screenshot of the editor in a\n"
           "                   host's window, say): same size and at most 3 % of the pixels different\n"
           "  --texts all|faults  list the texts drawn (as glyphs or as paths): where, the colour of their\n"
           "                   glyphs' pixels, of the ground right under them and the contrast of the two;\n"
           "                   faults: only enabled ones below 3:1, those cut by their area (a message's\n"
           "                   coloured box) or by the editor's edge and those overlapping; a text\n"
           "                   something is drawn over is named as such, not counted\n";
}

// The pointer refers to an element inside pictureAxes(), so it holds only as long as that list
// stays alive and unchanged. Null means the name is no axis, which is also the answer for out,
// probe, texts and compare.
const PictureAxis* findAxis (const juce::String& name)
{
    for (const auto& axis : pictureAxes())
        if (axis.name == name)
            return &axis;

    return nullptr;
}

// Whether the tool has an option of this name (without its "--"); every one takes a value.
bool isOption (const juce::String& name)
{
    return findAxis (name) != nullptr || name == "out" || name == "probe" || name == "texts" || name == "compare";
}

// Reads the arguments as pairs of option and value, then checks what needs the whole command line,
// then fills in defaults. On false, error holds the one line to show and options may be half
// filled. An option given twice keeps its last value.
bool parse (int argc, char** argv, Options& options, juce::String& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const auto arg = juce::String::fromUTF8 (argv[i]);

        if (! arg.startsWith ("--"))
        {
            error = "unexpected argument " + arg.quoted() + "; options start with --";
            return false;
        }

        const auto name = arg.substring (2);
        const auto* axis = findAxis (name);

        // Past this check, a null axis can only mean one of the four options handled by name
        // below, so the final branches may use axis without testing it.
        if (! isOption (name))
        {
            error = "unknown option " + arg + "; --help lists every option";
            return false;
        }

        if (i + 1 >= argc)
        {
            error = arg + " needs a value" + (axis != nullptr && ! axis->wholeText ? ": " + axis->acceptedValues() : juce::String());
            return false;
        }

        // Takes the next argument whatever it looks like, so a value may itself start with "--".
        const auto value = juce::String::fromUTF8 (argv[++i]);

        if (name == "out")
        {
            options.outPattern = value;
        }
        else if (name == "probe")
        {
            const auto x = value.upToFirstOccurrenceOf (",", false, false);
            const auto y = value.fromFirstOccurrenceOf (",", false, false);

            // Digits only, so signs and spaces are refused. Without a comma, "12" leaves y empty;
            // with two, "1,2,3" gives y = "2,3", which fails on its comma.
            if (! x.containsOnly ("0123456789") || ! y.containsOnly ("0123456789") || x.isEmpty() || y.isEmpty())
            {
                error = "--probe takes two whole numbers as X,Y, not " + value.quoted();
                return false;
            }

            options.probe = true;
            options.probeAt = { x.getIntValue(), y.getIntValue() };
        }
        else if (name == "texts")
        {
            if (value != "all" && value != "faults")
            {
                error = "--texts takes all or faults, not " + value.quoted();
                return false;
            }

            options.texts = value;
        }
        else if (name == "compare")
        {
            options.compareWith = value;
        }
        else if (axis->wholeText)
        {
            // Kept in one piece, so commas in the text do not split it. An empty text still counts
            // as given, because the list then has one element and the default is not added.
            options.values[name] = juce::StringArray (value);
        }
        else
        {
            juce::StringArray list;

            for (const auto& v : juce::StringArray::fromTokens (value, ",", {}))
            {
                // "all" can stand among other values; the values it repeats are dropped after the
                // loop.
                if (v.trim() == "all")
                {
                    list.addArray (axis->allValues);
                    continue;
                }

                const auto normalised = axis->normalise (v);

                if (normalised.isEmpty())
                {
                    error = arg + " takes " + axis->acceptedValues() + ", not " + v.quoted();
                    return false;
                }

                list.add (normalised);
            }

            // The first of equal values stays, so the order given is kept. Without this, "a,a"
            // would count as two values, add a placeholder to the path and draw the same picture
            // twice.
            list.removeDuplicates (false);
            options.values[name] = list;
        }
    }

    if (options.outPattern.isEmpty())
    {
        error = "--out PATH.png is required; --help lists every option";
        return false;
    }

    if (! options.outPattern.endsWithIgnoreCase (".png"))
    {
        error = "--out takes a path ending in .png, not " + options.outPattern.quoted();
        return false;
    }

    // Needs the whole command line, since --panel may come after --texts. When --panel was not
    // given, [] yields an empty list and the loop does nothing.
    if (options.texts.isNotEmpty())
    {
        for (const auto& panel : options.values["panel"])
        {
            if (findPicturePanel (panel)->drawApart != nullptr)
            {
                error = "--texts measures the texts in the editor's window; --panel " + panel + " is drawn apart from it";
                return false;
            }
        }
    }

    // Runs last, so that a list still empty here means the option was not given or named no value.
    for (const auto& axis : pictureAxes())
    {
        auto& list = options.values[axis.name];

        if (list.isEmpty())
            list.add (axis.defaultValue);

        // Several pictures must not share one file.
        const auto placeholder = "{" + axis.name + "}";

        // The four characters dropped are the ".png" checked above, in whatever case. With two
        // panels, "out.png" becomes "out-{panel}.png"; a second axis with several values adds its
        // own placeholder behind that.
        if (list.size() > 1 && ! options.outPattern.contains (placeholder))
            options.outPattern = options.outPattern.dropLastCharacters (4) + "-" + placeholder + ".png";
    }

    return true;
}

// Builds every combination of the axes' values, one axis at a time: two values on one axis and
// three on another give six shots, with the last axis changing fastest.
std::vector<PictureShot> allShots (const Options& options)
{
    // Starts with one empty shot, not with none: each round multiplies what is there, and zero
    // shots would stay zero.
    std::vector<PictureShot> shots { PictureShot {} };

    for (const auto& axis : pictureAxes())
    {
        std::vector<PictureShot> next;

        for (const auto& shot : shots)
        {
            for (const auto& v : options.values.at (axis.name))
            {
                auto s = shot;
                s[axis.name] = v;
                next.push_back (s);
            }
        }

        shots = std::move (next);
    }

    return shots;
}

// An absolute path is used as it is, a relative one starts at the working directory. Placeholders
// of axes with a single value are replaced too.
juce::File fileFor (const Options& options, const PictureShot& shot)
{
    auto path = options.outPattern;

    for (const auto& [name, value] : shot)
        path = path.replace ("{" + name + "}", value);

    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Opens a fresh processor's editor as the shot asks and draws it; with texts, also lists the
// texts drawn (all of them, or those that read badly or do not fit).
juce::Image draw (const PictureShot& shot, const juce::String& texts, int& numFaults, juce::String& error)
{
    // Made anew for each shot and destroyed on return, so no editor state carries over from one
    // picture to the next. An invalid image tells the caller that drawing failed.
    PictureEditor opened (shot);

    if (opened.editor() == nullptr)
    {
        error = "the processor made no editor";
        return {};
    }

    if (opened.panel() == nullptr)
    {
        error = "no " + shot.at ("panel") + " in this editor";
        return {};
    }

    auto image = opened.draw();

    if (texts.isNotEmpty())
    {
        const auto found = findPictureTexts (*opened.editor(), *opened.panel(), opened.area(), image);

        for (const auto& t : found)
        {
            const auto over = t.overBy.isNotEmpty() ? t.overBy : juce::String ("another");

            // A covered text never counts as a fault; it is only mentioned when all texts are
            // asked for.
            if (t.isCovered())
            {
                if (texts == "all")
                    std::cout << "text " << t.describe() << " (hidden under " << over << ")\n";

                continue;
            }

            // Gets the whole list, because overlapping can only be judged against the other texts.
            const auto faults = t.faults (found);
            const bool readsBadly = t.readsBadlyUnderAnother();
            const auto note = t.underAnother ? " (drawn over by " + over + (readsBadly ? ": not counted)" : ")") : juce::String();

            // With "faults", a text that reads badly under another is still printed, though that
            // alone does not raise the count.
            if (texts == "all" || ! faults.isEmpty() || readsBadly)
                std::cout << "text " << t.describe() << (faults.isEmpty() ? "" : " [" + faults.joinIntoString (", ") + "]")
                          << (t.enabled ? "" : " (disabled)") << note << "\n";

            // Counts texts, not faults: one that is both cut and overlapping adds 1.
            numFaults += faults.isEmpty() ? 0 : 1;
        }
    }

    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an older picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // The flush comes before the status is read, since a write error on bytes still in the buffer
    // would otherwise show up only after this function had answered.
    return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
}

// Draws every shot; a picture that differs from --compare's file fails the run once all are
// drawn and compared.
int run (const Options& options)
{
    int numFaults = 0;
    int result = 0;

    for (const auto& shot : allShots (options))
    {
        juce::String error;
        const auto image = draw (shot, options.texts, numFaults, error);
        const auto file = fileFor (options, shot);

        // Ends the whole run; pictures already written stay on disk.
        if (! image.isValid())
            return fail (error.isNotEmpty() ? error : "nothing drawn");

        if (! writePng (image, file))
            return fail ("could not write " + file.getFullPathName());

        std::cout << "wrote " << file.getFullPathName() << "\n";

        if (options.probe)
        {
            // Reads the file instead of using the image in memory, so the size and pixel printed
            // are what the PNG really holds.
            const auto back = juce::ImageFileFormat::loadFrom (file);

            if (! back.isValid())
                return fail ("could not read back " + file.getFullPathName());

            std::cout << "size " << back.getWidth() << "x" << back.getHeight() << "\n";

            // The right and bottom edges lie outside: in a picture 100 wide, x runs from 0 to 99.
            if (back.getBounds().contains (options.probeAt))
                std::cout << "pixel " << options.probeAt.x << "," << options.probeAt.y << " "
                          << back.getPixelAt (options.probeAt.x, options.probeAt.y).toDisplayString (true) << "\n";
            else
                return fail ("the probe lies outside the picture");
        }

        if (options.compareWith.isNotEmpty())
        {
            const auto other = juce::File::getCurrentWorkingDirectory().getChildFile (options.compareWith);
            const auto shown = juce::ImageFileFormat::loadFrom (other);

            if (! shown.isValid())
                return fail ("could not read " + other.getFullPathName());

            // A fraction, not a percentage: 0.0125 is printed as 1.25 %. A share exactly at the
            // limit still passes.
            const double share = qmtest::SameLayout::differingShare (image, shown);
            const bool same = share <= qmtest::SameLayout::maxDifferingShare;
            std::cout << (same ? "same layout as " : "other layout than ") << other.getFileName() << ": "
                      << juce::String (100.0 * share, 2) << " % of the pixels differ\n";

            if (! same)
                result = 1;
        }
    }

    // The total over all shots. It is only printed; text faults leave the exit code as it is.
    if (options.texts.isNotEmpty())
        std::cout << numFaults << (numFaults == 1 ? " text" : " texts") << " with faults\n";

    return result;
}
} // namespace

int main (int argc, char** argv)
{
    // Every option takes one value, which may be any text ("-h" as a preset's name).
    const QmToolCommandLine commandLine ("qm_picture_tool", printHelp,
                                         [] (std::string_view arg)
                                         {
                                             // Answers how many arguments after this one are its
                                             // value, so that a "-h" following a known option is
                                             // not taken for a call for help.
                                             const auto text = juce::String (std::string (arg));
                                             return text.startsWith ("--") && isOption (text.substring (2)) ? 1 : 0;
                                         });

    // Has to come before parse(), which would refuse a lone --help for lack of --out.
    if (const auto helped = commandLine.answerHelp (argc, argv))
        return *helped;

    Options options;
    juce::String error;

    // One line that names what is wrong; --help prints the rest.
    if (! parse (argc, argv, options, error))
        return commandLine.refuse (error.toStdString());

    // A HOME of its own before anything reads settings, holding the takes folder too;
    // removed at the end.
    auto home = juce::File::createTempFile ("qm-picture-home");
    // createTempFile() only picks an unused name; the folder does not exist until this call.
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // These two name folders without regard to HOME, so left set they would still lead to the
    // user's own.
    unsetenv ("XDG_RUNTIME_DIR");
    unsetenv ("XDG_CACHE_HOME");

    int result = 0;
    {
        // The inner scope shuts JUCE down before the temporary HOME is deleted, so anything still
        // using that folder during shutdown finds it there.
        juce::ScopedJuceInitialiser_GUI juce;
        result = run (options);
    }

    home.deleteRecursively();
    return result;
}
