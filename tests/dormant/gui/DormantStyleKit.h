/*
 * Lists slider, button and label styles as table rows that can make a style and name the texts to
 * draw with it, so that a paint check can loop over them. The button rows work together with a
 * second table, keyed by the same names, of the states that must look different from rest;
 * expectButtonStatesShown joins the two on a contact sheet. For sliders there is also a ready-made
 * component and a function that calls the style's drawing method directly. The lists are built
 * anew on each call and share no state.
 */
#pragma once

#include "dormant/gui/styles/QmCLAF_CtrlParamLabel.h"
#include "dormant/gui/styles/QmCLAF_DdArrowButton.h"
#include "dormant/gui/styles/QmCLAF_DelayBufClearButton.h"
#include "dormant/gui/styles/QmCLAF_DelayMixSlider.h"
#include "dormant/gui/styles/QmCLAF_DelayModeButton.h"
#include "dormant/gui/styles/QmCLAF_DelayModeSecLabel.h"
#include "dormant/gui/styles/QmCLAF_EqKnob.h"
#include "dormant/gui/styles/QmCLAF_EqLabel.h"
#include "dormant/gui/styles/QmCLAF_FbInvButton.h"
#include "dormant/gui/styles/QmCLAF_FlatKnob2.h"
#include "dormant/gui/styles/QmCLAF_FlatLabel.h"
#include "dormant/gui/styles/QmCLAF_FlatMenu.h"
#include "dormant/gui/styles/QmCLAF_FlatPanKnob.h"
#include "dormant/gui/styles/QmCLAF_FxButton.h"
#include "dormant/gui/styles/QmCLAF_FxButton2.h"
#include "dormant/gui/styles/QmCLAF_FxKnob.h"
#include "dormant/gui/styles/QmCLAF_FxKnob2.h"
#include "dormant/gui/styles/QmCLAF_FxKnob3.h"
#include "dormant/gui/styles/QmCLAF_IconLabel.h"
#include "dormant/gui/styles/QmCLAF_LimBypButton.h"
#include "dormant/gui/styles/QmCLAF_LockButton.h"
#include "dormant/gui/styles/QmCLAF_LogoLabel.h"
#include "dormant/gui/styles/QmCLAF_MixLevSlider2.h"
#include "dormant/gui/styles/QmCLAF_ModKnob.h"
#include "dormant/gui/styles/QmCLAF_ModSelButton.h"
#include "dormant/gui/styles/QmCLAF_NumbBoxSlider.h"
#include "dormant/gui/styles/QmCLAF_NumbBoxSlider2.h"
#include "dormant/gui/styles/QmCLAF_PanelLabel.h"
#include "dormant/gui/styles/QmCLAF_PresetButton.h"
#include "dormant/gui/styles/QmCLAF_RCButton.h"
#include "dormant/gui/styles/QmCLAF_RcButton.h"
#include "dormant/gui/styles/QmCLAF_RndUnitLabel.h"
#include "dormant/gui/styles/QmCLAF_ScButton.h"
#include "dormant/gui/styles/QmCLAF_SecLabel.h"
#include "dormant/gui/styles/QmCLAF_SecLabel2.h"
#include "dormant/gui/styles/QmCLAF_SvgButton.h"
#include "dormant/gui/styles/QmCLAF_TimeDispLabel.h"
#include "dormant/gui/styles/QmCLAF_TimeRngButton.h"
#include "dormant/gui/styles/QmCLAF_ToolbarButton.h"
#include "dormant/gui/styles/QmCLAF_VerSlider.h"
#include "dormant/gui/styles/QmCLAF_WsModeButton.h"
#include "dormant/gui/styles/QmMod2_CLAF_LfoButton.h"
#include "dormant/gui/styles/QmMod2_CLAF_SmthSlider.h"
#include "dormant/gui/styles/QmMod2_CLAF_TabbedComp.h"
#include "dormant/gui/styles/QmMod2_CLAF_UnitLabel.h"

