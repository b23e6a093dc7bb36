#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/styles/QmCLAF_ModKnob3.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// One modulation slot of a parameter: a small depth knob bound to the parameter's "_moddepN"
// companion and an unseen source holder bound to "_modsrcN" (0 none, 1..4 the modulation
// units, 5..12 the macros). A source is chosen from the right-click menu or by dropping a
// source tile ("Mod1".."Mod4", "Macro1".."Macro8") on the slot. The knob shows the source's
// number and colour; inside a QmModulatableKnob the slot also tells the knob its depth and
// colour, which the knob draws as an arc (slot index 0 the first arc, 1 the second).
//
// Writes notify synchronously: when a call returns, the parameter, the slot's display and
// the knob's arc agree. Message thread only.
class FxModKnob : public QmPelorin2_GuiBase,
                  public juce::DragAndDropTarget
{
public:
    // The depth knob: a right click opens the slot's source menu; drags snap to 0.5 near it.
    class PopupSlider : public QmSlider
    {
    public:
        // Built in its final style without a text box: a slider built with the defaults makes a
        // text box that each later style or look change would make anew.
        PopupSlider() : QmSlider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox) {}

        void mouseDown (const juce::MouseEvent& e) override;
        double snapValue (double attemptedValue, juce::Slider::DragMode) override;
    };

    FxModKnob();
    ~FxModKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override;

    // Binds the depth knob, then the source holder, then refreshes the display. An id the tree
    // lacks leaves that part unbound.
    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                         const juce::String& depthId);

    // Shows the current source: number, colours, cursor; a slot without source gets depth 0.
    void updateModTargetDisp();

    // The source menu: "Clear", "Mod Unit 1".."4", "Macro 1".."8", ids 1..13 for sources 0..12.
    static juce::PopupMenu buildSourceMenu();
    // Shows it at the mouse, for an enabled slot inside the editor; the answer sets the source
    // (id - 1) if the slot still exists then.
    void openPopupMenu (const juce::MouseEvent& e);

    // Depth 0, then source 0.
    void reset();
    // The source, then the depth; a slot left without source keeps depth 0.
    void setSourceAndDepth (double source, double depth);
    void setValue (double depth);
    // Sets the source (limited to 0..12), then refreshes the display.
    void setSrcVal (double source);
    double getModDepVal() const;
    double getModSrcVal() const;
    bool isModAssignActive() const;

    void setBgColor (juce::Colour c);
    void setDispBgColor (juce::Colour c);
    void setOutlineColor (juce::Colour c);
    // 0: the default depth-knob style; anything else the alternative one.
    void setLnf (int which);
    // 0 or 1: which of the theme's two sets colours the four units.
    void setModTrkColorSet (int set);

    // The source a drag description names (1..12), 0 for any other text.
    static int sourceForDescription (const juce::String& description);
    // The source as the slot reads it: truncated and limited to 0..12 (not a number: 0).
    static int validSource (double value);

    static constexpr int numSources = 13;
    static constexpr juce::uint32 defaultDisplayBg = 0xff303030;
    static constexpr float dragHighlight = 0.3f;

    juce::SharedResourcePointer<QmCLAF_ModKnob3> modKnob3Style;
    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2Style;

    // Which arc of an enclosing modulatable knob this slot drives; owners set 0 or 1.
    int slotIndex = 0;

    PopupSlider depthKnob;
    // Never shown: it only carries the source parameter's value.
    QmSlider sourceSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

    juce::Colour slotBg { 0xff000000 };
    juce::Colour outlineColour { 0xff909090 };
    juce::Colour displayBg { defaultDisplayBg };
    std::array<juce::Colour, 4> unitColours;

private:
    // The colour of a source: a unit's, the macros', transparent for none.
    juce::Colour sourceColour (int source) const;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> depthAttachment, sourceAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};
