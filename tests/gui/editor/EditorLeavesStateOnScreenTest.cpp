#include "tests/gui/base/EditorRig.h"
#include "tests/plugin/PlayingHost.h"
#include "tests/plugin/StateTestSupport.h"

#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "modulation/MpeData.h"

#include "MessagePump.h"

#include <functional>
#include <set>

// Opening the editor in a host is looking, not editing: the state a host saves and the MIDI
// it renders are the same whether the editor was never opened (a render, a reload on another
// machine), is open with the modulation window shown, or was opened and closed again.
namespace
{
using namespace qmtest::state;

constexpr int unitTypes = 5;
const char* const unitKinds[unitTypes] = { "lfo", "plfo", "slfo", "mpenv", "sah" };

juce::MemoryBlock binaryOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary (xml, data);
    return data;
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& data)
{
    return juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
}

// An envelope of break and curve points away from the default one.
juce::ValueTree drawnEnvelope (int unit)
{
    using Point = QmMPE_EnvShape::Point;
    return MpeData<float>::pointTreeFor ({ Point { true, 0.1f, 0.8f }, Point { false, 0.35f, 0.1f },
                                           Point { true, 0.6f, 0.4f }, Point { false, 0.9f, 0.05f } }, unit);
}

// Unit 1 on and of type `type` with every setting of that type away from its default and
// modulating the sequencer's velocity; the other units on, of the other types, with envelopes
// drawn on all four.
juce::MemoryBlock modulatedState (int type)
{
    Proc p;

    for (int u = 0; u < 4; ++u)
    {
        const auto unit = "mod_unit" + juce::String (u + 1);
        p.setValueToValueTree (indexOf (p, unit + "_onoff"), 1.0f);
        p.setValueToValueTree (indexOf (p, unit + "_type"), (float) ((type + u) % unitTypes));
        p.mpeData[(size_t) u].loadPointTreeFrom (drawnEnvelope (u));
    }

    const auto prefix = juce::String ("mod1_") + unitKinds[type] + "_";

    for (int i = 0; i < QmParamBase::numParams; ++i)
        if (p.getParamIdAt (i).startsWith (prefix))
            p.setValueToValueTree (i, pickValue (p, i, 5));

    // Away from the defaults but without the types' chance (jitter, chosen waves and ranges,
    // noise), which no two renders share.
    const std::pair<const char*, float> noChance[] = {
        { "mod1_lfo_jit", 0.0f },          { "mod1_plfo_raterngonoff", 0.0f }, { "mod1_plfo_phrngonoff", 0.0f },
        { "mod1_plfo_wp1", 0.0f },         { "mod1_plfo_wp2", 1.0f },          { "mod1_plfo_wp3", 0.0f },
        { "mod1_plfo_wp4", 0.0f },         { "mod1_plfo_wp5", 0.0f },          { "mod1_plfo_wp6", 0.0f },
        { "mod1_plfo_wp7", 0.0f },         { "mod1_plfo_wp8", 0.0f },          { "mod1_sah_srcwave", 1.0f },
    };

    for (const auto& [id, value] : noChance)
        p.setValueToValueTree (indexOf (p, id), value);

    p.setValueToValueTree (indexOf (p, "seq_velo_modsrc1"), 1.0f);
    p.setValueToValueTree (indexOf (p, "seq_velo_moddep1"), 1.0f);
    return stateData (p);
}

// The editor on screen long enough for every layout, paint and timer of its first second,
// with the modulation window shown on each unit in turn and closed again.
void lookAtEverything (qmtest::EditorRig& rig)
{
    rig.openOnScreen ({ 10, 10 });

    for (int u = 0; u < 4; ++u)
    {
        rig.frame().openModFloatWndw (u);
        qmtest::pumpMessages (200);
    }

    rig.frame().closeModFloatWndw();
    qmtest::pumpMessages (400);
}

// A state as a host holds it, changed as a case asks.
juce::MemoryBlock changed (const juce::MemoryBlock& state, const std::function<void (juce::XmlElement&)>& change)
{
    auto xml = xmlOf (state);
    change (*xml);
    return binaryOf (*xml);
}

void dropTables (juce::XmlElement& root)
{
    for (int u = 1; u <= 4; ++u)
        root.removeAttribute ("mpetblstr" + juce::String (u));
}

juce::MemoryBlock freshState()
{
    Proc p;
    return stateData (p);
}

juce::MemoryBlock loadedAndSettled (Proc& p, const juce::MemoryBlock& state)
{
    p.setStateInformation (state.getData(), (int) state.getSize());
    // The load's own late work (engine reset, history clearing, end of the start-up phase).
    qmtest::pumpMessages (700);
    qmtest::settle (p);
    return stateData (p);
}

// What a host that never opened an editor renders of a state.
std::vector<qmtest::MainEngineHarness::Event> renderAlone (const juce::MemoryBlock& state, juce::int64 length)
{
    Proc p;
    loadedAndSettled (p, state);
    return qmtest::renderProcessor (p, length, 512);
}

juce::String bytesOf (const juce::MidiMessage& m)
{
    return juce::String::toHexString (m.getRawData(), m.getRawDataSize());
}
} // namespace

