#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_HoriSlider.h"
#include "gui/styles/QmCLAF_MSlider.h"
#include "gui/styles/QmCLAF_MacroKnob.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_MixLevSlider.h"
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_OctSlider.h"
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmCLAF_ProbSlider.h"
#include "gui/styles/QmCLAF_SmthSlider.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"

#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace
{
bool finite (float v) { return std::isfinite (v); }
bool finite (juce::Point<float> p) { return finite (p.x) && finite (p.y); }
bool finite (juce::Rectangle<float> r) { return finite (r.getX()) && finite (r.getY()) && finite (r.getWidth()) && finite (r.getHeight()); }
bool finite (const juce::AffineTransform& t)
{
    return finite (t.mat00) && finite (t.mat01) && finite (t.mat02) && finite (t.mat10) && finite (t.mat11) && finite (t.mat12);
}

bool finite (const juce::Path& path)
{
    for (juce::Path::Iterator it (path); it.next();)
        if (! (finite (juce::Point<float> (it.x1, it.y1)) && finite (juce::Point<float> (it.x2, it.y2))
               && finite (juce::Point<float> (it.x3, it.y3))))
            return false;
    return true;
}

// The software renderer, noting the first drawing call that hands it a number that is not
// finite: a position, size, transform, gradient end, opacity or font size. Such geometry
// draws nothing useful at best; the software renderer turns it into integers unchecked.
class FiniteGeometryCheck : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    std::string fault;

    void addTransform (const juce::AffineTransform& t) override
    {
        note (finite (t), "addTransform");
        LowLevelGraphicsSoftwareRenderer::addTransform (t);
    }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        note (finite (p) && finite (t), "clipToPath");
        LowLevelGraphicsSoftwareRenderer::clipToPath (p, t);
    }
    void setFill (const juce::FillType& fill) override
    {
        note (fill.gradient == nullptr || (finite (fill.gradient->point1) && finite (fill.gradient->point2)), "setFill (gradient)");
        note (finite (fill.transform), "setFill (transform)");
        LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }
    void setOpacity (float opacity) override
    {
        note (finite (opacity), "setOpacity");
        LowLevelGraphicsSoftwareRenderer::setOpacity (opacity);
    }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override { LowLevelGraphicsSoftwareRenderer::fillRect (r, replace); }
    void fillRect (const juce::Rectangle<float>& r) override
    {
        note (finite (r), "fillRect");
        LowLevelGraphicsSoftwareRenderer::fillRect (r);
    }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& r : list)
            note (finite (r), "fillRectList");
        LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        note (finite (p) && finite (t), "fillPath");
        LowLevelGraphicsSoftwareRenderer::fillPath (p, t);
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        note (finite (t), "drawImage");
        LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }
    void drawLine (const juce::Line<float>& line) override
    {
        note (finite (line.getStart()) && finite (line.getEnd()), "drawLine");
        LowLevelGraphicsSoftwareRenderer::drawLine (line);
    }
    void setFont (const juce::Font& font) override
    {
        note (finite (font.getHeight()) && finite (font.getHorizontalScale()), "setFont");
        LowLevelGraphicsSoftwareRenderer::setFont (font);
    }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        note (finite (t), "drawGlyph");
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

private:
    void note (bool ok, const char* call)
    {
        if (! ok && fault.empty())
            fault = std::string (call) + " got a number that is not finite";
    }
};

// Room around the control in the pictures: the framework's parent would clip a control to its
// bounds, a direct paint does not, so whatever a style draws beyond them is compared too.
constexpr int margin = 8;

struct Picture
{
    juce::Image image;
    std::string fault;
};

Picture paint (juce::Slider& slider)
{
    Picture picture { juce::Image (juce::Image::ARGB, slider.getWidth() + 2 * margin, slider.getHeight() + 2 * margin, true), {} };
    FiniteGeometryCheck context (picture.image);
    {
        juce::Graphics g (context);
        g.setOrigin ({ margin, margin });
        slider.paintEntireComponent (g, false);
    }
    picture.fault = context.fault;
    return picture;
}


