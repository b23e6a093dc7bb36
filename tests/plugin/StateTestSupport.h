/*
 * Shared helpers for tests that save a processor's state and load it again. fillEverySubsystem
 * moves parameters, trees and tables away from their defaults, using pickValue for repeatable
 * parameter values, so that data lost in a round trip becomes visible. stateText and stateData
 * take the saved state as text or as a binary block, and parse turns text into an element that
 * expectSameXml can compare with another. expectParametersValid checks the parameters of a
 * processor against their ranges. Failures are reported through GoogleTest inside the helpers, so
 * they must be called from a running test.
 */
#pragma once

#include <gtest/gtest.h>

#include "params/QmNumberText.h"
#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

// Helpers of the plug-in state tests: reading values, saving, filling every part of the
// state, and comparing saved elements.
namespace qmtest::state
{
namespace ix = QmParamIndex;
using Proc = Qmpelorin2AudioProcessor;
using Format = QmPelo2_StateFormat;

inline float valueAt (Proc& p, int i)
{
    float v = 0.0f;
    p.getValueFromValueTree (v, i);
    return v;
}

inline int indexOf (Proc& p, const juce::String& id)
{
    const int i = p.paramProfile.getParamIndexFromString (id);
    // An unknown id fails the test but does not stop it, so the caller still receives the negative
    // index.
    EXPECT_GE (i, 0) << id;
    return i;
}

inline juce::String stateText (Proc& p)
{
    juce::String text;
    p.getStateAsText (text);
    return text;
}

inline juce::MemoryBlock stateData (Proc& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// A legal value of parameter i away from its default, different for each seed.
inline float pickValue (Proc& p, int i, int seed)
{
    const auto range = p.paramProfile.getValRange (i);
    const float def = p.paramProfile.getDefVal (i);

    for (int attempt = 0; attempt < 8; ++attempt)
    {
        // The fraction runs from 1/99 to 97/99 and so stays off both ends before snapping. For i =
        // 1, seed = 2 and the first attempt, 37 + 202 = 239, the remainder by 97 is 45, and the
        // fraction is 46/99. Each further attempt moves on by 13 steps, wrapping at 97.
        const float fraction = (float) ((i * 37 + seed * 101 + attempt * 13) % 97 + 1) / 99.0f;
        const float v = range.snapToLegalValue (range.start + fraction * (range.end - range.start));

        // On a coarse range the snapped value can fall on the default, and then the next fraction
        // is tried.
        if (v != def)
            return v;
    }

    // Reached when eight attempts all snapped to the default. With a range of 0 to 1 and a default
    // of 1, this gives 0.
    return range.end != def ? range.end : range.start;
}

// Sets every parameter (two snapshots' worth of step data in every mode) and every tree and
// table the state carries to something other than its default.
inline void fillEverySubsystem (Proc& p)
{
    for (const int snapshot : { 2, 7 })
    {
        // The snapshot is selected before the values are written, so that each pass fills its own
        // one.
        p.setValueToValueTree (ix::snapshot_snap, (float) snapshot);

        // Both selectors are left out of the loop: a picked value for either would change, halfway
        // through, where the remaining values go.
        for (int i = 0; i < QmParamBase::numParams; ++i)
            if (i != ix::seq_mode && i != ix::snapshot_snap)
                p.setValueToValueTree (i, pickValue (p, i, snapshot));
    }

    p.setValueToValueTree (ix::seq_mode, 3.0f);
    p.presetNameValue = "Round trip";

    std::array<float, MidiFxVeloData::curveSize> curve {};
    // Falls evenly from 1 at the first point to 1 / size at the last, so it does not quite reach
    // 0.
    for (size_t k = 0; k < curve.size(); ++k)
        curve[k] = 1.0f - (float) k / (float) curve.size();
    p.veloData.setNewCurve (curve.data(), (int) curve.size());
    p.veloCurveTree.appendChild (juce::ValueTree ("point3", { { "xfactor", 0.5 }, { "yfactor", 0.25 }, { "breakflag", false } }), nullptr);

    p.scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    p.scale2Tree.setProperty ("scale_type1_presetname", "Pentatonic", nullptr);
    p.scale2Tree.setProperty ("scale_type1_bkey2", 0, nullptr);
    p.scale2Tree.setProperty ("scale_type1_wkey4", 0, nullptr);
    p.midiFxTree.setProperty ("midifx_order", "MIDIFX:30 41 100 70", nullptr);
    p.midiFxTree.setProperty ("viewposfactorx", 0.25, nullptr);
    p.midiFxTree.setProperty ("midifx_scalelabel", "Minor", nullptr);

    for (int u = 0; u < 4; ++u)
    {
        std::vector<float> table (1024);
        // A ramp that wraps at 1 and is steeper for each table: the first wraps once, at k = 1000,
        // and the fourth climbs four times as fast. Tables swapped between units would therefore
        // show.
        for (size_t k = 0; k < table.size(); ++k)
            table[k] = std::fmod ((float) k * 0.001f * (float) (u + 1), 1.0f);
        p.mpeData[(size_t) u].setEnvTable (table.data(), (int) table.size());

        juce::ValueTree points ("mpe" + juce::String (u + 1));
        points.appendChild (juce::ValueTree ("point", { { "x", 0.1 * (u + 1) }, { "y", 0.5 } }), nullptr);
        p.mpeData[(size_t) u].loadPointTreeFrom (points);
    }

    for (const char* key : { "modsnapwndw", "macrobutton_mode2", "recpanel_fulmin", "midithru" })
        p.uiStateTree.setProperty (key, 1, nullptr);
    // Set together with the midithru property above so that the flag and the tree agree.
    p.midiThruOn = true;
}

// Same elements, attributes and children in the same order; numbers compared as numbers.
inline void expectSameXml (const juce::XmlElement& a, const juce::XmlElement& b, const juce::String& path = {})
{
    const auto where = path + "/" + a.getTagName();
    ASSERT_EQ (a.getTagName(), b.getTagName()) << where;
    ASSERT_EQ (a.getNumAttributes(), b.getNumAttributes()) << where;

    for (int i = 0; i < a.getNumAttributes(); ++i)
    {
        const auto name = a.getAttributeName (i);
        ASSERT_EQ (name, b.getAttributeName (i)) << where;
        const auto va = a.getAttributeValue (i), vb = b.getAttributeValue (i);
        double na = 0.0, nb = 0.0;

        // Texts such as 1 and 1.0 count as equal. If either side is not a finite number, the texts
        // themselves must match.
        if (QmNumberText::parseFinite (va, na) && QmNumberText::parseFinite (vb, nb))
            EXPECT_EQ (na, nb) << where << " " << name;
        else
            EXPECT_EQ (va, vb) << where << " " << name;
    }

    ASSERT_EQ (a.getNumChildElements(), b.getNumChildElements()) << where;
    for (int c = 0; c < a.getNumChildElements(); ++c)
        expectSameXml (*a.getChildElement (c), *b.getChildElement (c), where);
}

inline std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    auto xml = juce::parseXML (text);
    // The function returns a value, so it cannot use an ASSERT; after a failure the caller
    // receives a null pointer.
    EXPECT_NE (xml, nullptr);
    return xml;
}

// Every parameter finite and inside its range.
inline void expectParametersValid (Proc& p)
{
    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        const float v = valueAt (p, i);
        // Both limits are allowed values. The check stops at the first parameter that fails and
        // names it by its id.
        ASSERT_TRUE (std::isfinite (v)) << p.getParamIdAt (i);
        ASSERT_GE (v, p.paramProfile.getMinVal (i)) << p.getParamIdAt (i);
        ASSERT_LE (v, p.paramProfile.getMaxVal (i)) << p.getParamIdAt (i);
    }
}
} // namespace qmtest::state