TEST (OpeningTheEditor, changesNoByteOfTheSavedState)
{
    Proc made;
    fillEverySubsystem (made);

    const std::pair<const char*, juce::MemoryBlock> states[] = {
        { "a fresh instance's", freshState() },
        { "every part away from its default", stateData (made) },
        { "empty point trees, as sessions without an editor saved them",
          changed (freshState(), [] (juce::XmlElement& root)
                   {
                       for (int u = 1; u <= 4; ++u)
                           root.getChildByName ("mpe" + juce::String (u))->deleteAllChildElements();
                   }) },
        { "drawn envelopes without their tables", changed (modulatedState (3), dropTables) },
        { "envelopes named by a preset",
          changed (modulatedState (3), [] (juce::XmlElement& root)
                   {
                       auto* tree = root.getChildByName ("mpe2");
                       tree->setAttribute ("presetname", "Pad");
                       tree->setAttribute ("loadedpresetpath", "/home/user/Pad.qmmpe");
                   }) },
    };

    for (const auto& [name, state] : states)
    {
        SCOPED_TRACE (name);
        qmtest::EditorRig rig;
        const auto before = loadedAndSettled (rig.processor, state);

        lookAtEverything (rig);
        EXPECT_TRUE (stateData (rig.processor) == before) << "with the editor open";

        rig.close();
        qmtest::pumpMessages (100);
        EXPECT_TRUE (stateData (rig.processor) == before) << "after the editor closed";
    }

    // A session that never had an editor reloads as one whose editor was opened.
    Proc reloaded;
    EXPECT_TRUE (loadedAndSettled (reloaded, states[2].second) == freshState());
}

TEST (OpeningTheEditor, leavesTheMidiOfEveryModulationTypeAsItWas)
{
    constexpr juce::int64 twoBars = 2 * 96000;

    struct Case
    {
        const char* name;
        int type;
        bool tables;
    };

    const Case cases[] = {
        { "LFO", 0, true }, { "PLFO", 1, true }, { "SLFO", 2, true }, { "S&H", 4, true },
        // Drawn points over the default table, and drawn points whose table the state lacks.
        { "MPE, the state's table", 3, true }, { "MPE, no table", 3, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto state = modulatedState (c.type);

        if (! c.tables)
            state = changed (state, dropTables);

        const auto alone = renderAlone (state, twoBars);

        qmtest::EditorRig rig;
        loadedAndSettled (rig.processor, state);
        lookAtEverything (rig);
        rig.frame().openModFloatWndw (0);
        qmtest::pumpMessages (400);
        const auto withEditor = qmtest::renderProcessor (rig.processor, twoBars, 512);

        ASSERT_EQ (withEditor.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i)
        {
            ASSERT_EQ (withEditor[i].sample, alone[i].sample) << "event " << i;
            ASSERT_EQ (bytesOf (withEditor[i].message), bytesOf (alone[i].message)) << "event " << i;
        }

        if (! c.tables)
        {
            // The envelope the points draw reaches the velocities without any editor.
            std::set<int> velocities;
            for (const auto& e : alone)
                if (e.message.isNoteOn())
                    velocities.insert (e.message.getVelocity());
            EXPECT_GT (velocities.size(), 1u);
        }
    }
}

TEST (OpeningTheEditor, showsAStateLoadedBeforeAPanelWasFirstShownAsAPanelBuiltEarlier)
{
    // Drawn envelopes on units of every type, and a rack of effects the default rack lacks.
    const auto state = changed (modulatedState (3), [] (juce::XmlElement& root)
    {
        for (auto* e : root.getChildIterator())
            if (e->hasAttribute ("midifx_order"))
                e->setAttribute ("midifx_order", "MIDIFX:90 100 50 30");
    });

    // The editor after the load, and the modulation window then shown on unit 1 (an MPE
    // envelope) over it; the window and the effects built before the load or after it.
    const auto pictures = [&] (bool builtBeforeTheLoad)
    {
        qmtest::EditorRig rig;
        rig.open();

        if (builtBeforeTheLoad)
        {
            rig.frame().openModFloatWndw (0);
            for (int type = 0; type < 10; ++type)
                rig.mainPanel().getFxMainPanel().getRackContent().getPanel (type);
            rig.frame().closeModFloatWndw();
        }

        loadedAndSettled (rig.processor, state);
        auto& e = rig.editor();
        std::vector<juce::Image> shots { e.createComponentSnapshot (e.getLocalBounds()) };
        rig.frame().openModFloatWndw (0);
        qmtest::pumpMessages (100);
        shots.push_back (e.createComponentSnapshot (e.getLocalBounds()));
        return shots;
    };

    const auto early = pictures (true);
    const auto late = pictures (false);

    for (size_t k = 0; k < early.size(); ++k)
    {
        SCOPED_TRACE (k == 0 ? "the rack" : "the modulation window");
        ASSERT_EQ (early[k].getBounds(), late[k].getBounds());
        int differing = 0;

        for (int y = 0; y < early[k].getHeight(); ++y)
            for (int x = 0; x < early[k].getWidth(); ++x)
                differing += early[k].getPixelAt (x, y) != late[k].getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
    }
}
