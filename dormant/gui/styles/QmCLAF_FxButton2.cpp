/*
 * Paints an effect button in flat colours, choosing between a dimmed body, two contrasting halves
 * and a single body from the face built for the button. The background pass stores the bounds that
 * the text pass needs, so it must run first for the same button.
 */
#include "dormant/gui/styles/QmCLAF_FxButton2.h"

#include "dormant/gui/styles/QmDormantFxCaption.h"

void QmCLAF_FxButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool)
{
    const QmDormantFxCaption::Face face (button);
    bounds = face.bounds;
    inner = face.inner;

    g.fillAll (face.off);

    // An inactive button ends here, so it shows neither its toggle state nor a hover tint.
    if (! face.active)
    {
        g.setColour (face.off.darker (0.6f));
        g.fillPath (face.body);
        return;
    }

    if (face.twoWay)
    {
        g.setColour (face.on);
        g.fillPath (QmDormantFxCaption::halfPanel (bounds, face.toggled));
        g.setColour (face.off.darker (0.7f));
        g.fillPath (QmDormantFxCaption::halfPanel (bounds, ! face.toggled));
    }
    else
    {
        g.setColour (face.toggled ? face.on : face.off.darker (0.7f));
        g.fillPath (face.body);
    }

    if (highlighted)
    {
        // The tint works against the state, darkening a toggled button and lightening an untoggled
        // one, and covers both halves of a two-way button.
        g.setColour (face.toggled ? face.base.darker (0.9f).withAlpha (0.3f) : face.base.brighter (0.9f).withAlpha (0.19f));
        g.fillPath (face.body);
    }
}

void QmCLAF_FxButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmDormantFxCaption::drawText (g, button, bounds);
}
