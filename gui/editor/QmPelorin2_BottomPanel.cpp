#include "gui/editor/QmPelorin2_BottomPanel.h"

#include "gui/base/QmReadableColour.h"


namespace
{
// Text colours of the info icon and the tooltip line, by colour mode.
struct StripTexts
{
    juce::uint32 info, tooltip;
};

StripTexts stripTexts (const QmPelorin2_ColorTheme& theme, int mode)
{
    switch (QmPelorin2_ColorTheme::validMode (mode))
    {
        case 0: return { 0xffdddddd, 0xfff5f5f5 };
        case 3: return { 0xff303030, 0xff101010 };
        case 4:
        case 7: return { 0xffc0c0c0, 0xffc0c0c0 };
        case 5:
        case 8:
        case 9:
        case 10: return { 0xffa3a3a3, 0xffcccccc };
        case 6: return { theme.highlight[6].getARGB(), theme.highlight[6].brighter (0.9f).getARGB() };
        // The base colour darkened by 3 and 4 comes out a shade lighter (0xff332719,
        // 0xff291f14); the strip uses these two.
        case 11: return { 0xff312518, 0xff271e13 };
        default: return { 0xffdddddd, 0xffdddddd };
    }
}
} // namespace

QmPelorin2_BottomPanel::QmPelorin2_BottomPanel()
{
    infoIcon.setLookAndFeel (infoStyle);
    infoIcon.setEditable (false);
    addAndMakeVisible (infoIcon);

    tooltipLine.setLookAndFeel (tooltipStyle);
    tooltipLine.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (tooltipLine);

    syncButton.setLookAndFeel (tickStyle);
    syncButton.setClickingTogglesState (true);
    // Fixed colours, in every colour mode. The tick box reads the toggle-button colours, so
    // they are set too: tick like the on colour, box outline and caption like the text.
    syncButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    syncButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
    syncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    syncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    syncButton.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffbbbbbb));
    syncButton.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff909090));
    syncButton.setColour (juce::ToggleButton::textColourId, juce::Colour (0xff909090));
    addAndMakeVisible (syncButton);
}

QmPelorin2_BottomPanel::~QmPelorin2_BottomPanel()
{
    attachment.reset();
}

void QmPelorin2_BottomPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    attachment.reset();

    if (state.getParameter (syncParamId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, syncParamId,
                                                                                              syncButton);
}

// The strip's own ground, so that at scales where its top edge falls inside a pixel row the whole
// row takes one colour instead of the effect area's beside the tooltip line's.
void QmPelorin2_BottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->base[colorIndex]);
}

void QmPelorin2_BottomPanel::resized()
{
    resize_guiBounds();
    infoIcon.setBounds (infoArea);
    tooltipLine.setBounds (tooltipArea);
}

void QmPelorin2_BottomPanel::resize_guiBounds()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    const int margin = juce::jmin (w, 2);
    const int tickWidth = juce::jmin (w - margin, (int) (5.0f * (float) h));
    syncButton.setBounds (x + margin, y + 2, tickWidth, juce::jmax (0, h - 4));

    const int rest = w - margin - tickWidth;
    const int gap = juce::jmin (rest, (int) (0.8f * (float) h));
    const int cell = juce::jmin (rest - gap, h);
    const int cellX = x + margin + tickWidth + gap;
    const int inset = (int) (0.13f * (float) h);
    infoArea = { cellX + inset, y + inset, juce::jmax (0, cell - 2 * inset), juce::jmax (0, h - 2 * inset) };

    const int afterCell = rest - gap - cell;
    const int usable = afterCell - juce::jmin (afterCell, (int) (1.2f * (float) h));
    tooltipArea = { cellX + cell, y, usable - juce::jmin (usable, (int) (0.25f * (float) usable)), h };
}

void QmPelorin2_BottomPanel::colorMapping()
{
    updateCompColor();
    repaint();
}

void QmPelorin2_BottomPanel::updateCompColor()
{
    const auto ground = theme->base[colorIndex];
    const auto texts = stripTexts (*theme, colorIndex);

    for (auto* label : { &infoIcon, static_cast<juce::Label*> (&tooltipLine) })
        label->setColour (juce::Label::backgroundColourId, ground);

    infoIcon.setColour (juce::Label::textColourId, QmReadableColour::readableOn (juce::Colour (texts.info), ground));
    tooltipLine.setColour (juce::Label::textColourId, juce::Colour (texts.tooltip));

    // The tick box's fixed grey caption vanishes on the light grounds (Red, Grey, Green,
    // Brown); there it takes the info icon's colour, which each mode picked for its ground.
    // Wherever it still falls below the least contrast, the caption, the box and the tick are
    // moved just far enough to read (QmReadableColour).
    syncButton.setColour (juce::ToggleButton::textColourId,
                          QmReadableColour::readableOn (ground.getPerceivedBrightness() >= lightGround ? juce::Colour (texts.info)
                                                                                                    : juce::Colour (0xff909090),
                                                        ground));
    syncButton.setColour (juce::ToggleButton::tickDisabledColourId, QmReadableColour::readableOn (juce::Colour (0xff909090), ground));
    syncButton.setColour (juce::ToggleButton::tickColourId, QmReadableColour::readableOn (juce::Colour (0xffbbbbbb), ground));
    repaint();
}
