/*
 * Checks how drawing settings stored as properties on a juce::Component are turned into colours,
 * numbers and text, and when a control counts as inactive or hovered. The property tests write
 * values of several types under a key and read them back through QmStyleProps, passing a default
 * that shows whether the stored value was used. Each test builds its own components and needs no
 * window.
 */
#include "gui/styles/QmStyleHabits.h"
#include "gui/styles/QmStyleProps.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour fallback (0xff123456);

TEST (QmStyleProps, coloursReadFromTextOrFromTheNumberItself)
{
    // 4280295456 is 0xff202020 in decimal; cast to a 32-bit int it becomes -14671840, and must
    // still give the same colour. Text without hex digits, such as "zz", reads as transparent
    // black, not as the fallback.
    const std::pair<juce::var, juce::uint32> cases[] = {
        { "0xff202020", 0xff202020 },
        { "ff202020", 0xff202020 },
        { juce::var ((juce::int64) 4280295456LL), 0xff202020 },
        { juce::var ((int) 0xff202020u), 0xff202020 },
        { juce::var (4280295456.0), 0xff202020 },
        { juce::Colour (0x80ff0000).toString(), 0x80ff0000 },
        { "0x1ff202020", 0xff202020 }, // only the last eight digits count
        { "zz", 0x00000000 },
        { "", 0x00000000 },
    };

    for (const auto& [value, argb] : cases)
    {
        SCOPED_TRACE (value.toString());
        juce::Component c;
        c.getProperties().set ("bgcolor", value);
        EXPECT_EQ (QmStyleProps (c).colour ("bgcolor", fallback).getARGB(), argb);
    }

    EXPECT_EQ (QmStyleProps::toColour (std::numeric_limits<double>::quiet_NaN(), fallback), fallback);
    EXPECT_EQ (QmStyleProps::toColour (juce::var(), fallback), fallback);
}

TEST (QmStyleProps, missingKeysAndUnusableNumbersGiveTheStylesDefault)
{
    juce::Component c;
    // Made while the component has no properties and kept for the whole test, so the later checks
    // pass only if each call reads the current values.
    const QmStyleProps props (c);

    EXPECT_EQ (props.colour ("bgcolor", fallback), fallback);
    EXPECT_FLOAT_EQ (props.number ("fontsize", 0.29f), 0.29f);
    EXPECT_EQ (props.integer ("svgflag", 3), 3);
    EXPECT_EQ (props.text ("fontface", "Medium"), "Medium");
    EXPECT_FALSE (props.has ("SVG"));

    auto& set = c.getProperties();
    set.set ("fontsize", "0.5");
    set.set ("arrowsize", 0.25);
    set.set ("corner_l", "7");
    // The fraction is dropped: 2.9 reads as 2, where rounding would give 3.
    set.set ("corner_r", 2.9);
    set.set ("fontface", "SemiBold");
    set.set ("SVG", 0);
    EXPECT_FLOAT_EQ (props.number ("fontsize", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ (props.number ("arrowsize", 1.0f), 0.25f);
    EXPECT_EQ (props.integer ("corner_l", 0), 7);
    EXPECT_EQ (props.integer ("corner_r", 0), 2);
    EXPECT_EQ (props.text ("fontface", "Medium"), "SemiBold");
    EXPECT_TRUE (props.has ("SVG")); // presence alone counts, whatever the value

    // Text that is no number counts as 0, not as missing, so the default of 1 is not used.
    set.set ("fontsize", "abc");
    EXPECT_FLOAT_EQ (props.number ("fontsize", 1.0f), 0.0f);

    for (auto bad : { "nan", "inf", "-inf" })
    {
        set.set ("fontsize", bad);
        set.set ("corner_l", std::numeric_limits<double>::infinity());
        EXPECT_FLOAT_EQ (props.number ("fontsize", 0.29f), 0.29f) << bad;
        EXPECT_EQ (props.integer ("corner_l", 4), 4);
    }

    set.remove ("fontsize");
    EXPECT_FLOAT_EQ (props.number ("fontsize", 0.29f), 0.29f);
}

TEST (QmStyleHabits, inactiveWhenDisabledOrNamedPlaceholderAndHoverOnlyWhileEnabled)
{
    juce::Slider knob;
    EXPECT_FALSE (QmStyleHabits::isInactive (knob));
    knob.setName ("----");
    EXPECT_TRUE (QmStyleHabits::isInactive (knob));
    // An ordinary name again, so that being disabled is the only reason left for the next result.
    knob.setName ("Rate");
    knob.setEnabled (false);
    EXPECT_TRUE (QmStyleHabits::isInactive (knob));
    EXPECT_FALSE (QmStyleHabits::showsHover (knob, true));
    knob.setEnabled (true);
    EXPECT_TRUE (QmStyleHabits::showsHover (knob, true));
    EXPECT_FALSE (QmStyleHabits::showsHover (knob, false));

    // The constructor sets both name and button text to "----"; setName then changes the name
    // alone, which separates the two checks.
    juce::TextButton button ("----");
    button.setName ("Rate");
    EXPECT_TRUE (QmStyleHabits::isInactiveByText (button));
    EXPECT_FALSE (QmStyleHabits::isInactive (button));
}
} // namespace
