#pragma once

// What the controls on the sequencer frame tell the frame that holds them (the mode
// selector, the control panels, the bottom page selector, the reset count). The frame
// implements it; a control finds it by walking up its parents, and outside a frame does
// without.
class QmSeqFrameHooks
{
public:
    virtual ~QmSeqFrameHooks() = default;

    // Shows mode 0..5.
    virtual void seqModeIsChanged (int mode) = 0;
    virtual int getCurSeqMode() const = 0;
    // which 0 velocity, 1 gate; mode 0 global, 1 per step.
    virtual void veloGateGlobalStepModeChanged (int which, int mode) = 0;
    // Selects bottom page 0..3.
    virtual void bottomPanelSelStateIsChanged (int page) = 0;
    // The Dark control panel's snap toggle to the Dark editor.
    virtual void DarkSeqMwSnapButtonCLicked() = 0;

    // The scale from design units to editor pixels, and the frame's height: pop-ups opened
    // from the frame are sized by them.
    virtual double getEditorScale() const = 0;
    virtual int getFrameHeight() const = 0;
};
