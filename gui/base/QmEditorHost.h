#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Qmpelorin2AudioProcessor;
class QmPelorin2_GuiBase;

// What the panels ask of the editor window that holds them. The editor implements it; a
// panel finds it by walking up its parents (find), so no folder below the editor knows the
// editor's class. Outside an editor find gives nothing and the panel does without.
class QmEditorHost
{
public:
    virtual ~QmEditorHost() = default;

    virtual Qmpelorin2AudioProcessor& getPluginProcessor() const noexcept = 0;
    // The editor's own component: its size scales the pop-ups, and call-out boxes open in it.
    virtual juce::Component& getEditorComponent() noexcept = 0;
    // The scale from design units to editor pixels.
    virtual float getDesignScale() const noexcept = 0;

    virtual void openMidiMapWndw() = 0;
    virtual void closeMidiMapWndw() = 0;
    virtual void closeModFloatWndw() = 0;
    virtual void closeMessageWndw() = 0;

    // The overwrite question for owner's preset, answering owner; its buttons wear a style
    // of the layers above this one. okOrCancel: a plain question with a way out instead of
    // the choice between overwriting and saving under a new name.
    virtual std::unique_ptr<juce::Component> createOverwriteQuestion (QmPelorin2_GuiBase& owner, const juce::String& question,
                                                                      juce::Colour window, juce::Colour text,
                                                                      juce::Colour button, juce::Colour buttonOn,
                                                                      juce::Colour buttonTextOff, juce::Colour buttonTextOn,
                                                                      bool okOrCancel) = 0;

    static QmEditorHost* find (const juce::Component& c) { return c.findParentComponentOfClass<QmEditorHost>(); }
};
