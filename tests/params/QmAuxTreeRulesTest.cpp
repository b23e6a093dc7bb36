/*
 * Checks the two jobs of QmAuxTreeRules: makeTree, which fills a new tree with its initial
 * properties, and clean, which repairs a stored tree in place. The first test reads new trees
 * directly for order, type and value. The second runs a table in which each row becomes a tree
 * with one text property, is cleaned, and is then compared as text or checked for removal.
 */
#include <gtest/gtest.h>

#include "params/QmAuxTreeRules.h"

namespace
{
// One row of the cleaning table: which property of which tree holds which text, and what must be
// left of it afterwards.
struct PropertyCase
{
    const char* tree;       // root type; a child "point1" / "poinst1" for the point properties
    const char* child;      // nullptr: the property sits on the root
    const char* name;
    const char* stored;
    const char* expected;   // nullptr: the property is removed
};

// Stores the value as text rather than as a number, so clean has to read it before it can judge
// it.
juce::ValueTree treeWith (const PropertyCase& c)
{
    juce::ValueTree root (c.tree);

    if (c.child == nullptr)
    {
        root.setProperty (c.name, c.stored, nullptr);
        return root;
    }

    root.appendChild (juce::ValueTree (c.child, { { c.name, c.stored } }), nullptr);
    return root;
}
} // namespace

TEST (QmAuxTreeRules, newTreesHoldTheInitialPropertiesInOrder)
{
    const auto ui = QmAuxTreeRules::makeTree ("uistate");
    const juce::StringArray uiNames { "modsnapwndw", "bottompanel", "midithru", "macrobutton_mode1", "macrobutton_mode2",
                                      "macrobutton_mode3", "macrobutton_mode4", "recpanel_fulmin" };
    ASSERT_EQ (ui.getNumProperties(), uiNames.size());
    for (int i = 0; i < uiNames.size(); ++i)
    {
        EXPECT_EQ (ui.getPropertyName (i).toString(), uiNames[i]);
        // The type counts as well as the value: a text "0" would convert to the same int below but
        // fail here.
        EXPECT_TRUE (ui[uiNames[i]].isInt()) << uiNames[i];
        EXPECT_EQ ((int) ui[uiNames[i]], uiNames[i] == "bottompanel" ? 1 : 0) << uiNames[i];
    }

    const auto fx = QmAuxTreeRules::makeTree ("midifx");
    ASSERT_EQ (fx.getNumProperties(), 4);
    EXPECT_EQ (fx["midifx_order"].toString(), "MIDIFX:20 10 40");
    EXPECT_TRUE (fx["viewposfactorx"].isDouble());
    EXPECT_TRUE (fx["midifx_lock"].isInt());
    EXPECT_EQ (fx["midifx_scalelabel"].toString(), "Scale");

    const auto scale2 = QmAuxTreeRules::makeTree ("scale2");
    // Index 0 is the preset name and index 12 the last key, so 13 in all; the three names pin the
    // order without listing every key.
    ASSERT_EQ (scale2.getNumProperties(), 13);
    EXPECT_EQ (scale2.getPropertyName (0).toString(), "scale_type1_presetname");
    EXPECT_EQ (scale2.getPropertyName (1).toString(), "scale_type1_wkey1");
    EXPECT_EQ (scale2.getPropertyName (12).toString(), "scale_type1_bkey5");
    EXPECT_EQ ((int) scale2["scale_type1_bkey5"], 1);

    EXPECT_EQ (QmAuxTreeRules::makeTree ("scale")["scale_map"].toString(), "");
    EXPECT_TRUE (QmAuxTreeRules::makeTree ("velocurve").hasProperty ("tablestr"));
    EXPECT_EQ (QmAuxTreeRules::makeTree ("mpe1").getNumProperties(), 0);
}

