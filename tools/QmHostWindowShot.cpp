#include "tools/QmHostWindowShot.h"

#include "tools/QmHostAudioThread.h"
#include "tools/QmHostWalk.h"

#include "BareXServer.h"
#include "ScreenGrab.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <string>

namespace QmHostWindowShot
{
namespace
{
// Each look grabs the whole window from the X server; looking less often leaves the plug-in's
// own event handling more of the loop.
constexpr int pollMs = 200;
// The plug-in's events are served by this loop too, after the host's own messages: a look that
// takes longer than the poll (a sanitizer build) would keep the loop busy with looks alone, and
// the plug-in would never get to repaint. The next look waits at least this many times as long
// as the last one took.
constexpr int idleFactor = 2;
// Only bounds a failure: a plug-in built with a sanitizer on a busy machine may take a minute
// for its first paint, and every look ends as soon as the picture is there.
constexpr int patienceMs = 120000;
// After a click the plug-in has at least this long to resize itself before the host resizes
// it, and longer while the click shows no effect yet (a busy machine may take seconds to serve
// it): the host waits until the picture has changed and two looks agree, or the longer time
// has passed for a click that changes nothing.
constexpr int clickSettleMs = 1000;
constexpr int clickEffectPatienceMs = 15000;

Request* pending = nullptr;
std::vector<QmHostWalk::Step>* pendingWalk = nullptr;

int fail (const juce::String& message)
{
    std::cerr << "qm_headless_host: " << message << std::endl;
    return 1;
}

// The sizes of the X windows inside one window (the plug-in's embedded window among them), for
// a failure message.
juce::String childWindowSizes (void* nativeHandle)
{
    juce::String text;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr || nativeHandle == nullptr)
        return text;

    std::function<void (::Window, int)> walk = [&] (::Window window, int depth)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (depth > 4 || XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes a {};
            if (XGetWindowAttributes (display, children[i], &a) != 0)
                text << " [" << depth << ": " << a.x << "," << a.y << " " << a.width << "x" << a.height
                     << (a.map_state == IsViewable ? "" : " unmapped") << "]";
            walk (children[i], depth + 1);
        }

        if (children != nullptr)
            XFree (children);
    };

    walk ((::Window) (juce::pointer_sized_uint) nativeHandle, 0);
    XCloseDisplay (display);
    return text;
}

int countColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;

    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    const auto rowBytes = (size_t) (pa.width * pa.pixelStride);

    for (int y = 0; y < pa.height; ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), rowBytes) != 0)
            return false;

    return true;
}

// The editor has painted when its corners show something other than the host's black
// background and it is more than one colour.
bool showsAnEditor (const juce::Image& image)
{
    if (! image.isValid() || image.getWidth() < 40 || image.getHeight() < 40)
        return false;

    const auto black = juce::Colours::black.getARGB();
    return image.getPixelAt (0, 0).getARGB() != black
        && image.getPixelAt (image.getWidth() - 30, image.getHeight() - 5).getARGB() != black
        && countColours (image) > 1;
}

// A message over the whole editor (a notice as it opens) leaves a black margin around its box:
// painted when the middle shows it. Taken only once two looks in a row agree, since a window
// still being painted may also show its middle alone.
bool showsAMessageOver (const juce::Image& image)
{
    return image.isValid() && image.getWidth() >= 40 && image.getHeight() >= 40
        && image.getPixelAt (0, 0).getARGB() == juce::Colours::black.getARGB()
        && image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getARGB() != juce::Colours::black.getARGB()
        && countColours (image) > 2;
}

