#include "gui/seq/M5816Seq_StepActUnit.h"

#include "gui/base/QmEditorHost.h"
#include "gui/seq/M5816Seq_StepActPopupWndw.h"
#include "gui/styles/QmStyleFont.h"
#include "plugin/PluginProcessor.h"

M5816Seq_StepActUnit::M5816Seq_StepActUnit (int step) : stepIndex (step)
{
    controls.countBox.setName ("StepCount");
    controls.countBox.setEditableText (false);
    controls.countBox.setJustificationType (juce::Justification::centredLeft);
    controls.countBox.setScrollWheelEnabled (false);
    // Every change, whoever makes it, redraws the cell once its burst is over.
    controls.onChange ([this] { startTimer (redrawTimer, redrawDelayMs); });
}

M5816Seq_StepActUnit::~M5816Seq_StepActUnit()
{
    stopTimer (redrawTimer);

    // An open window must not outlive its cell: it lets go of its parameters and its box goes.
    if (auto* window = openWindowContent.getComponent())
        window->cellGone();

    if (auto* box = openBox.getComponent())
        box->dismiss();

    controls.release();
}

void M5816Seq_StepActUnit::setAttachments (juce::AudioProcessorValueTreeState& state, int step)
{
    controls.bind (state, step);
    stopTimer (redrawTimer);
    calcGuiBaseStuff();
    repaint();
}

void M5816Seq_StepActUnit::getAllStates (SubStepState& out) const
{
    out = controls.read();
}

void M5816Seq_StepActUnit::setAllStates (const SubStepState& in)
{
    // At once, so a shift's writes land inside the undo step that began it.
    controls.write (in);
    stopTimer (redrawTimer);
    calcGuiBaseStuff();
    repaint();
}

void M5816Seq_StepActUnit::calcGuiBaseStuff()
{
    ++layoutCount;
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int w = getWidth(), h = getHeight();
    const int iw = juce::jmax (w - 2, 0), ih = juce::jmax (h - 2, 0);
    const int ch = juce::jmin ((int) (ih * 0.43), ih);
    captionArea = { 1, 1, iw, ch };
    const juce::Rectangle<double> area (1.0, 1.0 + ch, iw, ih - ch);
    windowSize = { 0, 0, juce::jmax (0, (int) (w * 3.0)), juce::jmax (0, (int) (h * 2.8)) };

    SubStepState state;
    getAllStates (state);
    const int n = QmSubStepBars::subStepsFor (state.countId);
    const double k = juce::jmax (0.0, 0.7 * area.getWidth() / n);
    const double gap = juce::jmax (0.3333 * k, 2.0);
    const double margin = (area.getWidth() - n * k - (n - 1) * gap) * 0.5;

    // Every bar covers the lower half of its sub-step's slot.
    subSteps.clear();
    for (int i = 0; i < n; ++i)
        subSteps.push_back (juce::Rectangle<double> (area.getX() + margin + i * (k + gap), area.getCentreY(), k,
                                                     area.getHeight() * 0.5)
                                .toFloat());

    runs = QmSubStepBars::runsOf (state);
    caption = QmSubStepBars::captionFor (state.countId);

    juce::GlyphArrangement glyphs;
    if (ch > 0 && iw > 0)
        glyphs.addFittedText (QmStyleFont::height ("SemiBold", 0.9f * (float) ch), caption, (float) captionArea.getX(),
                              (float) captionArea.getY(), (float) captionArea.getWidth(), (float) captionArea.getHeight(),
                              juce::Justification::centredBottom, 1, 0.5f);
    captionPath.clear();
    glyphs.createPath (captionPath);
}

void M5816Seq_StepActUnit::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];
    captionColour = theme->stepLabelText[c];

    // Modes whose icon colour sits too close to their ground take a lift of the ground instead.
    if (c == 1)
        barColour = baseColor.brighter (1.1f);
    else if (c == 2)
        barColour = baseColor.brighter (1.55f);
    else if (c == 7)
        barColour = theme->stepActIcon[c].brighter (1.8f);
    else
        barColour = theme->stepActIcon[c];

    repaint();
}

void M5816Seq_StepActUnit::timerCallback (int timerId)
{
    if (timerId != redrawTimer)
        return;

    stopTimer (redrawTimer);
    calcGuiBaseStuff();
    repaint();
}

void M5816Seq_StepActUnit::paint (juce::Graphics& g)
{
    // Drawn as shapes, so the bars stay sharp at every editor and display scale.
    g.fillAll (baseColor);
    QmSubStepBars::draw (g, subSteps, runs, barColour);
    g.setColour (captionColour);
    g.fillPath (captionPath);

    if (pressed)
    {
        g.setColour (baseColor.brighter (1.8f).withAlpha (0.3f));
        g.fillRoundedRectangle (getLocalBounds().reduced (1).toFloat(), 4.0f);
    }
}

void M5816Seq_StepActUnit::resized()
{
    calcGuiBaseStuff();
}

void M5816Seq_StepActUnit::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    openWindow();
    repaint();
}

void M5816Seq_StepActUnit::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void M5816Seq_StepActUnit::openWindow()
{
    auto* editor = QmEditorHost::find (*this);

    if (editor == nullptr)
        return;

    if (auto* box = openBox.getComponent())
        box->dismiss();

    auto window = std::make_unique<M5816Seq_StepActPopupWndw> (colorIndex, *this);
    window->setAttachments (editor->getPluginProcessor().getValueTreeState(), stepIndex);

    // The box lives in the editor, which is not scaled: size the window in editor pixels.
    const double scale = editor->getDesignScale();
    window->setSize ((int) (windowSize.getWidth() * scale), (int) (windowSize.getHeight() * scale));
    openWindowContent = window.get();

    auto& box = launchCallOutBox (std::move (window), *this, editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff202020));
    openBox = &box;
}
