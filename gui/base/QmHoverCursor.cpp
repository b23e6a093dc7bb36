#include "gui/base/QmHoverCursor.h"

namespace
{
const juce::Identifier pendingCursor ("qmPendingCursor");

// One listener serves every component: the cursor waits in the component's properties.
class PendingCursors : public juce::MouseListener
{
public:
    static PendingCursors& get()
    {
        static PendingCursors listener;
        return listener;
    }

    void mouseEnter (const juce::MouseEvent& e) override
    {
        if (auto* c = e.eventComponent)
            apply (*c);
    }

    void apply (juce::Component& c)
    {
        const auto type = (juce::MouseCursor::StandardCursorType) (int) c.getProperties()[pendingCursor];
        c.getProperties().remove (pendingCursor);
        c.removeMouseListener (this);
        c.setMouseCursor (type);
    }
};
} // namespace

void QmHoverCursor::set (juce::Component& component, juce::MouseCursor::StandardCursorType type)
{
    auto& pending = PendingCursors::get();

    // The arrow costs nothing, and under the pointer the cursor is needed now.
    if (type == juce::MouseCursor::NormalCursor || component.isMouseOver (true))
    {
        component.getProperties().remove (pendingCursor);
        component.removeMouseListener (&pending);
        component.setMouseCursor (type);
        return;
    }

    component.getProperties().set (pendingCursor, (int) type);
    component.removeMouseListener (&pending);
    component.addMouseListener (&pending, false);
}
