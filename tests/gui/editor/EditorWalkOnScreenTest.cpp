// A musician's walk through the whole editor in a real window while the transport plays:
// every sequencer mode, every bottom page, the effect rack with each effect inserted, moved
// and deleted, each modulation unit's window with each type, the MIDI input map window, the
// step-input panel, the recorder full and minimised, the plug-in, preset and bottom buttons.
// Clicks reach the components as the X server delivers them; drags and right presses go
// through the window's native peer. Each stop leaves a screenshot in
// <build>/contact-sheets/editor-walk/.
//
// Components are found by what a person sees (button texts, tab names, component types),
// not by class, as a person finds them.
#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/AddComp.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/perform/QmPelo2_RecorderPanel.h"
#include "gui/perform/QmPelo2_StepRecPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "midifx/MidiFxRackOrder.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "../base/EditorRig.h"
#include "MessagePump.h"
#include "ScreenGrab.h"
#include "../base/ShownMenus.h"
#include "../base/HostTransport.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// At 120 BPM a bar lasts 96000 samples; no note of the walk's patterns lasts two.
constexpr juce::int64 longestNote = 2 * 96000;

// A host's audio thread: plays the processor block by block at about real time while the
// editor is used, and keeps every MIDI event it sent.
class PlayingHost
{
public:
    explicit PlayingHost (Qmpelorin2AudioProcessor& p) : processor (p)
    {
        events.reserve (1 << 16);
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~PlayingHost() { stop(); }

    void stop()
    {
        if (! thread.joinable())
            return;

        running = false;
        thread.join();
        processor.setPlayHead (nullptr);
    }

    struct Event
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    std::vector<Event> takeEvents()
    {
        std::lock_guard<std::mutex> lock (eventLock);
        return events;
    }

    juce::int64 samplesPlayed() const { return head.samples.load(); }

    // Notes still sounding longer than any note of the pattern, and note-ons of a key that
    // already sounds: "ch/note at sample" lines, empty when every note ended in time.
    static juce::StringArray stuckNotes (const std::vector<Event>& played, juce::int64 end)
    {
        juce::StringArray faults;
        std::map<std::pair<int, int>, juce::int64> sounding;

        for (const auto& e : played)
        {
            const auto key = std::make_pair (e.message.getChannel(), e.message.getNoteNumber());

            if (e.message.isNoteOn())
            {
                sounding[key] = e.sample;
            }
            else if (e.message.isNoteOff())
            {
                if (auto it = sounding.find (key); it != sounding.end())
                {
                    if (e.sample - it->second > longestNote)
                        faults.add (juce::String (key.first) + "/" + juce::String (key.second) + " held from "
                                    + juce::String (it->second) + " to " + juce::String (e.sample));
                    sounding.erase (it);
                }
            }
        }

        for (const auto& [key, start] : sounding)
            if (end - start > longestNote)
                faults.add (juce::String (key.first) + "/" + juce::String (key.second) + " never ended (on at "
                            + juce::String (start) + ")");

        return faults;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        while (running)
        {
            midi.clear();
            processor.processBlock (audio, midi);

            {
                std::lock_guard<std::mutex> lock (eventLock);
                for (const auto m : midi)
                    events.push_back ({ head.samples.load() + m.samplePosition, m.getMessage() });
            }

            head.samples += blockSize;
            std::this_thread::sleep_for (std::chrono::milliseconds (8));
        }
    }

    Qmpelorin2AudioProcessor& processor;
    qmtest::HostTransport head { sampleRate };
    std::thread thread;
    std::atomic<bool> running { true };
    std::mutex eventLock;
    std::vector<Event> events;
};

// Every showing component below root of type T that the predicate accepts, in child order.
template <typename T>
std::vector<T*> findShowing (juce::Component& root, const std::function<bool (T&)>& accept = nullptr)
{
    std::vector<T*> found;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        if (! c.isShowing())
            return;

        if (auto* t = dynamic_cast<T*> (&c); t != nullptr && (accept == nullptr || accept (*t)))
            found.push_back (t);

        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (root);
    return found;
}

juce::Button* buttonWithText (juce::Component& root, const juce::String& text)
{
    const auto found = findShowing<juce::Button> (root, [&] (juce::Button& b) { return b.getButtonText() == text; });
    return found.empty() ? nullptr : found.front();
}

using qmtest::onScreen;
using qmtest::shownMenus;

// The walk's window, pointer and screenshots.
class EditorWalk : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    qmtest::TempFolder presets { "qm-walk-presets" };
    std::unique_ptr<PlayingHost> host;
    int pointerX = 0, pointerY = 0;
    int stop = 0;
    juce::int64 time = juce::Time::currentTimeMillis();
    juce::File shots;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "the walk needs a window on a screen";

