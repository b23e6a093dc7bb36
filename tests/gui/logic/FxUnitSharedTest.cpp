/*
 * Checks the texts shown for effect knob positions: synced and free delay times and rates, tap
 * patterns and vowels. One table pairs a formatter with a position and the expected text, and one
 * loop runs each row through its formatter. Rows beyond the ends show that synced values turn into
 * an empty text there, while tap and vowel rows still yield one.
 */
#include "gui/logic/FxUnitShared.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
TEST (FxUnitShared, valueTextsForTimesRatesTapsAndVowels)
{
    // Creates the shared object on first use or joins the existing one, and keeps it alive as long
    // as this pointer lives. The lambdas below capture the pointer by reference, so it has to
    // outlive the table.
    const juce::SharedResourcePointer<FxUnitShared> fx;

    struct Case
    {
        const char* what;
        // Gives all formatters one shape: the lambdas fix the sync flag, while functions that need
        // no object go in directly.
        std::function<juce::String (double)> text;
        double value;
        const char* expected;
    };

    // Free values follow a geometric curve, so the middle is the square root of the product of the
    // ends: sqrt (0.01 * 20) = 0.447 Hz, and sqrt (30 * 1000) = 173.2 ms.
    const Case cases[] = {
        { "synced delay", [&] (double v) { return fx->getDelayTimeDisp (v, true); }, 0.0, "1/128" },
        { "synced delay", [&] (double v) { return fx->getDelayTimeDisp (v, true); }, 0.5, "1/8T" },
        { "synced delay", [&] (double v) { return fx->getDelayTimeDisp (v, true); }, 1.0, "1/1" },
        { "synced delay", [&] (double v) { return fx->getDelayTimeDisp (v, true); }, 1.1, "" },
        { "synced delay", [&] (double v) { return fx->getDelayTimeDisp (v, true); }, -0.5, "" },
        { "synced rate", [&] (double v) { return fx->getLfoRateDisp (v, true); }, 0.0, "16/1" },
        { "synced rate", [&] (double v) { return fx->getLfoRateDisp (v, true); }, 0.5, "1/2T" },
        { "synced rate", [&] (double v) { return fx->getLfoRateDisp (v, true); }, 1.0, "1/64" },
        { "synced rate", [&] (double v) { return fx->getLfoRateDisp (v, true); }, 1.5, "" },
        { "free delay", [&] (double v) { return fx->getDelayTimeDisp (v, false); }, 0.0, "30.1 ms" },
        { "free delay", [&] (double v) { return fx->getDelayTimeDisp (v, false); }, 0.5, "173.2 ms" },
        { "free delay", [&] (double v) { return fx->getDelayTimeDisp (v, false); }, 1.0, "1000 ms" },
        { "free rate", [&] (double v) { return fx->getLfoRateDisp (v, false); }, 0.0, "0.01 Hz" },
        { "free rate", [&] (double v) { return fx->getLfoRateDisp (v, false); }, 0.5, "0.447 Hz" },
        { "free rate", [&] (double v) { return fx->getLfoRateDisp (v, false); }, 1.0, "20 Hz" },
        { "tap", FxUnitShared::getTapModeDisp, 0.0, "o x x x" },
        { "tap", FxUnitShared::getTapModeDisp, 1.0, "o o o o" },
        { "tap", FxUnitShared::getTapModeDisp, 7.0, "o o o o" },
        { "tap", FxUnitShared::getTapModeDisp, -1.0, "o x x x" },
        { "vowel", FxUnitShared::getVowelDisp, 1.0, "u" },
        { "vowel", FxUnitShared::getVowelDisp, -0.5, "A" },
        { "vowel", FxUnitShared::getVowelDisp, 0.55, "i" },
        { "synced delay, nan", FxUnitShared::getSyncedDelayTImeDisp, std::numeric_limits<double>::quiet_NaN(), "" },
        { "synced rate, nan", FxUnitShared::getLfoSyncedRateDisp, std::numeric_limits<double>::quiet_NaN(), "" },
        { "vowel, nan", FxUnitShared::getVowelDisp, std::numeric_limits<double>::quiet_NaN(), "A" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), c.expected) << c.what << " at " << c.value;

    // Joining the names pins their order as well as their spelling.
    EXPECT_EQ (fx->centreSnapNames.joinIntoString (","), "Oct,TP,Shift,PB,Shuffle,P-Shift,Clk Mul");
    EXPECT_TRUE (fx->centreSnapNames.contains ("Clk Mul"));
    EXPECT_FALSE (fx->centreSnapNames.contains ("oct")); // names compare exactly
}
} // namespace
