#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace qmtest
{
// Which sheet families each test writes. The list is kept in the references themselves: the
// first line of each <family>.cells.txt names the test that writes that sheet. A test that
// ends without comparing every family whose reference names it fails, so a sheet that stops
// being drawn (a case dropped, a loop cut short, a test that returns early) cannot leave its
// reference uncompared while everything passes. A test that has gone altogether is found by
// tests/support/reference-writers.sh, which CTest runs.
class SheetFamilies
{
public:
    // The running test's full name ("Suite.test", "Prefix/Suite.test/param"); empty outside a
    // test.
    static juce::String currentTest();

    // Notes that the running test compared (or redrew) a sheet of the family.
    static void compared (const juce::String& family);

    // The families that writers (family to test, as SheetReference::writers reads them) give
    // to the test and that are not among those it compared, in order.
    static juce::StringArray missing (const juce::String& test, const juce::StringArray& comparedFamilies,
                                      const std::map<juce::String, juce::String>& writers);

    // Makes every test check, as it ends, that it compared each family its references give it.
    static void install();
    static bool installed();
};
} // namespace qmtest
