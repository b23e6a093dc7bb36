/*
 * Turns a label's text into a stroked icon. The constructor builds two template paths once;
 * iconFor copies the one that matches, turns it if needed and fits it into the given area, and
 * drawLabel strokes the result over the background.
 */
#include "dormant/gui/styles/QmCLAF_EqLabel.h"

QmCLAF_EqLabel::QmCLAF_EqLabel()
{
    // A stem on the right that splits at (52, 15) into two forks. Only the proportions count, as
    // iconFor rescales the path.
    shelfPath.startNewSubPath (60.0f, 15.0f);
    shelfPath.lineTo (52.0f, 15.0f);
    shelfPath.lineTo (47.0f, 10.5f);
    shelfPath.lineTo (40.0f, 10.5f);
    shelfPath.startNewSubPath (52.0f, 15.0f);
    shelfPath.lineTo (47.0f, 19.5f);
    shelfPath.lineTo (40.0f, 19.5f);

    bellPath.startNewSubPath (-10.0f, 15.0f);
    bellPath.lineTo (15.0f, 15.0f);
    // The control point lies beyond the curve: with -16.5 the bell peaks at -0.75, and its mirror
    // image below reaches 30.75.
    bellPath.quadraticTo (50.0f, -16.5f, 85.0f, 15.0f);
    bellPath.lineTo (110.0f, 15.0f);
    bellPath.startNewSubPath (15.0f, 15.0f);
    bellPath.quadraticTo (50.0f, 46.5f, 85.0f, 15.0f);
}

juce::Path QmCLAF_EqLabel::iconFor (const juce::String& text, juce::Rectangle<float> r) const
{
    const auto shelfArea = [&] {
        // Insets of 13 % at each side and 23 % above and below: a 100 by 50 label gives 74 by 27
        // at (13, 11.5).
        return juce::Rectangle<float> (r.getX() + 0.13f * r.getWidth(), r.getY() + 0.23f * r.getHeight(),
                                       juce::jmax (0.0f, r.getWidth() - 0.26f * r.getWidth()),
                                       juce::jmax (0.0f, r.getHeight() - 0.46f * r.getHeight()));
    };

    juce::Path icon;
    juce::Rectangle<float> area;

    if (text == "low")
    {
        icon = shelfPath;
        area = shelfArea();
    }
    else if (text == "mid")
    {
        icon = bellPath;
        area = r;
    }
    else if (text == "high")
    {
        icon = shelfPath;
        area = shelfArea();
        // Half a turn: the forks open to the right.
        icon.applyTransform (juce::AffineTransform::scale (-1.0f, -1.0f));
    }

    if (icon.isEmpty() || area.isEmpty())
        return {};

    // Passing false lets the icon stretch to fill the area. This also brings the turned shelf back
    // into view, as its coordinates became negative.
    icon.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), false);
    return icon;
}

void QmCLAF_EqLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto icon = iconFor (label.getText(), label.getLocalBounds().toFloat());
    if (icon.isEmpty())
        return;

    g.setColour (label.findColour (juce::Label::textColourId));
    g.strokePath (icon, juce::PathStrokeType (2.0f));
}
