/*
 * Edits a velocity curve next to a random amount and a target range. The curve's points live in
 * curveTree, which the editor in shapePanel shares; each new table the editor produces goes
 * straight to the effect's data, while the boxes are bound to parameters. Presets therefore need
 * two steps: the base handles the parameters, and this class adds the curve as a child tree when
 * saving and swaps the points in as one undo step when loading.
 */
#include "gui/midifx/QmMidiFX_Velo.h"

#include "gui/logic/QmValueTexts.h"
#include "midifx/MidiFxVeloData.h"

// The tree handle is shared with the shape panel, so both see the same points. The undo history
// and the data are kept as references and must outlive the panel.
QmMidiFX_Velo::QmMidiFX_Velo (MidiFxVeloData& data, juce::ValueTree tree, QmUndoHistory& undo)
    : QmMidiFxPanelBase (4, &data),
      shapePanel (tree, undo),
      curveTree (tree),
      undoManager (undo),
      veloData (data)
{
    addAndMakeVisible (shapePanel);
    shapePanel.editor.onNewTable = [&data] (const QmVeloCurve::Table& table)
    { data.setNewCurve (table.data(), (int) table.size()); };
    // Asked at the moment of need, so the editor sees the flag's current value and not the one
    // from construction.
    shapePanel.editor.isLoadingPoints = [&data] { return data.loadingCurvePoints; };

    const auto setUpLabel = [this] (juce::Label& label, const juce::String& text, juce::Justification j)
    {
        addAndMakeVisible (label);
        label.setText (text, juce::dontSendNotification);
        label.setLookAndFeel (labelStyle);
        label.setJustificationType (j);
        label.setInterceptsMouseClicks (false, false);
    };

    setUpLabel (rndLabel, "Rnd", juce::Justification::centred);
    setUpLabel (rangeLabel, "Target Velo Range:", juce::Justification::centredLeft);
    setUpLabel (hiLabel, "Hi", juce::Justification::centred);
    setUpLabel (loLabel, "Lo", juce::Justification::centred);

    for (auto* box : { &rndBox, &hiBox, &loBox })
    {
        addAndMakeVisible (*box);
        box->changeLnf (1);
    }

    rndBox.valueKnob.setTooltip ("Sets the randomize level. Adding to random value to the incoming note velocity.");

    for (auto* box : { &hiBox, &loBox })
        box->valueKnob.setTooltip ("Velocity value in this range will be processed by this effect, out range value will go through.");
}

QmMidiFX_Velo::~QmMidiFX_Velo()
{
    // The style is not owned by the labels, so they release it before they are destroyed.
    for (auto* label : { &rndLabel, &rangeLabel, &hiLabel, &loLabel })
        label->setLookAndFeel (nullptr);
}

void QmMidiFX_Velo::setWsTable (const QmVeloCurve::Table& table)
{
    // Goes to the effect directly and leaves the points in curveTree as they are.
    veloData.setNewCurve (table.data(), (int) table.size());
}

//==============================================================================
void QmMidiFX_Velo::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_vel_onoff");
    rndBox.setAttachments (state, "fx_vel_rnd");
    hiBox.setAttachments (state, "fx_vel_rnghi");
    loBox.setAttachments (state, "fx_vel_rnglo");

    // After binding: the binding installs the parameter's own texts.
    rndBox.valueKnob.textFromValueFunction = QmValueTexts::percent;
    hiBox.valueKnob.textFromValueFunction = QmValueTexts::noteRange;
    loBox.valueKnob.textFromValueFunction = QmValueTexts::noteRange;

    // Replacing the text function does not refresh text already shown, so each box is updated by
    // hand.
    for (auto* box : { &rndBox, &hiBox, &loBox })
    {
        box->valueKnob.updateText();
        box->repaint();
    }

    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_Velo::onoffButtonStateChange (bool on)
{
    shapePanel.setEnabled (on);
    shapePanel.repaint();

    for (auto* box : { &rndBox, &hiBox, &loBox })
        box->setEnabled (on);
}

void QmMidiFX_Velo::initialize()
{
    resetParamsToDefaults();
    initializeGlobalState();
    // The curve is kept as points in a tree and not as a parameter, so the reset above does not
    // reach it.
    shapePanel.editor.createInitialPoints();
}

void QmMidiFX_Velo::updateFxStateFromVt (const juce::ValueTree& tree)
{
    // Parameters are restored even when the tree carries no curve; in that case the current curve
    // stays.
    QmMidiFxPanelBase::updateFxStateFromVt (tree);

    const auto curve = tree.getChildWithName (curveChildType);

    if (! curve.isValid() || ! curveTree.isValid())
        return;

    // The points only: the state's own table text stays until the next save.
    const QmUndoHistory::ScopedAction action (undoManager);
    // Removal and additions share the action opened above, so one undo brings the whole former
    // curve back.
    curveTree.removeAllChildren (&undoManager);

    // Points beyond maxPoints are dropped. Each one is copied because a node has a single parent:
    // adding the original would take it out of the loaded tree while the loop is still counting
    // through it.
    for (int i = 0; i < juce::jmin (curve.getNumChildren(), QmVeloCurve::maxPoints); ++i)
        curveTree.appendChild (curve.getChild (i).createCopy(), &undoManager);

    // Called once, after the last point is in, so the panel never works from a half-filled curve.
    shapePanel.pointsLoaded();
}