class HostWindowApp : public juce::JUCEApplication,
                      private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "qm_headless_host"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        request = *pending;
        walkSteps = *pendingWalk;
        int failure = 1;
        instance = request.load (format, failure);

        if (instance == nullptr)
            return finish (failure);

        editor.reset (instance->createEditorIfNeeded());

        if (editor == nullptr)
            return finish (fail ("the plug-in opened no editor"));

        window = std::make_unique<juce::DocumentWindow> ("QM-Pelorin2 host", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (0, 0);
        window->setVisible (true);
        window->toFront (true);

        phaseStart = juce::Time::getMillisecondCounter();
        startTimer (pollMs);
    }

    // Here, outside every callback: deleting the plug-in's editor and the plug-in frees the
    // host's run loop that serves them, which must not happen while that loop is dispatching.
    // The editor goes first.
    void shutdown() override
    {
        stopTimer();
        walk.reset();
        audio.reset();
        window.reset();
        editor.reset();
        instance.reset();
    }

    void systemRequestedQuit() override { finish (fail ("asked to quit before the picture was taken")); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    void timerCallback() override
    {
        const auto lookStart = juce::Time::getMillisecondCounter();
        look();

        if (isTimerRunning())
            startTimer (juce::jmax (pollMs, idleFactor * (int) (juce::Time::getMillisecondCounter() - lookStart)));
    }

    void look()
    {
        const auto area = editor->getScreenBounds();
        const auto picture = qmtest::grabScreen (area);
        const auto waited = juce::Time::getMillisecondCounter() - phaseStart;
        const bool waitedTooLong = waited > (juce::uint32) patienceMs;

        if (phase == Phase::painting)
        {
            const bool settledMessage = showsAMessageOver (picture) && samePixels (picture, lastLook);

            if (showsAnEditor (picture) || settledMessage)
            {
                if (request.walk.has_value())
                {
                    startWalk();
                }
                else if (request.click.has_value() && ! samePixels (picture, lastLook))
                {
                    // A user clicks on what has settled: the click waits for two looks in a
                    // row that show the same.
                    lastLook = picture;
                }
                else if (request.click.has_value())
                {
                    // The pointer goes there first, as a hand moves before it presses: a press
                    // sent with the move may reach the window before the move does, and land
                    // where the pointer was.
                    const auto at = area.getPosition() + *request.click;
                    qmtest::BareXServer::movePointer (at.x, at.y);
                    phase = Phase::pointed;
                    phaseStart = juce::Time::getMillisecondCounter();
                }
                else
                {
                    resize();
                }
            }
            else if (waitedTooLong)
            {
                finish (fail ("the editor did not paint (" + area.toString() + " on the screen)"));
            }
            else
            {
                lastLook = picture;
            }

            return;
        }

        if (phase == Phase::walking)
            return;

        if (phase == Phase::pointed)
        {
            const auto at = area.getPosition() + *request.click;
            qmtest::BareXServer::click (at.x, at.y);
            phase = Phase::clicked;
            phaseStart = juce::Time::getMillisecondCounter();
            clickedLook = picture;
            lastLook = picture;
            return;
        }

        if (phase == Phase::clicked)
        {
            const bool settledEffect = ! samePixels (picture, clickedLook) && samePixels (picture, lastLook);
            lastLook = picture;

            if ((settledEffect && waited >= (juce::uint32) clickSettleMs) || waited >= (juce::uint32) clickEffectPatienceMs)
                resize();

            return;
        }

        const bool whole = area.getWidth() == expected.x && area.getHeight() == expected.y
                           && picture.getBounds() == area.withZeroOrigin()
                           && (showsAnEditor (picture) || showsAMessageOver (picture));

        // The window may still show the picture from before the resize: it is taken once two
        // looks in a row, with the plug-in's turn between them, show the same.
        if (whole && samePixels (picture, lastLook))
        {
            finish (write (picture));
        }
        else if (whole && ! waitedTooLong)
        {
            lastLook = picture;
        }
        else if (whole)
        {
            finish (fail ("the editor's picture did not settle after resizing"));
        }
        else if (waitedTooLong)
        {
            finish (fail ("after resizing to " + juce::String (request.size.x) + "x" + juce::String (request.size.y)
                          + " (kept as " + juce::String (expected.x) + "x" + juce::String (expected.y) + ")"
                          + " the editor shows " + area.toString() + " and the grab " + picture.getBounds().toString()
                          + (picture.isValid() ? ", top-left " + picture.getPixelAt (0, 0).toDisplayString (true)
                                                     + ", near the bottom right "
                                                     + picture.getPixelAt (picture.getWidth() - 30, picture.getHeight() - 5)
                                                           .toDisplayString (true)
                                                     + ", " + juce::String (countColours (picture)) + " colours"
                                               : juce::String())
                          + "; windows inside:"
                          + (editor->getPeer() != nullptr ? childWindowSizes (editor->getPeer()->getNativeHandle()) : juce::String())
                          + " (a screen too small?)"));
        }
    }

    // The host plays as it does with an editor open: its audio thread calls the plug-in all
    // through the walk.
    void startWalk()
    {
        phase = Phase::walking;
        audio = std::make_unique<QmHostAudioThread> (*instance, request.sampleRate, request.blockSize);
        audio->start();
        walk = std::make_unique<QmHostWalk> (*instance, *editor, *audio, walkSteps, [this] (bool passed)
        {
            // What the window shows at a failed step, to see why.
            if (! passed)
            {
                write (qmtest::grabScreen (editor->getScreenBounds()));
                return finish (1);
            }

            // The picture shows the editor at rest: with the transport gone its displays stand still.
            audio->stop();
            resize();
        });
        walk->start();
    }

    // Resized as a host does: the host's editor component, and the window with it. The host
    // keeps the size that the plug-in's constraint (aspect ratio, limits) gives back.
    void resize()
    {
        phase = Phase::resized;
        editor->setSize (request.size.x, request.size.y);
        expected = { editor->getWidth(), editor->getHeight() };
        lastLook = {};
        phaseStart = juce::Time::getMillisecondCounter();
    }

    int write (const juce::Image& picture)
    {
        request.picture.getParentDirectory().createDirectory();
        request.picture.deleteFile();
        juce::FileOutputStream out (request.picture);

        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, out))
            return fail ("could not write " + request.picture.getFullPathName());

        std::cout << "window picture: " << request.picture.getFullPathName() << "\n"
                  << "size: " << picture.getWidth() << "x" << picture.getHeight() << "\n"
                  << "top-left: " << picture.getPixelAt (0, 0).toDisplayString (true) << "\n"
                  << "colours: " << countColours (picture) << std::endl;
        return 0;
    }

    // Ends the event loop; shutdown deletes the plug-in afterwards.
    void finish (int exitCode)
    {
        stopTimer();
        setApplicationReturnValue (exitCode);
        quit();
    }

    Request request;
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
    std::vector<QmHostWalk::Step> walkSteps;
    std::unique_ptr<QmHostAudioThread> audio;
    std::unique_ptr<QmHostWalk> walk;
    juce::uint32 phaseStart = 0;
    enum class Phase
    {
        painting,
        pointed,
        clicked,
        walking,
        resized
    };
    Phase phase = Phase::painting;
    juce::Point<int> expected;
    juce::Image lastLook;
    juce::Image clickedLook; // what the window showed when the click went
};

