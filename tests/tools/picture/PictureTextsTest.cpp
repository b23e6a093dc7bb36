#include "tools/picture/PictureTexts.h"

#include <gtest/gtest.h>

namespace
{
// A text drawn in a colour on a ground of its own, at an offset inside its bounds (a negative
// offset draws part of it outside, where the component cuts it off).
struct Caption : juce::Component
{
    Caption (juce::String t, juce::Colour ink, juce::Colour ground, int offset = 2)
        : text (std::move (t)), inkColour (ink), groundColour (ground), x (offset)
    {
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (groundColour);
        g.setColour (inkColour);
        g.setFont (juce::Font (28.0f, juce::Font::bold));
        g.drawSingleLineText (text, x, 30);
    }

    juce::String text;
    juce::Colour inkColour, groundColour;
    int x;
};

struct Window : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};

const PictureText* find (const std::vector<PictureText>& texts, const juce::String& text)
{
    for (const auto& t : texts)
        if (t.text == text)
            return &t;

    return nullptr;
}

TEST (PictureTexts, measureContrastFromPixelsAndFindCutCoveredAndOverlappingTexts)
{
    Window window;
    window.setSize (400, 240);

    Caption readable ("Reads", juce::Colour (0xffeeeeee), juce::Colour (0xff303030));
    Caption faint ("Faint", juce::Colour (0xff8a8a8a), juce::Colour (0xff6a6a6a));
    Caption cut ("Cut", juce::Colour (0xffffffff), juce::Colour (0xff000000), -12);
    Caption hidden ("Hidden", juce::Colour (0xffffffff), juce::Colour (0xff000000));
    Caption cover ({}, {}, juce::Colour (0xff777777)); // nothing but grey, over "Hidden"
    Caption first ("Left", juce::Colour (0xffffffff), juce::Colour (0xff000000));
    Caption second ("Right", juce::Colour (0xffffffff), juce::Colour (0xff000000));

    for (auto* c : { &readable, &faint, &cut, &hidden, &cover, &first, &second })
        window.addAndMakeVisible (c);

    readable.setBounds (0, 0, 200, 40);
    faint.setBounds (200, 0, 200, 40);
    cut.setBounds (0, 60, 120, 40);
    hidden.setBounds (200, 60, 200, 40);
    cover.setBounds (190, 50, 210, 60);
    first.setBounds (0, 120, 120, 40);
    second.setBounds (40, 130, 120, 40); // its text over the first's

    const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    const auto texts = findPictureTexts (window, window, window.getLocalBounds(), picture);

    const auto* reads = find (texts, "Reads");
    ASSERT_NE (reads, nullptr);
    EXPECT_NEAR (reads->contrast, contrastRatio (juce::Colour (0xffeeeeee), juce::Colour (0xff303030)), 0.05);
    EXPECT_EQ (reads->ground, juce::Colour (0xff303030));
    EXPECT_FALSE (reads->isCut());
    EXPECT_FALSE (reads->isCovered());

    const auto* dim = find (texts, "Faint");
    ASSERT_NE (dim, nullptr);
    EXPECT_LT (dim->contrast, 1.6);
    EXPECT_GT (dim->contrast, 1.3);

    const auto* clipped = find (texts, "Cut");
    ASSERT_NE (clipped, nullptr);
    EXPECT_TRUE (clipped->isCut());

    const auto* under = find (texts, "Hidden");
    ASSERT_NE (under, nullptr);
    EXPECT_TRUE (under->isCovered());

    const auto* left = find (texts, "Left");
    const auto* right = find (texts, "Right");
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);
    EXPECT_TRUE (left->overlaps (*right));
    EXPECT_FALSE (reads->overlaps (*dim));
}
} // namespace
