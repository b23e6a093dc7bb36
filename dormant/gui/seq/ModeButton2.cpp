/*
 * Keeps six radio buttons in step with a parameter slider and recolours them for the current
 * colour mode. A slider change is handled within its callback: the new mode is lit, then reported
 * to the surrounding frame. The buttons also carry the base colour as text in their "bgcolor"
 * property, which must be renewed along with the other colours.
 */
#include "dormant/gui/seq/ModeButton2.h"

ModeButton2::ModeButton2() : QmSeqModeSelector ({ "ACID", "DARK", "M5816", "STEP16", "HEXA", "EUCLID" })
{
    applyStyle (&style.get());
    for (auto& b : modeButtons)
        b.getProperties().set ("bgcolor", theme->base[colorIndex].toString());
}

ModeButton2::~ModeButton2()
{
    // Detach first: the style member goes before the buttons, which live in the base class.
    applyStyle (nullptr);
}

void ModeButton2::sliderValueChanged (juce::Slider*)
{
    // Values outside the six modes arrive as -1 and are dropped. The equality test also ends the
    // echo of a click, because buttonClicked stores the mode before it moves the slider.
    const int mode = sliderMode();
    if (mode < 0 || mode == currentMode)
        return;
    // The order matters, since reportMode sends the currentMode that show has just set.
    show (mode);
    reportMode();
}

void ModeButton2::colorMapping()
{
    for (auto& b : modeButtons)
    {
        auto on = juce::Colour (0xffc5c5c5);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setColour (juce::TextButton::buttonColourId, theme->modeButton[colorIndex]);
        b.getProperties().set ("bgcolor", theme->base[colorIndex].toString());

        switch (colorIndex)
        {
            case 0: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcacaca)); break;
            case 1:
            case 4: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080)); break;
            case 2: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff959595)); break;
            case 3: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff888888)); break;
            case 5: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090)); break;
            case 6:
                b.setColour (juce::TextButton::textColourOffId, theme->highlight[colorIndex].darker (0.3f));
                on = theme->highlight[colorIndex];
                break;
            case 7: b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff979797)); break;
            default: break; // modes 8 to 11 keep the text colour they had
        }
        b.setColour (juce::TextButton::buttonOnColourId, on);
    }
    repaint();
}

void ModeButton2::paint (juce::Graphics& g)
{
    g.fillAll (theme->base[colorIndex]);
}

void ModeButton2::resize_guiBounds()
{
    storeLocalBounds();
    const int W = getWidth(), H = getHeight();
    const int cw = (int) (0.32 * W), ch = (int) (0.48 * H);
    // The 2 and 1 subtracted are the one-pixel gaps between columns and rows. An area of 310 by
    // 110 gives cells of 99 by 52, with columns at 5, 105 and 205 and rows at 2 and 55.
    const int left = (int) ((W - 3 * cw - 2) * 0.5), top = (int) ((H - 2 * ch - 1) * 0.5);

    for (int i = 0; i < numModes; ++i)
        modeButtons[(size_t) i].setBounds (left + (i % 3) * (cw + 1), top + (i / 3) * (ch + 1), cw, ch);
}

void ModeButton2::resized()
{
    resize_guiBounds();
}
