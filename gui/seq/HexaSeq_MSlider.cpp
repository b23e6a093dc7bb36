/*
 * Forwards mouse input from a row to the bar under the pointer and lays out bars, captions and
 * modulation slots in equal columns. activeBar links the mouse handlers: it names the bar that has
 * received an enter or a press and is owed the matching exit or release. Drags use limits and a
 * middle height computed in resized(), so the layout has to exist before they can find a bar.
 * Colours are applied to the full arrays, while binding and layout cover the first length entries.
 */
#include "gui/seq/HexaSeq_MSlider.h"

#include "gui/base/QmParamAttach.h"

namespace
{
const char* const captionTable[3][HexaSeq_MSlider::maxBars] {
    { ">", "<", "=", "?", "C", "", "" },
    { "=", "1", "2", "3", "4", "5", "6" },
    { "-2", "-1", "0", "+1", "+2", "", "" },
};

const char* const titles[3] { "Step Action", "Center Step Action", "Step Octave" };
} // namespace

juce::String HexaSeq_MSlider::familyOf (int type)
{
    return type == 0 ? "hexa_stepact" : (type == 1 ? "hexa_centerstepact" : "hexa_stepoct");
}

HexaSeq_MSlider::HexaSeq_MSlider (int numBars, int sliderType)
    : type (juce::jlimit (0, 2, sliderType)), length (juce::jlimit (1, maxBars, numBars))
{
    // Entries from length upward are never added as children, so they stay unseen and unbound.
    for (int i = 0; i < length; ++i)
    {
        auto& bar = bars[(size_t) i];
        addAndMakeVisible (bar);
        bar.setLookAndFeel (&barStyle.get());
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // The bar must let the mouse through, or the row would not receive the press and could not
        // carry a drag on to the next bar.
        bar.setInterceptsMouseClicks (false, false);
        // A provisional range; the parameter attachment replaces it with the parameter's own.
        bar.setRange (0.0, 1.0, 0.01);

        auto& caption = captions[(size_t) i];
        addAndMakeVisible (caption);
        caption.setLookAndFeel (&captionStyle.get());
        caption.setJustificationType (juce::Justification::centred);
        caption.setEditable (false);
        caption.setInterceptsMouseClicks (false, false);
        caption.setText (captionTable[type][i], juce::dontSendNotification);

        // Step actions are all icons; of the centre actions only "=" is one.
        if (type == 0 || (type == 1 && i == 0))
            caption.getProperties().set ("SVG", 0);

        addAndMakeVisible (slots[(size_t) i]);
    }

    addAndMakeVisible (title);
    title.setLookAndFeel (&titleStyle.get());
    title.setJustificationType (juce::Justification::centredLeft);
    title.setInterceptsMouseClicks (false, false);
    title.setText (titles[type], juce::dontSendNotification);
}

HexaSeq_MSlider::~HexaSeq_MSlider()
{
    // Attachments listen to the bars, so they go while the bars still exist.
    attachments.clear();

    for (auto& bar : bars)
        bar.setLookAndFeel (nullptr);

    for (auto& caption : captions)
        caption.setLookAndFeel (nullptr);

    title.setLookAndFeel (nullptr);
}

void HexaSeq_MSlider::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    const auto family = familyOf (type);
    // Clearing first allows a second call without leaving two attachments on one bar.
    attachments.clear();

    for (int i = 0; i < length; ++i)
    {
        // Parameter numbers start at 1: bar 0 of type 0 is "hexa_stepact1", and its slot uses
        // "hexa_stepact1_modsrc1" and "hexa_stepact1_moddep1".
        const auto id = family + juce::String (i + 1);
        QmParamAttach::add (attachments, state, id, bars[(size_t) i]);
        bars[(size_t) i].paramId = id;
        slots[(size_t) i].setAttachments (state, id + "_modsrc1", id + "_moddep1");
    }
}

FxKnob* HexaSeq_MSlider::getSliderAtLocation (juce::Point<int> p)
{
    for (int i = 0; i < length; ++i)
        if (bars[(size_t) i].getBounds().contains (p))
            return &bars[(size_t) i];

    return nullptr;
}

juce::MouseEvent HexaSeq_MSlider::forBar (const juce::MouseEvent& e, FxKnob& bar) const
{
    const auto relative = e.getEventRelativeTo (&bar);
    // A pointer 20 pixels above the bar arrives with y at 0. The x position and a y below the
    // bottom edge pass unchanged.
    return relative.withNewPosition (juce::Point<float> (relative.position.x, juce::jmax (0.0f, relative.position.y)));
}

void HexaSeq_MSlider::mouseEnter (const juce::MouseEvent& e)
{
    activeBar = getSliderAtLocation (e.getPosition());

    if (activeBar != nullptr)
    {
        activeBar->mouseEnter (forBar (e, *activeBar));
        activeBar->repaint();
    }
}

void HexaSeq_MSlider::mouseDown (const juce::MouseEvent& e)
{
    // Looked up again, since the pointer may have moved to another bar after entering the row. A
    // press on the title or a caption finds none.
    activeBar = getSliderAtLocation (e.getPosition());

    if (activeBar != nullptr)
        activeBar->mouseDown (forBar (e, *activeBar));
}

void HexaSeq_MSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Looked up at the row's middle, so the pointer's height does not matter and drags past
    // either end stay on the end bar.
    const int x = juce::jlimit (leftX, juce::jmax (leftX, rightX), e.getPosition().x);
    auto* bar = getSliderAtLocation ({ x, middleY });

    // No bar is found when the bars have no area, as in a row too small to lay out.
    if (bar == nullptr)
        return;

    if (bar == activeBar)
    {
        bar->mouseDrag (forBar (e, *bar));
        return;
    }

    // The old bar gets its release before the new one gets its press, so each bar sees a complete
    // gesture and two are never held at once. With no active bar, as after a press on the title,
    // the drag simply starts on the bar it finds.
    if (activeBar != nullptr)
        activeBar->mouseUp (forBar (e, *activeBar));

    activeBar = bar;
    bar->mouseDown (forBar (e, *bar));
}

