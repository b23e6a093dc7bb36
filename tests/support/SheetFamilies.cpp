#include "SheetFamilies.h"

#include "SheetReference.h"

#include <gtest/gtest.h>

namespace qmtest
{
namespace
{
juce::StringArray& comparedInThisTest()
{
    static juce::StringArray families;
    return families;
}

// Read once: a run that redraws rewrites the files, but the list a test must meet is the one
// the run started with.
const std::map<juce::String, juce::String>& writersAtStart()
{
    static const auto writers = SheetReference::writers (SheetReference::folder());
    return writers;
}

class FamilyCheck : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { comparedInThisTest().clearQuick(); }

    // Called while the test is still the current one, before the result is printed, so that a
    // failure added here is the test's own.
    void OnTestEnd (const ::testing::TestInfo& info) override
    {
        if (info.result() == nullptr || info.result()->Skipped())
            return;

        const auto test = juce::String (info.test_suite_name()) + "." + info.name();

        for (const auto& family : SheetFamilies::missing (test, comparedInThisTest(), writersAtStart()))
            ADD_FAILURE() << family << ": its reference names this test as the one that writes the sheet ("
                          << SheetReference::folder().getChildFile (family + ".cells.txt").getFullPathName()
                          << "), but the test compared no sheet of that family; if the sheet is gone, remove its "
                          << family << ".png and " << family << ".cells.txt";
    }
};
} // namespace

juce::String SheetFamilies::currentTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info == nullptr ? juce::String() : juce::String (info->test_suite_name()) + "." + info->name();
}

void SheetFamilies::compared (const juce::String& family)
{
    comparedInThisTest().addIfNotAlreadyThere (family);
}

juce::StringArray SheetFamilies::missing (const juce::String& test, const juce::StringArray& comparedFamilies,
                                          const std::map<juce::String, juce::String>& writers)
{
    juce::StringArray found;

    for (const auto& [family, writer] : writers)
        if (writer == test && ! comparedFamilies.contains (family))
            found.add (family);

    return found;
}

namespace
{
bool checking = false;
}

void SheetFamilies::install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append (new FamilyCheck);
    checking = true;
}

bool SheetFamilies::installed()
{
    return checking;
}
} // namespace qmtest
