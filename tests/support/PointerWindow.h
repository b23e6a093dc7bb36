#pragma once

#include "BareXServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qmtest
{
// A plain black window for checks with the real pointer: controls go into it as children, it
// notes its first paint so a test knows it is on the screen.
class PointerWindow : public juce::Component
{
public:
    PointerWindow() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        painted = true;
    }

    bool painted = false;
};

// One X server serves the whole test run: a test that moves the real pointer holds one of these
// and the pointer goes back where it was.
struct PointerPutBack
{
    int x = 0, y = 0;
    bool known = BareXServer::pointerPosition (x, y);

    ~PointerPutBack()
    {
        if (known)
            BareXServer::movePointer (x, y);
    }
};
} // namespace qmtest
