#pragma once

// Opens the floating modulation window on a unit: the unit tiles of the modulation page ask
// the first opener among their parents (the sequencer frame), and outside one do nothing.
class QmModWindowOpener
{
public:
    virtual ~QmModWindowOpener() = default;

    // Shows unit 0..3, switches to another unit, or hides the window when that unit is shown.
    virtual void openModFloatWndw (int unit) = 0;
};
