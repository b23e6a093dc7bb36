#include "params/QmAuxTreeRules.h"

#include "params/QmNumberText.h"

#include <cmath>
#include <vector>

namespace
{
enum class Kind
{
    whole,      // read as an integer by its readers
    number,     // read as a float or double
    text        // the effect data read the scale map and the rack order themselves
};

struct Rule
{
    const char* tree;   // root tree type; pointRules apply below "velocurve" and "mpe<n>"
    juce::String name;
    Kind kind;
    double lo, hi;
    juce::var fallback;
};

const std::vector<Rule>& rootRules()
{
    static const std::vector<Rule> rules = []
    {
        std::vector<Rule> r {
            { "uistate", "modsnapwndw", Kind::whole, 0, 3, 0 },
            { "uistate", "bottompanel", Kind::whole, 0, 1, 1 },
            { "uistate", "midithru", Kind::whole, 0, 1, 0 },
        };

        for (int n = 1; n <= 4; ++n)
            r.push_back ({ "uistate", "macrobutton_mode" + juce::String (n), Kind::whole, 0, 1, 0 });

        r.push_back ({ "uistate", "recpanel_fulmin", Kind::whole, 0, 1, 0 });

        r.push_back ({ "midifx", "midifx_order", Kind::text, 0, 0, QmAuxTreeRules::defaultRackOrder });
        r.push_back ({ "midifx", "viewposfactorx", Kind::number, 0, 1, 0.0 });
        r.push_back ({ "midifx", "midifx_lock", Kind::whole, 0, 1, 0 });
        r.push_back ({ "midifx", "midifx_scalelabel", Kind::text, 0, 0, "Scale" });

        r.push_back ({ "velocurve", "tablestr", Kind::text, 0, 0, juce::String() });
        r.push_back ({ "scale", "scale_map", Kind::text, 0, 0, juce::String() });

        r.push_back ({ "scale2", "scale_type1_presetname", Kind::text, 0, 0, juce::String() });
        for (int k = 1; k <= 7; ++k)
            r.push_back ({ "scale2", "scale_type1_wkey" + juce::String (k), Kind::whole, 0, 1, 1 });
        for (int k = 1; k <= 5; ++k)
            r.push_back ({ "scale2", "scale_type1_bkey" + juce::String (k), Kind::whole, 0, 1, 1 });

        return r;
    }();

    return rules;
}

// The points of the velocity curve and of the envelopes: positions as fractions of the
// editor, and the break flag (missing reads as 0 in both editors).
const std::vector<Rule>& pointRules()
{
    static const std::vector<Rule> rules {
        { "", "xfactor", Kind::number, 0, 1, 0.0 },
        { "", "yfactor", Kind::number, 0, 1, 0.0 },
        { "", "breakflag", Kind::whole, 0, 1, 0 },
    };

    return rules;
}

const Rule* findRule (const std::vector<Rule>& rules, const juce::String& tree, const juce::Identifier& name)
{
    for (const auto& rule : rules)
        if ((tree.isEmpty() || tree == rule.tree) && name.toString() == rule.name)
            return &rule;

    return nullptr;
}

bool hasPoints (const juce::Identifier& type)
{
    const auto t = type.toString();
    return t == "velocurve" || (t.startsWith ("mpe") && t.substring (3).containsOnly ("0123456789"));
}

// The repaired value of a known property, or an empty var when it needs no repair.
juce::var repair (const Rule& rule, const juce::var& value)
{
    if (rule.kind == Kind::text)
        return {};

    double d = 0.0;

    if (value.isBinaryData() || ! QmNumberText::parseFinite (value.toString(), d))
        return rule.fallback;

    const double limited = juce::jlimit (rule.lo, rule.hi, d);

    if (rule.kind == Kind::number)
        return limited == d ? juce::var() : juce::var (limited);

    const double whole = std::trunc (limited);
    return whole == d ? juce::var() : juce::var ((int) whole);
}

// rules: those that apply at this level (null: none); rootType: the tree type the root
// rules are written for, empty below the root.
void cleanTree (juce::ValueTree& tree, const std::vector<Rule>* rules, const juce::String& rootType)
{
    for (int i = tree.getNumProperties(); --i >= 0;)
    {
        const auto name = tree.getPropertyName (i);
        const auto value = tree.getProperty (name);
        const Rule* rule = rules != nullptr ? findRule (*rules, rootType, name) : nullptr;

        if (rule == nullptr)
        {
            if (! value.isBinaryData() && QmNumberText::isNonFinite (value.toString()))
                tree.removeProperty (name, nullptr);

            continue;
        }

        const auto repaired = repair (*rule, value);

        if (! repaired.isVoid())
            tree.setProperty (name, repaired, nullptr);
    }

    const bool points = rules == &pointRules() || hasPoints (tree.getType());

    for (auto child : tree)
        cleanTree (child, points ? &pointRules() : nullptr, {});
}
} // namespace

juce::ValueTree QmAuxTreeRules::makeTree (const juce::Identifier& type)
{
    juce::ValueTree tree (type);

    for (const auto& rule : rootRules())
        if (type.toString() == rule.tree)
            tree.setProperty (rule.name, rule.fallback, nullptr);

    return tree;
}

void QmAuxTreeRules::clean (juce::ValueTree& tree)
{
    if (tree.isValid())
        cleanTree (tree, &rootRules(), tree.getType().toString());
}
