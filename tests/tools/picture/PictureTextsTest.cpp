#include "tools/picture/PictureTexts.h"

#include "gui/styles/QmEmbeddedTypefaces.h"

#include <gtest/gtest.h>

namespace
{
// A text drawn in a colour on a ground of its own, at an offset inside its bounds (a negative
// offset draws part of it outside, where the component cuts it off).
struct Caption : juce::Component
{
    Caption (juce::String t, juce::Colour ink, juce::Colour ground, int offset = 2, float height = 28.0f)
        : text (std::move (t)), inkColour (ink), groundColour (ground), x (offset), fontHeight (height)
    {
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (groundColour);
        g.setColour (inkColour);
        g.setFont (juce::Font (fontHeight, juce::Font::bold));
        g.drawSingleLineText (text, x, 30);
    }

    juce::String text;
    juce::Colour inkColour, groundColour;
    int x;
    float fontHeight;
};

// A number on a dark disc of its own, on a light panel.
struct Badge : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xffd8d8d8));
        g.setColour (juce::Colour (0xff303030));
        g.fillEllipse (getLocalBounds().toFloat().withSizeKeepingCentre (30.0f, 30.0f));
        g.setColour (juce::Colour (0xffe0e0e0));
        g.setFont (juce::Font (QmEmbeddedTypefaces::forName ("SemiBold")).withHeight (22.0f));
        g.drawText ("2", getLocalBounds(), juce::Justification::centred);
    }
};

// A caption laid out once and kept as a path with a frame around it, turned a quarter back
// when upright is false (reading upwards, as a vertical caption does).
struct PathCaption : juce::Component
{
    PathCaption (juce::String t, juce::Colour ink, bool isUpright) : text (std::move (t)), inkColour (ink), upright (isUpright) {}

    void paint (juce::Graphics& g) override
    {
        const auto w = (float) getWidth(), h = (float) getHeight();
        juce::Path path;
        path.addRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f);
        path.addRectangle (3.0f, 3.0f, w - 6.0f, h - 6.0f);
        path.setUsingNonZeroWinding (false);

        juce::GlyphArrangement glyphs;
        const juce::Font font (QmEmbeddedTypefaces::forName ("SemiBold"));

        if (upright)
        {
            glyphs.addFittedText (font.withHeight (24.0f), text, 6.0f, 4.0f, w - 12.0f, h - 8.0f, juce::Justification::centred, 1);
            glyphs.createPath (path);
        }
        else
        {
            juce::Path letters;
            glyphs.addFittedText (font.withHeight (24.0f), text, 0.0f, 0.0f, h - 8.0f, w - 12.0f, juce::Justification::centred, 1);
            glyphs.createPath (letters);
            path.addPath (letters, juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi).translated (6.0f, h - 4.0f));
        }

        g.fillAll (juce::Colour (0xff404040));
        g.setColour (inkColour);
        g.fillPath (path);
    }

    juce::String text;
    juce::Colour inkColour;
    bool upright;
};

// A see-through light laid over what lies under it, as a playing step's light is.
struct Light : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xffffd060).withAlpha (0.8f)); }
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

std::vector<PictureText> textsOf (juce::Component& window)
{
    const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    return findPictureTexts (window, window, window.getLocalBounds(), picture);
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

    const auto texts = textsOf (window);

    const auto* reads = find (texts, "Reads");
    ASSERT_NE (reads, nullptr);
    EXPECT_NEAR (reads->contrast, contrastRatio (juce::Colour (0xffeeeeee), juce::Colour (0xff303030)), 0.05);
    EXPECT_EQ (reads->ground, juce::Colour (0xff303030));
    EXPECT_FALSE (reads->isCut());
    EXPECT_FALSE (reads->isCovered());
    EXPECT_TRUE (reads->faults (texts).isEmpty());

    const auto* dim = find (texts, "Faint");
    ASSERT_NE (dim, nullptr);
    EXPECT_LT (dim->contrast, 1.6);
    EXPECT_GT (dim->contrast, 1.3);
    EXPECT_EQ (dim->faults (texts), juce::StringArray ("contrast"));

    const auto* clipped = find (texts, "Cut");
    ASSERT_NE (clipped, nullptr);
    EXPECT_TRUE (clipped->isCut());

    const auto* under = find (texts, "Hidden");
    ASSERT_NE (under, nullptr);
    EXPECT_TRUE (under->isCovered());
    EXPECT_TRUE (under->faults (texts).isEmpty());

    const auto* left = find (texts, "Left");
    const auto* right = find (texts, "Right");
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);
    EXPECT_TRUE (left->overlaps (*right));
    EXPECT_TRUE (left->faults (texts).contains ("overlaps \"Right\""));
    EXPECT_FALSE (reads->overlaps (*dim));
}