std::string describe (const juce::var& v)
{
    if (v.isVoid())
        return "(none)";
    if (v.isString())
        return "\"" + v.toString().toStdString() + "\"";
    std::ostringstream out;
    out << (double) v;
    return out.str();
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Values that hold no usable number, for the properties a style reads as numbers (a
// modulation depth, 0 when missing; text that is no number reads 0 too): each draws as if the
// property were not there.
const juce::var noNumbers[] = { "nan", "inf", "-inf", "zz", "", juce::var(), nan, inf, -inf };
const char* const numberKeys[] = { "Mod1", "Mod2" };

// Values that hold no usable colour, for the properties a style reads as colours (text is read
// as hexadecimal digits, so it always names one): each draws as without the property.
const juce::var noColours[] = { juce::var(), nan, inf, -inf, 1.0e30 };
const char* const colourKeys[] = { "scaleColor1", "scaleColor2", "unenableboxcolor" };

// Anything else a panel might leave in every property at once, text ones included: drawn
// somehow, but never with geometry that is not finite.
const juce::var oddValues[] = { "nan", "inf", "zz", juce::var(), nan, 1.0e30, -1.0e30, "0xff00ff00" };
const char* const allKeys[] = { "Mod1", "Mod2", "scaleColor1", "scaleColor2", "unenableboxcolor", "Pitch" };

// Tiny controls down to 0 x 0, and two with room, where a property changes what is drawn.
const juce::Point<int> sizes[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 1 }, { 1, 40 }, { 40, 1 }, { 40, 40 }, { 60, 24 } };
} // namespace

