#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The form in which the editor's look-and-feel lays a text out: a name stored as letters and
// their marks apart is drawn composed, as the name typed whole. The base look-and-feel, which
// composes text in a layer above this one, implements it; code here that goes by a text's
// characters (a box sized from its longest line) asks through of(), so a text measures as it
// is drawn. Message thread.
class QmDrawnText
{
public:
    virtual ~QmDrawnText() = default;

    virtual juce::String drawnForm (const juce::String& text) const = 0;

    // The text as the default look-and-feel draws it; as it is where that look-and-feel does not say.
    static juce::String of (const juce::String& text)
    {
        if (const auto* drawn = dynamic_cast<const QmDrawnText*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
            return drawn->drawnForm (text);

        return text;
    }
};