// Each text against the ground right under its glyphs: a small dash on a dark ground and a
// number on its own disc read; texts kept as paths, upright or turned, are found, read back
// letter for letter and measured; a light laid over a number on purpose is named and not
// counted.
TEST (PictureTexts, measureEachTextOnTheGroundUnderItsGlyphsWhateverDrewIt)
{
    Window window;
    window.setSize (420, 260);

    Caption dash ("-", juce::Colour (0xffa0a0a0), juce::Colour (0xff1f2228), 4, 12.0f);
    Badge badge;
    PathCaption pale ("Path", juce::Colour (0xff707070), true);
    PathCaption turned ("Bar 69", juce::Colour (0xffe8e8e8), false);
    Caption number ("7", juce::Colour (0xff9090a0), juce::Colour (0xff272738), 8);
    Light light;

    for (auto* c : std::initializer_list<juce::Component*> { &dash, &badge, &pale, &turned, &number, &light })
        window.addAndMakeVisible (c);

    dash.setBounds (0, 0, 30, 40);
    badge.setBounds (40, 0, 60, 40);
    pale.setBounds (110, 0, 120, 40);
    turned.setBounds (240, 0, 40, 120);
    number.setBounds (0, 60, 40, 40);
    light.setBounds (4, 62, 30, 36);

    const auto texts = textsOf (window);

    const auto* small = find (texts, "-");
    ASSERT_NE (small, nullptr);
    EXPECT_NEAR (small->contrast, contrastRatio (juce::Colour (0xffa0a0a0), juce::Colour (0xff1f2228)), 0.3);
    EXPECT_TRUE (small->faults (texts).isEmpty()) << small->describe();

    const auto* onDisc = find (texts, "2");
    ASSERT_NE (onDisc, nullptr);
    EXPECT_EQ (onDisc->ground, juce::Colour (0xff303030)) << onDisc->describe();
    EXPECT_TRUE (onDisc->faults (texts).isEmpty()) << onDisc->describe();

    const auto* path = find (texts, "Path");
    ASSERT_NE (path, nullptr);
    EXPECT_TRUE (path->asPath);
    EXPECT_EQ (path->ground, juce::Colour (0xff404040));
    EXPECT_NEAR (path->contrast, contrastRatio (juce::Colour (0xff707070), juce::Colour (0xff404040)), 0.1);
    EXPECT_EQ (path->faults (texts), juce::StringArray ("contrast"));

    const auto* upwards = find (texts, "Bar 69");
    ASSERT_NE (upwards, nullptr) << "the turned caption is read as it reads";
    EXPECT_TRUE (upwards->asPath);
    EXPECT_GT (upwards->bounds.getHeight(), upwards->bounds.getWidth());

    // Only the letters: the frames drawn in the same paths make no text.
    EXPECT_EQ (std::count_if (texts.begin(), texts.end(), [] (const PictureText& t) { return t.asPath; }), 2);

    const auto* lit = find (texts, "7");
    ASSERT_NE (lit, nullptr);
    EXPECT_TRUE (lit->underAnother);
    EXPECT_TRUE (lit->overBy.contains ("Light")) << lit->overBy;
    EXPECT_TRUE (lit->readsBadlyUnderAnother()) << lit->describe();
    EXPECT_TRUE (lit->faults (texts).isEmpty());
}
} // namespace