#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// ("Oct" is one of the centre-snapping names.)
// The kept style families, each with a way to make one of every member and the texts or names
// that reach its branches, for the paint checks and the contact sheets.
namespace dormantkit
{
struct Entry
{
    // For button styles this is also the key into the table in buttonStatesShown, so both
    // spellings must match, including case: "RCButton" and "RcButton" are two styles. The pointer
    // is not copied, so pass a string literal.
    const char* name;
    // Makes a new style on every call and hands it to the caller, who must keep it alive as long
    // as a component uses it.
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::StringArray texts; // button and label texts, or slider names
    // Must agree with what the style draws: it sets the slider style in Slider and, passed on to
    // paintSlider, picks the drawing method.
    bool linear = false;     // a linear slider style
};

template <typename Style>
Entry entry (const char* name, juce::StringArray texts, bool linear = false)
{
    // The lambda captures nothing, as the style is fixed by the template argument. No style is
    // built until make is called, so listing the entries creates no look and feel.
    return { name, [] { return std::make_unique<Style>(); }, std::move (texts), linear };
}

inline std::vector<Entry> sliderStyles()
{
    // The texts become slider names. Only the last two rows set linear; the others are drawn as
    // rotary sliders.
    return { entry<QmCLAF_FxKnob3> ("FxKnob3", { "Drive", "Oct", "AmpVol", "Type", "----" }),
             entry<QmCLAF_FxKnob2> ("FxKnob2", { "Drive", "Oct", "Type", "----" }),
             entry<QmCLAF_FxKnob> ("FxKnob", { "Drive", "Oct", "Type", "----" }),
             entry<QmCLAF_EqKnob> ("EqKnob", { "Gain", "Oct", "----" }),
             entry<QmCLAF_FlatKnob2> ("FlatKnob2", { "Drive", "Oct", "Type", "----" }),
             entry<QmCLAF_FlatPanKnob> ("FlatPanKnob", { "Pan", "----" }),
             entry<QmCLAF_ModKnob> ("ModKnob", { "Depth" }),
             entry<QmCLAF_NumbBoxSlider> ("NumbBoxSlider", { "Input", "Mix", "Grain Len", "Diffuse", "Pitch Rnd" }),
             entry<QmCLAF_NumbBoxSlider2> ("NumbBoxSlider2", { "Box" }),
             entry<QmCLAF_DelayMixSlider> ("DelayMixSlider", { "Mix" }),
             entry<QmMod2_CLAF_SmthSlider> ("SmthSlider", { "Smooth" }),
             entry<QmCLAF_MixLevSlider2> ("MixLevSlider2", { "Level" }, true),
             entry<QmCLAF_VerSlider> ("VerSlider", { "Level", "balance" }, true) };
}

inline std::vector<Entry> buttonStyles()
{
    // A style added here also needs a row in buttonStatesShown, or expectButtonStatesShown fails
    // for it.
    return { entry<QmCLAF_FxButton> ("FxButton", { "Bypass", "LP/HP", "+/-", "4/1/8/1", "----" }),
             entry<QmCLAF_FxButton2> ("FxButton2", { "Bypass", "Sin/Tri", "1/2", "----" }),
             entry<QmCLAF_PresetButton> ("PresetButton", { "<", ">", "Menu", "Undo", "Redo", "Init" }),
             entry<QmCLAF_RCButton> ("RCButton", { "Rnd" }),
             entry<QmCLAF_DelayBufClearButton> ("DelayBufClearButton", { "Clear" }),
             entry<QmCLAF_RcButton> ("RcButton", { "Rec" }),
             entry<QmCLAF_DelayModeButton> ("DelayModeButton", { "Tape" }),
             entry<QmCLAF_LimBypButton> ("LimBypButton", { "Limit" }),
             entry<QmCLAF_TimeRngButton> ("TimeRngButton", { "Short", "Vintage" }),
             entry<QmCLAF_LockButton> ("LockButton", { "Lock" }),
             entry<QmCLAF_WsModeButton> ("WsModeButton", { "Mode" }),
             entry<QmCLAF_SvgButton> ("SvgButton", { "Sync", "PingPong", "Unlink", "Inv", "Other" }),
             entry<QmCLAF_FbInvButton> ("FbInvButton", { "Feedback" }),
             entry<QmCLAF_ScButton> ("ScButton", { "SC" }),
             entry<QmCLAF_DdArrowButton> ("DdArrowButton", { "Drag" }),
             entry<QmCLAF_ToolbarButton> ("ToolbarButton", { "Tool" }),
             entry<QmCLAF_ModSelButton> ("ModSelButton", { "1", "2" }),
             entry<QmMod2_CLAF_LfoButton> ("LfoButton", { "Sin", "ExpLog", "Rnd", "None" }) };
}

// The states each button style draws apart from its rest (" hover", " on", and " off" for
// disabled), as the styles were kept: push buttons show no on state, some no hover, the drag
// handle none, and the effect buttons' "----" placeholder only its disabled state.
inline juce::StringArray buttonStatesShown (const juce::String& style, const juce::String& text)
{
    // Built once, on the first call. The states begin with a space because they are appended to
    // the text to give the caption on the sheet: "Lock" and " hover" make "Lock hover". A style
    // that shows no states still needs its row, as DdArrowButton has, since a missing row counts
    // as a failure.
    static const std::map<juce::String, juce::StringArray> shown {
        { "FxButton", { " hover", " on", " off" } },  { "FxButton2", { " hover", " on", " off" } },
        { "PresetButton", { " hover" } },            { "RCButton", { " hover" } },
        { "DelayBufClearButton", { " hover" } },      { "RcButton", { " hover" } },
        { "DelayModeButton", { " on" } },            { "LimBypButton", { " hover", " on" } },
        { "TimeRngButton", { " hover", " on", " off" } }, { "LockButton", { " hover", " on" } },
        { "WsModeButton", { " hover", " on", " off" } }, { "SvgButton", { " on" } },
        { "FbInvButton", { " on" } },                { "ScButton", { " hover", " on" } },
        { "DdArrowButton", {} },                     { "ToolbarButton", { " on" } },
        { "ModSelButton", { " hover", " on" } },      { "LfoButton", { " hover", " on", " off" } },
    };

    // Comes before the lookup, so the placeholder gives the same answer whatever the style's row
    // says. FxButton thus has 4 texts with 3 states and 1 with a single state, 13 comparisons in
    // all.
    if (text == "----")
        return { " off" };

    const auto found = shown.find (style);
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here
    // and the empty list below lets the caller carry on with the next text.
    EXPECT_TRUE (found != shown.end()) << style << " has no entry of the states it shows";
    return found != shown.end() ? found->second : juce::StringArray();
}

// On a sheet of button styles, each state a style shows looks different from its rest, in the
// sections whose titles hold what section gives for the style's name.
inline void expectButtonStatesShown (const qmtest::ContactSheet& sheet, const std::function<juce::String (const juce::String&)>& section)
{
    // The section is needed because texts repeat across styles: "Bypass" and "----" occur in both
    // FxButton and FxButton2, and the text alone would not tell which drawing is meant.
    for (const auto& e : buttonStyles())
        for (const auto& text : e.texts)
            for (const auto& state : buttonStatesShown (e.name, text))
                EXPECT_TRUE (sheet.differs (text, text + state, section (e.name)));
}

inline std::vector<Entry> labelStyles()
{
    // EqLabel gets both "low" and "LOW", so a style that tells upper from lower case is drawn with
    // each.
    return { entry<QmCLAF_EqLabel> ("EqLabel", { "low", "mid", "high", "LOW" }),
             entry<QmMod2_CLAF_UnitLabel> ("UnitLabel", { "LFO 1" }),
             entry<QmCLAF_FlatLabel> ("FlatLabel", { "Flat" }),
             entry<QmCLAF_SecLabel> ("SecLabel", { "Section" }),
             entry<QmCLAF_SecLabel2> ("SecLabel2", { "Section" }),
             entry<QmCLAF_PanelLabel> ("PanelLabel", { "Panel" }),
             entry<QmCLAF_RndUnitLabel> ("RndUnitLabel", { "Rnd" }),
             entry<QmCLAF_CtrlParamLabel> ("CtrlParamLabel", { "Rate" }),
             entry<QmCLAF_LogoLabel> ("LogoLabel", { "Pelorin" }),
             entry<QmCLAF_TimeDispLabel> ("TimeDispLabel", { "1:23" }),
             entry<QmCLAF_DelayModeSecLabel> ("DelayModeSecLabel", { "Mode" }),
             entry<QmCLAF_IconLabel> ("IconLabel", { "Tape", "Disk" }) };
}

// A slider drawn by a style as the panels would: rotary from 1.2 pi to 2.8 pi, or vertical.
struct Slider : juce::Slider
{
    Slider (juce::LookAndFeel& style, const Entry& e, const juce::String& name, int w, int h)
    {
        // The slider does not own the style, so the style has to outlive it.
        setLookAndFeel (&style);
        setName (name);
        setSliderStyle (e.linear ? juce::Slider::LinearVertical : juce::Slider::RotaryHorizontalVerticalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // JUCE measures these angles clockwise from the top. The sweep of 1.6 pi, or 288 degrees,
        // is centred on 2 pi, so a value of 0.5 points straight up.
        setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
        setRange (0.0, 1.0);
        setSize (w, h);
    }
    // JUCE asserts in debug builds if a look and feel is deleted while a component still uses it,
    // so the link is cut here.
    ~Slider() override { setLookAndFeel (nullptr); }

    void colours (juce::Colour background, juce::Colour accent, juce::Colour text)
    {
        // Colours set on the component take precedence over those of the look and feel.
        // contrasting lightens a dark background and darkens a light one, so the derived outlines
        // stay visible on both.
        setColour (backgroundColourId, background);
        setColour (thumbColourId, accent);
        setColour (trackColourId, accent.brighter (0.2f));
        setColour (rotarySliderOutlineColourId, background.contrasting (0.25f));
        setColour (rotarySliderFillColourId, background.contrasting (0.1f));
        setColour (textBoxTextColourId, text);
        setColour (textBoxHighlightColourId, accent.withRotatedHue (0.3f));
        setColour (textBoxBackgroundColourId, background.darker (0.4f));
        setColour (textBoxOutlineColourId, background.contrasting (0.3f));
    }
};

// Paints a slider through its style as the framework does, into a Graphics.
inline void paintSlider (juce::Graphics& g, juce::LookAndFeel& style, juce::Slider& s, bool linear)
{
    const auto w = s.getWidth(), h = s.getHeight();
    if (linear)
    {
        const auto range = s.getRange();
        // The lower bound on the length avoids a division by zero for an empty range.
        const auto proportion = (float) ((s.getValue() - range.getStart()) / juce::jmax (1.0e-9, range.getLength()));
        // The position is a pixel row counted from the top, hence 1 - proportion: with a height of
        // 100, a value of 0.75 is drawn at 25.
        style.drawLinearSlider (g, 0, 0, w, h, (float) h * (1.0f - proportion), 0.0f, (float) h, s.getSliderStyle(), s);
        return;
    }
    const auto params = s.getRotaryParameters();
    // Unlike the linear call, this one takes the proportion from 0 to 1 and leaves the style to
    // turn it into an angle between the two given. valueToProportionOfLength also applies any skew
    // of the slider, which the plain ratio above does not.
    style.drawRotarySlider (g, 0, 0, w, h, (float) s.valueToProportionOfLength (s.getValue()), params.startAngleRadians,
                            params.endAngleRadians, s);
}
} // namespace dormantkit
