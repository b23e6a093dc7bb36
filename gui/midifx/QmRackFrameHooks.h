#pragma once

// What the effect rack tells the frame that scrolls it (the rack's view, its menu tab and
// lock): the rack finds the first of these among its parents, and without one lays itself
// out alone.
class QmRackFrameHooks
{
public:
    virtual ~QmRackFrameHooks() = default;

    // The rack's width changed: the view's position factor and the frame's layout follow.
    virtual void rackLayoutChanged() = 0;
    virtual void updateViewPosFactor() = 0;
    // The view position stored in the rack tree.
    virtual void loadViewPos() = 0;
    // The lock button follows "midifx_lock".
    virtual void lockStateChanged() = 0;
    // Saves a rack preset: 1000 in place, 1001 as new.
    virtual void savePreset (int mode) = 0;
};
