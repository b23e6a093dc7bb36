/*
 * Checks that components holding a style through SharedResourcePointer share one instance, and
 * that a changed style property shows on the next paint. FillStyle counts its constructions and
 * destructions, and Panel keeps the style next to a button that uses it. The counters are static
 * and keep growing for the life of the program, so a test compares them with values taken at its
 * start.
 */
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/QmStyleProps.h"

#include <gtest/gtest.h>

namespace
{
// A minimal style: fills a button with its "bgcolor" property.
struct FillStyle : QmCLAF_Base
{
    static inline int constructed = 0;
    static inline int destroyed = 0;

    FillStyle() { ++constructed; }
    ~FillStyle() override { ++destroyed; }

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool) override
    {
        g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));
    }

    // Left empty so that a snapshot shows the fill alone.
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

// A holder as panels are written: the style first, then the children that use it.
struct Panel : juce::Component
{
    // Members are destroyed in reverse order, so the button goes before this reference is released
    // and can't outlive its look-and-feel.
    juce::SharedResourcePointer<FillStyle> style;
    juce::TextButton button;

    Panel()
    {
        button.setLookAndFeel (style);
        button.setSize (20, 10);
        addAndMakeVisible (button);
    }
};

juce::Colour fillOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (10, 5);
}

TEST (StyleSharing, holdersShareOneInstanceThatDiesWithTheLastAndIsBuiltAfresh)
{
    const auto before = FillStyle::constructed;
    const auto destroyedBefore = FillStyle::destroyed;
    auto first = std::make_unique<Panel>();
    auto second = std::make_unique<Panel>();

    EXPECT_EQ (&first->style.get(), &second->style.get());
    EXPECT_EQ (FillStyle::constructed, before + 1);

    second->button.getProperties().set ("bgcolor", "ff3080c0");
    const auto look = second->button.createComponentSnapshot (second->button.getLocalBounds());

    first.reset();
    // Stops the test on failure, because the next paint would go through a destroyed style.
    ASSERT_EQ (FillStyle::destroyed, destroyedBefore);

    const auto after = second->button.createComponentSnapshot (second->button.getLocalBounds());
    for (int y = 0; y < look.getHeight(); ++y)
        for (int x = 0; x < look.getWidth(); ++x)
            ASSERT_EQ (after.getPixelAt (x, y), look.getPixelAt (x, y)) << x << ", " << y;

    second.reset();
    EXPECT_EQ (FillStyle::destroyed, destroyedBefore + 1);

    Panel third;
    EXPECT_EQ (FillStyle::constructed, before + 2);
    EXPECT_EQ (third.style.getReferenceCount(), 1);
}

TEST (StyleSharing, aRemovedPropertyGivesTheDefaultLookOnTheNextPaint)
{
    Panel panel;
    auto& props = panel.button.getProperties();

    props.set ("bgcolor", "0xffd35c37");
    EXPECT_EQ (fillOf (panel.button), juce::Colour (0xffd35c37));

    // 4280295456 is 0xff202020 as a plain number; it is too large for a signed 32-bit integer,
    // hence the 64-bit type.
    props.set ("bgcolor", (juce::int64) 4280295456LL);
    EXPECT_EQ (fillOf (panel.button), juce::Colour (0xff202020));

    props.set ("bgcolor", "ff80c030");
    EXPECT_EQ (fillOf (panel.button), juce::Colour (0xff80c030));

    // The colour set just before differs from the default, so the fallback is visible.
    props.remove ("bgcolor");
    EXPECT_EQ (fillOf (panel.button), juce::Colour (0xff202020));
}
} // namespace
