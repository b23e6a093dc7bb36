#pragma once

#include "gui/logic/FxUnitShared.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmPelorin2_ColorTheme2.h"
#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Base of every panel and composite widget of the editor. It bundles the framework roles
// panels need, holds the shared colour themes and value-to-text helper, defines the hooks
// through which a parent re-colours and re-lays out its children, and offers helpers for note
// names, scale-mapped pitches, a rotary knob preset, a range rotation and the two small
// pop-ups (preset folder missing, overwrite question).
//
// Colour chain: a parent writes its colorIndex into a child and calls the child's
// colorMapping(); the child reads its colours from theme at that index and passes the index
// on the same way. The editor starts the chain at the main panel.
//
// Message thread only.
class QmPelorin2_GuiBase : public juce::Component,
                           public juce::AsyncUpdater,
                           public juce::MultiTimer,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Value::Listener
{
public:
    QmPelorin2_GuiBase();
    ~QmPelorin2_GuiBase() override;

    // Hooks; each does nothing here.
    void timerCallback (int timerId) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void valueChanged (juce::Value&) override;

    // Stores the colour, then lets the panel re-colour its children.
    virtual void setBaseColor (juce::Colour& newColour);
    // For panels that refresh the values they display from a source.
    virtual void tryToGetDispSrcValue();
    // The answer of an overwrite question this panel opened: 0 "Overwrite" (or "OK"), 1 "Save
    // as new", 2 "Cancel".
    virtual void calloutBoxButtonIsClicked (int buttonId);
    // Re-applies the colours of colorIndex to the panel and its children.
    virtual void colorMapping();
    // Re-colours children after setBaseColor.
    virtual void updateCompColor();
    // Lays the children out in proportion to the panel's bounds.
    virtual void resize_guiBounds();
    void handleAsyncUpdate() override;
    // The rotary knob preset: child, name, tooltip, style, drag, no text box, 1.2 pi to 2.8 pi,
    // range 0..1. The last two arguments are not used.
    virtual void makePanelKnob (juce::Slider& slider, juce::LookAndFeel_V4& style, juce::String name,
                                juce::String tooltip, bool, juce::Component*);

    // Note name with octave ("C3" for 60 in a generic host); notes outside 0..127 are limited
    // into it.
    juce::String getNoteStr (int note) const;
    // Pitch-class name after the main panel's scale mapping; "--" for a key without a note.
    juce::String getPitchDisp (double value) const;
    // MIDI note after the main panel's scale mapping, 0..127.
    int getScaledPitch (int note) const;
    // Rotates [first, last) in place so that the element at i moves to (i + n) mod count; an
    // empty range is left alone.
    static void rotate (float* first, float* last, int n);

    // The four colours a text button is drawn with: body, body while on, text, text while on.
    static void setButtonColours (juce::Button& button, juce::Colour body, juce::Colour on, juce::Colour text,
                                  juce::Colour textOn);

    // For resize_guiBounds: stores the local bounds in guiBounds and guiBoundsD; false when they
    // are the ones stored already, so the layout need not be worked out again.
    bool storeLocalBounds();

    // A short message in a call-out box at anchor, sized from the editor's height, in the
    // theme's message colours; a click outside closes it. Nothing outside an editor.
    void openMessageWndw (const juce::String& text, juce::Component& anchor);
    // "Preset folder not found" at anchor.
    void openPresetFolderNotFoundWndw (juce::Component& anchor);
    // "Overwrite existing file?" in a call-out box at anchor, answered with "Overwrite" or
    // "Save as new", or (okOrCancel) with "OK" or "Cancel" beside a question mark; the answer
    // arrives in calloutBoxButtonIsClicked. Nothing outside an editor.
    void openOverWritePresetWndw (juce::Component& anchor, bool okOrCancel = false);

    // Shows content in a call-out box that points at anchor, with editor as its parent; the
    // box owns the content and closes on a click outside it.
    static juce::CallOutBox& launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Component& anchor,
                                               juce::Component& editor);

    static constexpr juce::uint32 overwriteWindowColour = 0xffd35c37;
    static constexpr juce::uint32 overwriteTextColour = 0xffdddddd;

    // A slider that snaps to its centre near 0.5. Nothing constructs it.
    class SnapSlider_Center : public QmSlider
    {
    public:
        double snapValue (double attemptedValue, juce::Slider::DragMode) override;
    };

    juce::Rectangle<int> guiBounds;
    juce::Rectangle<double> guiBoundsD;
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::SharedResourcePointer<QmPelorin2_ColorTheme2> theme2;
    juce::SharedResourcePointer<FxUnitShared> fxUnitShared;
    juce::Colour baseColor { 0xffffffff };
    juce::Colour color2 { 0xff202020 };
    juce::Colour color3 { 0xff0068b7 };
    int colorIndex = 0;
    double knobVelocityOffset = 0.033;

    // The plug-in editor above this panel, or null.
    juce::Component* findEditor() const;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_GuiBase)
};
