/*
 * Shows step numbers, frames and a moving light as two separate drawings, so a step change
 * rebuilds only the light. A layout turns the cell list into cells, builds the frames and numbers
 * as one path, then places the light again. The step value arrives through a listener, and colour
 * changes refill the drawings without a new layout.
 */
#include "gui/seq/QmStepLedRow.h"

#include "gui/base/QmPanelVisibility.h"
#include "gui/styles/QmEmbeddedTypefaces.h"

#include <juce_audio_processors/juce_audio_processors.h>

QmStepLedRow::QmStepLedRow (const juce::Value& currentStep, bool fills) : fillsBackground (fills)
{
    addAndMakeVisible (back);
    back.toBack();
    addAndMakeVisible (light);
    back.setInterceptsMouseClicks (false, false);
    light.setInterceptsMouseClicks (false, false);
    light.setFill (lightColour.withAlpha (0.8f));
    setInterceptsMouseClicks (false, false);

    // Refers to the caller's value source instead of copying its value, so later changes made
    // elsewhere reach valueChanged.
    stepValue.referTo (currentStep);
    stepValue.addListener (this);
}

QmStepLedRow::~QmStepLedRow()
{
    stepValue.removeListener (this);
}

void QmStepLedRow::resized()
{
    calcGuiBaseStuff();
}

void QmStepLedRow::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float h = (float) getHeight();
    const float width = cellList.isEmpty() ? 0.0f : (float) cellList.getRectangle (0).getWidth();
    cells.clear();

    for (int j = 0; j < juce::jmin (QmStepCells::numSteps, cellList.getNumRectangles()); ++j)
    {
        // Leaves two units free at the top: a row 20 high has cells from y 2 with height 18, and a
        // row of height 2 or less has none.
        const juce::Rectangle<float> cell ((float) cellList.getRectangle (j).getX(), juce::jmin (h, 2.0f), width,
                                           juce::jmax (h - 2.0f, 0.0f));

        // All cells share one width and height, so either all are kept or none is, and an index
        // into cells still equals the step.
        if (! cell.isEmpty())
            cells.push_back (cell);
    }

    auto cellOf = [this] (int j) { return j < (int) cells.size() ? cells[(size_t) j] : juce::Rectangle<float>(); };

    juce::Path frames;

    for (int j : { 0, 4, 8, 12 })
    {
        const auto c = cellOf (j);

        // The half-unit inset keeps the thin stroke inside its cell.
        if (! c.isEmpty())
            frames.addRectangle (c.getX() + 0.5f, c.getY() + 0.5f, juce::jmax (0.0f, c.getWidth() - 1.0f),
                                 juce::jmax (0.0f, c.getHeight() - 1.0f));
    }

    frameAndNumbers.clear();
    // Stroking replaces the contents of the target path while the glyphs below are appended to it,
    // so the frames must come first.
    juce::PathStrokeType (0.5f).createStrokedPath (frameAndNumbers, frames);

    const float fontHeight = cells.empty() ? 0.0f : 0.83f * cells.front().getHeight();

    if (fontHeight > 0.0f)
    {
        const juce::Font font (QmEmbeddedTypefaces::forName ("SemiBold"));
        juce::GlyphArrangement glyphs;

        for (int j = 0; j < QmStepCells::numSteps; ++j)
        {
            const auto c = cellOf (j);
            glyphs.addFittedText (font.withHeight (fontHeight).boldened(), juce::String (j + 1), c.getX(), c.getY(),
                                  c.getWidth(), c.getHeight(), juce::Justification::centred, 1, 1.0f);
        }

        glyphs.createPath (frameAndNumbers);
    }

    updatePath();
    // The light's path was made from the old cells and has to be rebuilt from the new ones.
    showCurrentStep();
}

void QmStepLedRow::updatePath()
{
    if (frameAndNumbers.isEmpty())
        return;

    back.setFill (theme->stepNumberText[colorIndex]);
    back.setPath (frameAndNumbers);
}

int QmStepLedRow::litCellFor (const juce::var& value)
{
    // "7" lights cell 7, which is step 8; 20 is capped to cell 15, and -1 lights nothing.
    const int step = value.toString().getIntValue();
    return step < 0 ? -1 : juce::jmin (step, 15);
}

bool QmStepLedRow::isShownInItsWindow() const
{
    return QmPanelVisibility::isShownInItsWindow (*this);
}

void QmStepLedRow::showCurrentStep()
{
    if (! isShownInItsWindow())
        return;

    const int cell = litCellFor (stepValue.getValue());
    juce::Path p;

    // For -1 the path stays empty, and setting it clears the previous light.
    if (cell >= 0)
        p.addRectangle (cell < (int) cells.size() ? cells[(size_t) cell] : juce::Rectangle<float>());

    light.setPath (p);
    light.repaint();
}

void QmStepLedRow::valueChanged (juce::Value&)
{
    showCurrentStep();
}

// JUCE calls this for a change of the row's own visibility, not for that of a parent.
void QmStepLedRow::visibilityChanged()
{
    showCurrentStep();
}

void QmStepLedRow::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    // These three colour indices use a fixed light colour in place of the theme's.
    if (c == 3)
        lightColour = juce::Colour (0xffee9946).darker (0.1f);
    else if (c == 4)
        lightColour = juce::Colour (0xffedbd67);
    else if (c == 11)
        lightColour = juce::Colour (lightColourBrown);
    else
        lightColour = theme->stepLedBase[c];

    light.setFill (lightColour.withAlpha (0.8f));
    updatePath();
    repaint();
}

void QmStepLedRow::paint (juce::Graphics& g)
{
    if (fillsBackground)
        g.fillAll (baseColor);
}