void HexaSeq_MSlider::mouseUp (const juce::MouseEvent& e)
{
    if (activeBar != nullptr)
        activeBar->mouseUp (forBar (e, *activeBar));

    activeBar = nullptr;
}

void HexaSeq_MSlider::mouseExit (const juce::MouseEvent& e)
{
    if (activeBar != nullptr)
    {
        // If a button is still down, the release is sent ahead of the exit so that the bar does
        // not stay in its pressed state.
        if (e.mods.isAnyMouseButtonDown())
            activeBar->mouseUp (forBar (e, *activeBar));

        activeBar->mouseExit (forBar (e, *activeBar));
    }

    activeBar = nullptr;
}

void HexaSeq_MSlider::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    const auto alt = theme->highlight[c];
    juce::Colour bar, captionBg;

    switch (c)
    {
        case 0: bar = juce::Colour (0xffe26564); captionBg = bg.darker (0.1f); break;
        case 1: bar = alt.brighter (0.5f); captionBg = bg.brighter (0.1f); break;
        case 2: bar = alt.brighter (1.35f); captionBg = bg.brighter (0.1f); break;
        case 3: bar = juce::Colour (0xfffac559); captionBg = bg.brighter (0.1f); break;
        case 4: bar = theme->accentDark[c]; captionBg = bg.brighter (0.1f); break;
        case 5: bar = juce::Colour (0xfffbe790).darker (0.1f); captionBg = bg.brighter (0.3f); break;
        case 6: bar = theme->base[c]; captionBg = bg.brighter (0.3f); break;
        case 7: bar = juce::Colour (0xff8da1f5).brighter (0.8f); captionBg = bg.brighter (0.1f); break;
        case 8: bar = juce::Colour (0xffff6973).darker (0.1f); captionBg = bg.brighter (0.3f); break;
        case 9: bar = juce::Colour (0xff32a4e7); captionBg = bg.brighter (0.3f); break;
        case 10: bar = juce::Colour (0xff56d4aa).darker (0.1f); captionBg = bg.brighter (0.3f); break;
        // Serves index 11 and any index not listed. Here and at index 0 the caption background is
        // darker than its source colour; the other cases brighten it.
        default: bar = theme->base[c].darker (0.6f); captionBg = theme->base[c].darker (0.135f); break;
    }

    baseColor = bg;
    title.setColour (juce::Label::backgroundColourId, bg);
    title.setColour (juce::Label::textColourId, theme->hexaCell[c]);

    // Runs over all the array entries, including bars that are not shown, which does no harm.
    for (int i = 0; i < maxBars; ++i)
    {
        bars[(size_t) i].setColour (juce::Slider::backgroundColourId, bg);
        bars[(size_t) i].setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        bars[(size_t) i].setColour (juce::Slider::thumbColourId, bar);
        captions[(size_t) i].setColour (juce::Label::textColourId, theme->hexaSliderText[c]);
        captions[(size_t) i].setColour (juce::Label::backgroundColourId, captionBg);
        slots[(size_t) i].setOutlineColor (theme->stepModOutline[c]);
        slots[(size_t) i].setBgColor (bg);
    }

    repaint();
}

void HexaSeq_MSlider::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void HexaSeq_MSlider::resized()
{
    const int w = getWidth(), h = getHeight();
    const int t = (int) (0.1 * h);
    const int side = (int) (0.05 * w);
    title.setBounds (side, 0, juce::jmax (0, w - 2 * side), juce::jmax (0, t - juce::jmax (1, (int) (0.015 * h)) - 1));

    // For 500 by 310 with 5 bars, t is 31, R is 279 and b is 83. Each column is 96 wide from x0 =
    // 10, and the bars are 194 high from y = 32, which puts middleY at 129.
    const int R = h - t;
    const int b = (int) (0.3 * R);
    const int v = (int) (0.97 * (w - 2) / length);
    // Whole-pixel columns leave a remainder, which is split between both sides to centre the row.
    const int x0 = (w - length * v) / 2;
    const int barHeight = juce::jmax (0, R - b - 2);
    barsTop = t + 1;
    middleY = barsTop + barHeight / 2;

    const int bandTop = t + R - b;
    const int captionHeight = b / 2;
    const int slotMargin = juce::jmax (1, (int) (0.1 * (b - captionHeight)));
    // The slot is the largest square that fits both the column and the space under the caption. In
    // the example above the caption takes 41 of 83, the margin is 4 and the square 34.
    const int slotSide = juce::jmax (0, juce::jmin (v - 2, b - captionHeight - 2 * slotMargin));

    for (int i = 0; i < length; ++i)
    {
        const int x = x0 + i * v;
        bars[(size_t) i].setBounds (x, barsTop, v, barHeight);
        captions[(size_t) i].setBounds (x + 1, bandTop, juce::jmax (0, v - 2), captionHeight);
        slots[(size_t) i].setBounds (x + (v - slotSide) / 2, bandTop + captionHeight + slotMargin, slotSide, slotSide);
    }

    // The outermost x positions that still hit a bar: 11 and 489 in the example, where the last
    // bar spans 394 to 489. One pixel further right, the lookup in mouseDrag() would find nothing.
    leftX = x0 + 1;
    rightX = x0 + length * v - 1;
}
