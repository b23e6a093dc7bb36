/*
 * Shows a prompt over a text field and passes the typed text to a callback on Return. The
 * constructor ties the field's Return key to returnPressed(), which runs the callback if the
 * target component still exists and then dismisses the enclosing call-out box. resized() sets the
 * message area from which paint() takes its font size. The static readTypedNumber() turns typed
 * text into a limited number.
 */
#include "gui/widgets/QmResetCountWndw.h"

#include "gui/styles/QmButtonFaces.h"

#include <cmath>

QmResetCountWndw::QmResetCountWndw (const juce::String& text, juce::Colour background, juce::Colour textCol,
                                    juce::Component& owner, std::function<void (const juce::String&)> apply)
    : message (text), backgroundColour (background), textColour (textCol), editor ({}, 0), target (&owner),
      applyTyped (std::move (apply))
{
    addAndMakeVisible (editor);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::backgroundColourId, backgroundColour.brighter (0.1f));
    editor.setColour (juce::TextEditor::outlineColourId, backgroundColour.brighter (0.15f));
    editor.setText ({}, false);
    editor.onReturnKey = [this] { returnPressed(); };
}

void QmResetCountWndw::returnPressed()
{
    if (target.getComponent() != nullptr && applyTyped)
        applyTyped (editor.getText());

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

std::optional<double> QmResetCountWndw::readTypedNumber (const juce::String& text, double maxValue)
{
    const auto t = text.trim();

    if (t.isEmpty())
        return std::nullopt;

    // Text that does not start with a number reads as 0, and "12 bars" as 12. With maxValue 64,
    // "100" gives 64 and "-3" gives 0. NaN compares false with both limits and would pass through
    // jlimit, hence the isfinite test before it.
    const double typed = t.getDoubleValue();
    return std::isfinite (typed) ? juce::jlimit (0.0, maxValue, typed) : 0.0;
}

void QmResetCountWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour.withAlpha (0.8f));
    QmButtonFaces::fittedText (g, message, QmButtonFaces::font ("SemiBold", 0.85f * (float) messageArea.getHeight()),
                               messageArea, 0.5f);
}

void QmResetCountWndw::resized()
{
    const int w = getWidth(), h = getHeight();
    const auto inner = getLocalBounds().reduced ((int) (0.03 * w), (int) (0.11 * h));
    const int W = inner.getWidth(), H = inner.getHeight();

    // An inner area of 188 by 78 gives f 29 and a message 24 high, then g 46, r 6 and t 3, which
    // leaves the editor 114 by 34.
    const int f = (int) (0.38 * H);
    messageArea = inner.withHeight (f - (int) (0.2 * f));

    const int g = (int) (0.95 * (H - f));
    const int r = (int) (0.15 * g);
    const int t = (int) (0.09 * (g - r));
    const int bandTop = inner.getBottom() - g;
    editorArea = { inner.getX() + (int) (0.2 * W), bandTop + r + t, juce::jmax (0, W - 2 * (int) (0.2 * W)),
                   juce::jmax (0, g - r - 2 * t) };
    editor.setBounds (editorArea);

    // The typed digits fill the field.
    editor.applyFontToAllText (juce::Font ((float) juce::jmax (1, editorArea.getHeight()) * 0.8f));
}