// Every number-box, knob and slider style on controls without room (down to 0 x 0), with
// values at the ends of a wide range, enabled and not, and with properties that hold no
// usable number or colour. Each style hands the renderer finite geometry only, and draws a
// property without a usable value as it draws the control without that property.
TEST (NumberSliderStylesWithoutRoom, everyStylePaintsTinyControlsAndUnusableProperties)
{
    QmDefaultLookAndFeelHolder defaultLook;

    QmCLAF_NumbBoxSliderNoLabel noLabel;
    QmCLAF_MinMaxNumbBoxSlider minMax;
    QmCLAF_NoteEchoNumbBox noteEcho;
    QmCLAF_ChainerStepNumbBoxSliderl chainer;
    QmCLAF_SmthSlider smooth;
    QmMod2_CLAF_NumbBoxSlider modBox;
    QmMod2_CLAF_NumbBoxSlider2 modBox2;
    QmCLAF_MacroKnob macro;
    QmCLAF_FlatKnob flat;
    QmCLAF_HexaKnob hexa;
    QmCLAF_ProbSlider prob;
    QmCLAF_HoriSlider hori;
    QmCLAF_MixLevSlider mixLev;
    QmCLAF_MSlider mSlider;
    QmCLAF_OctSlider oct;
    QmCLAF_Step16StepSlider step16;
    QmCLAF_ProbLFO_ProbSlider hexaBar;
    QmMod2_CLAF_ProbLFO_ProbSlider waveProb;
    QmMod2_CLAF_WaveSlider wave;

    struct Styled
    {
        const char* styleName;
        juce::LookAndFeel& style;
        juce::Slider::SliderStyle sliderStyle;
        const char* name;
    };

    const Styled styles[] = {
        { "NumbBoxSliderNoLabel", noLabel, juce::Slider::RotaryHorizontalVerticalDrag, "Pitch Rnd" },
        { "MinMaxNumbBoxSlider", minMax, juce::Slider::RotaryHorizontalVerticalDrag, "----" },
        { "NoteEchoNumbBox", noteEcho, juce::Slider::RotaryHorizontalVerticalDrag, "Shift" },
        { "ChainerStepNumbBoxSliderl", chainer, juce::Slider::RotaryHorizontalVerticalDrag, "ChainerStep" },
        { "SmthSlider", smooth, juce::Slider::RotaryHorizontalVerticalDrag, "smooth" },
        { "Mod2 NumbBoxSlider", modBox, juce::Slider::RotaryHorizontalVerticalDrag, "Rate" },
        { "Mod2 NumbBoxSlider2", modBox2, juce::Slider::RotaryHorizontalVerticalDrag, "Swing" },
        { "MacroKnob", macro, juce::Slider::RotaryHorizontalVerticalDrag, "Macro1" },
        { "FlatKnob", flat, juce::Slider::RotaryHorizontalVerticalDrag, "Oct" },
        { "HexaKnob", hexa, juce::Slider::RotaryHorizontalVerticalDrag, "Pitch" },
        { "ProbSlider", prob, juce::Slider::RotaryHorizontalVerticalDrag, "Prob" },
        { "HoriSlider", hori, juce::Slider::LinearHorizontal, "balance" },
        { "MixLevSlider", mixLev, juce::Slider::LinearVertical, "Mix" },
        { "MSlider", mSlider, juce::Slider::LinearBarVertical, "Step" },
        { "OctSlider", oct, juce::Slider::LinearHorizontal, "Oct" },
        { "Step16StepSlider", step16, juce::Slider::LinearBarVertical, "Pitch" },
        { "ProbLFO_ProbSlider", hexaBar, juce::Slider::LinearBarVertical, "Bar" },
        { "Mod2 ProbLFO_ProbSlider", waveProb, juce::Slider::LinearBarVertical, "Prob" },
        { "Mod2 WaveSlider", wave, juce::Slider::LinearBarVertical, "Step" },
    };

    for (const auto& s : styles)
    {
        juce::Slider slider (s.sliderStyle, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&s.style);
        slider.setName (s.name);
        slider.setRange (-1.0e6, 1.0e6);
        slider.setTextValueSuffix ("8");
        // Every colour the styles read made visible, so that no drawing hides behind a
        // transparent default.
        for (const int id : { juce::Slider::backgroundColourId, juce::Slider::thumbColourId, juce::Slider::trackColourId,
                              juce::Slider::rotarySliderFillColourId, juce::Slider::rotarySliderOutlineColourId,
                              juce::Slider::textBoxTextColourId, juce::Slider::textBoxBackgroundColourId,
                              juce::Slider::textBoxHighlightColourId, juce::Slider::textBoxOutlineColourId })
            slider.setColour (id, juce::Colour (0xff102030u + 0x00242424u * (juce::uint32) (id & 0xf)));

        std::string fault;
        const auto fail = [&] (const std::string& what)
        {
            if (fault.empty())
                fault = what + " (" + std::to_string (slider.getWidth()) + " x " + std::to_string (slider.getHeight()) + ", value "
                        + juce::String (slider.getValue()).toStdString() + (slider.isEnabled() ? "" : ", disabled") + ")";
        };

        for (const auto& size : sizes)
            for (const bool enabled : { true, false })
                for (const double value : { -1.0e6, 0.0, 0.5, 1.0e6 })
                {
                    slider.setSize (size.x, size.y);
                    slider.setEnabled (enabled);
                    slider.setValue (value, juce::dontSendNotification);
                    slider.getProperties().clear();

                    const auto plain = paint (slider);
                    if (! plain.fault.empty())
                        fail ("without properties: " + plain.fault);

                    const auto drawsAsWithout = [&] (const char* key, const juce::var& v)
                    {
                        slider.getProperties().set (key, v);
                        const auto picture = paint (slider);
                        slider.getProperties().remove (key);

                        if (! picture.fault.empty())
                            fail (std::string (key) + " = " + describe (v) + ": " + picture.fault);
                        else if (! qmtest::samePixels (picture.image, plain.image))
                            fail (std::string (key) + " = " + describe (v) + " draws otherwise than without it");
                    };

                    for (const auto* key : numberKeys)
                        for (const auto& v : noNumbers)
                            drawsAsWithout (key, v);

                    for (const auto* key : colourKeys)
                        for (const auto& v : noColours)
                            drawsAsWithout (key, v);

                    for (const auto& v : oddValues)
                    {
                        for (const auto* key : allKeys)
                            slider.getProperties().set (key, v);

                        if (const auto picture = paint (slider); ! picture.fault.empty())
                            fail ("every property " + describe (v) + ": " + picture.fault);
                    }
                }

        EXPECT_TRUE (fault.empty()) << s.styleName << ": " << fault;
        slider.setLookAndFeel (nullptr);
    }
}