juce::JUCEApplicationBase* createApp()
{
    return new HostWindowApp();
}
} // namespace

int run (int argc, char** argv, Request request)
{
    // A connection that interns the window-manager atoms a bare X server lacks; it also tells
    // whether there is a display at all.
    qmtest::BareXServer xServer;

    std::vector<QmHostWalk::Step> walkSteps;

    if (request.walk.has_value())
    {
        juce::String error;

        if (! request.walk->existsAsFile())
            error = "no walk file at " + request.walk->getFullPathName();

        if (error.isNotEmpty() || ! QmHostWalk::parse (request.walk->loadFileAsString(), walkSteps, error))
        {
            fail (error);
            return 2;
        }
    }

    if (! qmtest::BareXServer::hasDisplay())
        return fail ("no X display to open the editor on (is DISPLAY set?)");

    // The plug-in finds its settings through HOME when it is made, so the run's home is set
    // before it loads.
    std::optional<juce::File> madeHome;

    if (request.home.has_value())
    {
        if (! request.home->isDirectory())
            return fail ("no home folder at " + request.home->getFullPathName());
    }
    else
    {
        const char* tmp = std::getenv ("TMPDIR");
        auto pattern = std::string (tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qm_headless_host-home-XXXXXX";

        if (::mkdtemp (pattern.data()) == nullptr)
            return fail ("could not make a temporary home folder in " + juce::String (pattern).upToLastOccurrenceOf ("/", false, false));

        madeHome = juce::File (pattern);
        request.home = madeHome;
    }

    ::setenv ("HOME", request.home->getFullPathName().toRawUTF8(), 1);

    pending = &request;
    pendingWalk = &walkSteps;
    juce::JUCEApplicationBase::createInstance = &createApp;
    const int exitCode = juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));

    if (madeHome.has_value())
        madeHome->deleteRecursively();

    return exitCode;
}
} // namespace QmHostWindowShot
