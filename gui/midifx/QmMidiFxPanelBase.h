#pragma once

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midifx/QmFxPresetStore.h"
#include "gui/styles/QmCLAF_FxUnitLabel.h"
#include "gui/styles/QmCLAF_MenuButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/styles/QmCLAF_ShowHideArrowButton.h"
#include "gui/styles/QmCLAF_UpDownButton.h"
#include "gui/widgets/MappableButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class MidiFxDataModelBase;
class QmMidiFX_RackContentPanel;

// Base of the ten effect panels of the rack. It gives each the same header column (power,
// minimise and menu buttons, the effect's name running up the column), background shapes
// and colours, drag-and-drop reordering between panels (a press in the header column starts
// the drag; a panel takes the drop of any other effect panel), the right-click "Delete This
// FX", the header menu with the effect's presets, and the operations through which the rack
// and the presets save, restore, initialise and delete an effect without knowing its
// controls.
//
// A derived panel sets its type's name, extension and width in its constructor, builds its
// controls in the content area right of the header, and fills in the virtual operations:
//
//   setAttachments: setPowerButtonAttach (state, "fx_oct_onoff"), bind its controls, then
//                   onoffButtonStateChange (power state)
//   paint:          its own fill, paintGlobalStuff, dDFocusPaint
//   resized:        resizeGlobalStuff; while expanded lay out inside contentArea; updateBgPanel
//   colorMapping:   colour its controls, colorMappingGlobalStuff, updateBgPanel
//   initialize:     its controls to their defaults, then initializeGlobalState()
//   updateFxStateFromVt: loadGlobalState (tree), then each control whose identifier the
//                   tree holds (a slot's source before its depth)
//
// Saving needs no code in a derived panel: with fxData set, the base writes the data
// object's preset tree plus "fx_harm_onoff" (power) and "minimized", the same names for
// every effect type.
//
// Message thread only.
class QmMidiFxPanelBase : public QmPelorin2_GuiBase,
                          public juce::DragAndDropTarget
{
public:
    // Preset menu item ids; preset files from firstPresetItem up.
    // Preset items 1000 to 1003 are the preset store's.
    enum MenuItem
    {
        initializeItem = 1004,
        deleteItem = 1005,
        firstPresetItem = 1006
    };

    static constexpr const char* powerProperty = "fx_harm_onoff";
    static constexpr const char* minimisedProperty = "minimized";

    // type: the effect type 0..9 (name, extension, preset folder, drag name).
    QmMidiFxPanelBase (int type, MidiFxDataModelBase* data);
    ~QmMidiFxPanelBase() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override {}
    void calloutBoxButtonIsClicked (int buttonId) override;

    // Binds the power button and the panel's controls to the effect's parameters.
    virtual void setAttachments (juce::AudioProcessorValueTreeState& state);

    virtual void initialize();
    virtual void minimizedButtonClicked() {}
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    // Appends the effect's state tree (values, power, minimise) to parent, without undo.
    virtual void addLocalVtToParentVt (juce::ValueTree& parent);
    // Restores power, minimise and every value the tree holds; absent ones stay.
    virtual void updateFxStateFromVt (const juce::ValueTree& tree);
    virtual void onoffButtonStateChange (bool on);
    // The effect preset document: the state tree plus "presetname".
    virtual std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name);
    virtual void createParamMap() {}
    virtual void updatePanelBgPath();

    void setPowerButtonAttach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void loadGlobalState (const juce::ValueTree& tree);
    void resizeGlobalStuff();
    void updateBgPanel();
    void paintGlobalStuff (juce::Graphics&);
    void dDFocusPaint (juce::Graphics&);
    void colorMappingGlobalStuff();

    // The header menu (filesOnly: just the preset files; noPresetPart: without them).
    juce::PopupMenu getMyMenu (bool filesOnly = false, bool noPresetPart = false);
    void openMenu (juce::Button* target);
    void menuHandler (int itemId);
    void savePreset (int mode) { presets.save (mode); }
    void presetLoadHandler (int index) { presets.load (index); }
    // Loads the next or previous preset of the folder (the scale panels' arrows): from the
    // current preset, or from the file named presetName, or from the first / last file.
    void presetSelectArrow (bool next, juce::String& currentPresetPath, juce::String& presetFolder,
                            const juce::String& presetName);

    // The state tree the panel saves: the data object's tree with power and minimise. A panel
    // whose effect keeps more (keys, a curve) adds it here; presets and rack presets follow.
    virtual juce::ValueTree makeStateTree();
    // Whether a press at this point of the panel starts a drag: the header column without
    // the strip at its bottom as tall as the menu button.
    bool isInDragZone (juce::Point<float> position) const;
    // The rack this panel is in, or null.
    QmMidiFX_RackContentPanel* getRack() const;

    bool isMinimised() const { return minimizeButton.getToggleState(); }
    bool isPowerOn() const { return powerButton.getToggleState(); }
    int getEffectType() const noexcept { return effectType; }
    void setEffectType (int type) noexcept { effectType = type; }
    float getWidthFactor() const noexcept { return widthFactor; }
    juce::String getDragName() const { return dragNames[effectType]; }
    bool isDragOver() const noexcept { return dragOverFlag; }

    juce::SharedResourcePointer<QmCLAF_PowerButton2> powerStyle;
    juce::SharedResourcePointer<QmCLAF_ShowHideArrowButton> minimizeStyle;
    juce::SharedResourcePointer<QmCLAF_UpDownButton> arrowStyle;
    juce::SharedResourcePointer<QmCLAF_FxUnitLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_MenuButton> menuStyle;

    juce::Rectangle<int> contentArea;
    juce::Rectangle<double> headerArea;
    juce::Path headerShape, bodyShape;

    MappableButton powerButton { "Power" };
    juce::TextButton minimizeButton;
    juce::TextButton menuButton { "Menu" };
    juce::Label nameLabel;

    // Preset folder, list, extension and current preset of the header menu.
    QmFxPresetStore presets;
    // The name of a loaded second-scale preset.
    juce::Value presetNameValue;

protected:
    // The rounded plate behind the controls: the content area inset by 6 % of its width and
    // 3.5 % of its height on each side.
    void layInnerPlate();
    // Label texts and outlines of the dark colour modes (5, 8, 9, 10) are a fixed light grey.
    bool isDarkColourMode() const noexcept { return QmDarkModes::isDark (colorIndex); }
    static constexpr juce::uint32 darkModeTextColour = QmDarkModes::text;

    // Power on and expanded, with notification (the end of every initialize()).
    void initializeGlobalState();
    // Sets every parameter of the data object that the tree names (a slot's source before
    // its depth), for panels without controls of their own.
    void applyParamsFromTree (const juce::ValueTree& tree);
    // Every parameter of the data object but the power to its default.
    void resetParamsToDefaults();

    float widthFactor = 0.1f;
    MidiFxDataModelBase* fxData = nullptr;
    juce::AudioProcessorValueTreeState* paramState = nullptr;

    // The plate a derived panel puts behind its controls, filled in innerPanelColour.
    juce::Path innerPanelPath;
    juce::Colour innerPanelColour { juce::Colours::transparentBlack };
    // Over the whole panel, children included, while another panel is dragged over it.
    juce::DrawablePath dropHighlight;

private:
    void startPanelDrag (const juce::MouseEvent&);
    void showDeleteMenu();

    int effectType = 0;
    juce::StringArray dragNames;
    bool dragOverFlag = false;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFxPanelBase)
};
