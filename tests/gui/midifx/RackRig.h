#pragma once

#include "tests/gui/base/EditorRig.h"

#include "gui/base/QmMessageWindow.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/midifx/QmMidiFX_Oct.h"

#include "MessagePump.h"

namespace qmtest
{
// An editor opened on a processor in a private home, with short ways to its effect rack.
struct RackRig : EditorRig
{
    RackRig() { open(); }

    QmMidiFX_MainPanel& frame() { return mainPanel().getFxMainPanel(); }
    QmMidiFX_RackContentPanel& rack() { return frame().getRackContent(); }
    QmMidiFX_Oct& octave() { return rack().getOctPanel(); }
    juce::String order() { return processor.midiFxTree.getProperty ("midifx_order").toString(); }
    void setOrder (const juce::String& text) { processor.midiFxTree.setProperty ("midifx_order", text, nullptr); }

    // The types the rack shows, left to right.
    std::vector<int> shown()
    {
        std::vector<int> types;
        for (auto* p : rack().getRackOrder())
            types.push_back (p->getEffectType());
        return types;
    }

    float param (const juce::String& id)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getValue()) : -1000.0f;
    }

    void setParam (const juce::String& id, float value)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The text of the message window open over the editor ("" for none), once shown.
    juce::String message()
    {
        juce::String text;
        pumpMessagesUntil ([&]
        {
            for (auto* child : editor().getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    for (auto* content : box->getChildren())
                        if (auto* window = dynamic_cast<QmMessageWindow*> (content))
                        {
                            text = window->getMessage();
                            box->dismiss();
                        }
            return text.isNotEmpty();
        }, 300);
        pumpMessages (30);
        return text;
    }
};
} // namespace qmtest