juce::ValueTree QmMidiFX_Velo::makeStateTree()
{
    auto tree = QmMidiFxPanelBase::makeStateTree();

    if (tree.isValid() && curveTree.isValid())
    {
        // A preset's curve is its points. The table text is the plug-in state's: after a
        // state load the tree holds that state's text, which no load takes and which the
        // points may no longer give, so a preset carries it empty.
        auto curve = curveTree.createCopy();

        // The curve is a deep copy, so emptying the text here leaves curveTree untouched. A curve
        // without the property does not gain one.
        if (curve.hasProperty (tableTextProperty))
            curve.setProperty (tableTextProperty, juce::String(), nullptr);

        tree.appendChild (curve, nullptr);
    }

    return tree;
}

//==============================================================================
void QmMidiFX_Velo::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_Velo::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_Velo::calcGuiBaseStuff()
{
    if (isMinimised())
        return;

    const auto c = contentArea;
    const int x = c.getX(), y = c.getY(), w = c.getWidth(), h = c.getHeight();
    // The rows on the right are measured from the panel's full height, the curve from the content
    // area.
    const int P = getHeight();

    const int m = juce::jmax ((int) (0.03 * h), 2);
    // The curve is square when the area is at least as wide as it is high: 400 by 200 gives m 6
    // and a side of 188. In a narrower area only the width shrinks.
    const int side = juce::jmax (0, juce::jmin (w, h) - 2 * m);
    shapePanel.setBounds (x + 3, y + m, side, juce::jmax (0, h - 2 * m));

    const int g = juce::jmax ((int) (0.012 * getWidth()), 2);
    const int colX = shapePanel.getRight() + g;
    // The column runs from the curve to g + 2 pixels before the panel's right edge. At a panel
    // width of 400 with the curve ending at 191, g is 4, colX 195 and colW 199, which gives a
    // label of 48 and a box of 136 starting at 258.
    const int colW = juce::jmax (0, getWidth() - (g + 2) - colX);
    const int labelW = (int) (0.245 * colW);
    const int boxX = colX + labelW + (int) (0.1 * (colW - labelW));
    const int boxW = juce::jmax (0, colX + colW - boxX);
    const int rowH = (int) (0.125 * P);

    const auto layRow = [&] (juce::Label& label, QmModulatableNumbBox& box, int top)
    {
        label.setBounds (colX, top, labelW, rowH);
        box.setBounds (boxX, top, boxW, rowH);
    };

    // Each share is truncated on its own, so merging them would move the row: a height of 190
    // gives 9 + 7 + 13 = 29, while 0.16 of it gives 30.
    const int rndY = (int) (0.05 * P) + (int) (0.04 * P) + (int) (0.07 * P);
    layRow (rndLabel, rndBox, rndY);

    // Every top builds on the one above. For a height of 190 the rows are 23 tall, and the range
    // caption, Hi and Lo start at 71, 102 and 134.
    const int rangeY = rndY + rowH + (int) (0.1 * P);
    const int rangeH = (int) (0.105 * P);
    rangeLabel.setBounds (colX, rangeY, colW, rangeH);

    const int hiY = rangeY + rangeH + (int) (0.065 * P);
    layRow (hiLabel, hiBox, hiY);
    const int loY = hiY + rowH + (int) (0.05 * P);
    layRow (loLabel, loBox, loY);

    const float left = (float) shapePanel.getRight(), right = (float) (boxX + boxW);
    const float plateW = juce::jmax (0.0f, right - left);
    innerPanelPath.clear();
    // The plate starts 0.27 of a row above the Rnd row, and the height of 1.54 rows leaves the
    // same amount below it.
    innerPanelPath.addRoundedRectangle (left, (float) rndY - 0.27f * (float) rowH, plateW, 1.54f * (float) rowH, 2.0f);
    const float top2 = (float) rangeY - 0.35f * (float) rangeH;
    // The second plate encloses the caption and both range rows, ending half a row below Lo.
    // Subtracting top2 turns that bottom edge into a height.
    innerPanelPath.addRoundedRectangle (left, top2, plateW, (float) (loY + rowH) + 0.5f * (float) rowH - top2, 2.0f);
    updatePanelBgPath();
}

void QmMidiFX_Velo::colorMapping()
{
    const auto panel = theme->fxAccent[colorIndex];
    const auto inner = theme->fxPanelBg[colorIndex];
    const juce::Colour darkText (darkModeTextColour);
    // Dark mode changes the label text and the box outlines; the text inside the boxes stays a
    // darkened accent colour.
    const bool dark = isDarkColourMode();

    for (auto* label : { &rndLabel, &rangeLabel, &hiLabel, &loLabel })
    {
        label->setColour (juce::Label::backgroundColourId, inner);
        label->setColour (juce::Label::textColourId, dark ? darkText : panel.brighter (1.3f));
    }

    for (auto* box : { &rndBox, &hiBox, &loBox })
    {
        box->colorIndex = colorIndex;
        box->setBgColor (inner);
        box->setBoxBgColor (theme->fxNumberBoxBg[colorIndex]);
        box->setTextColor (panel.darker (0.6f));
        box->setNumbBoxOutlineColor (dark ? darkText : panel.brighter (2.0f));
        box->setModknobOutlineColor (theme->fxModOutline[colorIndex]);
    }

    // The index is handed over first, so it is in place when the shape panel maps its colours.
    shapePanel.colorIndex = colorIndex;
    shapePanel.colorMapping();

    colorMappingGlobalStuff();
    // Set before the background calls that follow, so the new plate colour is already in place for
    // them.
    innerPanelColour = inner;
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