        qmtest::BareXServer::pointerPosition (pointerX, pointerY);
        shots = qmtest::ContactSheet::folder().getChildFile ("editor-walk");
        shots.deleteRecursively();
        shots.createDirectory();

        // A preset folder with a few presets, for the preset menu.
        for (const char* path : { "Bass/Bass 1.zip", "Leads/Lead 1.zip", "Arp 1.zip" })
            ASSERT_TRUE (presets[path].create());
        rig.processor.presetLocationValue = presets.dir().getFullPathName();

        host = std::make_unique<PlayingHost> (rig.processor);
        rig.openOnScreen ({ 10, 10 });
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        qmtest::pumpMessages (50);
        rig.close();

        if (host != nullptr)
            host->stop();

        qmtest::BareXServer::movePointer (pointerX, pointerY);
    }

    Qmpelorin2AudioProcessorEditor& editor() { return rig.editor(); }
    QmPelo2_SeqModeMainPanel& frame() { return rig.frame(); }
    QmMidiFX_RackContentPanel& rack() { return rig.mainPanel().getFxMainPanel().getRackContent(); }

    float parameter (const juce::String& id)
    {
        auto* p = rig.processor.getValueTreeState().getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getValue()) : -1.0f;
    }

    juce::String rackOrder() { return rig.processor.midiFxTree.getProperty ("midifx_order").toString(); }

    // A left click of the X pointer at a point of a component, then the messages it causes.
    void clickAt (juce::Component& c, juce::Point<int> local)
    {
        const auto p = c.localPointToGlobal (local);
        qmtest::BareXServer::click (p.x, p.y);
        qmtest::pumpMessages (60);
    }

    void click (juce::Component& c) { clickAt (c, c.getLocalBounds().getCentre()); }

    // One mouse event through the editor window's peer. The X pointer follows it unless the
    // events come in a burst (menus open where the X pointer is).
    void peerMouse (juce::Component& over, juce::Point<int> local, juce::ModifierKeys::Flags buttons, bool pump = true)
    {
        if (pump)
        {
            const auto p = over.localPointToGlobal (local);
            qmtest::BareXServer::movePointer (p.x, p.y);
        }

        auto* peer = editor().getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                editor().getLocalPoint (&over, local).toFloat(), juce::ModifierKeys (buttons),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time += 20);
        if (pump)
            qmtest::pumpMessages (20);
    }

    // Writes the editor's area of the screen, with any shown menus, as the next stop.
    void shot (const juce::String& name)
    {
        qmtest::pumpMessages (60);
        auto area = onScreen (editor());
        for (auto* menu : shownMenus())
            area = area.getUnion (onScreen (*menu));

        const auto picture = qmtest::grabScreen (area);
        ASSERT_TRUE (picture.isValid()) << name;

        const auto file = shots.getChildFile (juce::String (++stop).paddedLeft ('0', 2) + "-" + name + ".png");
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (out.openedOk() && png.writeImageToStream (picture, out)) << file.getFullPathName();
    }

    // Clicks the item with the id in the newest shown menu, as a person picks it.
    void chooseMenuItem (const juce::PopupMenu& built, int itemId)
    {
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return ! shownMenus().empty(); })) << "no menu for item " << itemId;
        auto* menu = shownMenus().back();

        int index = 0, found = -1;
        for (juce::PopupMenu::MenuItemIterator it (built); it.next(); ++index)
            if (it.getItem().itemID == itemId)
                found = index;

        ASSERT_GE (found, 0) << "item " << itemId << " is not in the menu";
        ASSERT_LT (found, menu->getNumChildComponents());

        auto* item = menu->getChildComponent (found);
        const auto window = onScreen (*menu);
        const float scale = (float) window.getWidth() / (float) juce::jmax (1, menu->getWidth());
        const auto at = window.getPosition() + (item->getBounds().getCentre().toFloat() * scale).roundToInt();
        // A menu takes a click only on an item that the pointer has moved onto, a moment after it opened.
        qmtest::BareXServer::movePointer (at.x, at.y + 3);
        qmtest::pumpMessages (80);
        qmtest::BareXServer::movePointer (at.x, at.y);
        qmtest::pumpMessages (300);
        qmtest::BareXServer::click (at.x, at.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));
        qmtest::pumpMessages (60);
    }

    // Closes the shown menus with a click on a quiet spot of the editor (the product name).
    void clickAwayFromMenus()
    {
        auto& bar = rig.menuBar();
        clickAt (bar, { 8, bar.getHeight() / 2 });
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([] { return shownMenus().empty(); }));
    }

    // The rack's view shows the component (scrolled as far as it must be).
    void bringIntoView (juce::Component& c)
    {
        auto& view = rig.mainPanel().getFxMainPanel().getView();
        auto* content = view.getViewedComponent();
        const auto inContent = content->getLocalArea (&c, c.getLocalBounds());

        if (! view.getViewArea().contains (inContent))
            view.setViewPosition (juce::jmax (0, inContent.getX() - 20), 0);

        qmtest::pumpMessages (40);
    }

    // A right press on an effect panel's header, which opens its delete menu.
    void rightPressOnHeader (QmMidiFxPanelBase& panel)
    {
        bringIntoView (panel);
        peerMouse (panel, headerSpot (panel), juce::ModifierKeys::noModifiers);
        peerMouse (panel, headerSpot (panel), juce::ModifierKeys::rightButtonModifier);
        peerMouse (panel, headerSpot (panel), juce::ModifierKeys::noModifiers);
    }

    static juce::PopupMenu deleteMenu()
    {
        juce::PopupMenu menu;
        menu.addItem (QmMidiFxPanelBase::deleteItem, "Delete This FX");
        return menu;
    }

    // Where a panel's header name sits: a spot of the drag zone that no control covers.
    static juce::Point<int> headerSpot (QmMidiFxPanelBase& panel)
    {
        for (auto* child : panel.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                if (label->getText() == QmMidiFxTypes::headerName (panel.getEffectType()))
                    return label->getBoundsInParent().getCentre();

        return { 10, panel.getHeight() / 2 };
    }
};

