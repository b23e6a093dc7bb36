/*
 * Checks the unit-state writer and reader by comparing each with the JUCE container it has to
 * match. The writer test sends the same writes to a juce::NamedValueSet and to a QmUnitStateWriter
 * over a plain list, then compares names, values and order. The reader test resets one
 * QmUnitStateReader to several trees in turn and compares its answers with the tree's own property
 * lookup. JUCE supplies the expected results, so apart from lastInOrder no outcome is spelled out
 * in the case tables.
 */
#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include "IdenticalVar.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Entry = QmUnitStateWriter::Entry;

struct Write
{
    const char* key;
    juce::var value;
};

struct WriteCase
{
    const char* name;
    std::vector<std::vector<Write>> units; // written one after the other over the same list
    // True only where the last unit writes each place the list holds once, in list order.
    bool lastInOrder;
};
} // namespace

// The list gets what juce::NamedValueSet::set gives for the same writes, in any order.
TEST (QmUnitStateWriter, listTakesWhatTheFrameworkSetTakes)
{
    const WriteCase cases[] = {
        { "same keys in order", { { { "a", 1.0 }, { "b", 2 }, { "c", true } }, { { "a", 3.0 }, { "b", 4 }, { "c", false } } }, true },
        { "keys in another order", { { { "a", 1.0 }, { "b", 2 }, { "c", true } }, { { "c", false }, { "a", 5.0 }, { "b", 2 } } }, false },
        { "a new key between", { { { "a", 1.0 }, { "b", 2 } }, { { "a", 1.0 }, { "x", 9.0 }, { "b", 3 } } }, false },
        { "a key written twice", { { { "a", 1.0 }, { "a", 2.0 }, { "b", 2 } } }, false },
        { "equal numbers of another type", { { { "a", 1 }, { "b", true } }, { { "a", 1.0 }, { "b", 1 } } }, true },
        { "numbers closer than the comparison sees", { { { "a", 0.0 }, { "b", 1e-30 } }, { { "a", 1e-30 }, { "b", 2e-30 } } }, true },
        { "fewer keys than the list holds", { { { "a", 1.0 }, { "b", 2 } }, { { "a", 4.0 } } }, false },
    };

    for (const auto& c : cases)
    {
        juce::NamedValueSet expected;
        std::vector<Entry> list;
        QmUnitStateWriter writer (list);

        for (const auto& unit : c.units)
        {
            // Each unit starts again at the first place, but the list keeps its entries. After the
            // last case, "a" is 4.0 and "b" still 2, and the flag is false because the second unit
            // stopped after one of two places.
            writer.rewind();

            for (const auto& w : unit)
            {
                expected.set (w.key, w.value);
                writer.set (w.key, w.value);
            }
        }

        ASSERT_EQ ((int) list.size(), expected.size()) << c.name;

        for (int i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (list[(size_t) i].name, expected.getName (i)) << c.name << " " << i;
            // Identical rather than equal: an int 1 overwritten by 1.0 has to match in type too.
            EXPECT_TRUE (qmtest::isIdenticalVar (list[(size_t) i].value, expected.getValueAt (i))) << c.name << " " << i;
        }

        EXPECT_EQ (writer.wroteEveryPlaceInOrder(), c.lastInOrder) << c.name;
    }
}

// find() answers what the tree's own search answers, repeated names included.
TEST (QmUnitStateReader, findsWhatTheTreeSearchFinds)
{
    juce::ValueTree many ("many");

    for (int i = 0; i < 300; ++i)
        many.setProperty ("key" + juce::String (i), i * 0.5, nullptr);

    const auto fromXml = [] (const char* text)
    {
        const auto xml = juce::parseXML (juce::String (text));
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    };

    // The framework's tree keeps repeated attributes; a search finds the first.
    const auto repeatedInside = fromXml ("<t a=\"1\" b=\"2\" a=\"3\" c=\"4\"/>");
    const auto repeatedAtEnd = fromXml ("<t a=\"1\" b=\"2\" b=\"3\"/>");
    // If the parser dropped repeated attributes, the searches below would pass without testing
    // repeated names.
    ASSERT_EQ (repeatedInside.getNumProperties(), 4);
    ASSERT_EQ (repeatedAtEnd.getNumProperties(), 3);

    const std::pair<const char*, juce::ValueTree> trees[] = {
        { "many", many },
        { "repeated inside", repeatedInside },
        { "repeated at the end", repeatedAtEnd },
        { "no properties", juce::ValueTree ("empty") },
        { "invalid", juce::ValueTree() },
    };

    const char* keys[] = { "a", "b", "c", "d", "key0", "key151", "key299", "key300" };
    QmUnitStateReader reader;

    for (const auto& [name, tree] : trees)
    {
        // The same reader serves every tree, so nothing from the 300-key tree may survive into the
        // smaller ones, nor into the invalid one.
        reader.reset (tree);

        for (const auto* key : keys)
            EXPECT_EQ (reader.find (key), tree.getPropertyPointer (key)) << name << " " << key;
    }

    // A reader that was never reset finds nothing.
    EXPECT_EQ (QmUnitStateReader().find ("a"), nullptr);
}