TEST (QmAuxTreeRules, cleaningRepairsWhatReadersCannotUse)
{
    // What the rows turn on: 1e999 overflows a double and so counts as infinite; 2.7 becomes 2,
    // cut off rather than rounded to 3; a known name on a child of uistate is treated as unknown,
    // so it is removed instead of getting its default; and an unknown name keeps 99, since no
    // range is known for it.
    const PropertyCase cases[] = {
        // Not finite or not a number: the property's default.
        { "uistate", nullptr, "modsnapwndw", "nan", "0" },
        { "uistate", nullptr, "modsnapwndw", "-inf", "0" },
        { "uistate", nullptr, "bottompanel", "inf", "1" },
        { "uistate", nullptr, "bottompanel", "1e999", "1" },
        { "uistate", nullptr, "macrobutton_mode3", "abc", "0" },
        { "midifx", nullptr, "viewposfactorx", "nan", "0.0" },
        { "midifx", nullptr, "midifx_lock", "inf", "0" },
        { "scale2", nullptr, "scale_type1_wkey3", "NaN", "1" },
        { "scale2", nullptr, "scale_type1_bkey2", "", "1" },
        { "velocurve", "point1", "xfactor", "inf", "0.0" },
        { "velocurve", "point7", "breakflag", "true", "0" },
        { "mpe2", "poinst1", "yfactor", "-1e999", "0.0" },
        // Out of range: clamped, whole-number properties to whole numbers.
        { "uistate", nullptr, "modsnapwndw", "7", "3" },
        { "uistate", nullptr, "modsnapwndw", "2.7", "2" },
        { "uistate", nullptr, "recpanel_fulmin", "-4", "0" },
        { "midifx", nullptr, "viewposfactorx", "2.5", "1.0" },
        { "velocurve", "point1", "yfactor", "-0.5", "0.0" },
        { "mpe4", "poinst9", "breakflag", "5", "1" },
        // Readable already: the stored text stays, byte for byte.
        { "uistate", nullptr, "modsnapwndw", "2", "2" },
        { "midifx", nullptr, "viewposfactorx", "0.123456789012345", "0.123456789012345" },
        { "velocurve", "point1", "xfactor", "1", "1" },
        { "midifx", nullptr, "midifx_scalelabel", "nan", "nan" },
        // Texts stay: the effect data read the scale map and the rack order themselves.
        { "scale", nullptr, "scale_map", "SCALE:nan", "SCALE:nan" },
        { "midifx", nullptr, "midifx_order", "MIDIFX:20 nan", "MIDIFX:20 nan" },
        // Unknown properties: only a number that is not finite goes.
        { "uistate", nullptr, "laterkey", "nan", nullptr },
        { "uistate", nullptr, "laterkey", "1e999", nullptr },
        { "uistate", nullptr, "laterkey", "abc", "abc" },
        { "uistate", nullptr, "laterkey", "99", "99" },
        { "uistate", "child", "modsnapwndw", "-inf", nullptr },
        { "scale2", nullptr, "sc_presetname", "Dorian", "Dorian" },
        { "mpe1", nullptr, "presetname", "inf", nullptr },
    };

    for (const auto& c : cases)
    {
        auto tree = treeWith (c);
        QmAuxTreeRules::clean (tree);
        // A ValueTree is a handle to shared data, so holder shows the very node that clean has
        // changed.
        const auto holder = c.child != nullptr ? tree.getChild (0) : tree;
        const auto where = juce::String (c.tree) + "/" + (c.child != nullptr ? c.child : "") + " " + c.name + " = \"" + c.stored + "\"";

        if (c.expected == nullptr)
        {
            EXPECT_FALSE (holder.hasProperty (c.name)) << where;
            continue;
        }

        // A missing property would read as empty text below, so the test stops here instead.
        ASSERT_TRUE (holder.hasProperty (c.name)) << where;
        // Comparing texts tells 1 from 1.0: viewposfactorx stored as 2.5 has to read 1.0 after
        // clamping.
        EXPECT_EQ (holder[c.name].toString(), juce::String (c.expected)) << where;
    }
}