TEST_F (EditorWalk, aMusicianWalksThroughEveryPageWhileTheTransportPlays)
{
    shot ("start");

    // Every sequencer mode, chosen on the mode selector.
    auto& modes = frame().getModeButton();
    for (int mode : { 1, 2, 3, 4, 5, 0 })
    {
        click (modes.getChoice (mode));
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return (int) parameter ("seq_mode") == mode; })) << mode;
        EXPECT_EQ (frame().getCurSeqMode(), mode);
        EXPECT_TRUE (frame().getModeEditor (mode)->isShowing()) << mode;
        shot ("mode-" + modes.getChoice (mode).getButtonText());
    }

    // Every bottom page.
    const juce::StringArray pages { "modulation", "snapshots", "trigger", "map" };
    for (int page : { 1, 2, 3, 0 })
    {
        click (frame().getPageSelector().getButton (page));
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return frame().getBottomPage() == page; })) << page;
        shot ("page-" + pages[page]);
    }

    // Each modulation unit's window with each of its five types.
    auto& strip = *frame().getModMainPanel();
    const juce::StringArray types { "LFO", "PLFO", "SLFO", "MPE", "S&H" };
    for (int unit = 0; unit < 4; ++unit)
    {
        auto& tile = strip.getUnitPanel (unit);
        if (! tile.powerButton.getToggleState())
            click (tile.powerButton);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return tile.editorButton.isShowing(); })) << "unit " << unit;

        click (tile.editorButton);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return frame().isModFloatWndwShown(); })) << "unit " << unit;
        auto& window = frame().getModFloatWindow();
        EXPECT_EQ (window.getName(), "MOD" + juce::String (unit + 1));

        const auto typeId = "mod_unit" + juce::String (unit + 1) + "_type";
        for (int type : { 1, 2, 3, 4, 0 })
        {
            auto* tab = buttonWithText (window, types[type]);
            ASSERT_NE (tab, nullptr) << "no tab " << types[type];
            click (*tab);

            EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return (int) parameter (typeId) == type; }))
                << typeId << " " << type;
            shot ("mod" + juce::String (unit + 1) + "-" + types[type].removeCharacters ("&"));
        }

        ASSERT_NE (window.getCloseButton(), nullptr);
        click (*window.getCloseButton());
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! frame().isModFloatWndwShown(); })) << "unit " << unit;
    }

    // The effect rack: empty it, insert all ten at the end, move each onto its neighbour,
    // delete all ten.
    while (! rack().getRackOrder().empty())
    {
        auto& panel = *rack().getRackOrder().front();
        const int type = panel.getEffectType();
        rightPressOnHeader (panel);
        chooseMenuItem (deleteMenu(), QmMidiFxPanelBase::deleteItem);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! MidiFxRackOrder::parse (rackOrder()).contains (type); }))
            << "type " << type << " in " << rackOrder();
    }
    shot ("rack-empty");

    for (int type = 0; type < 10; ++type)
    {
        auto* slot = rack().getInsertSlot (rack().getNumInsertSlots() - 1);
        ASSERT_NE (slot, nullptr);
        bringIntoView (*slot);

        std::array<bool, 10> present {};
        rack().getFxActiveStates (present);
        click (*slot);
        chooseMenuItem (AddComp::buildInsertMenu (present), 1000 + type);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return MidiFxRackOrder::parse (rackOrder()).indexOf (type) == type; }))
            << "type " << type << " in " << rackOrder();
        shot ("rack-insert-" + QmMidiFxTypes::headerName (type).removeCharacters (" "));
    }

    // Each panel dragged by its header onto its neighbour (the last onto the one before it):
    // the two trade places. The events come in one burst, as fast as a hand, so the
    // framework's drag poll never runs between them.
    for (int type = 0; type < 10; ++type)
    {
        const auto before = MidiFxRackOrder::parse (rackOrder());
        const int from = before.indexOf (type), to = from < 9 ? from + 1 : from - 1;
        auto& source = rack().getPanel (type);
        auto& target = rack().getPanel (before[to].type);
        auto& view = rig.mainPanel().getFxMainPanel().getView();
        view.setViewPosition (juce::jmax (0, juce::jmin (source.getX(), target.getX()) - 20), 0);
        qmtest::pumpMessages (40);

        auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&source);
        ASSERT_NE (container, nullptr);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! container->isDragAndDropActive(); }));

        const auto start = headerSpot (source);
        const auto end = source.getLocalPoint (&target, target.getLocalBounds().getCentre());
        peerMouse (source, start, juce::ModifierKeys::noModifiers, false);
        peerMouse (source, start, juce::ModifierKeys::leftButtonModifier, false);
        for (int step = 1; step <= 8; ++step)
            peerMouse (source, start + (end - start) * step / 8, juce::ModifierKeys::leftButtonModifier, false);
        peerMouse (source, end, juce::ModifierKeys::noModifiers, false);
        qmtest::pumpMessages (100);

        const auto after = MidiFxRackOrder::parse (rackOrder());
        EXPECT_EQ (after.indexOf (type), to) << before.toString() << " -> " << after.toString();
        EXPECT_EQ (after.indexOf (before[to].type), from) << before.toString() << " -> " << after.toString();
    }
    shot ("rack-moved");

    for (int n = 10; n > 0; --n)
    {
        auto& panel = *rack().getRackOrder().back();
        const int type = panel.getEffectType();
        rightPressOnHeader (panel);
        if (n == 10)
            shot ("rack-delete-menu");
        chooseMenuItem (deleteMenu(), QmMidiFxPanelBase::deleteItem);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! MidiFxRackOrder::parse (rackOrder()).contains (type); }));
        EXPECT_EQ (MidiFxRackOrder::parse (rackOrder()).length, n - 1);
    }
    shot ("rack-deleted");

    // The MIDI input map window, from the map page's "Map Editor" button.
    click (frame().getPageSelector().getButton (3));
    auto* openMap = buttonWithText (*frame().getMidiMapMainPanel(), "Map Editor");
    ASSERT_NE (openMap, nullptr);
    click (*openMap);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return editor().getMidiMapWindow().isShowing(); }));
    shot ("map-window");
    ASSERT_NE (editor().getMidiMapWindow().getCloseButton(), nullptr);
    click (*editor().getMidiMapWindow().getCloseButton());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! editor().getMidiMapWindow().isShowing(); }));
    click (frame().getPageSelector().getButton (0));

    // Step input: the panel from the menu bar, a step chosen, a key of its keyboard played.
    auto& bar = rig.menuBar();
    click (bar.stepRecButton);
    auto& stepInput = rig.mainPanel().getStepRecPanel();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return stepInput.isShowing(); }));
    EXPECT_TRUE (rig.processor.isStepInputOn());
    click (stepInput.getStepButton (4));
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return rig.processor.stepInputPosition.load() == 4; }));

    // The on-screen keyboard: the panel's one wide child that is neither a button nor a label.
    const auto keyboards = findShowing<juce::Component> (stepInput, [&] (juce::Component& c)
    {
        return c.getParentComponent() == &stepInput && dynamic_cast<juce::Button*> (&c) == nullptr
               && dynamic_cast<juce::Label*> (&c) == nullptr && c.getWidth() > stepInput.getWidth() / 2;
    });
    ASSERT_EQ (keyboards.size(), 1u);
    // Its 36 white keys run from C at note 24; the E above middle C (64) is white key 23.
    // Played, it writes pitch 4 into step 5 and chooses the next step.
    auto& keys = *keyboards.front();
    clickAt (keys, { (int) ((23 + 0.5) * keys.getWidth() / 36.0), keys.getHeight() - 4 });
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return rig.processor.stepInputPosition.load() == 5; }));
    EXPECT_EQ (parameter ("seq_pitch5"), 4.0f);
    shot ("step-input");
    click (stepInput.getCloseButton());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! stepInput.isShowing(); }));
    EXPECT_FALSE (bar.stepRecButton.getToggleState());
    EXPECT_FALSE (rig.processor.isStepInputOn());

    // The recorder switched between its full and its minimised size, and back.
    auto& recorder = rig.mainPanel().getFxMainPanel().getRecorderPanel();
    auto* fulMin = buttonWithText (recorder, "FulMin");
    ASSERT_NE (fulMin, nullptr);
    for (int press = 0; press < 2; ++press)
    {
        const int widthBefore = recorder.getWidth();
        click (*fulMin);
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return recorder.getWidth() != widthBefore; }));
        shot (recorder.getWidth() > widthBefore ? "recorder-full" : "recorder-minimised");
    }

    // The plug-in menu and the preset menu, opened and closed.
    for (auto* b : { &bar.menuButton, &bar.presetButton })
    {
        click (*b);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return ! shownMenus().empty(); })) << b->getButtonText();
        shot (b == &bar.menuButton ? "plugin-menu" : "preset-menu");
        clickAwayFromMenus();
    }

    // The bottom half hidden and shown again.
    const int fullHeight = editor().getHeight();
    click (bar.bottomButton);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return editor().getHeight() < fullHeight; }));
    shot ("bottom-hidden");
    click (bar.bottomButton);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return editor().getHeight() == fullHeight; }));
    shot ("end");

    // Half a second more of playing, then the notes are checked.
    qmtest::pumpMessages (500);
    rig.close();
    host->stop();
    const auto played = host->takeEvents();
    EXPECT_GT (played.size(), 20u) << "the transport played through the walk";
    EXPECT_EQ (PlayingHost::stuckNotes (played, host->samplesPlayed()), juce::StringArray());
}
} // namespace
